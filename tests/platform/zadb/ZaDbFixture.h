// A temporary binder folder with one coordinate-point database, and a recorder of
// the events the database sends.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "zadb/CSvyZaDB.h"
#include "tests/platform/ScratchFolder.h"
#include "zadb/SvyZaDbMng.h"

namespace zatest {

struct Event {
  int type;
  unsigned short flag;
  unsigned long addr;
  // Compares all three fields, so a whole vector of events can be checked against an expected
  // list, order included.
  bool operator==(const Event& o) const { return type == o.type && flag == o.flag && addr == o.addr; }
};
inline std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{" << e.type << "," << e.flag << "," << e.addr << "}";
}

// The callback gets back the long that Open passed in, which is the address of m_events. The
// vector therefore has to stay at that address for as long as the handle is open.
inline void Record(tagSVYZADB_EVT_TYPE type, unsigned short flag, unsigned long addr, long user) {
  reinterpret_cast<std::vector<Event>*>(user)->push_back({(int)type, flag, addr});
}

struct TempFolder : svytest::ScratchFolder {
  TempFolder() : svytest::ScratchFolder("zadb") {}
};

// A point with the fields a survey point usually has.
inline SvyZaRec Point(DWORD no, const char* name, double x, double y, double z = SVYZA_NOVAL) {
  SvyZaRec r;
  r.No(no);
  r.Name(name);
  r.XY(x, y);
  r.Z(z);
  return r;
}

class ZaDbTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Open(TRUE)); }
  void TearDown() override { Close(); }

  // Overwrites m_handle without releasing it, so an open handle must go through Close first, as
  // Reopen does. A null handle is reported as false.
  bool Open(BOOL isNew, BOOL abort = FALSE) {
    m_handle = SvyZaDB_GetMng(1000000, 0, 0, 0, isNew, 1, abort, m_dir.Path().c_str(), DbPath().c_str(), nullptr,
                              Record, reinterpret_cast<long>(&m_events));
    return m_handle != nullptr;
  }
  void Close() {
    if (m_handle) SvyZaDB_ReleaseMng(m_handle);
    m_handle = nullptr;
  }
  // Passes FALSE for isNew, so the same file is read back instead of starting empty. Events
  // recorded before stay in m_events, since nothing here clears it.
  void Reopen() {
    Close();
    ASSERT_TRUE(Open(FALSE)) << SvyZaDB_GetLastError();
  }
  std::string DbPath() const { return m_dir.File("SvyZadb.dat"); }

  TempFolder m_dir;
  void* m_handle = nullptr;
  std::vector<Event> m_events;
};

}  // namespace zatest

// A temporary binder folder with one part database holding three programs, and a
// recorder of the events the database sends.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "partdb/CPartDB.h"
#include "partdb/CPartList.h"
#include "partdb/CSvyKkDB.h"
#include "partdb/PartDbMng.h"
#include "tests/platform/ScratchFolder.h"
#include "win32/Mbcs.h"

namespace parttest {

// One call of the event receiver, kept as plain numbers so that tests can compare whole lists with
// ==.
struct Event {
  int type;
  int mode;
  unsigned long rec;
  int blkType;
  unsigned short n;
  bool operator==(const Event& o) const {
    return type == o.type && mode == o.mode && rec == o.rec && blkType == o.blkType && n == o.n;
  }
};
// Lets a failed comparison print the events by value; it must stay in the namespace of Event for
// the test library to find it.
inline std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << "{" << e.type << "," << e.mode << "," << e.rec << "," << e.blkType << "," << e.n << "}";
}

inline void Record(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long rec, PARTDB_BLKTYPE blk,
                   unsigned short n, long user) {
  // The user value is the address of the vector passed at the open. This needs a long as wide as a
  // pointer, and the vector must live until the handle is closed.
  reinterpret_cast<std::vector<Event>*>(user)->push_back({(int)type, (int)mode, rec, (int)blk, n});
}

struct TempFolder : svytest::ScratchFolder {
  TempFolder() : svytest::ScratchFolder("partdb") {}
};

// The programs of the fixture: parcels, a traverse and a program of added calculations
// that refer to other parts.
constexpr WORD kTraverse = 201;
constexpr WORD kAddCal = 301;

// A part of the traverse program: its stations (points it uses) and the points it made.
inline PartData Traverse(const char* name, DWORD code, std::vector<DWORD> used, std::vector<DWORD> made = {}) {
  // The types come in a fixed order that tests rely on: 0 the fixed values, 1 the stations, 2 the
  // points made. A test that counts stations asks for the rows of type 1.
  PartData d(kTraverse);
  d.SetName(name);
  d.SetCode(code);
  const PARTFIELDDEF fix[] = {{PARTFC_VAL(1), PARTFK_DOUBLE, 8}, {PARTFC_VAL(2), PARTFK_TEXT, 16}};
  int r0 = d.AddRecType(PARTRT_FIX, fix, 2);
  d.SetFixFieldData(r0, PARTFC_VAL(1), 0.005);
  d.SetFixFieldData(r0, PARTFC_VAL(2), "TS");
  const PARTFIELDDEF st[] = {{PARTFC_ZA1(1), PARTFK_DWORD, 4}, {PARTFC_VAL(3), PARTFK_DOUBLE, 8}};
  int r1 = d.AddRecType(PARTRT_REP, st, 2);
  for (DWORD a : used) {
    // AppendRep returns the new row, so the rows keep the order of the list; the second station
    // field is not set.
    int i = d.AppendRep(r1);
    d.SetRepFieldData(r1, i, PARTFC_ZA1(1), a);
  }
  const PARTFIELDDEF mk[] = {{PARTFC_ZA2(1), PARTFK_DWORD, 4}};
  // Declared even when no points were made, so the layout is the same for each traverse.
  int r2 = d.AddRecType(PARTRT_REP, mk, 1);
  for (DWORD a : made) d.SetRepFieldData(r2, d.AppendRep(r2), PARTFC_ZA2(1), a);
  return d;
}

// A part of the added-calculation program: the survey parts and the parcels it uses,
// and a mixed list of points (top bit set) and parts.
inline PartData AddCal(const char* name, std::vector<DWORD> parts, std::vector<DWORD> parcels = {},
                       std::vector<DWORD> mixed = {}) {
  // Type 0 takes the survey parts, 1 the parcels and 2 the mixed list; an empty list still leaves
  // its type, with no rows.
  PartData d(kAddCal);
  d.SetName(name);
  const PARTFIELDDEF f1[] = {{PARTFC_SVYPART(0, 1), PARTFK_DWORD, 4}};
  int r0 = d.AddRecType(PARTRT_REP, f1, 1);
  for (DWORD p : parts) d.SetRepFieldData(r0, d.AppendRep(r0), PARTFC_SVYPART(0, 1), p);
  // The parcel program's number is part of the field code, while the survey field above gives 0 in
  // that place.
  const PARTFIELDDEF f2[] = {{PARTFC_PART(PARTDB_PRG_KAKUTI, 2), PARTFK_DWORD, 4}};
  int r1 = d.AddRecType(PARTRT_REP, f2, 1);
  for (DWORD p : parcels) d.SetRepFieldData(r1, d.AppendRep(r1), PARTFC_PART(PARTDB_PRG_KAKUTI, 2), p);
  const PARTFIELDDEF f3[] = {{PARTFC_MIX(1), PARTFK_DWORD, 4}};
  int r2 = d.AddRecType(PARTRT_REP, f3, 1);
  // Stored unchanged: the caller sets the top bit of the points, and nothing here checks it.
  for (DWORD v : mixed) d.SetRepFieldData(r2, d.AppendRep(r2), PARTFC_MIX(1), v);
  return d;
}

inline SvyKkData Parcel(const char* name, DWORD code, std::vector<DWORD> boundary) {
  SvyKkData k;
  k.SetName(name);
  k.SetCode(code);
  // The points are appended in the order given, so the boundary runs the same way as the list.
  for (DWORD a : boundary) k.AppendKk(a);
  return k;
}

// Gives each test a fresh database with three programs and gathers the events it sends. The handle
// refers to m_events for as long as it is open, and TearDown closes it before the members are
// destroyed.
class PartDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Open(TRUE)) << PartDB_GetLastError();
    ASSERT_EQ(PartDB_AddDB(m_h, PARTDB_PRG_KAKUTI, SJIS("画地"), SJIS("画地"), 0), 0);
    ASSERT_EQ(PartDB_AddDB(m_h, kTraverse, SJIS("基準点"), SJIS("多角"), 0), 0);
    ASSERT_EQ(PartDB_AddDB(m_h, kAddCal, SJIS("基準点"), SJIS("追加計算"), 1), 0);
  }
  void TearDown() override { Close(); }

  bool Open(BOOL isNew, BOOL abort = FALSE) {
    // The address of m_events travels as the user value and comes back to Record with each event.
    m_h = PartDB_Open(DbPath().c_str(), isNew, 1, abort, Record, reinterpret_cast<long>(&m_events));
    return m_h != nullptr;
  }
  void Close() {
    if (m_h) PartDB_Close(m_h);
    // Set to null so that a second Close, such as TearDown after a test that closed by itself,
    // does nothing.
    m_h = nullptr;
  }
  void Reopen() {
    Close();
    // A failed assertion leaves only this function, so the test that called it runs on with a null
    // handle.
    ASSERT_TRUE(Open(FALSE)) << PartDB_GetLastError();
  }
  std::string DbPath() const { return m_dir.File(PARTDB_FILENAME); }
  std::vector<Event> Take() {
    std::vector<Event> e;
    // The swap hands over the events so far and empties the recorder, so the next Take shows only
    // what came after.
    e.swap(m_events);
    return e;
  }
  WORD Group(WORD prg) {
    CPartList list(m_h);
    CString name;
    PartDB_GetPrgName(m_h, prg, name);
    // The group is found by the name the database gives for the program, so the program must have
    // been added before.
    return list.SrchBlk(PARTDB_BLK_GROUP, name);
  }
  std::vector<DWORD> Block(int type, WORD blk) {
    CPartList list(m_h);
    std::vector<DWORD> out;
    // The start gives the count, the items are then read by index, and the end call closes the
    // pass even when there were none.
    int n = list.EnumDataStat(type, blk);
    for (int i = 0; i < n; ++i) out.push_back(list.EnumData(type, blk, i));
    list.EnumDataEnd(type, blk);
    return out;
  }

  // Declared first and so destroyed last, after the handle is closed and the events are gone.
  TempFolder m_dir;
  void* m_h = nullptr;
  std::vector<Event> m_events;
};

}  // namespace parttest

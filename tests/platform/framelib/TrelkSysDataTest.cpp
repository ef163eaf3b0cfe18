/*
 * Exercises the data a host keeps for one open system, from opening a binder down to single
 * queries. RecData and RecDB log into one shared list, so two tests can compare the exact order of
 * loading, saving and destruction. Another fills the command table, opens the binder and follows a
 * part record through a close and a reopen. The rest work without an open binder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/Mbcs.h"
#include "framelib/CVApp.h"
#include "framelib/TrelkSysDB.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VCmdManager.h"
#include "partdb/CPartDB.h"
#include "partdb/PartData.h"
#include "platform/framelib/FrameTestUtil.h"

namespace {

// Constructors and destructors append here too, so a test must clear the list before it creates
// its first RecData.
std::vector<std::string> g_calls;

class RecDB : public TrelkSysDB {
 public:
  RecDB(TrelkSysData* o, int loadResult) : TrelkSysDB(o), m_load(loadResult) {}
  ~RecDB() override { g_calls.push_back("~db"); }
  int Load() override {
    g_calls.push_back("load " + std::string(m_pSysData->GetSysFolderPath()));
    return m_load;
  }
  int Save() override {
    g_calls.push_back("save");
    return 1;
  }
  int m_load;
};

class RecData : public TrelkSysData {
 public:
  explicit RecData(int loadResult) : m_load(loadResult) { g_calls.push_back("ctor"); }
  ~RecData() override { g_calls.push_back("~data"); }
  int InitEx() override {
    g_calls.push_back("InitEx");
    // The base class holds this pointer and releases it with the data object: the expected logs
    // show ~db after ~data, with no delete here.
    m_pSysDB = new RecDB(this, m_load);
    return m_pSysDB->Load();
  }
  int m_load;
};

using BinderData = svytest::FrameFolders;

TEST_F(BinderData, TheHostOpensTheBinderWithTheSystemsData) {
  g_calls.clear();
  CVApp app;
  ASSERT_TRUE(app.OpenBinder(binder.c_str(), 3, new RecData(1)));
  TrelkSysData* d = app.GetPartSysData(3);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(app.GetPartSysData(4), nullptr);
  EXPECT_EQ(d->GetSysNo(), 3);
  EXPECT_EQ(std::string(app.GetBinderPath()), binder);
  EXPECT_EQ(std::string(TrelkIni().GetBinderPath()), binder);
  app.CloseBinder();
  EXPECT_EQ(app.GetPartSysData(3), nullptr);
  EXPECT_EQ(std::string(app.GetBinderPath()), "");
  // ~data comes before ~db because a derived destructor's body runs before the base part, which
  // lets go of the database. System 3 is padded to five digits, and the save falls before either
  // destructor.
  std::vector<std::string> want = {"ctor", "InitEx", "load " + binder + "\\Sys00003", "save", "~data", "~db"};
  EXPECT_EQ(g_calls, want);
}

TEST_F(BinderData, AFailedInitExDeletesTheData) {
  g_calls.clear();
  CVApp app;
  EXPECT_FALSE(app.OpenBinder(binder.c_str(), 3, new RecData(0)));
  EXPECT_EQ(app.GetPartSysData(3), nullptr);
  // No save here: the Load result 0 comes back through InitEx and the open fails. OpenBinder still
  // disposes of the object it was given, so the caller must not delete it.
  std::vector<std::string> want = {"ctor", "InitEx", "load " + binder + "\\Sys00003", "~data", "~db"};
  EXPECT_EQ(g_calls, want);
  EXPECT_FALSE(app.OpenBinder(binder.c_str(), 3, nullptr));
}

TEST(PartSystemData, TheBaseLoadsItsOwnDatabaseObject) {
  TrelkSysData d;
  EXPECT_EQ(d.GetSysDB(), nullptr);
  EXPECT_EQ(d.InitEx(), 1);
  ASSERT_NE(d.GetSysDB(), nullptr);
  EXPECT_TRUE(d.GetSysDB()->IsKindOf(RUNTIME_CLASS(TrelkSysDB)));
  EXPECT_FALSE(d.GetSysDB()->IsActive());
}

TEST_F(BinderData, ThePartDatabasesAreTheCommandTablesPrograms) {
  CVApp app;
  VCmdManager* cmds = app.GetCmdManager(3, true);
  // Programs go in before the open because the part databases are taken from this table; the two
  // entries, 101 and 301, give GetDBCnt 2.
  cmds->AddPrgInf(new VCmdInf(0, SJIS("画地"), "", 101, SJIS("土地")));
  cmds->AddPrgInf(new VCmdInf(0, SJIS("多角"), "", 301, SJIS("測量")));
  ASSERT_TRUE(app.OpenBinder(binder.c_str(), 3, new TrelkSysData));
  TrelkSysData* d = app.GetPartSysData(3);
  ASSERT_NE(d->GetPartDBHandle(), nullptr);
  ASSERT_NE(d->GetPartList(), nullptr);
  EXPECT_EQ(d->GetDBCnt(), 2);
  CString g, n;
  WORD p = 0;
  // Indexes start at 0, so 1 is the second program, 301, while 2 and -1 lie outside the range and
  // return 0.
  ASSERT_EQ(d->EnumDBNoName(1, g, p, n), 1);
  EXPECT_EQ(p, 301);
  EXPECT_STREQ((const char*)n, SJIS("多角"));
  EXPECT_STREQ((const char*)g, SJIS("測量"));
  EXPECT_EQ(d->EnumDBNoName(2, g, p, n), 0);
  EXPECT_EQ(d->EnumDBNoName(-1, g, p, n), 0);
  EXPECT_TRUE(d->PrgGrpName(101, g));
  EXPECT_STREQ((const char*)g, SJIS("土地"));
  EXPECT_FALSE(d->PrgName(102, n));

  // a part of program 101 is known by its program
  CPartDB db(d->GetPartDBHandle(), 101);
  PartData part(101);
  part.Header().SetReportName("1-1");
  DWORD rec = db.Append(part);
  ASSERT_NE(rec, PARTDB_NOREC);
  EXPECT_EQ(d->ToPrgNo(rec), 101);
  EXPECT_EQ(d->ToPrgNo(rec + 1000), 0);
  EXPECT_EQ(d->ToPrgNo(0), 0);
  app.CloseBinder();

  // the file stays: opened again, it keeps its programs and the part
  ASSERT_TRUE(app.OpenBinder(binder.c_str(), 3, new TrelkSysData));
  EXPECT_EQ(app.GetPartSysData(3)->GetDBCnt(), 2);
  EXPECT_EQ(app.GetPartSysData(3)->ToPrgNo(rec), 101);
}

TEST(PartSystemData, WithoutPartDatabaseThereAreNoProgramsAndUndoSucceeds) {
  TrelkSysData d;
  EXPECT_EQ(d.GetDBCnt(), 0);
  CString g, n;
  WORD p = 0;
  EXPECT_EQ(d.EnumDBNoName(0, g, p, n), 0);
  EXPECT_FALSE(d.PrgName(101, n));
  EXPECT_FALSE(d.RecIndexName(5, n));
  EXPECT_TRUE(d.PartUndoStart());
  EXPECT_TRUE(d.DoPartUndoStep(1));
  EXPECT_TRUE(d.PartFlush());
}

TEST(PartSystemData, CalculationPartsWalkFromAPosition) {
  TrelkSysData d;
  ULONG part = 0xFFFFFFFF;
  EXPECT_FALSE(d.GetNextCalcPart(part));
  for (ULONG p : {5UL, 7UL, 9UL}) d.AppendCalcPart(p);
  std::vector<ULONG> seen;
  while (d.GetNextCalcPart(part)) seen.push_back(part);
  EXPECT_EQ(seen, (std::vector<ULONG>{5, 7, 9}));
  // The loop above left the position past the end. Positions count from 0, so 2 makes the next
  // call return the third part, 9, and 0 restarts the walk at 5.
  d.SetCalcPartPos(2);
  ASSERT_TRUE(d.GetNextCalcPart(part));
  EXPECT_EQ(part, 9u);
  d.SetCalcPartPos(0);
  EXPECT_TRUE(d.GetNextCalcPart(part));
  EXPECT_EQ(part, 5u);
  d.ClearCalcPartList();
  EXPECT_EQ(d.GetCalcPartNum(), 0);
  EXPECT_FALSE(d.GetNextCalcPart(part));
}

TEST(PartSystemData, PartAddressFieldCodes) {
  struct Case {
    ULONG code;
    BOOL part;
  } cases[] = {
      {0x00300000, TRUE},  {0x08300065, TRUE},  {0x003D0000, FALSE}, {0x003F0000, FALSE},
      {0x00460301, FALSE}, {0x02460300, FALSE}, {0x00100001, FALSE}, {0x00E60000, FALSE},
  };
  // Both accepted codes carry 0x30 in bits 16 to 23, though their top byte and low word differ;
  // the rejected ones have another value there, such as 0x3D or 0x46. The failing code is printed
  // in hex.
  for (const Case& c : cases) EXPECT_EQ(TrelkSysData::IsFieldCodePartAddr(c.code), c.part) << std::hex << c.code;
}

}  // namespace

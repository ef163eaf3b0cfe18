/*
 * Checks a list of identifier and name records and the file it is stored in. The file holds a
 * 32-bit count and then 260 bytes for each record: the identifier and a 256-byte name field. Small
 * helpers turn plain identifiers into lists and back, so the list tests can compare numbers. Add
 * keeps the order of the calls and duplicates are allowed, while Ins_No places a record by its
 * identifier. The file tests look at the raw bytes beside Read and Write.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "datamodel/SvyDefDivision.h"
#include "mfc/CException.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "ObjMapTestUtil.h"

using namespace objmaptest;

namespace {

void Fill(SvyDefDivision& d, std::initializer_list<DWORD> ids) {
  for (DWORD id : ids) d.Add(DEFDIVISION_DATA(id, ("L" + std::to_string(id)).c_str()));
}
DWORD Blank(std::initializer_list<DWORD> ids) {
  SvyDefDivision d;
  Fill(d, ids);
  return d.BrankID();
}
int MaxLen(std::initializer_list<DWORD> ids) {
  SvyDefDivision d;
  Fill(d, ids);
  return d.GetMaxLenID();
}

std::vector<DWORD> Ids(const SvyDefDivision& d) {
  std::vector<DWORD> v;
  for (int i = 0; i < d.GetCount(); i++) {
    DEFDIVISION_DATA r;
    d.Get(i, r);
    v.push_back(r.dwID);
  }
  return v;
}

}  // namespace

class DefDivision : public DocTest {
 protected:
  // Gives the spelling that the class under test receives; tmp.Os names the same file for the raw
  // byte helpers.
  std::string Path(const char* name) { return tmp.Mod(name); }
};

TEST_F(DefDivision, FileByteForByteAndBack) {
  SvyDefDivision d;
  d.Add(DEFDIVISION_DATA(7, SJIS("道路")));
  d.Add(DEFDIVISION_DATA(0xFFFFFFFF, "X"));
  ASSERT_EQ(d.Write(Path("a.Lyr").c_str()), 1);
  const std::string bytes = svytest::ReadBytes(tmp.Os("a.Lyr"));
  const Bytes want = B().u32(2).u32(7).text(SJIS("道路"), 256).u32(0xFFFFFFFF).text("X", 256);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), want);

  SvyDefDivision r;
  ASSERT_EQ(r.Read(Path("a.Lyr").c_str()), 1);
  ASSERT_EQ(r.GetCount(), 2);
  DEFDIVISION_DATA rec;
  EXPECT_EQ(r.Get(0, rec), 0);
  EXPECT_STREQ(rec.szName, SJIS("道路"));
  // reading again appends
  ASSERT_EQ(r.Read(Path("a.Lyr").c_str()), 1);
  EXPECT_EQ(Ids(r), (std::vector<DWORD>{7, 0xFFFFFFFF, 7, 0xFFFFFFFF}));
}

// One whole record behind a count of 1000000 is not kept: a file is taken entirely or not at all.
// A count of 0 is a valid empty list, while 0xFFFFFFFF is refused.
TEST_F(DefDivision, BadFiles) {
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
    int records;
  } cases[] = {
      {"empty", {}, 0, 0},
      {"count only", B().u32(0), 1, 0},
      {"negative count", B().u32(0xFFFFFFFF), 0, 0},
      {"count past the end", B().u32(1000000).u32(1).text("a", 256), 0, 0},
      {"short record", B().u32(1).u32(1).text("a", 100), 0, 0},
  };
  for (const Case& c : cases) {
    svytest::WriteBytes(tmp.Os("b.Lyr"), std::string(c.bytes.begin(), c.bytes.end()));
    SvyDefDivision d;
    EXPECT_EQ(d.Read(Path("b.Lyr").c_str()), c.result) << c.what;
    EXPECT_EQ(d.GetCount(), c.records) << c.what;
  }
  SvyDefDivision d;
  EXPECT_EQ(d.Read(Path("missing.Lyr").c_str()), 0);
  EXPECT_EQ(d.Write(Path("no\\such\\folder.Lyr").c_str()), 0);
}

TEST_F(DefDivision, NameWithoutItsZeroByteIsCutAtTheField) {
  // 255 bytes of text and a lead byte in the last place, no zero anywhere
  std::string field(254, 'a');
  // The two bytes are one CP932 character at places 254 and 255. The closing zero takes place 255,
  // so the lead byte at 254 has to go too and 254 letters remain.
  field += "\x82\xA0";
  ASSERT_EQ(field.size(), 256u);
  Bytes b = B().u32(1).u32(3).text(field, 256);
  svytest::WriteBytes(tmp.Os("c.Lyr"), std::string(b.begin(), b.end()));
  SvyDefDivision d;
  ASSERT_EQ(d.Read(Path("c.Lyr").c_str()), 1);
  DEFDIVISION_DATA r;
  ASSERT_EQ(d.Get(0, r), 0);
  EXPECT_EQ(std::string(r.szName), std::string(254, 'a'));  // no half character kept
  EXPECT_EQ(r.szName[255], 0);
}

TEST_F(DefDivision, ListOperations) {
  SvyDefDivision d;
  Fill(d, {3, 5, 8});
  DEFDIVISION_DATA r;
  EXPECT_EQ(d.Get(3, r), -1);  // the index equal to the count
  EXPECT_EQ((DWORD)d.Get(-1, r), 0xFFFFFFFFu);
  EXPECT_EQ(d.Ins_No(DEFDIVISION_DATA(5, "new")), 2);  // after the existing 5
  EXPECT_EQ(d.Ins_No(DEFDIVISION_DATA(1, "first")), 0);
  EXPECT_EQ(d.Ins_No(DEFDIVISION_DATA(9, "last")), 5);
  EXPECT_EQ(Ids(d), (std::vector<DWORD>{1, 3, 5, 5, 8, 9}));
  d.Get(3, r);
  EXPECT_STREQ(r.szName, "new");
  // Of equal identifiers the first is returned.
  EXPECT_EQ(d.FindID(5), 2);
  EXPECT_EQ(d.GetIndex(8), 4);
  EXPECT_EQ(d.FindID(4), -1);

  d.Put(0, DEFDIVISION_DATA(2, "two"));
  EXPECT_EQ(Ids(d)[0], 2u);
  bool threw = false;
  try {
    // The list has six records, so index 6 is one past the end and Put throws, where Get returns
    // -1.
    d.Put(6, r);
  } catch (CException* e) {
    e->Delete();
    threw = true;
  }
  EXPECT_TRUE(threw);
  d.Del(1);
  EXPECT_EQ(Ids(d), (std::vector<DWORD>{2, 5, 5, 8, 9}));
  // Five records are left: the new one lands at index 7, indexes 5 and 6 are filled, and the count
  // becomes 8.
  d.Ins(7, DEFDIVISION_DATA(4, "far"));  // past the end: empty records fill the gap
  EXPECT_EQ(d.GetCount(), 8);
  d.Get(6, r);
  EXPECT_EQ(r.dwID, 0u);
  EXPECT_STREQ(r.szName, "");
  d.Clear();
  EXPECT_EQ(d.GetCount(), 0);
}

TEST_F(DefDivision, BlankAndLongestIdentifiers) {
  EXPECT_EQ(Blank({1, 2, 4}), 3u);
  EXPECT_EQ(Blank({}), 1u);
  EXPECT_EQ(Blank({2, 0, 30000}), 1u);
  SvyDefDivision full;
  // 1 to 29999 are all in use; 30000 is not offered and the result is the failure value.
  for (DWORD id = 1; id < 30000; id++) full.Add(DEFDIVISION_DATA(id, ""));
  EXPECT_EQ(full.BrankID(), 0xFFFFFFFFu);
  EXPECT_EQ(MaxLen({}), -1);
  EXPECT_EQ(MaxLen({7, 12345, 99}), 5);
  EXPECT_EQ(MaxLen({0xFFFFFFFF}), 2);  // "-1"
  // Lengths are those of the signed decimal text: -2147483648 has 11 characters.
  EXPECT_EQ(MaxLen({0x80000000}), 11);
}

TEST_F(DefDivision, FileNameInTheCadJknFolder) {
  const CString name = SvyDefDivision::MakeFileName();
  const CString folder = TrelkIni().GetSystemDefDataPath(app->GetCurSysNo(), 0, 0) + "\\CadJkn";
  EXPECT_EQ(std::string(name), std::string(folder) + "\\DefDivision.Lyr");
  // Write does not make a missing folder, as BadFiles shows, so the folder has to exist once the
  // name has been made.
  DWORD attr = GetFileAttributes(folder);
  EXPECT_NE(attr, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attr & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(std::string(SvyDefDivision::MakeFileName("Mine")), std::string(folder) + "\\Mine.Lyr");
  SvyDefDivision d;
  Fill(d, {4});
  ASSERT_EQ(d.Write(name), 1);
  SvyDefDivision r;
  ASSERT_EQ(r.Read(name), 1);
  EXPECT_EQ(Ids(r), std::vector<DWORD>{4});
}

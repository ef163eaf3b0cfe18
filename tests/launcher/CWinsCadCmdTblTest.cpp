// The CAD palette's command table: slot insertion, copies, the archive form byte for byte,
// the table file and what a damaged file does.
#include <gtest/gtest.h>

#include <string>

#include "launcher/CWinsCadCmdTbl.h"
#include "launcher/LauncherTestUtil.h"
#include "mfc/CException.h"
#include "mfc/WriteFailureHook.h"
#include "platform/win32/Win32TestUtil.h"
#include "win32/Mbcs.h"

namespace {

using launchertest::Bytes;
using launchertest::Load;
using launchertest::Store;

// Appends the ten-byte head that starts each table, page, group and slot: four magic bytes, a
// 16-bit version, then the 32-bit marker, as the byte array further down spells out. It returns
// the builder so that calls can be chained.
Bytes& Head(Bytes& b, unsigned long marker = 0) { return b.Head(marker, "taW@"); }

// Walks both trees in step and compares every level. The size checks are ASSERTs because the loops
// index b with a's counts; a mismatch must stop the walk before it reads past the shorter array.
// An ASSERT leaves only this helper, so the calling test carries on.
void ExpectSameTables(const CWinsCadCmdTbl& a, const CWinsCadCmdTbl& b) {
  EXPECT_EQ(a.m_strName, b.m_strName);
  EXPECT_EQ(a.m_dwMarker, b.m_dwMarker);
  ASSERT_EQ(a.m_aNote.GetSize(), b.m_aNote.GetSize());
  for (INT_PTR p = 0; p < a.m_aNote.GetSize(); ++p) {
    const CWinsCadCmdNote& na = *a.m_aNote[p];
    const CWinsCadCmdNote& nb = *b.m_aNote[p];
    EXPECT_EQ(na.m_strName, nb.m_strName) << "page " << p;
    EXPECT_EQ(na.m_strBitmap, nb.m_strBitmap) << "page " << p;
    EXPECT_EQ(na.m_dwMarker, nb.m_dwMarker) << "page " << p;
    ASSERT_EQ(na.m_aGroup.GetSize(), nb.m_aGroup.GetSize()) << "page " << p;
    for (INT_PTR g = 0; g < na.m_aGroup.GetSize(); ++g) {
      const CWinsCadCmdGroup& ga = *na.m_aGroup[g];
      const CWinsCadCmdGroup& gb = *nb.m_aGroup[g];
      const std::string where = "page " + std::to_string(p) + " group " + std::to_string(g);
      EXPECT_EQ(ga.m_strName, gb.m_strName) << where;
      EXPECT_EQ(ga.m_strBitmap, gb.m_strBitmap) << where;
      EXPECT_EQ(ga.m_nLeft, gb.m_nLeft) << where;
      EXPECT_EQ(ga.m_nTop, gb.m_nTop) << where;
      EXPECT_EQ(ga.m_dwFloat, gb.m_dwFloat) << where;
      EXPECT_EQ(ga.m_dwColumns, gb.m_dwColumns) << where;
      EXPECT_EQ(ga.m_dwMarker, gb.m_dwMarker) << where;
      ASSERT_EQ(ga.GetRecCount(), gb.GetRecCount()) << where;
      for (int r = 0; r < ga.GetRecCount(); ++r) {
        EXPECT_EQ(ga.GetRec(r)->m_strName, gb.GetRec(r)->m_strName) << where << " slot " << r;
        EXPECT_EQ(ga.GetRec(r)->m_dwID, gb.GetRec(r)->m_dwID) << where << " slot " << r;
        EXPECT_EQ(ga.GetRec(r)->m_dwMarker, gb.GetRec(r)->m_dwMarker) << where << " slot " << r;
      }
    }
  }
}

// Two pages: one with a placed floating group holding an empty slot, one with an empty
// group.
void Fill(CWinsCadCmdTbl& t) {
  // Other tests depend on these exact contents: the first group holds ids 22330, 0 and 22331 in
  // that order, "arc" is its last slot, and there are two pages. Changing them shifts the cut
  // offset and the expected counts elsewhere.
  CWinsCadCmdNote* p1 = t.AddNote(SJIS("測量CADコマンド"), "winsmenu001.bmp");
  CWinsCadCmdGroup* g1 = p1->AddGroup(SJIS("円図形"), "winscad001.bmp");
  g1->AddRec(SJIS("円"), 22330);
  g1->AddRec("", 0);
  g1->AddRec("arc", 22331);
  g1->m_nLeft = -5;
  g1->m_nTop = 300;
  g1->m_dwFloat = 1;
  g1->m_dwColumns = 7;
  p1->AddGroup("lines", "winscad002.bmp")->AddRec("l", 22310);
  t.AddNote(SJIS("ユーザーメニュー"), "winsmenu002.bmp")->AddGroup(SJIS("グループ１"), "winsusr001.bmp");
}

TEST(WinsCadCmdTbl, TheEmptyTableIsFifteenBytes) {
  CWinsCadCmdTbl t;
  // The length is passed explicitly because the literal holds zero bytes, which would otherwise
  // end the string after five. The sum is 10 for the head, 1 for the empty name's length and 4 for
  // the page count.
  const std::string want("\x74\x61\x57\x40\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 15);
  EXPECT_EQ(Store(t), want);
  svytest::TempFolder tmp;
  ASSERT_EQ(t.SaveFile(tmp.Mod("t.dat").c_str()), 1);
  // The file holds the archive bytes alone, with no header or trailer of its own.
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("t.dat")), want);
}

TEST(WinsCadCmdTbl, EveryObjectIsAFrameWithItsFieldsInFileOrder) {
  CWinsCadCmdTbl t;
  CWinsCadCmdNote* page = t.AddNote("P", "p.bmp");
  CWinsCadCmdGroup* g = page->AddGroup("G", "g.bmp");
  // A negative value and one above 255 show sign and byte order: -5 is stored as FB FF FF FF, and
  // 300, which is 0x12C, as 2C 01 00 00.
  g->m_nLeft = -5;
  g->m_nTop = 300;
  g->m_dwFloat = 1;
  g->m_dwColumns = 7;
  g->AddRec("", 0);
  // hand-written from the layout: table, page, group, one empty slot
  const unsigned char want[] = {
      0x74, 0x61, 0x57, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // table head
      0x00,                                                        // name (empty)
      0x01, 0x00, 0x00, 0x00,                                      // page count
      0x74, 0x61, 0x57, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // page head
      0x01, 'P',                                                   // name
      0x05, 'p',  '.',  'b',  'm',  'p',                           // bitmap
      0x01, 0x00, 0x00, 0x00,                                      // group count
      0x74, 0x61, 0x57, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // group head
      0x01, 'G',                                                   // name
      0x05, 'g',  '.',  'b',  'm',  'p',                           // bitmap
      0xFB, 0xFF, 0xFF, 0xFF,                                      // left -5
      0x2C, 0x01, 0x00, 0x00,                                      // top 300
      0x01, 0x00, 0x00, 0x00,                                      // floating
      0x07, 0x00, 0x00, 0x00,                                      // columns
      0x01, 0x00, 0x00, 0x00,                                      // slot count
      0x74, 0x61, 0x57, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // slot head
      0x00, 0x00, 0x00, 0x00, 0x00,                                // empty name, id 0
  };
  const std::string bytes = Store(t);
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(want), sizeof want));
  CWinsCadCmdTbl back;
  // Load gives -1 when the object was read without an exception, and the archive exception's cause
  // otherwise.
  ASSERT_EQ(Load(back, bytes), -1);
  ExpectSameTables(t, back);
}

TEST(WinsCadCmdTbl, NamesCarryTheirLengthPrefix) {
  // The lengths sit on both sides of each change of prefix form. Up to 254 one byte is enough;
  // from 255 an FF is followed by a 16-bit length; from 65534 FF FF FF is followed by a 32-bit
  // one. 65534 can't use the 16-bit form because FF FE FF is the tag for a wide string.
  struct Case {
    size_t length;
    std::string prefix;
  } cases[] = {
      {0, std::string("\x00", 1)},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\x00", 3)},
      {65533, "\xFF\xFD\xFF"},
      {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
  };
  for (const Case& c : cases) {
    std::string name(c.length, 'a');
    // Each pass swaps two bytes for one two-byte character, so the total stays at c.length; the
    // prefix counts bytes, not characters. An odd length keeps one 'a' at the end. Writing i + 1 <
    // length rather than subtracting from the unsigned length keeps length 0 from wrapping.
    for (size_t i = 0; i + 1 < c.length; i += 2) name.replace(i, 2, SJIS("円"));  // double-byte text
    CWinsCadCmdRec rec(name.c_str(), 22330);
    Bytes want;
    Head(want).Raw(c.prefix).Raw(name).U32(22330);
    const std::string got = Store(rec);
    EXPECT_EQ(got, want.b) << c.length;
    CWinsCadCmdRec back;
    ASSERT_EQ(Load(back, got), -1) << c.length;
    EXPECT_EQ(back.m_strName, rec.m_strName) << c.length;
    EXPECT_EQ(back.m_dwID, 22330u) << c.length;
  }
}

TEST(WinsCadCmdTbl, ATaggedWideNameReadsAsShiftJis) {
  const std::u16string wide = u"円図形";
  Bytes b;
  // The bytes are FF FE FF and then 3, the number of UTF-16 units rather than bytes. Six bytes of
  // text follow, and the id comes directly after them, so a wrong count would also spoil the id.
  Head(b).U8(0xFF).U16(0xFFFE).U8((unsigned)wide.size());
  for (char16_t c : wide) b.U16(c);
  b.U32(22330);
  CWinsCadCmdRec rec;
  ASSERT_EQ(Load(rec, b.b), -1);
  EXPECT_EQ(rec.m_strName, SJIS("円図形"));
  EXPECT_EQ(rec.m_dwID, 22330u);
}

TEST(WinsCadCmdTbl, FileRoundTripKeepsEveryField) {
  svytest::TempFolder tmp;
  CWinsCadCmdTbl t;
  Fill(t);
  ASSERT_EQ(t.SaveFile(tmp.Mod("WinsCadCmd.dat").c_str()), 1);
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("WinsCadCmd.dat")), Store(t));
  CWinsCadCmdTbl back;
  // The page already present must vanish on load. If LoadFile appended instead of replacing, back
  // would have three pages and the comparison would fail.
  back.AddNote("old", "");
  ASSERT_EQ(back.LoadFile(tmp.Mod("WinsCadCmd.dat").c_str()), 1);
  ExpectSameTables(t, back);
  EXPECT_EQ(back.GetNote(0)->GetGroup(0)->GetRec(1)->m_strName, "");
  EXPECT_EQ(back.GetNote(0)->GetGroup(0)->m_nLeft, -5);
}

TEST(WinsCadCmdTbl, ADamagedFileGivesZeroAndLeavesTheTable) {
  svytest::TempFolder tmp;
  CWinsCadCmdTbl full;
  Fill(full);
  const std::string whole = Store(full);
  // cut inside the last slot of the first page's first group: its id
  const std::string slotName = std::string("\x03", 1) + "arc";
  // Searching for the length byte together with the text finds the stored name. Adding its four
  // bytes and two more ends the data halfway through the four-byte id.
  const size_t cut = whole.find(slotName) + slotName.size() + 2;
  Bytes later;
  // This is the empty table again with only the version changed, so nothing but the version can be
  // the reason for the failure.
  later.Raw("taW@").U16(0x0101).U32(0).Str("").U32(0);
  // The cause tells the failures apart: a wrong version is a generic exception, a wrong magic a
  // bad index, and data that runs out an end of file.
  struct Case {
    const char* what;
    std::string bytes;
    int cause;
  } cases[] = {
      {"version 0x0101", later.b, CArchiveException::genericException},
      {"the launcher's magic", Bytes().Head().Str("").U32(0).b, CArchiveException::badIndex},
      {"cut inside a slot", whole.substr(0, cut), CArchiveException::endOfFile},
      {"a huge slot count",
       [] {
         // The group claims 0x7FFFFFFF slots but no slot bytes follow. The expected cause is end
         // of file, so the load has to fail on the missing data and not on an attempt to make room
         // for the count.
         Bytes b;
         Head(b).Str("").U32(1);
         Head(b).Str("").Str("").U32(1);
         Head(b).Str("").Str("").U32(0).U32(0).U32(0).U32(5).U32(0x7FFFFFFF);
         return b.b;
       }(),
       CArchiveException::endOfFile},
  };
  for (const Case& c : cases) {
    CWinsCadCmdTbl scratch;
    EXPECT_EQ(Load(scratch, c.bytes), c.cause) << c.what;
    svytest::WriteBytes(tmp.Os("bad.dat"), c.bytes);
    CWinsCadCmdTbl kept;
    Fill(kept);
    // The new name makes this table differ from a freshly filled one, so the later comparison
    // would notice if the page had been rebuilt from file data.
    kept.GetNote(1)->m_strName = "mine";
    // The snapshot has to be taken before LoadFile, and it works only because copying a table is
    // deep; shared pages would change on both sides and hide the damage.
    CWinsCadCmdTbl want(kept);
    EXPECT_EQ(kept.LoadFile(tmp.Mod("bad.dat").c_str()), 0) << c.what;
    ExpectSameTables(kept, want);
  }
  // every shorter length fails too
  for (size_t n = 0; n < whole.size(); ++n) {
    // Lengths run from 0, an empty file, to one byte short of the whole.
    svytest::WriteBytes(tmp.Os("cut.dat"), whole.substr(0, n));
    CWinsCadCmdTbl t;
    t.AddNote("before", "");
    ASSERT_EQ(t.LoadFile(tmp.Mod("cut.dat").c_str()), 0) << n;
    // The full data has two pages, so a count of one shows that no partly read pages were added.
    ASSERT_EQ(t.m_aNote.GetSize(), 1) << n;
  }
}

TEST(WinsCadCmdTbl, LoadFileWithoutAFileGivesZero) {
  svytest::TempFolder tmp;
  CWinsCadCmdTbl t;
  t.AddNote("kept", "");
  EXPECT_EQ(t.LoadFile(""), 0);
  EXPECT_EQ(t.LoadFile(tmp.Mod("none.dat").c_str()), 0);
  EXPECT_EQ(t.m_aNote.GetSize(), 1);
  EXPECT_EQ(t.SaveFile(""), 0);
}

TEST(WinsCadCmdTbl, AFailedSaveLeavesTheOldFileByteForByte) {
  svytest::TempFolder tmp;
  const std::string path = tmp.Mod("WinsCadCmd.dat");
  CWinsCadCmdTbl small("old");
  ASSERT_EQ(small.SaveFile(path.c_str()), 1);
  const std::string old = svytest::ReadBytes(tmp.Os("WinsCadCmd.dat"));
  CWinsCadCmdTbl big;
  Fill(big);
  big.GetNote(0)->GetGroup(0)->m_strName = CString(std::string(9000, 'n').c_str());  // more than one buffer
  // The long name makes the save take several writes, so the different hook values can break it at
  // different stages, not only at the start.
  for (int n = 1; n <= 3; ++n) {
    svy::SetFileWriteFailureHook(n);
    EXPECT_EQ(big.SaveFile(path.c_str()), 0) << n;
    // The hook is set through a free function and not on the table, so it is cleared at once to
    // keep it from affecting later writes.
    svy::SetFileWriteFailureHook(0);
    EXPECT_EQ(svytest::ReadBytes(tmp.Os("WinsCadCmd.dat")), old) << n;
  }
  // A single entry means the failed saves left no extra file beside the old one.
  EXPECT_EQ(svytest::CountEntries(tmp.Os()), 1);
}

TEST(WinsCadCmdTbl, InsertRecPadsInsertsAndRefusesOutsideTheRange) {
  // Writes each slot as id, name and a space, so the untouched group reads "1a 2b " and an empty
  // slot shows as "0 ".
  auto ids = [](const CWinsCadCmdGroup& g) {
    std::string s;
    for (int i = 0; i < g.GetRecCount(); ++i)
      s += std::to_string(g.GetRec(i)->m_dwID) + g.GetRec(i)->m_strName.GetString() + " ";
    return s;
  };
  // The group starts with two slots. Position 5 therefore adds three empty ones at 2 to 4 before
  // the new slot, position 2 simply appends, and position 1 moves "b" up. 99 is the highest
  // position accepted; 100 and -1 change nothing. A null want marks the case checked by count
  // instead of by text.
  struct Case {
    int pos;
    DWORD id;
    const char* name;
    const char* want;
  } cases[] = {
      {5, 9, "x", "1a 2b 0 0 0 9x "}, {2, 9, "x", "1a 2b 9x "}, {1, 9, "x", "1a 9x 2b "},
      {0, 9, nullptr, "0 1a 2b "},  // no name: an empty slot whatever the id
      {99, 9, "x", nullptr},          {100, 9, "x", "1a 2b "},  {-1, 9, "x", "1a 2b "},
  };
  for (const Case& c : cases) {
    CWinsCadCmdGroup g("g", "");
    g.AddRec("a", 1);
    g.AddRec("b", 2);
    g.InsertRec(c.pos, c.id, c.name);
    if (c.want) EXPECT_EQ(ids(g), c.want) << c.pos;
    else {
      ASSERT_EQ(g.GetRecCount(), 100) << c.pos;
      EXPECT_EQ(g.GetRec(99)->m_dwID, 9u);
      // Slot 50 lies in the padding between the two original slots and the new one, so its id must
      // be 0.
      EXPECT_EQ(g.GetRec(50)->m_dwID, 0u);
    }
  }
}

TEST(WinsCadCmdTbl, DeleteAndGettersAtTheCountDoNothingAndThrowBelowZero) {
  CWinsCadCmdTbl t;
  Fill(t);
  CWinsCadCmdGroup* g = t.GetNote(0)->GetGroup(0);
  // 3 equals the slot count, one past the last index, and is ignored.
  g->DeleteRec(3);
  EXPECT_EQ(g->GetRecCount(), 3);
  g->DeleteRec(1);
  ASSERT_EQ(g->GetRecCount(), 2);
  // Removing the empty middle slot moves "arc" from index 2 down to 1.
  EXPECT_EQ(g->GetRec(1)->m_dwID, 22331u);
  EXPECT_EQ(t.GetNote(2), nullptr);
  EXPECT_EQ(t.GetNote(0)->GetGroup(2), nullptr);
  EXPECT_EQ(g->GetRec(2), nullptr);
  // MFC exceptions are thrown as pointers, so the handler must call Delete to release them. Any
  // other exception type passes through and fails the test.
  auto throws = [](auto f) {
    try {
      f();
    } catch (CInvalidArgException* e) {
      e->Delete();
      return true;
    }
    return false;
  };
  EXPECT_TRUE(throws([&] { t.GetNote(-1); }));
  EXPECT_TRUE(throws([&] { t.GetNote(0)->GetGroup(-1); }));
  EXPECT_TRUE(throws([&] { g->GetRec(-1); }));
  // DeleteRec throws on a negative index, whereas InsertRec ignores one.
  EXPECT_TRUE(throws([&] { g->DeleteRec(-1); }));
}

TEST(WinsCadCmdTbl, CopiesAreDeepAndNewGroupsStartClosed) {
  CWinsCadCmdTbl t;
  Fill(t);
  // Fill leaves the markers at zero, so a nonzero one is needed to show that the copy carries it
  // over.
  t.GetNote(0)->GetGroup(0)->m_dwMarker = 3;
  CWinsCadCmdTbl copy(t);
  ExpectSameTables(t, copy);
  // Equal values alone would also pass if both tables shared their slots; different addresses show
  // that the copy has its own.
  EXPECT_NE(copy.GetNote(0)->GetGroup(0)->GetRec(0), t.GetNote(0)->GetGroup(0)->GetRec(0));
  CWinsCadCmdGroup* g = t.GetNote(1)->AddGroup("n", "b");
  EXPECT_EQ(g->m_nLeft, 0);
  EXPECT_EQ(g->m_nTop, 0);
  EXPECT_EQ(g->m_dwFloat, 0u);
  EXPECT_EQ(g->m_dwColumns, 5u);
}

}  // namespace

// The launcher's command table: its tree, copies, the archive form byte for byte, the
// table file and what a damaged file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framelib/CVApp.h"
#include "gdi/WinGdi.h"
#include "launcher/CWinsCmdTbl.h"
#include "launcher/LauncherTestUtil.h"
#include "mfc/CException.h"
#include "mfc/WriteFailureHook.h"
#include "platform/win32/Win32TestUtil.h"
#include "win32/GlobalMemory.h"
#include "win32/Mbcs.h"

namespace {

using launchertest::Bytes;
using launchertest::Load;
using launchertest::Store;

// Every stored field of two tables, page by page, group by group, record by record.
void ExpectSameRecs(const CTypedPtrArray<CObArray, CWinsCmdRec*>& a, const CTypedPtrArray<CObArray, CWinsCmdRec*>& b,
                    const std::string& where) {
  // A fatal assertion leaves only this helper, so a size mismatch stops the loop from indexing
  // past the shorter list, while the caller carries on with the next list.
  ASSERT_EQ(a.GetSize(), b.GetSize()) << where;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    EXPECT_EQ(a[i]->m_strName, b[i]->m_strName) << where << " record " << i;
    EXPECT_EQ(a[i]->m_dwID, b[i]->m_dwID) << where << " record " << i;
    EXPECT_EQ(a[i]->m_dwMarker, b[i]->m_dwMarker) << where << " record " << i;
  }
}

// Run-time contents such as part numbers and documents are left out on purpose, so a table can
// match its copy or its reloaded form even when only one of them lists parts. The markers are
// compared, so both sides must agree on them too.
void ExpectSameTables(const CWinsCmdTbl& a, const CWinsCmdTbl& b) {
  EXPECT_EQ(a.m_strName, b.m_strName);
  EXPECT_EQ(a.m_dwMarker, b.m_dwMarker);
  // This must be fatal: the loop runs to a's page count and dereferences the same index in b. The
  // group count below is guarded for the same reason.
  ASSERT_EQ(a.m_aNote.GetSize(), b.m_aNote.GetSize());
  for (INT_PTR p = 0; p < a.m_aNote.GetSize(); ++p) {
    const CWinsCmdNote& na = *a.m_aNote[p];
    const CWinsCmdNote& nb = *b.m_aNote[p];
    EXPECT_EQ(na.m_strName, nb.m_strName) << "page " << p;
    EXPECT_EQ(na.m_dwTabFlag, nb.m_dwTabFlag) << "page " << p;
    EXPECT_EQ(na.m_dwMarker, nb.m_dwMarker) << "page " << p;
    ASSERT_EQ(na.m_aGroup.GetSize(), nb.m_aGroup.GetSize()) << "page " << p;
    for (INT_PTR g = 0; g < na.m_aGroup.GetSize(); ++g) {
      const CWinsCmdGroup& ga = *na.m_aGroup[g];
      const CWinsCmdGroup& gb = *nb.m_aGroup[g];
      // The position goes into the message, since otherwise a failure in a loop over several
      // groups would not say which one differs.
      const std::string where = "page " + std::to_string(p) + " group " + std::to_string(g);
      EXPECT_EQ(ga.m_strName, gb.m_strName) << where;
      EXPECT_EQ(ga.m_dwColor, gb.m_dwColor) << where;
      EXPECT_EQ(ga.m_dwKind, gb.m_dwKind) << where;
      EXPECT_EQ(ga.m_nSortCol, gb.m_nSortCol) << where;
      EXPECT_EQ(ga.m_dwSortAsc, gb.m_dwSortAsc) << where;
      EXPECT_EQ(ga.m_dwMarker, gb.m_dwMarker) << where;
      ExpectSameRecs(ga.m_aRec1, gb.m_aRec1, where + " list 1");
      ExpectSameRecs(ga.m_aRec2, gb.m_aRec2, where + " list 2");
    }
  }
}

// Two pages: a command page and a hidden page of a part group and a document group.
void Fill(CWinsCmdTbl& t) {
  // The values cover the edges of the format: double-byte and empty names, ids 0 and 0xFFFFFFFF, a
  // group whose first list is empty and one whose second is. Other tests rely on this shape, for
  // example on page 1 having exactly two groups and its first group exactly one record in list 2.
  t.m_strName = SJIS("表");
  CWinsCmdNote* p1 = t.AddNote(SJIS("土地"), 1);
  CWinsCmdGroup* g1 = p1->AddGroup(SJIS("条件設定"), 0x80FFFF, 1);
  g1->AddRec1(SJIS("座標"), 33799);
  g1->AddRec1("", 0);
  g1->AddRec2("B", 0xFFFFFFFF);
  CWinsCmdNote* p2 = t.AddNote("", 0);
  CWinsCmdGroup* g2 = p2->AddGroup("parts", 0xFFFF8C, 0);
  // Both sort fields differ from what a new group starts with (-1 and 1), so a round trip that
  // dropped them would show up in the comparison.
  g2->m_nSortCol = 3;
  g2->m_dwSortAsc = 0;
  g2->AddRec2("", 101);
  CWinsCmdGroup* g3 = p2->AddGroup(SJIS("申請書"), 0x8CFF8C, 4);
  g3->AddRec1("x", 21250);
}

TEST(WinsCmdTbl, TheEmptyTableIsFifteenBytes) {
  CWinsCmdTbl t;
  // The explicit length is needed because the text holds zero bytes, at which a plain C string
  // would end. The 15 bytes are 4 of magic, 2 of version (0x0100, low byte first), 4 of marker, 1
  // for the empty name's length and 4 for the page count.
  const std::string want("\x74\x63\x57\x40\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 15);
  EXPECT_EQ(Store(t), want);

  svytest::TempFolder tmp;
  ASSERT_EQ(t.SaveFile(tmp.Mod("t.dat").c_str()), 1);
  // The file holds exactly the archive bytes, with no header or trailer of its own.
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("t.dat")), want);
}

TEST(WinsCmdTbl, EveryObjectIsAFrameWithItsFieldsInFileOrder) {
  CWinsCmdTbl t("T");
  // Tab flag 0 is not the default of 1, so the check on the reloaded page proves that the flag was
  // really read from the end of the page frame.
  CWinsCmdNote* page = t.AddNote("P", 0);
  CWinsCmdGroup* g = page->AddGroup("G", 0x8C8CFF, 3);
  g->AddRec1("A", 1);
  // The id needs more than 16 bits: 70000 is 0x00011170 and is stored as 70 11 01 00, which shows
  // the full 32-bit width and the low-byte-first order.
  g->AddRec2("", 70000);
  g->m_aPartNo.Add(7);  // run-time only: not stored
  // hand-written from the layout: table, page, group, two records
  const unsigned char want[] = {
      0x74, 0x63, 0x57, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // table head
      0x01, 'T',                                                   // name
      0x01, 0x00, 0x00, 0x00,                                      // page count
      0x74, 0x63, 0x57, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // page head
      0x01, 'P',                                                   // name
      0x01, 0x00, 0x00, 0x00,                                      // group count
      0x74, 0x63, 0x57, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // group head
      0x01, 'G',                                                   // name
      0xFF, 0x8C, 0x8C, 0x00,                                      // colour
      0x03, 0x00, 0x00, 0x00,                                      // kind
      0xFF, 0xFF, 0xFF, 0xFF,                                      // sort column -1
      0x01, 0x00, 0x00, 0x00,                                      // ascending
      0x01, 0x00, 0x00, 0x00,                                      // list-1 count
      0x74, 0x63, 0x57, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // record head
      0x01, 'A',  0x01, 0x00, 0x00, 0x00,                          // name, id
      0x01, 0x00, 0x00, 0x00,                                      // list-2 count
      0x74, 0x63, 0x57, 0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,  // record head
      0x00, 0x70, 0x11, 0x01, 0x00,                                // empty name, id 70000
      0x00, 0x00, 0x00, 0x00,                                      // tab flag 0, after the groups
  };
  const std::string bytes = Store(t);
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(want), sizeof want));

  CWinsCmdTbl back;
  // Load gives -1 when the read goes through and the archive exception's cause when it fails, so
  // -1 is the success value here, unlike the 1 of LoadFile.
  ASSERT_EQ(Load(back, bytes), -1);
  ExpectSameTables(t, back);
  EXPECT_EQ(back.GetNote(0)->m_dwTabFlag, 0u);
  EXPECT_EQ(back.GetNote(0)->GetGroup(0)->m_nSortCol, -1);
}

TEST(WinsCmdTbl, NamesCarryTheirLengthPrefix) {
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
  // Lengths count bytes, not characters. Up to 254 one byte is enough; from 255 on, FF is followed
  // by 16 bits; and from 65534 on, FF FF FF is followed by 32 bits. The switch comes at 65534
  // rather than 65535 because FF with the 16-bit value FFFE is the tag of a wide string.
  for (const Case& c : cases) {
    std::string name(c.length, 'a');
    // Writing i + 1 < length instead of i < length - 1 matters for length 0, where the unsigned
    // subtraction would wrap round. An odd length keeps one single-byte 'a' at the end: 255 gives
    // 127 double-byte characters and one 'a'.
    for (size_t i = 0; i + 1 < c.length; i += 2) name.replace(i, 2, SJIS("座"));  // double-byte text
    CWinsCmdRec rec(name.c_str(), 9);
    // The expected bytes are put together from the raw prefix and text, so the prefix is checked
    // against the table above and not against the code that writes it.
    const std::string want = Bytes().Head().Raw(c.prefix).Raw(name).U32(9).b;
    const std::string got = Store(rec);
    EXPECT_EQ(got, want) << c.length;
    CWinsCmdRec back;
    ASSERT_EQ(Load(back, got), -1) << c.length;
    EXPECT_EQ(back.m_strName, rec.m_strName) << c.length;
    EXPECT_EQ(back.m_dwID, 9u) << c.length;
  }
}

TEST(WinsCmdTbl, FileRoundTripKeepsEveryStoredField) {
  svytest::TempFolder tmp;
  CWinsCmdTbl t;
  Fill(t);
  ASSERT_EQ(t.SaveFile(tmp.Mod("cmd.dat").c_str()), 1);
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("cmd.dat")), Store(t));
  CWinsCmdTbl back;
  // The old page must be gone after the load. If LoadFile appended to the table, the page counts
  // would be 3 and 2 and the comparison would stop there.
  back.AddNote("old", 1);
  ASSERT_EQ(back.LoadFile(tmp.Mod("cmd.dat").c_str()), 1);
  ExpectSameTables(t, back);
}

TEST(WinsCmdTbl, ATaggedWideNameReadsAsShiftJis) {
  // FF FE FF, the length in characters, UTF-16LE
  const std::u16string wide = u"座標";
  Bytes b;
  // U16 writes the low byte first, so 0xFFFE comes out as FE FF and completes the tag. The length
  // is 2 characters although four bytes of text follow; a reader that took it as bytes would find
  // the id in the wrong place.
  b.Head().U8(0xFF).U16(0xFFFE).U8((unsigned)wide.size());
  for (char16_t c : wide) b.U16(c);
  b.U32(5);
  CWinsCmdRec rec;
  ASSERT_EQ(Load(rec, b.b), -1);
  EXPECT_EQ(rec.m_strName, SJIS("座標"));
  EXPECT_EQ(rec.m_dwID, 5u);
}

TEST(WinsCmdTbl, AMarkedFrameIsSkippedAndReadingGoesOn) {
  // a page of three groups whose second frame is marked: it is the head alone, is added
  // empty with its marker cleared, and the third group follows it
  const std::string bytes = Bytes()
                                .Head()
                                .Str("P")
                                .U32(3)
                                .Head()
                                .Str("one")
                                .U32(1)
                                .U32(1)
                                .U32(0xFFFFFFFF)
                                .U32(1)
                                .U32(0)
                                .U32(0)
                                .Head(7)
                                .Head()
                                .Str("three")
                                .U32(2)
                                .U32(2)
                                .U32(5)
                                .U32(0)
                                .U32(0)
                                .U32(0)
                                .U32(1)
                                .b;
  // The second group's head carries marker 7 and is followed directly by the third group's head. A
  // reader that looked for a name and fields after the marked head would take the third group's
  // bytes for them.
  CWinsCmdNote page;
  ASSERT_EQ(Load(page, bytes), -1);
  ASSERT_EQ(page.m_aGroup.GetSize(), 3);
  EXPECT_EQ(page.GetGroup(0)->m_strName, "one");
  EXPECT_EQ(page.GetGroup(1)->m_strName, "");
  EXPECT_EQ(page.GetGroup(1)->m_dwMarker, 0u);
  EXPECT_EQ(page.GetGroup(2)->m_strName, "three");
  // Column 5 and ascending 0 are not the defaults, so they can only come from the third frame,
  // which proves that the reader was still in step after the skipped one.
  EXPECT_EQ(page.GetGroup(2)->m_nSortCol, 5);
  EXPECT_EQ(page.GetGroup(2)->m_dwSortAsc, 0u);
  EXPECT_EQ(page.m_dwTabFlag, 1u);

  // a marked table file is read as the marker alone: the table keeps what it held
  svytest::TempFolder tmp;
  svytest::WriteBytes(tmp.Os("marked.dat"), Bytes().Head(2).Str("ignored").U32(0).b);
  CWinsCmdTbl t;
  t.AddNote("kept", 0);
  // A marked file still counts as loaded, so a result of 1 does not tell a caller that the table's
  // contents were replaced.
  EXPECT_EQ(t.LoadFile(tmp.Mod("marked.dat").c_str()), 1);
  ASSERT_EQ(t.m_aNote.GetSize(), 1);
  EXPECT_EQ(t.GetNote(0)->m_strName, "kept");
  EXPECT_EQ(t.m_dwMarker, 0u);

  // a marked record keeps what it held
  CWinsCmdRec rec("kept", 4);
  ASSERT_EQ(Load(rec, Bytes().Head(1).b), -1);
  EXPECT_EQ(rec.m_strName, "kept");
  EXPECT_EQ(rec.m_dwID, 4u);
  EXPECT_EQ(rec.m_dwMarker, 0u);
}

TEST(WinsCmdTbl, AWrongMagicOrVersionFailsTheReadAndLoadFileKeepsTheTable) {
  svytest::TempFolder tmp;
  struct Case {
    const char* what;
    std::string bytes;
    int cause;
  } cases[] = {
      {"magic of the CAD palette", Bytes().Raw("taW@").U16(0x0100).U32(0).Str("").U32(0).b,
       CArchiveException::badIndex},
      {"version 0x0101", Bytes().Raw("tcW@").U16(0x0101).U32(0).Str("").U32(0).b, CArchiveException::genericException},
      {"a page of a later version",
       Bytes().Head().Str("").U32(1).Raw("tcW@").U16(0x0200).U32(0).Str("").U32(0).U32(1).b,
       CArchiveException::genericException},
      {"more pages than the bytes could hold", Bytes().Head().Str("").U32(2).Head().Str("").U32(0).U32(1).b,
       CArchiveException::endOfFile},
      {"a name longer than the rest", Bytes().Head().U8(200).Raw("abc").b, CArchiveException::endOfFile},
      {"a huge count", Bytes().Head().Str("").U32(0x7FFFFFFF).b, CArchiveException::endOfFile},
  };
  // Each input runs twice: through Load, which shows the cause of the failure, and through
  // LoadFile, which reports just 0 but must also leave a filled table untouched. The page of
  // version 0x0200 sits in a valid table, so nested frames have their own version checked. The
  // count 0x7FFFFFFF has to end as endOfFile, not as a failed allocation.
  for (const Case& c : cases) {
    CWinsCmdTbl t;
    EXPECT_EQ(Load(t, c.bytes), c.cause) << c.what;
    svytest::WriteBytes(tmp.Os("bad.dat"), c.bytes);
    CWinsCmdTbl kept;
    Fill(kept);
    // The reference is filled separately instead of being copied from the other table, so this
    // test does not depend on the copy constructor.
    CWinsCmdTbl want;
    Fill(want);
    EXPECT_EQ(kept.LoadFile(tmp.Mod("bad.dat").c_str()), 0) << c.what;
    ExpectSameTables(kept, want);
  }
}

TEST(WinsCmdTbl, ATruncatedFileGivesZeroAtEveryLength) {
  svytest::TempFolder tmp;
  CWinsCmdTbl full;
  Fill(full);
  const std::string bytes = Store(full);
  // The loop starts with an empty file and stops one byte short of the whole. No shorter piece is
  // a complete table, because the last page's tab flag takes up the final four bytes.
  for (size_t n = 0; n < bytes.size(); ++n) {
    svytest::WriteBytes(tmp.Os("cut.dat"), bytes.substr(0, n));
    CWinsCmdTbl t;
    t.AddNote("before", 1);
    ASSERT_EQ(t.LoadFile(tmp.Mod("cut.dat").c_str()), 0) << n;
    // This is fatal because GetNote(0) gives null on an empty table and the next line dereferences
    // it.
    ASSERT_EQ(t.m_aNote.GetSize(), 1) << n;
    EXPECT_EQ(t.GetNote(0)->m_strName, "before") << n;
  }
}

TEST(WinsCmdTbl, LoadFileWithoutAFileGivesZero) {
  svytest::TempFolder tmp;
  CWinsCmdTbl t;
  EXPECT_EQ(t.LoadFile(""), 0);
  // A null path is accepted and treated like an empty one.
  EXPECT_EQ(t.LoadFile(nullptr), 0);
  EXPECT_EQ(t.LoadFile(tmp.Mod("none.dat").c_str()), 0);
  EXPECT_EQ(t.LoadFile(tmp.Mod().c_str()), 0);  // a folder
  EXPECT_EQ(t.SaveFile(""), 0);
  // Saving does not create folders that are absent from the path; it gives 0.
  EXPECT_EQ(t.SaveFile(tmp.Mod("no/such/folder.dat").c_str()), 0);
}

TEST(WinsCmdTbl, AFailedSaveLeavesTheOldFileByteForByte) {
  svytest::TempFolder tmp;
  const std::string path = tmp.Mod("cmd.dat");
  CWinsCmdTbl small("old");
  ASSERT_EQ(small.SaveFile(path.c_str()), 1);
  const std::string old = svytest::ReadBytes(tmp.Os("cmd.dat"));
  CWinsCmdTbl big;
  Fill(big);
  // The long name makes the save take several writes, so that the failure can strike at the first,
  // second or third of them.
  big.GetNote(0)->GetGroup(0)->m_strName = CString(std::string(9000, 'n').c_str());  // more than one buffer
  for (int n = 1; n <= 3; ++n) {
    svy::SetFileWriteFailureHook(n);
    EXPECT_EQ(big.SaveFile(path.c_str()), 0) << n;
    // The hook is global state. Setting it back to 0 keeps the failure from reaching later saves
    // in the same process.
    svy::SetFileWriteFailureHook(0);
    EXPECT_EQ(svytest::ReadBytes(tmp.Os("cmd.dat")), old) << n;
  }
  EXPECT_EQ(svytest::CountEntries(tmp.Os()), 1);  // no temporary file left beside it
}

TEST(WinsCmdTbl, ReadingAGroupEmptiesItsPartsAndFreesItsDocuments) {
  const size_t liveBefore = svy::LiveGlobalBlocks();
  const size_t failsBefore = svy::GlobalFreeFailures();
  // The group starts with a record, two part numbers and a document that owns a memory block, so
  // the read has something of each sort to clear away.
  CWinsCmdGroup g("G", 0, 3);
  g.AddRec1("old", 1);
  g.m_aPartNo.Add(11);
  g.m_aPartNo.Add(12);
  g.m_aDocInfo.emplace_back();
  g.m_aDocInfo[0].hThumbnail = ::GlobalAlloc(GMEM_MOVEABLE, 16);
  const std::string bytes = Bytes().Head().Str("new").U32(0x112233).U32(9).U32(0xFFFFFFFF).U32(1).U32(0).U32(0).b;
  ASSERT_EQ(Load(g, bytes), -1);
  EXPECT_EQ(g.m_strName, "new");
  EXPECT_EQ(g.m_dwColor, 0x112233u);
  EXPECT_EQ(g.m_dwKind, 9u);
  EXPECT_EQ(g.m_aRec1.GetSize(), 0);
  EXPECT_EQ(g.GetPartCount(), 0);
  EXPECT_EQ(g.GetDocCount(), 0);
  // The group is still alive here, so the thumbnail block was freed by the read itself and not by
  // the destructor. The count was taken before the block was allocated.
  EXPECT_EQ(svy::LiveGlobalBlocks(), liveBefore);
  EXPECT_EQ(svy::GlobalFreeFailures(), failsBefore);
}

TEST(WinsCmdTbl, CopiesTakeTheStoredPartOnly) {
  CWinsCmdTbl t;
  Fill(t);
  CWinsCmdGroup* g = t.GetNote(1)->GetGroup(0);
  g->m_aPartNo.Add(5);
  // A load clears the marker, but a copy keeps it: the comparison below includes markers, so the
  // copied group must carry 3 as well.
  g->m_dwMarker = 3;
  t.GetNote(1)->GetGroup(1)->m_aDocInfo.emplace_back();
  CWinsCmdTbl copy(t);
  ExpectSameTables(t, copy);
  // Different addresses show that pages and records are duplicated. With shared objects, a change
  // made through one table would appear in the other.
  EXPECT_NE(copy.GetNote(0), t.GetNote(0));
  EXPECT_NE(copy.GetNote(0)->GetGroup(0)->GetRec1(0), t.GetNote(0)->GetGroup(0)->GetRec1(0));
  EXPECT_EQ(copy.GetNote(1)->GetGroup(0)->GetPartCount(), 0);
  EXPECT_EQ(copy.GetNote(1)->GetGroup(1)->GetDocCount(), 0);
}

TEST(WinsCmdTbl, GettersGiveNullAtTheCountAndThrowBelowZero) {
  CWinsCmdTbl t;
  Fill(t);
  CWinsCmdGroup* g = t.GetNote(1)->GetGroup(0);
  // Fill makes two pages, so index 2 is the first one past the end. That gives null, which lets
  // callers loop until they get null.
  EXPECT_EQ(t.GetNote(2), nullptr);
  EXPECT_EQ(t.GetNote(1)->GetGroup(2), nullptr);
  EXPECT_EQ(g->GetRec1(0), nullptr);  // its first list is empty
  EXPECT_NE(g->GetRec2(0), nullptr);
  EXPECT_EQ(g->GetRec2(1), nullptr);
  // A part number has no null, so the index at the count gives the largest DWORD, 0xFFFFFFFF,
  // instead.
  EXPECT_EQ(g->GetPartNo(0), (DWORD)-1);
  EXPECT_EQ(g->GetDocInfo(0), nullptr);
  auto throws = [](auto f) {
    try {
      f();
    } catch (CInvalidArgException* e) {
      // MFC exceptions are thrown by pointer, and whoever catches one without rethrowing it must
      // call Delete, or the object leaks.
      e->Delete();
      return true;
    }
    return false;
  };
  EXPECT_TRUE(throws([&] { t.GetNote(-1); }));
  // Page 0 exists, so the exception can only come from GetGroup and not from the outer getter.
  EXPECT_TRUE(throws([&] { t.GetNote(0)->GetGroup(-1); }));
  EXPECT_TRUE(throws([&] { g->GetRec1(-1); }));
  EXPECT_TRUE(throws([&] { g->GetRec2(-1); }));
  EXPECT_TRUE(throws([&] { g->GetPartNo(-1); }));
  EXPECT_TRUE(throws([&] { g->GetDocInfo(-1); }));
}

TEST(WinsCmdTbl, NewObjectsStartAsTheLauncherExpects) {
  CWinsCmdGroup plain;
  // The default colour is a system setting, so it is asked for at run time and not compared with a
  // fixed number.
  EXPECT_EQ(plain.m_dwColor, ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(plain.m_dwKind, 0u);
  EXPECT_EQ(plain.m_nSortCol, -1);
  EXPECT_EQ(plain.m_dwSortAsc, 1u);
  CWinsCmdNote page;
  EXPECT_EQ(page.m_dwTabFlag, 1u);
  // AddGroup takes colour and kind from its caller, but the sort fields keep the defaults of a new
  // group.
  CWinsCmdGroup* g = page.AddGroup("g", 0x123456, 2);
  EXPECT_EQ(g->m_dwColor, 0x123456u);
  EXPECT_EQ(g->m_nSortCol, -1);
  EXPECT_EQ(g->m_dwSortAsc, 1u);
  CWinsCmdTbl t;
  t.AddNote("a", 0);
  t.RemoveAll();
  EXPECT_EQ(t.m_aNote.GetSize(), 0);
}

}  // namespace

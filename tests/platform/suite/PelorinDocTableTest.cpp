// The document cabinet: registering, listing, reading, writing and deleting documents,
// its record file and the events it posts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "mfc/CWinApp.h"
#include "ole/COleDateTime.h"
#include "mfc/CWnd.h"
#include "platform/win32/Win32TestUtil.h"
#include "tests/platform/suite/CabinetFolders.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/TrelkIni.h"
#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"

namespace {

// Fixture that gives a test its own cabinet folders and an application whose main window collects
// the events the tables post. Tests open cabinets by number, feed them files made by Source() and
// read the events back with Drain().
class Cabinet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    app.m_pMainWnd = &main;
    // The action record is static, shared by every table in the process. Without clearing it, a
    // count such as the three actions in the print test would include entries from earlier tests.
    PelorinDocTable::ClearActions();
    Drain();
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (main.m_hWnd) main.DestroyWindow();
  }
  // the document-table events posted to the main window, as (document number, kind)
  std::vector<std::pair<DWORD, int>> Drain() {
    // Events are removed as they are read, so a later call returns just what was posted since the
    // last one. Other messages stay in the queue because the filter names a single message number.
    std::vector<std::pair<DWORD, int>> got;
    MSG m;
    while (::PeekMessage(&m, main.m_hWnd, WM_VMSG_DOCTBLEVENT, WM_VMSG_DOCTBLEVENT, PM_REMOVE))
      got.push_back({(DWORD)m.wParam, (int)m.lParam});
    return got;
  }
  std::string Source(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a caller hands the name to AddDoc. A second call with the same name overwrites the
    // first content.
    std::ofstream(tmp.Os(name), std::ios::binary) << bytes;
    return tmp.Mod(name);
  }
  svytest::CabinetFolders folders;
  // Refers into folders, so it must stay declared after it: members are initialised in declaration
  // order.
  const svytest::TempFolder& tmp = folders.tmp;
  CWinApp app{"CabinetTest"};
  CWnd main;
};

using Events = std::vector<std::pair<DWORD, int>>;

TEST_F(Cabinet, AddListReadWriteDeleteRoundTrip) {
  PelorinDocExDLL cab(7);
  ASSERT_FALSE(cab.IsError());
  PelorinDocTable* t = cab;
  PelorinDocTable::CABINFO ci;
  // The cabinet number is an input here: the call succeeds for the table's own number 7 and fails
  // for 8.
  ci.varCabinetNo = (LONG)7;
  ASSERT_TRUE(t->ReadCabInfo(&ci));
  EXPECT_EQ(ci.varDocCount, COleVariant((LONG)0));
  ci.varCabinetNo = (LONG)8;
  EXPECT_FALSE(t->ReadCabInfo(&ci));

  const DWORD a = t->AddDoc(Source("a.dat", "AAAA").c_str(), SJIS("成果図面"));
  // The third argument 0 leaves document 2 without the ready state that document 1 gets by
  // default; GetDocFileState shows the difference further down.
  const DWORD b = t->AddDoc(Source("表.dat", "BB").c_str(), nullptr, 0);
  ASSERT_EQ(a, 1u);
  ASSERT_EQ(b, 2u);
  EXPECT_EQ(t->AddDoc(Source("a.dat", "again").c_str(), "x"), 0u);  // the name is taken
  // Two events for three calls: the refused AddDoc returned 0 and posted nothing.
  EXPECT_EQ(Drain(), (Events{{1, DOCTBLE_VENT_ADD}, {2, DOCTBLE_VENT_ADD}}));

  // another opening of the cabinet reads what the first wrote
  PelorinDocExDLL again(7);
  ASSERT_FALSE(again.IsError());
  std::vector<DWORD> nos;
  ASSERT_TRUE(again.GetTable()->GetDocNoList(COleVariant((LONG)7), nos, 0));
  EXPECT_EQ(nos, (std::vector<DWORD>{1, 2}));
  VDocTable::INFO info;
  ASSERT_TRUE(again.GetTable()->ReadDocInfo(COleVariant((LONG)1), info));
  EXPECT_STREQ(info.strTitle, SJIS("成果図面"));
  EXPECT_STREQ(info.strFileName, "a.dat");
  // The size is held as a double, so the four bytes of "AAAA" compare equal to 4.0 and not to an
  // integer variant.
  EXPECT_EQ(info.varFileSize, COleVariant(4.0));
  EXPECT_EQ(again.GetTable()->GetDocFileState(COleVariant((LONG)1)), (int)(DOCSTATE_FILE | DOCSTATE_READY));
  EXPECT_EQ(again.GetTable()->GetDocFileState(COleVariant((LONG)2)), (int)DOCSTATE_FILE);  // in work
  EXPECT_EQ(again.GetTable()->GetDocFileState(COleVariant((LONG)9)), 0);
  CString path;
  ASSERT_TRUE(again.GetTable()->GetDataFilePath(COleVariant((LONG)2), path));
  // The stored path is the binder folder, Sys with the cabinet number padded to five digits,
  // DocFile and the file name: cabinet 7 gives Sys00007.
  EXPECT_EQ(std::string(path), tmp.Mod("binder") + "\\Sys00007\\DocFile\\" + SJIS("表.dat"));

  info.strTitle = "renamed";
  info.strFileName = "..\\elsewhere";  // the file name is the cabinet's, not the caller's
  ASSERT_TRUE(again.GetTable()->WriteDocInfo(COleVariant((LONG)1), info));
  EXPECT_EQ(Drain(), (Events{{1, DOCTBLE_VENT_UPDATE}}));
  // A fresh opening has to take the record from disk, so this shows that the new title was saved
  // and not just changed in memory.
  PelorinDocExDLL third(7);
  ASSERT_TRUE(third.GetTable()->ReadDocInfo(COleVariant((LONG)1), info));
  EXPECT_STREQ(info.strTitle, "renamed");
  EXPECT_STREQ(info.strFileName, "a.dat");

  // delete: the file and the record go
  const std::vector<DWORD> one{1};
  // The path is fetched before the delete, because afterwards there is no record left to ask.
  ASSERT_TRUE(third.GetTable()->GetDataFilePath(COleVariant((LONG)1), path));
  // An action runs as begin, do, end with the same code and document list. The whole sequence
  // posts one delete event for the one document.
  ASSERT_TRUE(third.GetTable()->BeginAction(DOCACTION_DELETE, one));
  ASSERT_TRUE(third.GetTable()->DoAction(DOCACTION_DELETE, one));
  ASSERT_TRUE(third.GetTable()->EndAction(DOCACTION_DELETE, one));
  EXPECT_FALSE(std::filesystem::exists(svy::ToOsPath(path)));
  EXPECT_EQ(Drain(), (Events{{1, DOCTBLE_VENT_DELETE}}));
  PelorinDocExDLL fourth(7);
  nos.clear();
  fourth.GetTable()->GetDocNoList(COleVariant((LONG)7), nos);
  EXPECT_EQ(nos, (std::vector<DWORD>{2}));
  // RemoveDoc needs no begin and end, and it posts its own kind of event, different from the one
  // for a delete.
  ASSERT_TRUE(fourth.GetTable()->RemoveDoc(COleVariant((LONG)2)));
  EXPECT_EQ(Drain(), (Events{{2, DOCTBLE_VENT_REMOVE}}));
  // numbers are never given twice
  EXPECT_EQ(fourth.GetTable()->AddDoc(Source("c.dat", "C").c_str(), "c"), 3u);
}

// Pins the file format by building the expected bytes by hand, without using ToBytes. A change of
// field order, width or type breaks this test even if reading and writing still agree with each
// other.
TEST_F(Cabinet, RecordFileByteForByte) {
  PelorinDocTable t(12);
  ASSERT_TRUE(t.Load());
  t.SetCabName("K");
  ASSERT_EQ(t.AddDoc(Source("d.dat", "12345").c_str(), "T"), 1u);
  VDocTable::INFO info;
  ASSERT_TRUE(t.ReadDocInfo(COleVariant((LONG)1), info));
  // fixed values for the fields that carry the clock
  info.varRegDate = COleDateTime(2026, 1, 2, 3, 4, 5);
  info.varUpdDate.Clear();
  info.strKeyword[4] = SJIS("境");
  info.varExt[6] = CString("v");
  ASSERT_TRUE(t.WriteDocInfo(COleVariant((LONG)1), info));

  std::string want;
  // Numbers are stored low byte first, so u32(12) gives 0C 00 00 00.
  auto u16 = [&](unsigned v) { want += char(v & 0xFF), want += char(v >> 8); };
  auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  // A text is a 16-bit length in bytes followed by the bytes, with no terminator: "K" becomes 01
  // 00 4B. A double-byte character counts as two.
  auto text = [&](const std::string& s) { u16((unsigned)s.size()), want += s; };
  auto f64 = [&](double d) {
    uint64_t u;
    memcpy(&u, &d, 8);
    u32((unsigned)u), u32((unsigned)(u >> 32));
  };
  want += "PDTB";
  u16(1);
  u32(12);
  text("K");
  u32(2);              // next number
  u32(1);              // one record
  // A variant is written as its 16-bit type and then its value: 3 is a long, 5 a double, 7 a date,
  // 8 a text, and 0 an empty variant with no value bytes.
  u16(3), u32(12);     // cabinet number
  text("K");           // cabinet name
  text("d.dat");       // file name
  u16(3), u32(1);      // document number
  text("T");           // title
  u16(5), f64(5.0);    // size
  u16(3), u32(0x20);   // state
  u16(3), u32(0);      // binder number
  text(""), text("");  // author, comment
  // Four empty keywords come before the fifth, which was set above as strKeyword[4]. The extension
  // fields work the same way: six empty ones, then varExt[6].
  for (int i = 0; i < 4; ++i) text("");
  text(SJIS("境"));
  u16(7), f64(COleDateTime(2026, 1, 2, 3, 4, 5).m_dt);  // registered
  u16(0);                                               // updated: empty
  u16(3), u32(1);                                       // pages
  text("");                                             // memo
  for (int i = 0; i < 6; ++i) u16(0);
  u16(8), text("v");
  u32(0);  // reserved
  std::string got;
  ASSERT_TRUE(svy::ReadWholeFile(svy::ToOsPath(t.GetTableFile()), got));
  EXPECT_EQ(got, want);
  PelorinDocTable back(12);
  ASSERT_TRUE(back.FromBytes(got));
  // Reading the bytes and writing them again must lose nothing, including the empty fields.
  EXPECT_EQ(back.ToBytes(), got);
}

TEST_F(Cabinet, ABrokenRecordFileIsAnErrorAndStaysAsItWas) {
  PelorinDocTable t(3);
  ASSERT_TRUE(t.Load());
  ASSERT_EQ(t.AddDoc(Source("x.dat", "x").c_str(), "x"), 1u);
  std::string good;
  ASSERT_TRUE(svy::ReadWholeFile(svy::ToOsPath(t.GetTableFile()), good));
  // Overwrites bytes without changing the file's length, so the damage stays within the one field
  // it is aimed at.
  auto with = [&](size_t at, const std::string& bytes) {
    std::string b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  // Adds up to 28: a 20-byte file head with an empty cabinet name, 6 bytes for the record's
  // cabinet number and 2 for its empty cabinet name. The name's length field starts there. The
  // folder case writes length 5 and five bytes of text over "x.dat", so the fields behind it stay
  // in place.
  const size_t nameAt = 4 + 2 + 4 + 2 + 4 + 4 + 6 + 2;  // the first record's file name text
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 1)},
      {"a byte after the end", good + "x"},
      {"wrong tag", with(0, "XXXX")},
      {"other cabinet", with(6, std::string("\x04\0\0\0", 4))},
      {"count past the end", with(16, std::string("\x02\0\0\0", 4))},
      {"file name with a folder", with(nameAt, std::string("\x05\0../x", 7))},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(svy::WriteWholeFile(svy::ToOsPath(t.GetTableFile()), c.bytes)) << c.what;
    PelorinDocExDLL cab(3);
    EXPECT_TRUE(cab.IsError()) << c.what;
    PelorinDocTable direct(3);
    EXPECT_FALSE(direct.FromBytes(c.bytes)) << c.what;
    std::string after;
    svy::ReadWholeFile(svy::ToOsPath(t.GetTableFile()), after);
    // A failed opening must not write a fresh table over the file, or the damaged records would be
    // lost for good.
    EXPECT_EQ(after, c.bytes) << c.what;
  }
  // Number 0 names no cabinet, so opening it is an error.
  EXPECT_TRUE(PelorinDocExDLL(0).IsError());
}

TEST_F(Cabinet, PrintWritesAPdfAndOtherActionsAreRecorded) {
  PelorinDocExDLL cab(5);
  PelorinDocTable* t = cab;
  t->AddDoc(Source("p.dat", "p").c_str(), "P1");
  t->AddDoc(Source("q.dat", "q").c_str(), "P2");
  const std::vector<DWORD> both{1, 2};
  EXPECT_FALSE(t->IsActionAvailable(999));
  // One unknown number is enough to refuse the action at its start, and nothing is recorded: the
  // list below holds exactly the three that ran.
  EXPECT_FALSE(t->BeginAction(DOCACTION_PRINT, {9}));  // no such document
  for (int code : {DOCACTION_PRINT, DOCACTION_PREVIEW, DOCACTION_PLOT}) {
    ASSERT_TRUE(t->BeginAction(code, both)) << code;
    EXPECT_TRUE(t->DoAction(code, both)) << code;
    EXPECT_TRUE(t->EndAction(code, both)) << code;
  }
  const auto& acts = PelorinDocTable::GetActions();
  ASSERT_EQ(acts.size(), 3u);
  EXPECT_EQ(acts[0].nCode, DOCACTION_PRINT);
  std::string pdf;
  ASSERT_TRUE(svy::ReadWholeFile(svy::ToOsPath(acts[0].strOutput), pdf));
  // The output is checked by the signature that opens a PDF, not by its page content.
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(acts[2].nCode, DOCACTION_PLOT);
  EXPECT_EQ(acts[2].docNos, both);
  // both documents are still there
  std::vector<DWORD> nos;
  t->GetDocNoList(COleVariant((LONG)5), nos);
  EXPECT_EQ(nos, both);
}

TEST_F(Cabinet, ListFileDocumentThroughTheLibraryByName) {
  // The length is given explicitly: eight signature bytes and the five of " rest" make 13.
  const std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest", 13);
  HMODULE lib = LoadLibrary(PELORINDOC_LIBNAME);
  ASSERT_NE(lib, nullptr);
  // The function is looked up by its plain exported name, and the cast is unchecked, so the
  // signature here has to match the library's. The pointer must not be called after FreeLibrary.
  auto fn = reinterpret_cast<BOOL (*)(const CString&)>(GetProcAddress(lib, "IsListFileDocmet"));
  ASSERT_NE(fn, nullptr);
  EXPECT_TRUE(fn(CString(Source("doc.svc", compound).c_str())));
  EXPECT_FALSE(fn(CString(Source("plain.txt", "text").c_str())));
  EXPECT_FALSE(fn(CString(tmp.Mod("missing").c_str())));
  FreeLibrary(lib);
  // The load count is back at 0, which shows that the one LoadLibrary was matched by the one
  // FreeLibrary.
  EXPECT_EQ(svy::NamedLibraryLoadCount(PELORINDOC_LIBNAME), 0);
}

}  // namespace

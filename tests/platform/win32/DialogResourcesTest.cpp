/*
 * Feeds resource texts to svy::ResourceSet and checks the dialogs, strings, menus and tool bars
 * that come out, down to styles, ids and code page 932 bytes. The parser reads code page 932, so
 * literals with Japanese text are converted from UTF-8 first. A faulty text has to be refused
 * whole, with file name and line in the error. The later tests go one level up: a resource set
 * belongs to a registered module, which LoadString and FindResource read by its handle and
 * LoadResourceModule fills from a folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "win32/Mbcs.h"
#include "win32/Resources.h"
#include "win32/WinUser.h"

namespace {

// The set comes back even when the outcome is not the expected one, since EXPECT_EQ notes the
// mismatch and goes on. A lookup in it may then give null.
svy::ResourceSet Parse(const std::string& utf8, bool expectOk = true, std::string* error = nullptr) {
  svy::ResourceSet rs;
  std::string err;
  bool ok = rs.Parse(svy::Utf8ToCp932(utf8), "test.txt", &err);
  EXPECT_EQ(ok, expectOk) << err;
  if (error) *error = err;
  return rs;
}

TEST(DialogResources, ADialogTemplateKeepsIdsClassesRectanglesStylesAndTexts) {
  auto rs = Parse(R"RES(
DIALOG 300, 10, 20, 200, 100
CAPTION "座標入力"
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
FONT 9, "ＭＳ Ｐゴシック"
BEGIN
  LTEXT "点名(&M):", 9010, 7, 9, 55, 8
  EDITTEXT 9002, 65, 7, 120, 12, ES_AUTOHSCROLL | NOT WS_BORDER, WS_EX_CLIENTEDGE
  CONTROL "", 9000, "SysListView32", 0x000D | WS_TABSTOP, 7, 20, 100, 50
  DEFPUSHBUTTON "OK", IDOK, 138, 80, 50, 14
END
)RES");
  const svy::DialogTemplate* d = rs.FindDialog(300);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->caption, SJIS("座標入力"));
  // DS_SETFONT is not in the STYLE line; the FONT statement brings it in.
  EXPECT_EQ(d->style, (DWORD)(DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT));
  EXPECT_EQ(d->faceName, SJIS("ＭＳ Ｐゴシック"));
  EXPECT_EQ(d->pointSize, 9);
  EXPECT_EQ(d->x, 10);
  EXPECT_EQ(d->cy, 100);
  ASSERT_EQ(d->items.size(), 4u);
  EXPECT_EQ(d->items[0].className, "Static");
  // The LTEXT line names no style, so these bits are the statement's defaults.
  EXPECT_EQ(d->items[0].style, (DWORD)(WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP));
  // Spelled in bytes: 点 is 0x93 0x5F, and 0x5F is also the underscore. The &M mark stays in the
  // text as written.
  EXPECT_EQ(d->items[0].text, "\x93_\x96\xBC(&M):");
  EXPECT_EQ(d->items[1].className, "Edit");
  // NOT WS_BORDER takes a default bit away instead of adding one, so WS_BORDER is missing here
  // while WS_TABSTOP, also a default, remains.
  EXPECT_EQ(d->items[1].style, (DWORD)(WS_CHILD | WS_VISIBLE | ES_LEFT | WS_TABSTOP | ES_AUTOHSCROLL));
  EXPECT_EQ(d->items[1].exStyle, (DWORD)WS_EX_CLIENTEDGE);
  EXPECT_EQ(d->items[2].className, "SysListView32");
  EXPECT_EQ(d->items[2].style, (DWORD)(WS_CHILD | WS_VISIBLE | 0x000D | WS_TABSTOP));
  EXPECT_EQ(d->items[3].id, IDOK);
  EXPECT_EQ(d->items[3].style & BS_TYPEMASK, (DWORD)BS_DEFPUSHBUTTON);
  EXPECT_EQ(d->items[3].x, 138);
  EXPECT_EQ(d->items[3].cx, 50);
}

TEST(DialogResources, StringsKeepEscapesAndTrailBytesThatLookLikeBackslashes) {
  auto rs = Parse(R"RES(
STRINGTABLE
BEGIN
  10101 "前の座標へ\n前の座標へ(F7)"
  10102, "表示"
  10103 "say ""hi"" \\ \t"
END
)RES");
  ASSERT_TRUE(rs.FindString(10101));
  EXPECT_EQ(*rs.FindString(10101), SJIS("前の座標へ\n前の座標へ(F7)"));
  EXPECT_EQ(*rs.FindString(10102), "\x95\x5C\x8E\xA6");  // 表 ends in 0x5C, kept as it is
  EXPECT_EQ(*rs.FindString(10103), "say \"hi\" \\ \t");
  // String ids are grouped by sixteen, counted from block 1. 10101 / 16 is 631, so its block is
  // 632, with ids 10096 to 10111.
  EXPECT_TRUE(rs.HasStringBlock(10101 / 16 + 1));
  EXPECT_FALSE(rs.HasStringBlock(1));
}

TEST(DialogResources, MenusAndToolBars) {
  auto rs = Parse(R"RES(
MENU 500
BEGIN
  POPUP "ファイル(&F)"
  BEGIN
    MENUITEM "開く(&O)...", 100
    MENUITEM SEPARATOR
    MENUITEM "保存(&S)", 101, GRAYED, CHECKED
  END
END
TOOLBAR 10149, 16, 16
{
  BUTTON 10106
  SEPARATOR
  BUTTON 10101
}
)RES");
  const svy::MenuTemplate* m = rs.FindMenu(500);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->items.size(), 1u);
  EXPECT_EQ(m->items[0].flags, (UINT)MF_POPUP);
  ASSERT_EQ(m->items[0].children.size(), 3u);
  EXPECT_EQ(m->items[0].children[1].flags, (UINT)MF_SEPARATOR);
  EXPECT_EQ(m->items[0].children[2].flags, (UINT)(MF_GRAYED | MF_CHECKED));
  EXPECT_EQ(m->items[0].children[2].id, 101u);
  const svy::ToolBarTemplate* t = rs.FindToolBar(10149);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 16);
  // A separator is kept in its place as id 0. The tool bar is written with braces, which serve as
  // BEGIN and END do.
  EXPECT_EQ(t->buttons, (std::vector<UINT>{10106, 0, 10101}));
}

TEST(DialogResources, AFaultyFileIsRefusedWholeWithItsLine) {
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"DIALOG 1, 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 5, 1, 2, 3\nEND\n", "test.txt:3:"},
      {"STRINGTABLE\nBEGIN\n  5 \"open\nEND\n", "test.txt:3: a text is not closed"},
      {"STRINGTABLE\nBEGIN\n  5 \"a\"\n  5 \"b\"\nEND\n", "test.txt:4: string 5 twice"},
      {"DIALOG 1, 0, 0, 10, 10\nSTYLE WS_NONSENSE\nBEGIN\nEND\n", "test.txt:2: unknown style WS_NONSENSE"},
      {"DIALOG 1, 0, 0, 10, 10\nBEGIN\n  EDITTEXT 5, 1, 2, 3, 4\n", "test.txt:4: END is missing"},
      {"WHATEVER 1\n", "test.txt:1: unknown statement WHATEVER"},
      {"STRINGTABLE\nBEGIN\n  99999999999 \"x\"\nEND\n", "test.txt:3: a number is too large"},
      {"STRINGTABLE\nBEGIN\n  5 \"\x82\"\nEND\n", "test.txt:3: a double-byte character is cut off"},
  };
  for (const Case& c : cases) {
    svy::ResourceSet rs;
    std::string err;
    // The texts go in without conversion, since the lone lead byte 0x82 in the last case is not
    // valid UTF-8.
    EXPECT_FALSE(rs.Parse(c.text, "test.txt", &err)) << c.text;
    // rfind at position 0 compares only the start of the error, so the first case can name just
    // file and line. For the missing END the line is 4, one past the last line of text.
    EXPECT_EQ(err.rfind(c.reason, 0), 0u) << err;
    // In the "string 5 twice" case the first string was already read without fault, yet it must
    // not stay either.
    EXPECT_TRUE(rs.dialogs.empty() && rs.strings.empty());
  }
  // a second text may not redefine what the first has
  svy::ResourceSet rs;
  std::string err;
  ASSERT_TRUE(rs.Parse("STRINGTABLE\nBEGIN\n 1 \"a\"\nEND\n", "a.txt", &err));
  // String 2 has no fault of its own, but it is refused along with the repeated string 1, and the
  // first text's "a" stays.
  EXPECT_FALSE(rs.Parse("STRINGTABLE\nBEGIN\n 1 \"b\"\n 2 \"c\"\nEND\n", "b.txt", &err));
  EXPECT_EQ(*rs.FindString(1), "a");
  EXPECT_FALSE(rs.FindString(2));
}

TEST(DialogResources, LoadStringCopiesAtMostTheBufferLessOne) {
  HINSTANCE h = svy::RegisterModule("LoadStringTest.dll");
  std::string err;
  ASSERT_TRUE(svy::ModuleResources(h)->Parse(svy::Utf8ToCp932("STRINGTABLE\nBEGIN\n 7 \"座標abc\"\nEND\n"), "s", &err));
  char buf[64];
  EXPECT_EQ(LoadString(h, 7, buf, sizeof buf), 7);
  EXPECT_EQ(std::string(buf), SJIS("座標abc"));
  // Room for 3 bytes beside the terminator: 座 takes 2, and the third would be the lead byte of 標,
  // so the copy stops at 2.
  EXPECT_EQ(LoadString(h, 7, buf, 4), 2);  // never half a character
  // A missing id gives 0 and also empties the buffer, which still held the earlier text.
  EXPECT_EQ(LoadString(h, 8, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_TRUE(FindResource(h, MAKEINTRESOURCE(1), RT_STRING));  // block 1 holds ids 0 to 15
  EXPECT_FALSE(FindResource(h, MAKEINTRESOURCE(7), RT_DIALOG));
  EXPECT_EQ(svy::RegisterModule("loadstringtest.DLL"), h);  // a module's name is found whatever its case
}

// Ids, item counts and texts here mirror the resource files on disk, so a change to those files
// has to be made here as well.
TEST(DialogResources, TheModulesOwnFilesLoadWhole) {
  std::string err;
  HINSTANCE h = svy::LoadResourceModule("tamrel-resources-test.dll", svy::DefaultResourceFolder(), &err);
  ASSERT_TRUE(h) << err;
  svy::ResourceSet* rs = svy::ModuleResources(h);
  for (UINT id : {10074u, 10076u, 10067u, 10047u, 10053u, 10001u, 10023u, 10000u, 10056u, 10019u, 240u, 9052u})
    EXPECT_TRUE(rs->FindDialog(id)) << id;
  const svy::DialogTemplate* d = rs->FindDialog(10074);
  EXPECT_EQ(d->caption, SJIS("座標入力"));
  ASSERT_EQ(d->items.size(), 19u);
  EXPECT_EQ(d->items[0].text, SJIS("点名(&M):"));
  EXPECT_EQ(d->items.back().text, SJIS("ｷｬﾝｾﾙ"));
  const svy::DialogTemplate* z = rs->FindDialog(240);
  EXPECT_EQ(z->items[3].text, SJIS("成果作成（線形図）"));
  EXPECT_EQ(z->items[3].id, 244);
  ASSERT_TRUE(rs->FindString(10104));
  EXPECT_EQ(*rs->FindString(10104), SJIS("前の未使用Noへ\n前の未使用Noへ(Shift+F7)"));
  ASSERT_TRUE(rs->FindToolBar(10149));
  EXPECT_EQ(rs->FindToolBar(10149)->buttons, (std::vector<UINT>{10106, 10101, 10103, 10104, 10105}));
}

TEST(DialogResources, AFolderWithABadFileLoadsNothing) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("svy-res-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream is destroyed at the end of the statement, which closes the file, so its
  // content is on disk before the folder is loaded.
  std::ofstream(dir / "a.txt") << "STRINGTABLE\nBEGIN\n 1 \"ok\"\nEND\n";
  std::ofstream(dir / "b.txt") << "STRINGTABLE\nBEGIN\n 2 \"broken\nEND\n";
  std::string err;
  EXPECT_EQ(svy::LoadResourceModule("bad-folder.dll", dir.string(), &err), nullptr);
  EXPECT_NE(err.find("b.txt:3:"), std::string::npos) << err;
  // The good a.txt does not save the module: after the failure its name is not registered.
  EXPECT_EQ(svy::FindModule("bad-folder.dll"), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace

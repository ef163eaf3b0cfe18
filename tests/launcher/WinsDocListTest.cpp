// The launcher's document list over a test cabinet: filling, adding, updating, removing and
// selecting documents, the tip, the size and date texts, and the items as drawn.
#include "launcher/WinsDocList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framelib/CVApp.h"
#include "framelib/TrelkSysData.h"
#include "gdi/CGdiObject.h"
#include "gdi/WinGdi.h"
#include "launcher/CWinsCmdGroup.h"
#include "ole/COleDateTime.h"
#include "platform/framelib/FrameTestUtil.h"
#include "platform/gdi/GdiTestUtil.h"
#include "suite/CDib.h"
#include "suite/PelorinDocExDLL.h"
#include "launcher/LauncherPictures.h"
#include "win32/CommCtrl.h"
#include "win32/GlobalMemory.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

// A 24-bit BMP file of w x h pixels in one colour.
void WriteBmp(const std::string& path, int w, int h, DWORD rgb) {
  // One DWORD per pixel in 0x00RRGGBB order, so 0x3060C0 is red 0x30, green 0x60, blue 0xC0. The
  // drawing test looks for that same colour on the screen DC.
  std::vector<DWORD> px((size_t)w * h, rgb);
  HGLOBAL dib = CDib::MakePackedDib(w, h, px.data());
  ASSERT_NE(dib, nullptr);
  const SIZE_T n = GlobalSize(dib);
  const auto* bytes = static_cast<const unsigned char*>(GlobalLock(dib));
  // The packed DIB is an info header of 40 bytes followed directly by the pixels, as 24-bit images
  // need no colour table. With the 14-byte file header, the pixels start at byte 54.
  const DWORD headerAndColours = 40;
  std::string file = "BM";
  // BMP header fields are little-endian, so the low byte goes first: 54 is written as 36 00 00 00
  // in hex.
  auto u32 = [&](DWORD v) {
    for (int i = 0; i < 4; ++i) file += char((v >> (8 * i)) & 0xFF);
  };
  u32((DWORD)(14 + n));
  u32(0);
  u32(14 + headerAndColours);
  file.append(reinterpret_cast<const char*>(bytes), n);
  GlobalUnlock(dib);
  GlobalFree(dib);
  std::ofstream(path, std::ios::binary) << file;
}

class DocList : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = std::make_unique<CVApp>("svytest");
    app->SetCurCabinetNo(1);
    // The order matters from here on: the binder is opened first, then the documents are added to
    // its table, and only then is the group refreshed and counted.
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
    PelorinDocExDLL dll(1);
    ASSERT_FALSE(dll.IsError());
    WriteBmp(tmp.Os("pic.bmp"), 20, 10, 0x3060C0);
    std::ofstream(tmp.Os("b.txt")) << "b";
    std::ofstream(tmp.Os("c.txt")) << "c";
    // The picture goes in the middle, so throughout the tests item 1 and docNo[1] are the document
    // with a thumbnail, and items 0 and 2 are plain text files.
    for (const char* n : {"b.txt", "pic.bmp", "c.txt"}) {
      DWORD no = dll.GetTable()->AddDoc(tmp.Mod(n).c_str(), n);
      ASSERT_NE(no, 0u);
      docNo.push_back(no);
    }
    // The group is a fixture member, constructed before the cabinet was open, so it has to read
    // its documents now.
    group.Refresh();
    ASSERT_EQ(group.GetDocCount(), 3);
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    // The id 600 is repeated in the notifications the tests build by hand; the two must stay
    // equal.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SHOWSELALWAYS, CRect(0, 0, 600, 400), &host, 600));
  }
  // The child window goes before its parent, and both before the application object. A test may
  // have destroyed the list already; the call then finds no window to destroy.
  void TearDown() override {
    list.DestroyWindow();
    host.DestroyWindow();
    app.reset();
    FrameFolders::TearDown();
  }
  static COleVariant Key(DWORD no) { return COleVariant((LONG)no); }
  // Reads the titles from the records, not from the item texts. The two can differ, as for an
  // added or updated item.
  std::vector<std::string> Titles() {
    std::vector<std::string> v;
    for (int i = 0; i < list.GetItemCount(); ++i) v.push_back((const char*)list.GetItemRecord(i)->strTitle);
    return v;
  }
  std::vector<int> Selected() {
    std::vector<int> v;
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetItemState(i, LVIS_SELECTED)) v.push_back(i);
    return v;
  }
  // Asks for a tip the way the control does, by sending WM_NOTIFY to its parent. The structure
  // starts zeroed, so "(none)" means that the handler left pszText null.
  std::string Tip(int item) {
    NMLVGETINFOTIP tip{};
    tip.hdr.hwndFrom = list.GetSafeHwnd();
    tip.hdr.idFrom = 600;
    tip.hdr.code = LVN_GETINFOTIP;
    tip.iItem = item;
    host.SendMessage(WM_NOTIFY, 600, (LPARAM)&tip);
    return tip.pszText ? tip.pszText : "(none)";
  }

  std::unique_ptr<CVApp> app;
  std::vector<DWORD> docNo;
  CWinsCmdGroup group{"d", 0, 3};
  CWnd host;
  WinsDocList list;
};

TEST_F(DocList, FillingTakesTheGroupsDocumentsWithTheirThumbnails) {
  struct Case {
    const char* what;
    int group;  // 0 none, 1 an empty group, 2 the documents, 3 the documents of a damaged cabinet
    int items;
  } cases[] = {{"no group", 0, 0}, {"an empty group", 1, 0}, {"documents", 2, 3}, {"damaged cabinet", 3, 0}};
  // One list goes through all the cases in turn, so the damaged cabinet comes after a fill with
  // three items and also shows that the old ones are cleared. It has to be last, because it
  // overwrites the table file.
  for (const Case& c : cases) {
    CWinsCmdGroup empty("e", 0, 3);
    if (c.group == 3) {
      PelorinDocExDLL dll(1);
      std::ofstream(svy::ToOsPath(dll.GetTable()->GetTableFile()), std::ios::binary) << "broken";
    }
    // In the damaged case the group is passed without a refresh and still holds its three
    // documents, yet the list ends up empty.
    list.FillFromGroup(c.group == 0 ? nullptr : c.group == 1 ? &empty : &group);
    ASSERT_EQ(list.GetItemCount(), c.items) << c.what;
    if (c.items == 0) {
      EXPECT_TRUE(Selected().empty()) << c.what;
      continue;
    }
    EXPECT_EQ(Selected(), std::vector<int>{0}) << c.what;
    EXPECT_TRUE(list.GetItemState(0, LVIS_FOCUSED)) << c.what;
    EXPECT_EQ(Titles(), (std::vector<std::string>{"b.txt", "pic.bmp", "c.txt"}));
    EXPECT_EQ((const char*)list.GetItemText(1, 0), std::string("pic.bmp"));
    // the list's own copies: only the picture has a thumbnail, and not the group's record
    EXPECT_EQ(list.GetItemRecord(0)->hThumbnail, nullptr);
    EXPECT_NE(list.GetItemRecord(1)->hThumbnail, nullptr);
    EXPECT_NE(list.GetItemRecord(1), group.GetDocInfo(1));
    EXPECT_EQ(group.GetDocInfo(1)->hThumbnail, nullptr);
  }
}

TEST_F(DocList, AddUpdateRemoveAndSelectGoByKey) {
  list.FillFromGroup(&group);
  list.AddDoc(&group, Key(9999));  // not in the cabinet
  EXPECT_EQ(list.GetItemCount(), 3);
  list.AddDoc(&group, Key(docNo[0]));  // a second item of the same document
  ASSERT_EQ(list.GetItemCount(), 4);
  // An added item has no text of its own; its title is only in the record.
  EXPECT_EQ((const char*)list.GetItemText(3, 0), std::string());
  EXPECT_EQ((const char*)list.GetItemRecord(3)->strTitle, std::string("b.txt"));

  // an update reads the record afresh; the item's text stays
  {
    PelorinDocExDLL dll(1);
    VDocTable::INFO info;
    ASSERT_TRUE(dll.GetTable()->ReadDocInfo(Key(docNo[1]), info));
    info.strTitle = SJIS("写真");
    ASSERT_TRUE(dll.GetTable()->WriteDocInfo(Key(docNo[1]), info));
  }
  // The pointer is kept to show that an unknown key leaves the record object itself in place, not
  // merely one with equal contents.
  DocInfoEx* before = list.GetItemRecord(1);
  list.UpdateDoc(&group, Key(9999));
  EXPECT_EQ(list.GetItemRecord(1), before);
  list.UpdateDoc(&group, Key(docNo[1]));
  EXPECT_EQ(std::string(list.GetItemRecord(1)->strTitle), SJIS("写真"));
  EXPECT_NE(list.GetItemRecord(1)->hThumbnail, nullptr);
  EXPECT_EQ((const char*)list.GetItemText(1, 0), std::string("pic.bmp"));

  // of two items with one key only the first goes
  list.RemoveDoc(Key(docNo[0]));
  // Item 0 went and the others moved up, so the second "b.txt", added last, is now item 2.
  EXPECT_EQ(Titles(), (std::vector<std::string>{SJIS("写真"), "c.txt", "b.txt"}));
  list.RemoveDoc(Key(9999));
  EXPECT_EQ(list.GetItemCount(), 3);

  // Two items are selected beforehand, so SelectDoc must clear both as well as select its own. An
  // unknown key afterwards changes nothing.
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SelectDoc(Key(docNo[0]));
  EXPECT_EQ(Selected(), std::vector<int>{2});
  EXPECT_TRUE(list.GetItemState(2, LVIS_FOCUSED));
  list.SelectDoc(Key(9999));
  EXPECT_EQ(Selected(), std::vector<int>{2});

  // the records and thumbnails go with the window, each freed once
  const size_t failures = svy::GlobalFreeFailures();
  list.DestroyWindow();
  EXPECT_EQ(svy::GlobalFreeFailures(), failures);
}

// The tip holds at most 1023 bytes and never half a double-byte character. After two single bytes,
// 510 double-byte characters end at byte 1022, and the next would take bytes 1023 and 1024, so it
// is dropped whole.
TEST_F(DocList, TheTipIsTheTitleCutOnACharacterBoundary) {
  list.FillFromGroup(&group);
  EXPECT_EQ(Tip(0), "b.txt");
  EXPECT_EQ(Tip(7), "(none)");  // no such item
  struct Case {
    std::string title;
    size_t length;
  } cases[] = {
      {std::string(1100, 'x'), 1023},
      {"x" + std::string(550 * 2, '\0'), 1023},   // one byte, then double-byte characters: 1 + 511 * 2
      {"xx" + std::string(550 * 2, '\0'), 1022},  // the 512th character would need byte 1024
  };
  const std::string a = SJIS("あ");
  for (Case& c : cases) {
    // The zero bytes are placeholders: each pair is replaced by the two bytes of one character, so
    // the length stays the same. The extra ++i steps over the second byte.
    for (size_t i = 0; i < c.title.size(); ++i)
      if (c.title[i] == '\0') c.title.replace(i, 2, a), ++i;
    // The title is changed in the record alone, which is enough for the tip to follow.
    list.GetItemRecord(1)->strTitle = c.title.c_str();
    std::string tip = Tip(1);
    EXPECT_EQ(tip.size(), c.length);
    EXPECT_EQ(tip, c.title.substr(0, c.length));
  }
}

TEST(DocListTexts, SizesInKilobytesAndDatesAsTheLibraryFormatsThem) {
  struct Case {
    COleVariant size;
    const char* text;
  } cases[] = {
      {COleVariant(0.0), "0[KB]"},        {COleVariant(1535.0), "1[KB]"},
      {COleVariant((LONG)2047), "1[KB]"},  // the remainder dropped
      {COleVariant((LONG)2048), "2[KB]"}, {COleVariant(1024.0 * 1234567), "1,234,567[KB]"},
      {COleVariant("4096"), "4[KB]"},     {COleVariant("big"), ""},
      {COleVariant(std::nan("")), ""},    {COleVariant(HUGE_VAL), ""},
  };
  // Sizes are divided by 1024 and cut, not rounded: 1535 gives 1. A numeric string is converted
  // first, while text, NaN and infinity give an empty string.
  for (const Case& c : cases) EXPECT_EQ((const char*)WinsDocList::FormatSizeText(c.size), std::string(c.text));
  COleVariant date(COleDateTime(2026, 12, 26, 6, 5, 9));
  // The hour has no leading zero, but minutes and seconds have two digits.
  EXPECT_EQ((const char*)WinsDocList::FormatDateText(date), std::string("2026/12/26 6:05:09"));
  EXPECT_EQ((const char*)WinsDocList::FormatDateText(COleVariant("not a date")), std::string("Invalid DateTime"));
}

TEST_F(DocList, CustomDrawTakesOverTheItemsUnlessSuppressed) {
  list.FillFromGroup(&group);
  svytest::TestDC dc(svy::CreateRasterDC(200, 200));
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdr.hwndFrom = list.GetSafeHwnd();
  cd.nmcd.hdr.idFrom = 600;
  cd.nmcd.hdr.code = NM_CUSTOMDRAW;
  cd.nmcd.hdc = dc.GetSafeHdc();
  // Returns the list's answer to one drawing stage, which tells the control how to go on.
  auto send = [&](DWORD stage) {
    cd.nmcd.dwDrawStage = stage;
    return host.SendMessage(WM_NOTIFY, 600, (LPARAM)&cd);
  };
  EXPECT_EQ(send(CDDS_PREPAINT), CDRF_NOTIFYITEMDRAW);
  // CDRF_SKIPDEFAULT keeps the control from painting its own item over the drawn one. This stage
  // is reached in real use only because the answer to CDDS_PREPAINT asked for item notifications.
  EXPECT_EQ(send(CDDS_ITEMPREPAINT), CDRF_SKIPDEFAULT);
  EXPECT_EQ(send(CDDS_ITEMPOSTPAINT), CDRF_DODEFAULT);
  list.m_bDrawDefault = TRUE;
  EXPECT_EQ(send(CDDS_PREPAINT), CDRF_DODEFAULT);
  EXPECT_EQ(send(CDDS_ITEMPREPAINT), CDRF_DODEFAULT);
}

// Items as drawn: thumbnail alone (a picture, an icon by extension, neither), and the details
// beside the thumbnail, not selected and selected.
TEST_F(DocList, ItemsAsDrawn) {
  const int W = 620, H = 420;
  svytest::TestDC dc(svy::CreateRasterDC(W, H));
  dc.FillSolidRect(CRect(0, 0, W, H), RGB(255, 255, 255));
  CFont font;
  // The size is in tenths of a point, so 90 is 9 points.
  font.CreatePointFont(90, SJIS("ＭＳ Ｐゴシック"));
  CFont* oldFont = dc.SelectObject(&font);
  std::vector<DWORD> px(20 * 10, 0x3060C0);
  // Dates and sizes are fixed so that the drawn text is the same on each run.
  auto record = [&](const char* title, const char* file, bool thumb) {
    DocInfoEx d;
    d.strTitle = svy::Utf8ToCp932(title).c_str();
    d.strFileName = file;
    d.varFileSize = COleVariant(1024.0 * 1234);
    d.varRegDate = COleDateTime(2026, 4, 1, 9, 30, 0);
    d.varUpdDate = COleDateTime(2026, 12, 24, 18, 0, 5);
    if (thumb) d.hThumbnail = CDib::MakePackedDib(20, 10, px.data());
    return d;
  };
  DocInfoEx pic = record("写真", "pic.bmp", true), txt = record("報告", "report.txt", false),
            none = record("", "", false);
  list.m_bThumbnailOnly = TRUE;
  // DrawItem is given the records directly, so the list needs no items here.
  list.DrawItem(&dc, CRect(0, 0, 150, 130), &pic, FALSE);
  list.DrawItem(&dc, CRect(150, 0, 300, 130), &txt, TRUE);
  list.DrawItem(&dc, CRect(300, 0, 450, 130), &none, FALSE);
  list.m_bThumbnailOnly = FALSE;
  list.DrawItem(&dc, CRect(0, 140, 600, 270), &pic, FALSE);
  list.DrawItem(&dc, CRect(0, 280, 600, 410), &txt, TRUE);
  // The font must be out of the DC before it is destroyed, and as the later local it is destroyed
  // first.
  dc.SelectObject(oldFont);

  // The pixel checks below run only when the image was compared with an existing reference and
  // matched.
  if (!launchertest::MatchesReference(dc, "doc-list", W, H)) GTEST_SKIP() << "reference written";

  const COLORREF hi = GetSysColor(COLOR_HIGHLIGHT);
  // thumbnail alone: the picture stretched over the inner rectangle (4 + 4 in)
  EXPECT_EQ(dc.GetPixel(60, 60), RGB(0x30, 0x60, 0xC0));
  EXPECT_EQ(dc.GetPixel(8, 60), RGB(0x30, 0x60, 0xC0));
  // The inner rectangle starts at x = 8, so pixel 7 is still background.
  EXPECT_EQ(dc.GetPixel(7, 60), RGB(255, 255, 255));
  // selected: a highlight rectangle round the white inner one
  EXPECT_EQ(dc.GetPixel(156, 60), hi);
  // The second item starts at x = 150: pixel 156 is 6 in, within the highlight band, and 160 is 10
  // in, past it.
  EXPECT_EQ(dc.GetPixel(160, 10), RGB(255, 255, 255));
  // neither thumbnail nor file name: white inside the frame
  for (int y = 9; y < 123; y += 7)
    for (int x = 309; x < 443; x += 7) ASSERT_EQ(dc.GetPixel(x, y), RGB(255, 255, 255)) << x << "," << y;
  // details: panels filled 0xF7F7F7 (the highlight when selected), with a shadow below
  EXPECT_EQ(dc.GetPixel(7, 140 + 7), RGB(0xF7, 0xF7, 0xF7));
  EXPECT_EQ(dc.GetPixel(7, 280 + 7), hi);
  // x = 7 lies in the panel at the left end and x = 590 in the one at the right, so both take the
  // highlight.
  EXPECT_EQ(dc.GetPixel(590, 280 + 7), hi);
  EXPECT_EQ(dc.GetPixel(60, 140 + 127), RGB(0xC0, 0xC0, 0xC0));
  // the five rows are 22 pixels high from T+10: their lines at T+10+22k
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(dc.GetPixel(580, 140 + 10 + 22 * k), RGB(0xC0, 0xC0, 0xC0)) << k;
  // The last line is at 140 + 10 + 88 = 238; y = 249 is halfway down the fifth row, between lines,
  // so the line colour must not appear there.
  EXPECT_NE(dc.GetPixel(580, 140 + 10 + 22 * 4 + 11), RGB(0xC0, 0xC0, 0xC0));
}

}  // namespace

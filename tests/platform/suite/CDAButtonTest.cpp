// The attribute pickers: the drop-down drawn as the user sees it, a pick and a dismissal.
#include "suite/CDAButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "platform/mfc/DialogTestSupport.h"
#include "platform/win32/Win32TestUtil.h"
#include "suite/CDAColorButton.h"
#include "suite/CDALayerButton.h"
#include "tests/platform/gdi/PngCompare.h"
#include "win32/Responder.h"

namespace {

// Lets a raw HDC be passed where a CDC is wanted; it adds no release of its own and leaves the
// attached handle to the base class.
class OwnedDC : public CDC {
 public:
  explicit OwnedDC(HDC h) { Attach(h); }
};

void Fill(CDAColorButton& c) {
  const COLORREF colours[] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),
                              RGB(255, 200, 0), RGB(0, 200, 200), RGB(200, 0, 200), RGB(128, 128, 128)};
  // Leaving out 5 makes rows and numbers differ: colour 6 sits in row 5, counted from 0.
  for (int i = 0; i < 8; ++i)
    if (i != 5) c.AddColor(i, colours[i], 0);  // colour 5 is hidden
}

TEST(Pickers, TheColourDropDownMatchesTheReferenceImage) {
  CDAColorButton c;
  ASSERT_TRUE(c.CreateToolBarHelper(111));
  Fill(c);
  c.SetSelectNo(3);
  const CSize size = c.GetListSize();
  // The height follows the seven colours added, not the highest number, so the hidden one leaves
  // no gap.
  EXPECT_EQ(size, CSize(CDAButton::kListWidth, 7 * CDAButton::kItemHeight));
  OwnedDC dc(svy::CreateRasterDC(size.cx, size.cy));
  c.PaintList(&dc, CRect(CPoint(0, 0), size));
  svytest::TempFolder tmp;
  const std::string out = tmp.Os("colour-dropdown.png");
  ASSERT_TRUE(svy::SavePng(dc, out));
  const std::string ref = SVY_SOURCE_DIR "/tests/fixtures/suite/colour-dropdown.png";
  svytest::ExpectLikeReference(out, ref, "SVY_UPDATE_SUITE_REFERENCE");
}

// A parent that keeps the notices it gets.
class Parent : public CWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // In a control's WM_COMMAND the low word is the control's ID and the high word the notice
    // code; lParam carries the control's window, where a menu command has 0.
    got.push_back({LOWORD(wParam), HIWORD(wParam)});
    EXPECT_NE(lParam, 0);
    return TRUE;
  }
  std::vector<std::pair<UINT, UINT>> got;
};

struct Pick : svy::Responder {
  int index = -1;  // -1: the user clicks away
  std::vector<std::string> items;
  // Keeps the rows on offer before answering, so a dismissal also shows what the list held; the
  // result is true only for a pick.
  bool OnDialog(const svy::UiDialog& d, svy::UserHand& hand) override {
    if (const svy::UiControl* list = d.Find(CDAButton::kListID)) items = list->items;
    if (index >= 0) hand.Select(CDAButton::kListID, index);
    return index >= 0;
  }
};

class PickerWindows : public dlgtest::WindowTest {};

TEST_F(PickerWindows, APickSelectsItsNumberAndTellsTheParentADismissalNothing) {
  Parent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
  CDALayerButton layers;
  layers.CreateToolBarHelper(114);
  layers.AppendLayerInfo(0, 0, "base");
  layers.AppendLayerInfo(4, 0, "road");
  layers.SetSelectNo(0);
  Pick pick;
  // Must be in place before DropDown, which gets its answer from pick; the scope takes a pointer,
  // so changing pick.index later changes the next answer.
  svy::ResponderScope scope(&pick);
  CRect at(10, 10, 40, 40);
  EXPECT_FALSE(layers.DropDown(&at, &parent, &parent, 1));
  EXPECT_TRUE(parent.got.empty());
  EXPECT_EQ(pick.items, (std::vector<std::string>{"1 base", "5 road"}));
  pick.index = 1;
  EXPECT_TRUE(layers.DropDown(&at, &parent, &parent, 1));
  // Row 1 is turned into layer number 4, whose row text reads 5 because the list shows numbers
  // from 1.
  EXPECT_EQ(layers.GetSelectNo(), 4);
  // Exactly one notice comes for the pick, with the ID given to CreateToolBarHelper and not the
  // layer number.
  EXPECT_EQ(parent.got, (std::vector<std::pair<UINT, UINT>>{{114, CDAButton::kPickCode}}));
  parent.DestroyWindow();
}

}  // namespace

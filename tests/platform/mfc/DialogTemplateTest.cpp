/*
 * Loads a dialog template from a registered resource module, gives a copy another font, measures
 * it, and turns it into windows whose parent or owner is then checked. Each test registers its
 * resources through a TestModule before it loads, and changes its own template object or a copy of
 * that. The tests destroy the child windows before their parents themselves, because the fixture's
 * teardown just pumps messages and frees temporary window objects.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "gdi/CGdiObject.h"
#include "mfc/CDialogTemplate.h"

namespace {

const char* kResources = R"(
DIALOG 7101, 0, 0, 120, 60
CAPTION "DMフィルタ"
STYLE WS_CHILD
FONT 9, "ＭＳ Ｐゴシック"
BEGIN
  EDITTEXT 100, 5, 5, 60, 12
END
)";

class DialogTemplateTest : public dlgtest::WindowTest {};

TEST_F(DialogTemplateTest, ACopyWithAnotherFontMakesTheDialog) {
  dlgtest::TestModule module("dlgtmpl.dll", kResources);
  CDialogTemplate t;
  // The resources hold no 7199, so this load must fail and leave the object unloaded. Without an
  // instance argument the search relies on the module being in the resource chain.
  EXPECT_FALSE(t.Load(MAKEINTRESOURCE(7199)));
  EXPECT_FALSE(t.IsLoaded());
  ASSERT_TRUE(t.Load(MAKEINTRESOURCE(7101)));
  CString face;
  WORD points = 0;
  ASSERT_TRUE(t.GetFont(face, points));
  EXPECT_EQ(face.str(), SJIS("ＭＳ Ｐゴシック"));
  EXPECT_EQ(points, 9);
  // An empty face name is refused.
  EXPECT_FALSE(t.SetFont("", 9));
  ASSERT_TRUE(t.SetFont("Meiryo UI", 10));
  SIZE du{}, px{};
  t.GetSizeInDialogUnits(&du);
  t.GetSizeInPixels(&px);
  // The template is 120 by 60 units. With base units of 6 by 12 pixels that gives 120 * 6 / 4 =
  // 180 and 60 * 12 / 8 = 90.
  EXPECT_EQ(du.cx, 120);
  EXPECT_EQ(px.cx, 180);
  EXPECT_EQ(px.cy, 90);
  // the module's own template stays as it was
  CDialogTemplate again;
  ASSERT_TRUE(again.Load(module.Instance(), MAKEINTRESOURCE(7101)));
  EXPECT_EQ(again.m_template.faceName, SJIS("ＭＳ Ｐゴシック"));

  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CDialog dlg;
  ASSERT_TRUE(dlg.CreateIndirect(t.m_template, &host, module.Instance()));
  EXPECT_EQ(dlg.GetParent(), &host);
  if (CFont* f = dlg.GetFont()) {
    LOGFONT lf{};
    f->GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, "Meiryo UI");
  }
  dlg.DestroyWindow();
  host.DestroyWindow();
}

// A modeless dialog given a child window: a child template lies in it (so it goes with it
// when that window hides), a popup template is owned by its top-level window.
TEST_F(DialogTemplateTest, AChildDialogLiesInTheChildWindowItIsGiven) {
  dlgtest::TestModule module("dlgtmpl.dll", kResources);
  CDialogTemplate t;
  ASSERT_TRUE(t.Load(module.Instance(), MAKEINTRESOURCE(7101)));
  CWnd top, pane;
  ASSERT_TRUE(top.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  ASSERT_TRUE(pane.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 150, top.GetSafeHwnd(), nullptr));
  struct Case {
    DWORD style;
    CWnd* parent;
  } cases[] = {{WS_CHILD | WS_VISIBLE, &pane}, {WS_POPUP | WS_VISIBLE, &top}};
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the style change out of t.
    svy::DialogTemplate tmpl = t.m_template;
    tmpl.style = c.style;
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(tmpl, &pane, module.Instance()));
    EXPECT_EQ(::GetAncestor(dlg.GetSafeHwnd(), GA_PARENT) == pane.GetSafeHwnd(), c.parent == &pane) << c.style;
    if (c.parent == &pane) {
      pane.ShowWindow(SW_HIDE);
      EXPECT_FALSE(dlg.IsWindowVisible());
      pane.ShowWindow(SW_SHOW);
    } else {
      EXPECT_EQ(::GetWindow(dlg.GetSafeHwnd(), GW_OWNER), top.GetSafeHwnd());
    }
    dlg.DestroyWindow();
  }
  pane.DestroyWindow();
  top.DestroyWindow();
}

}  // namespace

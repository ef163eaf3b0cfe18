/*
 * Checks how a control answers its own colour message. The parent gets WM_CTLCOLORSTATIC and
 * reflects it to the label, whose brush becomes the result; if the label answers null, the
 * parent's own answer is used. Both labels share one class and differ in the answer field alone.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "gdi/CDC.h"
#include "mfc/CStatic.h"

namespace {

// A label that answers its own colours, and one that leaves them to its parent.
class CColorLabel : public CStatic {
 public:
  HBRUSH answer = nullptr;
  // Starts with a value that is no CTLCOLOR kind, so a handler that was not reached can be told
  // apart.
  UINT seenKind = 99;
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) {
    seenKind = nCtlColor;
    if (answer && pDC) pDC->SetTextColor(RGB(200, 0, 0));
    return answer;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CColorLabel, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

using CtlColorReflect = dlgtest::WindowTest;

TEST_F(CtlColorReflect, AControlsOwnBrushWinsUnlessItAnswersNone) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  CColorLabel own, none;
  ASSERT_TRUE(own.Create("a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 11));
  ASSERT_TRUE(none.Create("b", WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50), &parent, 12));
  own.answer = ::GetSysColorBrush(COLOR_INFOBK);
  HDC dc = ::GetDC(own.m_hWnd);
  // Sends the message to the parent, as a static control does when it is about to be painted.
  LRESULT r = parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)own.m_hWnd);
  EXPECT_EQ((HBRUSH)r, own.answer);
  EXPECT_EQ(own.seenKind, (UINT)CTLCOLOR_STATIC);
  EXPECT_EQ(::GetTextColor(dc), RGB(200, 0, 0));
  r = parent.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)none.m_hWnd);
  EXPECT_EQ(none.seenKind, (UINT)CTLCOLOR_STATIC);
  EXPECT_NE((HBRUSH)r, own.answer);  // the parent's own answer
  ::ReleaseDC(own.m_hWnd, dc);
  parent.DestroyWindow();
}

}  // namespace

// A group button of the CAD palette: shows its group's picture (only for a group with
// slots) and opens the group's command tool window, drawn inverted while that is shown.
#pragma once
#include "gdi/WinGdi.h"
#include "launcher/XBmpButton.h"

class CWinsCadCmdGroup;
class CWinsCadCmdNote;
class WinsCmdToolWnd;

class XGrpButton : public XBmpButton {
  DECLARE_DYNAMIC(XGrpButton)

 public:
  XGrpButton();
  ~XGrpButton() override;

  // Closes the tool window, binds the group and its page and loads the group's picture.
  void SetCmdGroup(CWinsCadCmdGroup* pGroup, CWinsCadCmdNote* pNote);
  CWinsCadCmdGroup* GetCmdGroup() const { return m_pGroup; }
  CWinsCadCmdNote* GetCmdNote() const { return m_pNote; }
  void UpdateBitmap();

  CSize GetImageSize() const { return m_szImage; }
  // With bReopen an open tool window stores its placement, is closed and opened again.
  void SetImageSize(int cx, int cy, BOOL bReopen);

  void OpenToolWnd();
  void OpenFloatingToolWnd();
  void CloseToolWnd();
  void CloseFloatingToolWnd();
  void ShowToolWnd(BOOL bShow);
  // The tool window is being destroyed.
  void OnToolWndClosed();
  WinsCmdToolWnd* GetToolWnd() const { return m_pToolWnd; }

  // The tool windows' template.
  static constexpr UINT kToolWndTemplate = 606;

 protected:
  bool GroupFloats() const;
  void CreateToolWnd();

  afx_msg void OnPaint();
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  CWinsCadCmdNote* m_pNote = nullptr;    // not owned
  CWinsCadCmdGroup* m_pGroup = nullptr;  // not owned
  CSize m_szImage{48, 48};
  WinsCmdToolWnd* m_pToolWnd = nullptr;  // deletes itself with its window
};

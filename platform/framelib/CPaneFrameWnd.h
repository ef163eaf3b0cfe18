// The class library's mini frame of a floating pane: a top-level window with a caption
// bar over the pane it holds, owned by the main frame.
#pragma once
#include "mfc/CWnd.h"

class CBasePane;
class CDC;

class CPaneFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CPaneFrameWnd)

 public:
  CPaneFrameWnd();
  ~CPaneFrameWnd() override;

  // Makes the mini frame at a screen rectangle (hidden) and puts the pane in it.
  BOOL CreateFor(CBasePane* pPane, CWnd* pOwner, const RECT& rect);
  CBasePane* GetPane() const { return m_pPane; }
  // Gives the pane back (it keeps its window); the mini frame is then destroyed by its owner.
  void RemovePane() { m_pPane = nullptr; }
  void DrawFrame(CDC* pDC);

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override { delete this; }

  CBasePane* m_pPane = nullptr;

  DECLARE_MESSAGE_MAP()
};

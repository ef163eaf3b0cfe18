// The trackbar of the class library.
#pragma once
#include "mfc/CWnd.h"
#include "win32/CommCtrl.h"

// Holds no range, position or ticks itself: the methods send trackbar messages and the getters ask
// the window, so the control has to be created before they are of use.
class CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)
 public:
  CSliderCtrl() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
  }
  // Setters are silent: the scroll messages come for the user's moves only.
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
    // The minimum is set without a redraw, so the control repaints at most once, when the maximum
    // follows.
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
  }
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, bRedraw, nMin); }
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
  void GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
  }
  int GetRangeMin() const { return (int)SendMessage(TBM_GETRANGEMIN); }
  int GetRangeMax() const { return (int)SendMessage(TBM_GETRANGEMAX); }
  int GetPos() const { return (int)SendMessage(TBM_GETPOS); }
  // TRUE makes the control redraw with the thumb at the new position.
  void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
  // Takes a position within the range, whereas GetTic and GetTicPos take a zero-based tick index.
  BOOL SetTic(int nTic) { return (BOOL)SendMessage(TBM_SETTIC, 0, nTic); }
  // Has an effect only on a control with the TBS_AUTOTICKS style.
  void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, nFreq); }
  void ClearTics(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARTICS, bRedraw); }
  UINT GetNumTics() const { return (UINT)SendMessage(TBM_GETNUMTICS); }
  int GetTic(int nTic) const { return (int)SendMessage(TBM_GETTIC, nTic); }
  // Answers in client coordinates, where GetTic gives the tick's position in the range.
  int GetTicPos(int nTic) const { return (int)SendMessage(TBM_GETTICPOS, nTic); }
  // Returns the previous size, which lets a caller restore it.
  int SetPageSize(int nSize) { return (int)SendMessage(TBM_SETPAGESIZE, 0, nSize); }
  int GetPageSize() const { return (int)SendMessage(TBM_GETPAGESIZE); }
  int SetLineSize(int nSize) { return (int)SendMessage(TBM_SETLINESIZE, 0, nSize); }
  int GetLineSize() const { return (int)SendMessage(TBM_GETLINESIZE); }
  void GetThumbRect(LPRECT lprc) const { SendMessage(TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
  void GetChannelRect(LPRECT lprc) const { SendMessage(TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
  void SetSelection(int nMin, int nMax) {
    // Only the second message redraws, so the half-set selection is not painted.
    SendMessage(TBM_SETSELSTART, FALSE, nMin);
    SendMessage(TBM_SETSELEND, TRUE, nMax);
  }
  void GetSelection(int& nMin, int& nMax) const {
    nMin = (int)SendMessage(TBM_GETSELSTART);
    nMax = (int)SendMessage(TBM_GETSELEND);
  }
  void ClearSel(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARSEL, bRedraw); }
};

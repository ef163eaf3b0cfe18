// The dialog-control library's size control: lays out a dialog's children when the dialog is
// resized, bounds the dialog's size, and remembers its placement between runs.
//
// Each child is registered with anchoring flags that say how it follows the growth of the
// parent's client area (dx, dy, measured from the size it had when the parent was set):
//   0x01 moves right by dx (keeps its distance to the right edge)
//   0x02 moves down by dy (keeps its distance to the bottom edge)
//   0x10 widens by dx
//   0x20 grows in height by dy
// so 0 keeps place and size, 3 moves with the bottom-right corner, 16 widens, 18 widens and
// moves down, 48 follows both. The child's share of the growth is nNum / nDen (1, 1: all of it).
//
// The placement memory (file, section, keys) is described in platform/suite/README.md.
#pragma once
#include <vector>

#include "mfc/CString.h"
#include "win32/WinUser.h"

class CWnd;

enum {
  kSizMoveX = 0x01,
  kSizMoveY = 0x02,
  kSizGrowX = 0x10,
  kSizGrowY = 0x20,
};

class iSizControl {
 public:
  // lpszFile: the settings file (a profile file name); lpszModule and nKey name the section.
  iSizControl(LPCTSTR lpszFile, LPCTSTR lpszModule, int nKey);
  virtual ~iSizControl() = default;

  // The horizontal and vertical maximum: 0 no bound, 1 the size the parent had when it was
  // set (that direction cannot be resized), more a maximum size of the window in pixels.
  void SetHVMax(int nHMax, int nVMax);
  // The parent whose client area the children follow; its present size becomes the base and
  // the smallest size the user can give it.
  void SetParent(CWnd* pParent);
  void SetParent(HWND hParent);
  BOOL SetChild(HWND hChild, UINT nFlags, int nNum = 1, int nDen = 1);
  BOOL SetChild(CWnd* pChild, UINT nFlags, int nNum = 1, int nDen = 1);
  BOOL SetChild(UINT nID, UINT nFlags, int nNum = 1, int nDen = 1);  // a control of the parent

  // Lays the children out for the parent's present client size.
  void OnSize();
  // The smallest and largest window size; FALSE while no parent is set.
  BOOL OnGetMinMaxInfo(MINMAXINFO* lpMMI) const;

  // The stored placement (window rectangle: on the screen for a top-level parent, in its
  // parent's client area for a child); FALSE when none is stored or what is stored is
  // unusable (a rectangle of no or an unreasonable size, one off every monitor). A top-level
  // rectangle comes back moved into the work area of its monitor.
  BOOL GetDefault(LPRECT lpRect, int* pnShow = nullptr) const;
  // Stores the parent's present placement.
  BOOL SaveDefault() const;
  const CString& GetFileName() const { return m_strFile; }
  CString GetSection() const;

  HWND GetParentHwnd() const { return m_hParent; }
  SIZE GetBaseSize() const { return m_base; }

 private:
  struct Child {
    HWND hwnd;
    UINT flags;
    int num, den;
    RECT rect;  // at the base size, in the parent's client area
  };
  CString m_strFile, m_strModule;
  int m_nKey;
  HWND m_hParent = nullptr;
  SIZE m_base{0, 0};        // client size of the parent when set
  SIZE m_baseWindow{0, 0};  // its window size then
  int m_nHMax = 0, m_nVMax = 0;
  std::vector<Child> m_children;
};

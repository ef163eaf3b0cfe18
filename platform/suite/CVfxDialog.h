// The dialog-control library's dialog base, from which the suite's dialogs derive: edits
// bound to values with ranges (refused on OK with a message, the dialog staying open), a
// help text per control (shown on F1 and on the caption's help), a size control that lays
// out the children on resizing and remembers the placement, and the modeless creation as
// a pane's child.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "mfc/CDialog.h"
#include "suite/CVfxEdit.h"
#include "suite/iSizControl.h"

class CVfxEdit;
class CVfxIntEdit;
class CVfxDWordEdit;
class CVfxDblEdit;

class CVfxDialog : public CDialog {
  DECLARE_DYNAMIC(CVfxDialog)
 public:
  // hInstance: the module whose resources hold the template (null: the resource chain).
  explicit CVfxDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr, HINSTANCE hInstance = nullptr);
  ~CVfxDialog() override;

  using CDialog::Create;
  // Modeless, under the parent given at construction. bChild: a child window of that parent
  // (shown where the parent puts it) instead of a popup it owns; bNoFrame: without caption
  // and frame. A pane's dialog passes 1 and 1.
  BOOL Create(int bChild, int bNoFrame);

  // ---- context help
  void AddCtxHelp(UINT nID, LPCTSTR lpszText);
  CString GetCtxHelp(UINT nID) const;
  // Shows the text of a control to the user; FALSE when it has none.
  BOOL ShowCtxHelp(UINT nID);

  // ---- size and placement
  // Attaches a size control whose placement lives in lpszFile under the module's name and
  // key number (see iSizControl). Call before the window is made.
  BOOL CreateSizeChange(LPCTSTR lpszFile, LPCTSTR lpszModule, int nKey);
  iSizControl* GetSizControl() const { return m_pSizControl.get(); }
  // Places the dialog: at its stored placement when there is one, else centred on its
  // owner; a top-level dialog always inside the work area of its monitor.
  void MoveWin();

  // ---- bound edits: the value is shown when the dialog opens and stored on OK. The edit
  // object may be the caller's (a subclass such as one with its own value texts); otherwise
  // the dialog makes one. nDigits: the text limit of a whole number, the decimals of a double.
  CVfxIntEdit* AddIntEdit(UINT nID, int* pValue, int nMin, int nMax, int nDigits = 0, CVfxIntEdit* pEdit = nullptr);
  CVfxDWordEdit* AddDWordEdit(UINT nID, DWORD* pValue, DWORD dwMin, DWORD dwMax, int nDigits = 0,
                              CVfxDWordEdit* pEdit = nullptr);
  CVfxDblEdit* AddDblEdit(UINT nID, double* pValue, double dMin, double dMax, int nDecimals = 6,
                          CVfxDblEdit* pEdit = nullptr);
  CVfxEdit* GetBoundEdit(UINT nID) const;
  // Reads every bound edit; at the first one that is refused, tells the user why (a message
  // box owned by the dialog), gives that edit the focus with its text selected and answers
  // FALSE. Nothing is stored.
  BOOL CheckBoundEdits();
  void StoreBoundEdits();
  void ShowBoundEdits();

  // The dialog library's switch read when a dialog opens ("_mode_SetDwmAttr" of section
  // "Vfx\VfxDialog" of the application profile, default 1): whether the frame gets the
  // desktop compositor's attributes. Headless it is only kept.
  BOOL IsDwmAttrSet() const { return m_bDwmAttr; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnDestroy();
  afx_msg void OnHelpButton();
  void AttachBoundEdit(CVfxEdit* pEdit, UINT nID);

  HINSTANCE m_hInstance = nullptr;
  std::unique_ptr<iSizControl> m_pSizControl;
  std::map<UINT, CString> m_ctxHelp;
  template <class E>
  E* Remember(UINT nID, E* given);
  std::vector<std::pair<UINT, CVfxEdit*>> m_edits;      // in the order added
  std::vector<std::unique_ptr<CVfxEdit>> m_ownedEdits;  // the ones the dialog made
  BOOL m_bDwmAttr = TRUE;
  DECLARE_MESSAGE_MAP()
};

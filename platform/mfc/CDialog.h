// The class library's dialog box, modal (DoModal) or modeless (Create), made from a
// dialog template of the module's resources.
#pragma once
#include "mfc/CWnd.h"

namespace svy {
struct DialogTemplate;
}

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;
  using CWnd::Create;

  // Modeless: the dialog stays until DestroyWindow.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  BOOL CreateIndirect(const svy::DialogTemplate& tmpl, CWnd* pParentWnd = nullptr, HINSTANCE hInst = nullptr);
  // Modal: the owner is disabled, the user (the responder) works in the dialog until it
  // ends; returns the result given to EndDialog (IDOK, IDCANCEL), -1 when it cannot be made.
  virtual INT_PTR DoModal();
  BOOL InitModalIndirect(const svy::DialogTemplate* tmpl, CWnd* pParentWnd = nullptr);

  void EndDialog(int nResult);
  virtual BOOL OnInitDialog();
  virtual void OnSetFont(CFont* pFont) { (void)pFont; }
  virtual void OnOK();
  virtual void OnCancel();

  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;
  void MapDialogRect(LPRECT lpRect) const;

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL CheckAutoCenter();

  UINT m_nIDHelp = 0;
  LPCTSTR m_lpszTemplateName = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  virtual void PreInitDialog() {}
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  // Finds the template: the module resources along the resource chain.
  const svy::DialogTemplate* FindTemplate(HINSTANCE* phInst) const;
  BOOL CreateFromTemplate(const svy::DialogTemplate& tmpl, CWnd* pParentWnd, HINSTANCE hInst);
  HWND ModelessParent(const svy::DialogTemplate& tmpl) const;

  const svy::DialogTemplate* m_lpDialogTemplate = nullptr;
  HWND m_hWndTop = nullptr;
  friend INT_PTR AfxCallInitDialog(CWnd* pWnd);
  DECLARE_MESSAGE_MAP()
};

// Runs OnInitDialog of the dialog object attached to a window.
INT_PTR AfxCallInitDialog(CWnd* pWnd);

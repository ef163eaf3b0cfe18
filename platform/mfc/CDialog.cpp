/*
 * Creates dialogs from templates and runs them modeless or modal. Create and DoModal both find a
 * template and pass it to CreateFromTemplate, which attaches the new window to the object;
 * WM_INITDIALOG then leads through HandleInitDialog and AfxDlgProc to OnInitDialog, which fills
 * the controls. OnOK saves them and calls EndDialog, which stops the modal loop so that DoModal
 * can restore the owner and destroy the window.
 */
#include "mfc/CDialog.h"

#include "mfc/CDynLinkLibrary.h"
#include "mfc/CException.h"
#include "win32/Dialogs.h"
#include "win32/Responder.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd) {}
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {
  // A template name may be a resource number in pointer form; only then is there an id to keep for
  // help.
  if (IS_INTRESOURCE(lpszTemplateName)) m_nIDHelp = (UINT)(uintptr_t)lpszTemplateName;
}
CDialog::~CDialog() = default;

INT_PTR AfxDlgProc(HWND h, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    CWnd* w = CWnd::FromHandlePermanent(h);
    // TRUE lets Windows set the first focus itself. A window without an attached object gets that
    // as well.
    return w ? AfxCallInitDialog(w) : TRUE;
  }
  return FALSE;
}

INT_PTR AfxCallInitDialog(CWnd* w) {
  // The cast is made only after the runtime class check, because other window classes can arrive
  // here.
  auto* d = w->IsKindOf(RUNTIME_CLASS(CDialog)) ? static_cast<CDialog*>(w) : nullptr;
  return d ? d->OnInitDialog() : TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  PreInitDialog();
  if (CheckAutoCenter()) CenterWindow();
  // the default processing calls the dialog procedure, and so OnInitDialog
  return Default();
}

BOOL CDialog::CheckAutoCenter() {
  DWORD s = GetStyle();
  // Only a dialog with none of these styles is centered; the others have their own placement rule
  // or lie inside a parent.
  return (s & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN | WS_CHILD)) == 0;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;  // the data exchange told the user what is wrong
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int nResult) {
  // WF_CONTINUEMODAL is set before the window is created, so a call from OnInitDialog counts as
  // modal although the loop has not started.
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
  ::EndDialog(m_hWnd, nResult);
}

const svy::DialogTemplate* CDialog::FindTemplate(HINSTANCE* phInst) const {
  // A template given to InitModalIndirect goes before a named one.
  if (m_lpDialogTemplate) {
    if (phInst) *phInst = AfxGetResourceHandle();
    return m_lpDialogTemplate;
  }
  if (!m_lpszTemplateName) return nullptr;
  HINSTANCE h = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
  if (phInst) *phInst = h;
  return svy::FindDialogTemplate(h, m_lpszTemplateName);
}

BOOL CDialog::CreateFromTemplate(const svy::DialogTemplate& t, CWnd* pParentWnd, HINSTANCE hInst) {
  // The hook attaches this object while the window is being created, early enough for
  // WM_INITDIALOG to find it by its handle.
  AfxHookWindowCreate(this);
  HWND h = svy::CreateDialogFromTemplate(hInst, t, pParentWnd ? pParentWnd->m_hWnd : nullptr, &AfxDlgProc, 0);
  if (!AfxUnhookWindowCreate()) {
    PostNcDestroy();  // not even the window was made
    return FALSE;
  }
  // The second test fails if the window was destroyed or detached during its own creation.
  return h != nullptr && m_hWnd == h;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) { return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd); }

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0) m_nIDHelp = (UINT)(uintptr_t)lpszTemplateName;
  HINSTANCE hInst = nullptr;
  const svy::DialogTemplate* t = FindTemplate(&hInst);
  if (!t) return FALSE;
  // Stored before ModelessParent runs, as that reads m_pParentWnd.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return CreateFromTemplate(*t, CWnd::FromHandle(ModelessParent(*t)), hInst);
}

BOOL CDialog::CreateIndirect(const svy::DialogTemplate& t, CWnd* pParentWnd, HINSTANCE hInst) {
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return CreateFromTemplate(t, CWnd::FromHandle(ModelessParent(t)), hInst ? hInst : AfxGetResourceHandle());
}

// A child dialog lies in the window it is given (a pane's dialog in its pane); any other is
// owned by that window's top-level window, or the main window without one.
HWND CDialog::ModelessParent(const svy::DialogTemplate& t) const {
  if ((t.style & WS_CHILD) && m_pParentWnd && m_pParentWnd->m_hWnd) return m_pParentWnd->m_hWnd;
  return GetSafeOwner_(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, nullptr);
}

BOOL CDialog::InitModalIndirect(const svy::DialogTemplate* t, CWnd* pParentWnd) {
  // Only the pointer is kept, so the template must live until DoModal has finished.
  m_lpDialogTemplate = t;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return t != nullptr;
}

INT_PTR CDialog::DoModal() {
  HINSTANCE hInst = nullptr;
  const svy::DialogTemplate* t = FindTemplate(&hInst);
  if (!t) return -1;
  HWND hParent = GetSafeOwner_(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &m_hWndTop);
  bool enableParent = false;
  // An owner that was already disabled is left alone, so this dialog does not enable it again for
  // someone else at the end.
  if (hParent && hParent != ::GetDesktopWindow() && ::IsWindowEnabled(hParent)) {
    ::EnableWindow(hParent, FALSE);
    enableParent = true;
  }
  // Stays -1 if creation fails.
  m_nModalResult = -1;
  m_nFlags |= WF_CONTINUEMODAL;
  // The style is changed in a local copy, as the template found is shared and const.
  svy::DialogTemplate hidden = *t;
  hidden.style &= ~WS_VISIBLE;  // shown by the loop once the dialog is ready
  try {
    if (CreateFromTemplate(hidden, CWnd::FromHandle(hParent), hInst)) {
      svy::SetDialogModal(m_hWnd, true);
      // OnInitDialog may have called EndDialog already; then the loop is skipped.
      if (m_nFlags & WF_CONTINUEMODAL) {
        DWORD flags = MLF_SHOWONIDLE;
        if (GetStyle() & DS_NOIDLEMSG) flags |= MLF_NOIDLEMSG;
        RunModalLoop(flags);
      }
      if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
  } catch (CException* e) {
    e->Delete();
    m_nModalResult = -1;
  }
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  // The owner is enabled before the dialog is destroyed, because Windows cannot activate a
  // disabled window and might bring another program forward.
  if (enableParent) ::EnableWindow(hParent, TRUE);
  if (hParent && m_hWnd && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hParent);
  // Taken before DestroyWindow, whose handlers could change the member.
  INT_PTR result = m_nModalResult;
  if (m_hWnd) {
    svy::RecordDialogResult(m_hWnd, (int)result);
    DestroyWindow();
  }
  return result;
}

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* c) {
  // The final 1 says that the other argument is a window handle; with 0, as above, it gives the
  // direction.
  if (c) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, (WPARAM)c->m_hWnd, 1);
}
void CDialog::SetDefID(UINT nID) { ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return (DWORD)::SendMessage(m_hWnd, DM_GETDEFID, 0, 0); }
void CDialog::MapDialogRect(LPRECT r) const { ::MapDialogRect(m_hWnd, r); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!m_hWnd) return FALSE;
  // The base class looks at the message first; only what it leaves goes to the dialog's keyboard
  // handling.
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  return PreTranslateInput(pMsg);
}

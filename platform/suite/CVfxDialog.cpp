/*
 * Runs a dialog whose edits are tied to the caller's variables. The Add functions record the edits
 * by control ID in m_edits; OnInitDialog attaches those that have no window yet and shows the
 * values, and OnOK checks the edits before it stores them. The help texts in m_ctxHelp answer F1,
 * the caption's help and the help button. An optional size control takes part in sizing, gives
 * MoveWin the stored placement and saves it when the window is destroyed.
 */
#include "suite/CVfxDialog.h"

#include "mfc/CWinApp.h"
#include "suite/CVfxDWordEdit.h"
#include "suite/CVfxDblEdit.h"
#include "suite/CVfxIntEdit.h"
#include "suite/VfxUtil.h"
#include "win32/Dialogs.h"
#include "win32/Responder.h"

IMPLEMENT_DYNAMIC(CVfxDialog, CDialog)

BEGIN_MESSAGE_MAP(CVfxDialog, CDialog)
ON_WM_HELPINFO()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
ON_COMMAND(IDHELP, &CVfxDialog::OnHelpButton)
END_MESSAGE_MAP()

CVfxDialog::CVfxDialog(UINT nIDTemplate, CWnd* pParentWnd, HINSTANCE hInstance)
    : CDialog(nIDTemplate, pParentWnd), m_hInstance(hInstance) {
  if (hInstance) m_lpDialogTemplate = svy::FindDialogTemplate(hInstance, MAKEINTRESOURCE(nIDTemplate));
}

// A caller's edit (a member of a derived dialog) is gone by now: only the dialog's own are touched.
CVfxDialog::~CVfxDialog() = default;

BOOL CVfxDialog::Create(int bChild, int bNoFrame) {
  HINSTANCE hInst = nullptr;
  const svy::DialogTemplate* t = FindTemplate(&hInst);
  if (!t) return FALSE;
  // An instance given at construction takes precedence over the one found with the template.
  if (m_hInstance) hInst = m_hInstance;
  // The styles are changed in a copy, so the template itself stays as it is for the next dialog
  // made from it.
  svy::DialogTemplate copy = *t;
  if (bNoFrame) {
    copy.style &= ~(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_BORDER | WS_DLGFRAME | DS_MODALFRAME);
    copy.exStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE);
  }
  if (bChild) {
    // WS_POPUP and WS_CHILD exclude each other, so one is cleared before the other is set.
    copy.style = (copy.style & ~WS_POPUP) | WS_CHILD;
    return CreateFromTemplate(copy, m_pParentWnd, hInst);
  }
  return CreateIndirect(copy, m_pParentWnd, hInst);
}

void CVfxDialog::AddCtxHelp(UINT nID, LPCTSTR lpszText) { m_ctxHelp[nID] = lpszText ? lpszText : ""; }

CString CVfxDialog::GetCtxHelp(UINT nID) const {
  auto it = m_ctxHelp.find(nID);
  return it == m_ctxHelp.end() ? CString() : it->second;
}

// An empty text counts as none, so AddCtxHelp with a null text switches a control's help off.
BOOL CVfxDialog::ShowCtxHelp(UINT nID) {
  auto it = m_ctxHelp.find(nID);
  if (it == m_ctxHelp.end() || it->second.IsEmpty()) return FALSE;
  svy::ShowHelpText(m_hWnd, (int)nID, std::string((LPCTSTR)it->second, (size_t)it->second.GetLength()));
  return TRUE;
}

BOOL CVfxDialog::OnHelpInfo(HELPINFO* pHelpInfo) {
  if (pHelpInfo && pHelpInfo->iContextType == HELPINFO_WINDOW && ShowCtxHelp((UINT)pHelpInfo->iCtrlId)) return TRUE;
  return (BOOL)Default();
}

// The help button's own text comes first; without one, the text stored under ID 0 serves for the
// dialog as a whole.
void CVfxDialog::OnHelpButton() {
  if (!ShowCtxHelp(IDHELP)) ShowCtxHelp(0);
}

BOOL CVfxDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1 && m_hWnd &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    // F1 asks for the help of the dialog's control that holds the focus
    HWND ctl = pMsg->hwnd;
    while (ctl && ctl != m_hWnd && ::GetParent(ctl) != m_hWnd) ctl = ::GetParent(ctl);
    HELPINFO hi{};
    hi.cbSize = sizeof hi;
    hi.iContextType = HELPINFO_WINDOW;
    // The loop above climbs to a direct child of the dialog, so F1 in the inner edit of a combo
    // box asks for the combo box's help. With the focus on the dialog itself the ID is 0.
    hi.iCtrlId = ctl && ctl != m_hWnd ? ::GetDlgCtrlID(ctl) : 0;
    hi.hItemHandle = (HANDLE)ctl;
    ::SendMessage(m_hWnd, WM_HELP, 0, (LPARAM)&hi);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CVfxDialog::CreateSizeChange(LPCTSTR lpszFile, LPCTSTR lpszModule, int nKey) {
  m_pSizControl = std::make_unique<iSizControl>(lpszFile, lpszModule, nKey);
  return TRUE;
}

void CVfxDialog::MoveWin() {
  if (!m_hWnd) return;
  bool child = (GetStyle() & WS_CHILD) != 0;
  RECT r{};
  int show = SW_SHOWNORMAL;
  if (m_pSizControl && m_pSizControl->GetDefault(&r, &show)) {
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
    return;
  }
  // A child without a stored placement stays where its parent put it.
  if (child) return;
  CenterWindow();
  GetWindowRect(&r);
  if (VfxClipRectToMonitorWorkArea(&r)) MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void CVfxDialog::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // A minimized window has no client area to lay the children out in.
  if (m_pSizControl && nType != SIZE_MINIMIZED) m_pSizControl->OnSize();
}

void CVfxDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  if (m_pSizControl && m_pSizControl->OnGetMinMaxInfo(lpMMI)) return;
  CDialog::OnGetMinMaxInfo(lpMMI);
}

void CVfxDialog::OnDestroy() {
  // The placement is saved while the window still exists, and only if the size control belongs to
  // this window.
  if (m_pSizControl && m_pSizControl->GetParentHwnd() == m_hWnd) m_pSizControl->SaveDefault();
  CDialog::OnDestroy();
}

// The base call comes first because its data exchange may attach some edits itself. The values are
// shown once the remaining ones are attached.
BOOL CVfxDialog::OnInitDialog() {
  CWinApp* app = AfxGetApp();
  m_bDwmAttr = app ? app->GetProfileInt("Vfx\\VfxDialog", "_mode_SetDwmAttr", 1) != 0 : TRUE;
  BOOL r = CDialog::OnInitDialog();
  for (auto& e : m_edits) AttachBoundEdit(e.second, e.first);
  ShowBoundEdits();
  return r;
}

void CVfxDialog::AttachBoundEdit(CVfxEdit* pEdit, UINT nID) {
  if (pEdit->GetSafeHwnd() || !m_hWnd) return;  // already bound by the data exchange
  pEdit->SubclassDlgItem(nID, this);
}

// Registers an edit under nID and returns it, making one when none is given. A second call for the
// same ID replaces the edit in its old place, so the order of checking stays, and destroys the
// former edit if the dialog had made it. Pointers to that former edit are then invalid.
template <class E>
E* CVfxDialog::Remember(UINT nID, E* given) {
  E* e = given;
  if (!e) {
    auto made = std::make_unique<E>();
    e = made.get();
    m_ownedEdits.push_back(std::move(made));
  }
  for (auto& old : m_edits)
    if (old.first == nID) {
      CVfxEdit* was = old.second;
      old.second = e;
      // Giving the registered edit again must not destroy it.
      if (was != e)
        for (auto it = m_ownedEdits.begin(); it != m_ownedEdits.end(); ++it)
          if (it->get() == was) {
            m_ownedEdits.erase(it);
            break;
          }
      return e;
    }
  m_edits.emplace_back(nID, e);
  return e;
}

// Before the window exists the edit is only recorded, and OnInitDialog attaches it later;
// afterwards it is attached and shown at once. The digits are set before attaching because
// PreSubclassWindow applies the limit.
CVfxIntEdit* CVfxDialog::AddIntEdit(UINT nID, int* pValue, int nMin, int nMax, int nDigits, CVfxIntEdit* pEdit) {
  CVfxIntEdit* e = Remember(nID, pEdit);
  e->Bind(pValue, nMin, nMax);
  e->SetDigits(nDigits);
  if (m_hWnd) {
    AttachBoundEdit(e, nID);
    e->ShowValue();
  }
  return e;
}

CVfxDWordEdit* CVfxDialog::AddDWordEdit(UINT nID, DWORD* pValue, DWORD dwMin, DWORD dwMax, int nDigits,
                                        CVfxDWordEdit* pEdit) {
  CVfxDWordEdit* e = Remember(nID, pEdit);
  e->Bind(pValue, dwMin, dwMax);
  e->SetDigits(nDigits);
  if (m_hWnd) {
    AttachBoundEdit(e, nID);
    e->ShowValue();
  }
  return e;
}

// The decimals go to Bind and control rounding; no text limit is set here.
CVfxDblEdit* CVfxDialog::AddDblEdit(UINT nID, double* pValue, double dMin, double dMax, int nDecimals,
                                    CVfxDblEdit* pEdit) {
  CVfxDblEdit* e = Remember(nID, pEdit);
  e->Bind(pValue, dMin, dMax, nDecimals);
  if (m_hWnd) {
    AttachBoundEdit(e, nID);
    e->ShowValue();
  }
  return e;
}

CVfxEdit* CVfxDialog::GetBoundEdit(UINT nID) const {
  for (auto& e : m_edits)
    if (e.first == nID) return e.second;
  return nullptr;
}

void CVfxDialog::ShowBoundEdits() {
  for (auto& e : m_edits)
    if (e.second->GetSafeHwnd()) e.second->ShowValue();
}

BOOL CVfxDialog::CheckBoundEdits() {
  for (auto& e : m_edits) {
    CVfxEdit* edit = e.second;
    // A disabled edit is not read, so its text cannot keep the dialog from closing.
    if (!edit->GetSafeHwnd() || !edit->IsWindowEnabled()) continue;
    CString why;
    if (edit->ReadValue(&why)) continue;
    MessageBox(why, nullptr, MB_OK | MB_ICONEXCLAMATION);
    // The message box runs a message loop of its own, during which the edit's window may have
    // gone.
    if (edit->GetSafeHwnd()) {
      GotoDlgCtrl(edit);
      edit->SetSel(0, -1);
    }
    return FALSE;
  }
  return TRUE;
}

// Disabled edits are skipped as in CheckBoundEdits, so their variables keep their values.
void CVfxDialog::StoreBoundEdits() {
  for (auto& e : m_edits)
    if (e.second->GetSafeHwnd() && e.second->IsWindowEnabled()) e.second->StoreValue();
}

// Both the bound edits and the data exchange must succeed before the first bound variable is
// written; otherwise the dialog stays open.
void CVfxDialog::OnOK() {
  if (!CheckBoundEdits()) return;
  if (!UpdateData(TRUE)) return;
  StoreBoundEdits();
  EndDialog(IDOK);
}

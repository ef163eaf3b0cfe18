/*
 * Hosts the tabbed command menu dialog in a bar and disposes of it. CreateBar makes the bar,
 * CreateChildDialog supplies the dialog whatever template id it is given, and m_pChild is where
 * the other methods find it. The dialog goes with the bar's window or, failing that, in the
 * destructor.
 */
#include "frame/CVSvyMenuBar.h"

#include "documents/SvyModule.h"
#include "frame/XCSvyMenuDlg.h"

IMPLEMENT_DYNAMIC(CVSvyMenuBar, CVClassicDialogBar)

BEGIN_MESSAGE_MAP(CVSvyMenuBar, CVClassicDialogBar)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
constexpr UINT kBarId = 4099;
constexpr UINT kBarTemplate = 10131;
// a visible child bar with gripper, at the top with a bottom border, tool tips, fixed size
constexpr DWORD kBarStyle = 0x50402812;
}  // namespace

CVSvyMenuBar::CVSvyMenuBar() {
  m_pChild = nullptr;
  // Set in the constructor so that it is in place before CreateBar names the template.
  SetResourceHandle(GetSvyModuleInstance());
}

CVSvyMenuBar::~CVSvyMenuBar() { DeleteMenuDlg(); }

int CVSvyMenuBar::CreateBar(CWnd* pFrame) {
  return CVDialogBar::Create(pFrame, kBarId, kBarTemplate, TBSTYLE_FLAT, kBarStyle, CRect(0, 0, 0, 0)) ? 1 : 0;
}

CWnd* CVSvyMenuBar::CreateChildDialog(UINT nTemplateID) { return CreateMenuDlg(nTemplateID); }

XCSvyMenuDlg* CVSvyMenuBar::CreateMenuDlg(UINT) {
  // a child window of the bar, as its template says
  auto* pDlg = new XCSvyMenuDlg(this);
  if (!pDlg->Create(TRUE, FALSE)) {
    // The caller gets null and never sees this object, so it is freed here.
    delete pDlg;
    return nullptr;
  }
  CRect r;
  pDlg->GetWindowRect(&r);
  // Keeps the created width and sets only the height: an image offset of 10 gives 58.
  pDlg->LayoutControls(CSize(r.Width(), GetButtonImageOffsetSize().cy + 48));
  return pDlg;
}

XCSvyMenuDlg* CVSvyMenuBar::GetMenuDlg() const { return static_cast<XCSvyMenuDlg*>(m_pChild); }

void CVSvyMenuBar::ResetMenuTab() {
  if (XCSvyMenuDlg* pDlg = GetMenuDlg()) pDlg->ResetTabs();
  RecalcSize();
}

void CVSvyMenuBar::DeleteMenuDlg() {
  XCSvyMenuDlg* pDlg = GetMenuDlg();
  // Cleared before the window is destroyed, so a repeated call finds null and deletes nothing
  // twice.
  m_pChild = nullptr;
  if (!pDlg) return;
  if (pDlg->GetSafeHwnd()) pDlg->DestroyWindow();
  delete pDlg;
}

void CVSvyMenuBar::OnDestroy() {
  DeleteMenuDlg();
  CVClassicDialogBar::OnDestroy();
}

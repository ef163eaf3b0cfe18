/*
 * Runs the palette over one command table of pages, groups and command records. The constructor
 * loads the table, OnInitDialog binds button objects to the template's controls, and ShowCurPage
 * later hands the same buttons another page's groups. The buttons are given pointers into the
 * table, so a page change, a reset and an import all end by binding them again and rebuilding the
 * tooltips. The destructor writes the table back unless the user's file was found unreadable.
 */
#include "launcher/CVSvyWinsCadDlg.h"

#include <set>
#include <string>

#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "gdi/CDC.h"
#include "framelib/Tlk.h"
#include "launcher/XAtrButton.h"
#include "launcher/XGrpButton.h"
#include "launcher/XMnuButton.h"
#include "launcher/XSnpButton.h"
#include "mfc/CCmdUI.h"
#include "mfc/CFileDialog.h"
#include "mfc/CMenu.h"
#include "mfc/CToolTipCtrl.h"
#include "suite/VCmdIni.h"
#include "suite/iSizControl.h"
#include "win32/CommCtrl.h"
#include "win32/FileApi.h"
#include "win32/UserFolders.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "mfc/CFile.h"
#include "mfc/CWinApp.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/WinUser.h"

IMPLEMENT_DYNAMIC(CVSvyWinsCadDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CVSvyWinsCadDlg, CVfxDialog)
ON_WM_CTLCOLOR()
ON_WM_CONTEXTMENU()
ON_COMMAND(CVSvyWinsCadDlg::IDC_PAGE, &CVSvyWinsCadDlg::OnPageButton)
ON_COMMAND_RANGE(CVSvyWinsCadDlg::IDC_GROUP_FIRST, CVSvyWinsCadDlg::IDC_GROUP_FIRST + 9,
                 &CVSvyWinsCadDlg::OnGroupButton)
ON_COMMAND_RANGE(CVSvyWinsCadDlg::IDC_SNAP_FIRST, CVSvyWinsCadDlg::IDC_SNAP_FIRST + 8, &CVSvyWinsCadDlg::OnSnapButton)
ON_COMMAND_RANGE(CVSvyWinsCadDlg::IDC_ATTR_FIRST, CVSvyWinsCadDlg::IDC_ATTR_FIRST + 8, &CVSvyWinsCadDlg::OnAttrButton)
ON_CONTROL_RANGE(CDAButton::kPickCode, CVSvyWinsCadDlg::IDC_PICK_COLOR, CVSvyWinsCadDlg::IDC_PICK_LAYER,
                 &CVSvyWinsCadDlg::OnPicked)
ON_COMMAND_RANGE(CVSvyWinsCadDlg::ID_ICON_FIRST, CVSvyWinsCadDlg::ID_IMPORT, &CVSvyWinsCadDlg::OnMenuCommand)
ON_UPDATE_COMMAND_UI_RANGE(CVSvyWinsCadDlg::ID_ICON_FIRST, CVSvyWinsCadDlg::ID_IMPORT,
                           &CVSvyWinsCadDlg::OnUpdateMenuCommand)
END_MESSAGE_MAP()

namespace {

constexpr char kSection[] = "SvyWinsCadDlg";
constexpr char kIconSizeEntry[] = "IconSize";
constexpr char kTableFile[] = "WinsCadCmd.dat";
// The module's name under which the palette's size and place are kept.
constexpr char kModuleName[] = "svydoc";
// Indexed by icon size, in the order of the menu ids: the default size 2 gives 48 pixels.
constexpr int kIconPixels[CVSvyWinsCadDlg::kIconSizes] = {32, 40, 48, 56};

// The user hears of an unreadable table file once a session.
void TellKeptOnce(const CString& path) {
  // Static, so it outlives each dialog; keyed by path, so a different unreadable file still gets
  // its own message.
  static std::set<std::string> told;
  if (!told.insert(std::string(path)).second) return;
  const CString text =
      path + "\r\n" +
      SJIS("このファイルは読めないため使わず、書き換えずに残します (コマンドパレットの内容を読み取れません)");
  ::MessageBox(::GetActiveWindow(), text, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

CString TablePathIn(UINT pathCode) { return TrelkIni().GetTrelkPath(pathCode) + "\\" + kTableFile; }

}  // namespace

CString CVSvyWinsCadDlg::UserTablePath() { return TablePathIn(TRELKPATH_USERSETTING); }

CVSvyWinsCadDlg::CVSvyWinsCadDlg(CWnd* pParent) : CVfxDialog(IDD, pParent), m_pCmdTbl(new CWinsCadCmdTbl) {
  m_pickColor.CreateToolBarHelper(IDC_PICK_COLOR);
  m_pickLayer.CreateToolBarHelper(IDC_PICK_LAYER);
  m_pickPenWidth.CreateToolBarHelper(IDC_PICK_PENWIDTH);
  m_pickPenPat.CreateToolBarHelper(IDC_PICK_PENPAT);
  m_template.Load(MAKEINTRESOURCE(IDD));
  const VCmdIni ini(0, 1, IDD);
  CreateSizeChange(ini.GetFileName(), kModuleName, ini.GetKeyNo());
  const CString path = UserTablePath();
  if (!m_pCmdTbl->LoadFile(path)) {
    // A file that is there but unreadable stays for the user to mend.
    CFileStatus st;
    // LoadFile also fails when there is no file. Only a file that exists sets the flag; with none,
    // the defaults loaded below are saved as the user's file at destruction.
    if (CFile::GetStatus(path, st)) {
      m_bKeepUserFile = true;
      TellKeptOnce(path);
    }
    LoadDefaultCmdTbl();
  }
  m_clrBack = ::GetSysColor(COLOR_BTNFACE);
  m_brBack.CreateSolidBrush(m_clrBack);
  // The stored number is not limited here; SetIconSize and OnContextMenu test the range before
  // they use it.
  if (CWinApp* app = AfxGetApp()) m_nIconSize = (int)app->GetProfileInt(kSection, kIconSizeEntry, 2);
}

CVSvyWinsCadDlg::~CVSvyWinsCadDlg() {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kSection, kIconSizeEntry, m_nIconSize);
  // Released by hand because m_pCmdTbl is declared after the buttons: members are destroyed in
  // reverse order, so the table would otherwise go before the buttons that were given its notes
  // and groups.
  m_pToolTip.reset();
  m_pMnuButton.reset();
  for (auto& b : m_pGrpButton) b.reset();
  for (auto& b : m_pSnpButton) b.reset();
  for (auto& b : m_pAtrButton) b.reset();
  if (m_pCmdTbl && !m_bKeepUserFile) m_pCmdTbl->SaveFile(UserTablePath());
}

void CVSvyWinsCadDlg::LoadDefaultCmdTbl() {
  if (!m_pCmdTbl) return;
  if (m_pCmdTbl->LoadFile(TablePathIn(TRELKPATH_STDJKN))) return;
  CVApp* app = TlkGetApp();
  VCmdManager* mgr = app ? app->GetCmdManager(3, true) : nullptr;
  // Emptied first, so that on a reset the built-in pages replace the old ones instead of following
  // them.
  m_pCmdTbl->RemoveAll();
  MakeSvyCadCmdGroups(mgr, m_pCmdTbl->AddNote(SJIS("測量CADコマンド"), "winsmenu001.bmp"));
  MakeUserMenuGroups(mgr, m_pCmdTbl->AddNote(SJIS("ユーザーメニュー"), "winsmenu002.bmp"));
}

void CVSvyWinsCadDlg::AddDefaultCadGroup(VCmdManager* pMgr, CWinsCadCmdNote* pNote, LPCTSTR lpszName,
                                         LPCTSTR lpszBitmap, const DWORD* pRows, int nRows) {
  // The group is added before the rows are looked at, so a call without rows still leaves an empty
  // group, as the user page needs.
  CWinsCadCmdGroup* group = pNote ? pNote->AddGroup(lpszName, lpszBitmap) : nullptr;
  if (!group || !pRows || nRows <= 0) return;
  for (int i = 0; i < nRows; ++i) AddDefaultCadRec(pMgr, group, pRows[i]);
}

void CVSvyWinsCadDlg::AddDefaultCadRec(VCmdManager* pMgr, CWinsCadCmdGroup* pGroup, DWORD dwID) {
  if (!pGroup) return;
  CString name;
  // A zero id, a missing manager or an unknown command leaves the name empty, but the record is
  // still added, so later commands keep their places.
  if (dwID != 0 && pMgr) {
    if (VCmdInf* inf = pMgr->GetInf(dwID)) name = inf->GetProName();
  }
  pGroup->AddRec(name, dwID);
}

void CVSvyWinsCadDlg::NextPage() {
  const int n = m_pCmdTbl ? (int)m_pCmdTbl->m_aNote.GetSize() : 0;
  if (n < 2) return;
  // With two pages the index runs 0, 1, 0.
  m_nCurPage = (m_nCurPage + 1) % n;
}

void CVSvyWinsCadDlg::KeepPageInTable() {
  if (!m_pCmdTbl || m_nCurPage >= m_pCmdTbl->m_aNote.GetSize()) m_nCurPage = 0;
}

BOOL CVSvyWinsCadDlg::CreatePalette() {
  if (!m_template.IsLoaded()) return FALSE;
  return CreateIndirect(m_template.m_template, m_pParentWnd);
}

BOOL CVSvyWinsCadDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  // The pane sizes the palette; its size control only follows.
  if (iSizControl* siz = GetSizControl()) {
    siz->SetHVMax(0, 0);
    siz->SetParent(this);
  }
  // The buttons must be bound first, as the tips are attached to their windows.
  BuildPalette();
  UpdateToolTip();
  return TRUE;
}

XGrpButton* CVSvyWinsCadDlg::GetGrpButton(int nIndex) const {
  return nIndex >= 0 && nIndex < kGroupButtons ? m_pGrpButton[nIndex].get() : nullptr;
}

XSnpButton* CVSvyWinsCadDlg::GetSnpButton(int nRow) const {
  return nRow >= 0 && nRow < kRowButtons ? m_pSnpButton[nRow].get() : nullptr;
}

XAtrButton* CVSvyWinsCadDlg::GetAtrButton(int nRow) const {
  return nRow >= 0 && nRow < kRowButtons ? m_pAtrButton[nRow].get() : nullptr;
}

void CVSvyWinsCadDlg::BuildPalette() {
  CWinsCadCmdNote* page = m_pCmdTbl ? m_pCmdTbl->GetNote(m_nCurPage) : nullptr;
  if (page) {
    m_pMnuButton = std::make_unique<XMnuButton>();
    // Subclassing ties the object to the control the template already made. On failure the object
    // stays without a window, which is why other methods test GetSafeHwnd as well as the pointer.
    if (m_pMnuButton->SubclassDlgItem(IDC_PAGE, this)) {
      m_pMnuButton->SetCmdNote(page);
      m_pMnuButton->Invalidate(TRUE);
    }
    for (int i = 0; i < kGroupButtons; ++i) {
      auto& b = m_pGrpButton[i];
      b = std::make_unique<XGrpButton>();
      // Button i takes group i of the page: control 811 shows group 0 and control 820 group 9.
      if (!b->SubclassDlgItem(IDC_GROUP_FIRST + i, this)) continue;
      b->SetCmdGroup(page->GetGroup(i), page);
      b->Invalidate(TRUE);
    }
  }
  CreateRowButtons();
  // Applies the size read from the profile to the new group buttons, without reopening tool
  // windows.
  SetIconSize(m_nIconSize, FALSE);
}

void CVSvyWinsCadDlg::ShowCurPage() {
  CWinsCadCmdNote* page = m_pCmdTbl ? m_pCmdTbl->GetNote(m_nCurPage) : nullptr;
  if (!page) return;
  if (m_pMnuButton && m_pMnuButton->GetSafeHwnd()) {
    m_pMnuButton->SetCmdNote(page);
    m_pMnuButton->Invalidate(TRUE);
  }
  for (int i = 0; i < kGroupButtons; ++i) {
    XGrpButton* b = m_pGrpButton[i].get();
    if (!b || !b->GetSafeHwnd()) continue;
    b->SetCmdGroup(page->GetGroup(i), page);
    b->Invalidate(TRUE);
    // Called after SetCmdGroup, so the button already has the new page's group when its window
    // opens.
    b->OpenFloatingToolWnd();
  }
  UpdateToolTip();
}

void CVSvyWinsCadDlg::OnPageButton() {
  const int before = m_nCurPage;
  NextPage();
  // NextPage leaves the index alone when there are fewer than two pages; nothing is rebound then.
  if (m_nCurPage != before) ShowCurPage();
}

void CVSvyWinsCadDlg::OnGroupButton(UINT nID) {
  // The message map limits the ids to 811 to 820, so 815 gives index 4; GetGrpButton returns null
  // for a button that was not made.
  if (XGrpButton* b = GetGrpButton((int)(nID - IDC_GROUP_FIRST))) b->OpenToolWnd();
}

void CVSvyWinsCadDlg::SetIconSize(int nSize, BOOL bReopen) {
  // Stored before the range test: a size outside 0 to 3 is remembered, but the buttons keep their
  // images.
  m_nIconSize = nSize;
  if (nSize < 0 || nSize >= kIconSizes) return;
  for (auto& b : m_pGrpButton)
    if (b) b->SetImageSize(kIconPixels[nSize], kIconPixels[nSize], bReopen);
}

void CVSvyWinsCadDlg::OpenFloatingToolWnds() {
  if (!m_hWnd) return;
  for (auto& b : m_pGrpButton)
    if (b && b->GetSafeHwnd()) b->OpenFloatingToolWnd();
}

void CVSvyWinsCadDlg::ShowToolWnds(BOOL bShow) {
  if (!m_hWnd) return;
  for (auto& b : m_pGrpButton)
    if (b && b->GetSafeHwnd()) b->ShowToolWnd(bShow);
}

void CVSvyWinsCadDlg::OnContextMenu(CWnd*, CPoint pos) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, ID_ICON_FIRST, SJIS("コマンドアイコン（小）"));
  menu.AppendMenu(MF_STRING, ID_ICON_FIRST + 1, SJIS("コマンドアイコン（中）"));
  menu.AppendMenu(MF_STRING, ID_ICON_FIRST + 2, SJIS("コマンドアイコン（大）"));
  menu.AppendMenu(MF_STRING, ID_ICON_FIRST + 3, SJIS("コマンドアイコン（特大）"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_EXPORT, SJIS("メニュー外部保存"));
  menu.AppendMenu(MF_STRING, ID_IMPORT, SJIS("メニュー外部呼出"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_RESET, SJIS("メニュー初期化"));
  if (m_nIconSize >= 0 && m_nIconSize < kIconSizes) menu.CheckMenuItem(ID_ICON_FIRST + m_nIconSize, MF_CHECKED);
  // The choice comes back to this window as a command and reaches OnMenuCommand, whose message map
  // range covers ids 521 to 527; a new item needs an id inside it.
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

void CVSvyWinsCadDlg::OnUpdateMenuCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CVSvyWinsCadDlg::OnMenuCommand(UINT nID) {
  // The id's offset is the size: 523 gives 2, hence 48 pixels. Open tool windows are reopened to
  // take it.
  if (nID >= ID_ICON_FIRST && nID < ID_ICON_FIRST + kIconSizes) SetIconSize((int)(nID - ID_ICON_FIRST), TRUE);
  else if (nID == ID_RESET) ResetTable();
  else if (nID == ID_EXPORT) ExportTable();
  else if (nID == ID_IMPORT) ImportTable();
}

namespace {

// A file dialog for command-set files, opened in the folder above the user's documents.
bool AskTableFile(BOOL bOpen, CString& path) {
  char docs[MAX_PATH] = "";
  ::SHGetSpecialFolderPath(nullptr, docs, CSIDL_PERSONAL, FALSE);
  char drive[MAX_PATH] = "", dir[MAX_PATH] = "";
  ::_splitpath(docs, drive, dir, nullptr, nullptr);
  const CString initial = CString(drive) + dir + "*.tmj";
  const DWORD flags = OFN_HIDEREADONLY | (bOpen ? OFN_FILEMUSTEXIST : OFN_PATHMUSTEXIST);
  CFileDialog dlg(bOpen, nullptr, initial, flags, SJIS("メニュー条件ファイル (*.tmj)|*.tmj|"), TlkGetMainWnd(), 0,
                  TRUE);
  if (dlg.DoModal() != IDOK) return false;
  path = dlg.GetPathName();
  char ext[MAX_PATH] = "";
  ::_splitpath(path, nullptr, nullptr, nullptr, ext);
  // The dialog was given no default extension. A bare "menu" becomes "menu.tmj", while "menu.old"
  // stays as typed.
  if (!*ext) path += ".tmj";
  return true;
}

}  // namespace

void CVSvyWinsCadDlg::ResetTable() {
  const char* text = SJIS(
      "コマンドパレットをインストール初期値の状態にします。\n追加したコマンド等の編集内容は全て破棄されます。\n※"
      "測量CADメニュー／ユーザメニューが初期化されます。\n\n初期化してよろしいですか？");
  if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  // Floating windows are closed while the groups they were opened for are still in the table.
  for (auto& b : m_pGrpButton)
    if (b) b->CloseFloatingToolWnd();
  LoadDefaultCmdTbl();
  // The new table may have fewer pages, so the index is checked before ShowCurPage looks the page
  // up.
  KeepPageInTable();
  ShowCurPage();
}

void CVSvyWinsCadDlg::ExportTable() {
  CString path;
  if (!m_pCmdTbl || !AskTableFile(FALSE, path)) return;
  m_pCmdTbl->SaveFile(path);
}

void CVSvyWinsCadDlg::ImportTable() {
  CString path;
  if (!m_pCmdTbl || !AskTableFile(TRUE, path)) return;
  CFileStatus st;
  // AskTableFile may have added ".tmj" after the dialog checked that the file exists, so the final
  // path is looked up again.
  if (!CFile::GetStatus(path, st)) return;
  // The table read is taken only when it is whole: a file that does not read keeps the
  // user's table.
  if (!m_pCmdTbl->LoadFile(path)) {
    AfxMessageBox(SJIS("コマンドセットファイルを読み込めません。今のメニューをそのまま使います。"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  for (auto& b : m_pGrpButton)
    if (b) b->CloseToolWnd();
  KeepPageInTable();
  ShowCurPage();
}

void CVSvyWinsCadDlg::UpdateToolTip() {
  if (!m_hWnd) return;
  // The old control goes first. If Create then fails the member stays null, and
  // PreTranslateMessage relays nothing.
  m_pToolTip.reset();
  auto tip = std::make_unique<CToolTipCtrl>();
  if (!tip->Create(this, TTS_ALWAYSTIP)) return;
  tip->SetDelayTime(TTDT_RESHOW, 100);
  tip->SetDelayTime(TTDT_INITIAL, 100);
  if (m_pMnuButton && m_pMnuButton->GetSafeHwnd() && m_pMnuButton->GetCmdNote())
    tip->AddTool(m_pMnuButton.get(), m_pMnuButton->GetCmdNote()->m_strName);
  for (auto& b : m_pGrpButton)
    if (b && b->GetSafeHwnd() && b->GetCmdGroup()) tip->AddTool(b.get(), b->GetCmdGroup()->m_strName);
  // Moved into the member before the row helpers run, as they take no tooltip argument.
  m_pToolTip = std::move(tip);
  AddRowTips();
  UpdateAttrTips();
}

BOOL CVSvyWinsCadDlg::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    case WM_MOUSEWHEEL: {
      CRect rc;
      GetWindowRect(&rc);
      // Wheel messages carry screen coordinates, so they compare with GetWindowRect unconverted.
      // The macros keep the sign, which matters on a monitor left of or above the primary one.
      const CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
      if (!rc.PtInRect(pt)) {
        if (CVDocView* view = TlkGetActiveView()) {
          // With the pointer off the palette, the wheel is meant for the drawing: the message goes
          // to the active view, and TRUE stops its normal dispatch here. Without a view it takes
          // the usual path.
          view->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
          return TRUE;
        }
      }
      break;
    }
    case WM_KEYDOWN:
      // Escape never closes the palette.
      if (::GetKeyState(VK_ESCAPE) < 0) return TRUE;
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      // The tooltip control sees no mouse messages of the buttons by itself; these three kinds are
      // relayed so it can time and hide its tips.
      if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->RelayEvent(pMsg);
      break;
  }
  return CVfxDialog::PreTranslateMessage(pMsg);
}

HBRUSH CVSvyWinsCadDlg::OnCtlColor(CDC* pDC, CWnd*, UINT) {
  if (m_clrBack == 0xFFFFFFFF) return nullptr;
  pDC->SetBkColor(m_clrBack);
  // The brush stays owned by the member, so the handle remains valid after the return and the
  // caller must not delete it.
  return (HBRUSH)m_brBack.GetSafeHandle();
}

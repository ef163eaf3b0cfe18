/*
 * Builds the launcher dialog, from its stored settings and command table to its tabs, grids and
 * previews. The constructor reads the settings and fills the table, Create adjusts the template's
 * font and makes the window, and OnInitDialog then turns the table's pages into tabs and prepares
 * the views. That order matters, since the tabs need the table and the grids need the row height.
 * Some settings live in the application profile, some in the binder's, and the view mode in both;
 * the destructor writes them back.
 */
#include "launcher/CVSvyWinsDlg.h"

#include <new>

#include "documents/TamrelBinderProfile.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "gdi/CDC.h"
#include "gdi/WinGdi.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/CWinsCmdNote.h"
#include "launcher/WinsStartup.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinApp.h"
#include "suite/VCmdIni.h"
#include "suite/VfxUtil.h"
#include "suite/iSizControl.h"
#include "win32/CommCtrl.h"
#include "win32/Mbcs.h"
#include "win32/TempFolder.h"
#include "win32/WinUser.h"

// The two OnDocCommand ranges leave out 617, which is the background colour command, and stop at
// 624, because 625 to 635 go to OnScheme. The button ranges cover 20 IDs each, 701 to 720 and 751
// to 770. A new command must not fall into one of these ranges by accident.
IMPLEMENT_DYNAMIC(CVSvyWinsDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CVSvyWinsDlg, CVfxDialog)
ON_WM_SIZE()
ON_WM_CTLCOLOR()
ON_WM_RBUTTONUP()
ON_WM_DRAWITEM()
ON_COMMAND(CVSvyWinsDlg::ID_WINSDLG_BKCOLOR, &CVSvyWinsDlg::OnBkColor)
ON_COMMAND_RANGE(CVSvyWinsDlg::ID_WINSDLG_SCHEME_FIRST, CVSvyWinsDlg::ID_WINSDLG_SCHEME_FRAME, &CVSvyWinsDlg::OnScheme)
ON_COMMAND_RANGE(611, 616, &CVSvyWinsDlg::OnDocCommand)
ON_COMMAND_RANGE(618, 624, &CVSvyWinsDlg::OnDocCommand)
ON_NOTIFY(NM_DBLCLK, CVSvyWinsDlg::IDC_DOCLIST, &CVSvyWinsDlg::OnDocListDblClk)
ON_NOTIFY(NM_RCLICK, CVSvyWinsDlg::IDC_DOCLIST, &CVSvyWinsDlg::OnDocListRClick)
ON_NOTIFY(LVN_ITEMCHANGED, CVSvyWinsDlg::IDC_DOCLIST, &CVSvyWinsDlg::OnDocListItemChanged)
ON_NOTIFY(TCN_SELCHANGE, CVSvyWinsDlg::IDC_TAB, &CVSvyWinsDlg::OnTabSelChange)
ON_COMMAND_RANGE(CVSvyWinsDlg::IDC_GROUP_FIRST, CVSvyWinsDlg::IDC_GROUP_FIRST + CVSvyWinsDlg::kButtons - 1,
                 &CVSvyWinsDlg::OnGroupButtonClicked)
ON_COMMAND_RANGE(CVSvyWinsDlg::IDC_EXIST_FIRST, CVSvyWinsDlg::IDC_EXIST_FIRST + CVSvyWinsDlg::kButtons - 1,
                 &CVSvyWinsDlg::OnExistButtonClicked)
END_MESSAGE_MAP()

namespace {

// The module's own file name under which the dialog's size is kept.
constexpr char kModuleFile[] = "tamrel.dll";

// The cast to int brings negative values back unchanged, so a colour of 0xFFFFFFFF, written as -1,
// survives the round trip. Without an application object the default is returned.
int ProfileInt(LPCTSTR key, int def) {
  CWinApp* app = AfxGetApp();
  return app ? (int)app->GetProfileInt(WINSDLG_SECTION, key, def) : def;
}

void WriteProfileInt(LPCTSTR key, int value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(WINSDLG_SECTION, key, value);
}

}  // namespace

// Reads the settings and builds the command table, but makes no window. The table is allocated
// without throwing, so m_pCmdTbl may be null and its users test it.
CVSvyWinsDlg::CVSvyWinsDlg(CWnd* pParent) : CVfxDialog(IDD, pParent), m_pCmdTbl(new (std::nothrow) CWinsCmdTbl) {
  m_template.Load(MAKEINTRESOURCE(IDD));
  const VCmdIni ini(0, 1, IDD);
  CreateSizeChange(ini.GetFileName(), kModuleFile, ini.GetKeyNo());
  m_nDocViewMode = ProfileInt("ActiveListCtrl", 0);
  m_nPreviewMode = ProfileInt("PreviewMode", 0);
  // A COLORREF holds blue, green and red from the high byte down, so the default is red 255, green
  // 255, blue 128, a light yellow.
  m_clrBack = (COLORREF)ProfileInt("BkColor", 0x80FFFF);
  m_nButtonMode = ProfileInt("ButtonMode", 0);
  m_bPartShowSelect = ProfileInt("PartShowSelect", 0);
  m_bPartShowCenter = ProfileInt("PartShowCenter", 0);
  m_nCellHeight = ProfileInt("CellHeight", kDefCellHeight);
  // 0 would hide every row, a huge height all but one
  if (m_nCellHeight < kMinCellHeight || m_nCellHeight > kMaxCellHeight) m_nCellHeight = kDefCellHeight;
  // The application's value serves as the default, so a mode stored in the binder wins. The range
  // check comes after both reads and therefore covers either source.
  m_nDocViewMode = (int)Tamrel_GetBinderProfileInt(WINSDLG_BINDER_SECTION, "ActiveListCtrl", m_nDocViewMode);
  if (m_nDocViewMode < 0 || m_nDocViewMode > 2) m_nDocViewMode = 0;
  if (m_pCmdTbl) MakeDefaultCmdTbl();
  m_brBack.CreateSolidBrush(m_clrBack);
}

CVSvyWinsDlg::~CVSvyWinsDlg() {
  // Comes before the folders are removed, because Windows normally refuses to delete a file that
  // is still open.
  ClosePreviewDocument();
  // the preview's copies go with the dialog
  if (!m_strTmpDoc.empty()) svy::RemoveTempFolder(m_strTmpDoc);
  if (!m_strTmpDir.empty()) svy::RemoveTempFolder(m_strTmpDir);
  SaveSettings();
}

void CVSvyWinsDlg::SaveSettings() {
  // the binder's settings go to the binder open now; without one they have no place
  CVApp* app = TlkGetApp();
  if (app && !app->GetBinderPath().IsEmpty()) {
    Tamrel_WriteBinderProfileInt(WINSDLG_BINDER_SECTION, "CurretnID", m_nCurrentID);
    Tamrel_WriteBinderProfileInt(WINSDLG_BINDER_SECTION, "TabIndex", (unsigned)m_nTabIndex);
    // The view mode is written to the binder and also to the application profile below, where it
    // serves binders that have no value of their own.
    Tamrel_WriteBinderProfileInt(WINSDLG_BINDER_SECTION, "ActiveListCtrl", (unsigned)m_nDocViewMode);
  }
  WriteProfileInt("ActiveListCtrl", m_nDocViewMode);
  WriteProfileInt("PreviewMode", m_nPreviewMode);
  WriteProfileInt("BkColor", (int)m_clrBack);
  WriteProfileInt("ButtonMode", m_nButtonMode);
  WriteProfileInt("PartShowSelect", m_bPartShowSelect);
  WriteProfileInt("PartShowCenter", m_bPartShowCenter);
  WriteProfileInt("CellHeight", m_nCellHeight);
}

// The font is put into the template before the window is made, because a dialog's size and layout
// are computed from its template font. On a screen under 800 pixels high, or with captions of 24
// pixels or more, the template keeps its own font.
int CVSvyWinsDlg::Create() {
  if (!m_template.IsLoaded()) return FALSE;
  const int cy = ::GetSystemMetrics(SM_CYSCREEN);
  if (cy >= 800 && ::GetSystemMetrics(SM_CYCAPTION) < 24) {
    HFONT font = VfxCreateSystemUIFont();
    // Only a font created here may be deleted afterwards; the stock font belongs to the system.
    const bool own = font != nullptr;
    if (!font) font = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    LOGFONTA lf{};
    if (font && ::GetObject(font, sizeof lf, &lf)) {
      int points = lf.lfHeight;
      if (points <= 0) {
        CWnd* parent = m_pParentWnd;
        HDC dc = ::GetDC(parent ? parent->GetSafeHwnd() : nullptr);
        const int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
        // A negative lfHeight is a character height in pixels, converted to points with rounding.
        // At 96 dpi, -12 gives (864 + 48) / 96 = 9 points, and a screen at least 1000 pixels high
        // then makes it 10. If the dpi is not positive, the pixel height is used as it is.
        points = dpi > 0 ? (int)((-lf.lfHeight * 72LL + dpi / 2) / dpi) : -lf.lfHeight;
        ::ReleaseDC(parent ? parent->GetSafeHwnd() : nullptr, dc);
      }
      if (cy >= 1000) ++points;
      m_template.SetFont(lf.lfFaceName, (WORD)points);
    }
    if (own) ::DeleteObject(font);
  }
  return CreateIndirect(m_template.m_template, m_pParentWnd);
}

void CVSvyWinsDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, WINSGRID1_ID, m_wndGrid1);
  DDX_Control(pDX, WINSGRID2_ID, m_wndGrid2);
  DDX_Control(pDX, WINSGRID3_ID, m_wndGrid3);
  DDX_Control(pDX, IDC_DOCLIST, m_wndDocList);
  DDX_Control(pDX, IDC_TAB, m_wndTab);
}

// Columns are set up from the table first and the layout stored under lpszSection is loaded after
// them, so the stored layout has the last word.
void CVSvyWinsDlg::SetupGrid(WinsGridBase& grid, const GCOLINFO* pTable, int nCount, LPCTSTR lpszSection,
                             int nCharWidth) {
  if (!grid.GetSafeHwnd()) return;
  grid.SetupGrid();
  grid.SetDefCellHeight(m_nCellHeight);
  grid.SetColor(11, grid.GetColor(9));
  grid.SetColor(13, grid.GetColor(9));
  std::vector<GCOLINFO> cols = MakeGridColumns(pTable, nCount, nCharWidth);
  grid.SetupColumns(cols.data(), nCount);
  grid.LoadColumnLayout(lpszSection);
}

BOOL CVSvyWinsDlg::OnInitDialog() {
  // Must come first: the base call runs DoDataExchange, which attaches the grid, list and tab
  // members used below.
  CVfxDialog::OnInitDialog();
  if (iSizControl* siz = GetSizControl()) {
    siz->SetHVMax(0, 0);
    siz->SetParent(this);
    siz->SetChild(GetDlgItem(IDC_STATUS), 3, 1, 1);
    for (int i = 0; i < kButtons; ++i) {
      siz->SetChild(GetDlgItem(IDC_GROUP_FIRST + i), 1, 1, 1);
      siz->SetChild(GetDlgItem(IDC_EXIST_FIRST + i), 1, 1, 1);
    }
    siz->SetChild(GetDlgItem(IDC_TAB), 48, 1, 1);
  }
  // tabs: one per page that has one, its index in the table as data
  m_wndTab.SetItemSize(CSize(100, 20));
  m_wndTab.DeleteAllItems();
  m_wndTab.SetColors(RGB(255, 255, 255), m_clrBack);
  // The tab's data is the page's index in the table, which can differ from the tab's position. If
  // page 1 of three has no tab flag, tabs 0 and 1 carry 0 and 2. Without a table there are no
  // tabs.
  for (int i = 0; m_pCmdTbl && i < m_pCmdTbl->m_aNote.GetSize(); ++i) {
    CWinsCmdNote* note = m_pCmdTbl->GetNote(i);
    if (note && note->m_dwTabFlag)
      m_wndTab.InsertItem(TCIF_TEXT | TCIF_PARAM, m_wndTab.GetItemCount(), note->m_strName, 0, i);
  }
  m_nTabIndex = (int)Tamrel_GetBinderProfileInt(WINSDLG_BINDER_SECTION, "TabIndex", 0);
  // a stored tab past the tabs would show no page
  if (m_nTabIndex < 0 || m_nTabIndex >= m_wndTab.GetItemCount()) m_nTabIndex = 0;
  m_wndTab.SetCurSel(m_nTabIndex);
  // the grids' column widths by the average character width of their font
  int charWidth = 6;
  {
    CClientDC dc(this);
    // The grid's font is selected so that the measured width is the one its cells use. The old
    // font goes back before the DC is released, and the width stays 6 if measuring fails.
    CFont* old = m_wndGrid1.GetSafeHwnd() ? dc.SelectObject(m_wndGrid1.GetFont()) : nullptr;
    TEXTMETRICA tm{};
    if (dc.GetTextMetrics(&tm) && tm.tmAveCharWidth > 0) charWidth = tm.tmAveCharWidth;
    if (old) dc.SelectObject(old);
  }
  int n = 0;
  const GCOLINFO* cmds = GetWinsCmdColumns(&n);
  SetupGrid(m_wndGrid1, cmds, n, WINSGRID1_SECTION, charWidth);
  const GCOLINFO* parts = GetWinsPartColumns(&n);
  SetupGrid(m_wndGrid2, parts, n, WINSGRID2_SECTION, charWidth);
  const GCOLINFO* docs = GetWinsDocColumns(&n);
  SetupGrid(m_wndGrid3, docs, n, WINSGRID3_SECTION, charWidth);
  if (m_wndDocList.GetSafeHwnd()) {
    // The new style bits are added to those already set, so styles from the template are kept.
    m_wndDocList.SetExtendedStyle(m_wndDocList.GetExtendedStyle() | 0x431);
    m_wndDocList.SetExtendedStyle(m_wndDocList.GetExtendedStyle() | 0x10000);
    m_wndDocList.InsertColumn(0, SJIS("タイトル"), LVCFMT_LEFT, 10);
    SetupDocList();
  }
  SetupDocPreview();
  SetupPartPreview();
  ShowPage(0);
  UpdateGroupButtons(TRUE);
  return TRUE;
}

BOOL CVSvyWinsDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEWHEEL) {
    CRect rc;
    GetWindowRect(&rc);
    // Wheel messages carry screen coordinates, as GetWindowRect does, so no conversion is needed.
    // The signed macros keep points left of or above the primary monitor negative.
    const CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    if (!rc.PtInRect(pt)) {
      // the wheel over the drawing scrolls the drawing while the launcher has the focus
      if (CVDocView* view = TlkGetActiveView()) {
        // Returning TRUE after posting keeps the launcher from scrolling as well. Without an
        // active view the message takes its normal way.
        view->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
      }
    }
  } else if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_ESCAPE) < 0) {
    // Swallowed here, before dialog handling can turn the key into a cancel command.
    return TRUE;  // Escape never closes the launcher
  }
  return CVfxDialog::PreTranslateMessage(pMsg);
}

// The returned brush stays owned by the dialog, so the caller must not delete it. The text
// background gets the same colour, so that labels blend into the brush.
HBRUSH CVSvyWinsDlg::OnCtlColor(CDC* pDC, CWnd*, UINT) {
  if (m_clrBack == 0xFFFFFFFF) return nullptr;
  pDC->SetBkColor(m_clrBack);
  return (HBRUSH)m_brBack.GetSafeHandle();
}

// Clears the table first, so calling it again does not double the pages. A missing command manager
// does not stop the build; records without a preset name are then left unnamed.
void CVSvyWinsDlg::MakeDefaultCmdTbl() {
  if (!m_pCmdTbl) return;
  CVApp* app = TlkGetApp();
  VCmdManager* mgr = app ? app->GetCmdManager(3, true) : nullptr;
  m_pCmdTbl->RemoveAll();
  MakeTochiTokiGroups(mgr, m_pCmdTbl->AddNote(SJIS("土地登記"), 1));
  MakeFutsuTatemonoGroups(mgr, m_pCmdTbl->AddNote(SJIS("普通建物"), 1));
  MakeKubunTatemonoGroups(mgr, m_pCmdTbl->AddNote(SJIS("区分建物"), 1));
}

void CVSvyWinsDlg::AddDefaultGroup(VCmdManager* pMgr, CWinsCmdNote* pNote, LPCTSTR lpszName, COLORREF color,
                                   DWORD dwKind, const WINSDEFCMD* pRows, int nRows) {
  // The group is added before the rows are checked, so an empty row table still leaves a group
  // with its name and colour.
  CWinsCmdGroup* group = pNote ? pNote->AddGroup(lpszName, color, dwKind) : nullptr;
  if (!group || nRows <= 0 || !pRows) return;
  for (int i = 0; i < nRows; ++i) {
    const WINSDEFCMD& row = pRows[i];
    // A null name becomes an empty preset, which makes AddDefaultCmdRec ask the command manager.
    CString preset(row.pszName ? svy::Utf8ToCp932(row.pszName).c_str() : "");
    AddDefaultCmdRec(pMgr, group, row.dwID, row.bList1, preset);
  }
}

// The preset name wins; the manager is asked only for a non-zero number without one. Number 0
// still adds a record, so an empty cell keeps its place in the list.
void AddDefaultCmdRec(VCmdManager* pMgr, CWinsCmdGroup* pGroup, DWORD dwID, DWORD bList1, const CString& strPreset) {
  if (!pGroup) return;
  CString name(strPreset);
  if (dwID != 0 && name.IsEmpty() && pMgr) {
    if (VCmdInf* inf = pMgr->GetInf(dwID)) name = inf->GetProName();
  }
  if (bList1) pGroup->AddRec1(name, dwID);
  else pGroup->AddRec2(name, dwID);
}

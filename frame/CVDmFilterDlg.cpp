/*
 * Lets the user switch drawing, selecting and exporting on or off per base kind and per DM code,
 * and decides from those switches whether an element of the bound document passes. SetDocument
 * binds a document, takes its filter manager or makes a private one, and fills both lists. The
 * switches live in the manager; the lists hold only row keys, and painting reads the switches back
 * from it. The code rows also feed a hash index that the element check consults, so changing the
 * listed rows can change what passes. Changes to draw switches redraw the views unless paused or
 * real-time refresh is off.
 */
#include "frame/CVDmFilterDlg.h"

#include <algorithm>

#include "dem/DmCommon.h"
#include "dem/DmDbDocManager.h"
#include "dem/DmFilterManager.h"
#include "dem/DEM.h"
#include "dem/DEMELM.h"
#include "dem/VDmExtAPI.h"
#include "documents/CVSvyCadDocument.h"
#include "frame/SvyPaneDialog.h"
#include "documents/CVTamrelSubData.h"
#include "frame/UpdateSvy3DView.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "mfc/CDataExchange.h"
#include "mfc/CDynLinkLibrary.h"
#include "mfc/CMenu.h"
#include "mfc/CWaitCursor.h"
#include "suite/CDMCodeRec.h"
#include "suite/TrelkIni.h"
#include "suite/VCmdIni.h"
#include "suite/VfxUtil.h"
#include "suite/iSizControl.h"
#include "win32/Mbcs.h"
#include "win32/Profile.h"

IMPLEMENT_DYNAMIC(CVDmFilterDlg, CVfxDialog)

const DMBASE_KIND g_DmBaseKinds[7] = {
    {0, "ＣＡＤ", 33588},   {1, "ＤＭ", 33589},     {2, "面", 0},       {3, "面・線", 33590},
    {4, "円・円弧", 33591}, {5, "点・方向", 33592}, {6, "注記", 33593},
};

BYTE DmFilterTypeClass(const DEMELM* pElm) { return DmElmTypeClass(DmGetElmType(pElm)); }

namespace {

constexpr char kModuleName[] = "tamrel.dll";
constexpr char kSettingFile[] = "dmfilterbar.jkn";
constexpr char kSettingSection[] = "DMFILTER_BAR";
// the base kinds listed, in their rows' order
constexpr int kListedKinds[] = {0, 1, 3, 4, 5, 6};
// the base kind each DM draw command names
constexpr int kCmdKind[] = {0, 1, 3, 4, 5, 6};
// type icons of the base kinds and of the code rows' classes
constexpr int kBaseIcon[] = {9, 10, 1, 2, 3, 5, 8};
constexpr int kColumns = 4;
constexpr int kSwitchColumns = 3;
constexpr COLORREF kEvenRow = 0xF7F7F7;
// Subtracted from a whole COLORREF, whose bytes run blue, green, red: 0xF7F7F7 becomes 0xF3F3EF,
// so red drops by 8 and the other two by 4.
constexpr COLORREF kDarken = 0x040408;
// the context menus' commands: select all, then on/off of draw, select and export
constexpr UINT ID_BASE_ALL = 426;
// Even offsets switch on and odd ones off, in the order draw, select, export; 414 is offset 3,
// select off.
constexpr UINT ID_BASE_FIRST = 411;  // to 416
constexpr UINT ID_CODE_ALL = 425;
constexpr UINT ID_CODE_FIRST = 403;  // to 408

constexpr DM_RECORD kOtherRow{DMCODE_OTHER, DMSUB_OTHER, DMCLASS_OTHER};

// Packs a row's identity into 32 bits: code 2101 (0x0835), sub number 1 and class 3 give
// 0x08350103. The document's code table is unpacked with the same layout.
DWORD Key(WORD code, BYTE sub, BYTE cls) { return (DWORD(code) << 16) | (DWORD(sub) << 8) | cls; }
// the upper half of a 64-bit product, so that every bit of the key reaches the slot
size_t Slot(DWORD key) { return (size_t)(((unsigned long long)key * 0x9E3779B97F4A7C15ull) >> 32); }

// Classes above 3 get icon 0.
int CodeIcon(BYTE cls) {
  switch (cls) {
    case 0: return 2;
    case 1: return 5;
    case 2: return 3;
    case 3: return 8;
    default: return 0;
  }
}

int BitOfColumn(int col) { return col == 0 ? DMFILTER_DRAW : col == 1 ? DMFILTER_SELECT : DMFILTER_EXPORT; }

BYTE SwitchOf(const DMFILTER_SW& sw, int bit) {
  return bit == DMFILTER_DRAW ? sw.bDraw : bit == DMFILTER_SELECT ? sw.bSelect : sw.bExport;
}

}  // namespace

BEGIN_MESSAGE_MAP(CVDmFilterDlg, CVfxDialog)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_NOTIFY(NM_CLICK, CVDmFilterDlg::IDC_BASELIST, &CVDmFilterDlg::OnClickBase)
ON_NOTIFY(NM_CLICK, CVDmFilterDlg::IDC_CODELIST, &CVDmFilterDlg::OnClickCode)
ON_NOTIFY(NM_DBLCLK, CVDmFilterDlg::IDC_CODELIST, &CVDmFilterDlg::OnClickCode)
ON_NOTIFY(NM_RCLICK, CVDmFilterDlg::IDC_BASELIST, &CVDmFilterDlg::OnRClickBase)
ON_NOTIFY(NM_RCLICK, CVDmFilterDlg::IDC_CODELIST, &CVDmFilterDlg::OnRClickCode)
ON_NOTIFY(LVN_KEYDOWN, CVDmFilterDlg::IDC_BASELIST, &CVDmFilterDlg::OnKeyDownBase)
ON_NOTIFY(LVN_KEYDOWN, CVDmFilterDlg::IDC_CODELIST, &CVDmFilterDlg::OnKeyDownCode)
ON_NOTIFY(LVN_ENDSCROLL, CVDmFilterDlg::IDC_BASELIST, &CVDmFilterDlg::OnEndScrollBase)
ON_NOTIFY(LVN_ENDSCROLL, CVDmFilterDlg::IDC_CODELIST, &CVDmFilterDlg::OnEndScrollCode)
ON_NOTIFY(LVN_GETDISPINFO, CVDmFilterDlg::IDC_BASELIST, &CVDmFilterDlg::OnGetDispInfo)
ON_NOTIFY(LVN_GETDISPINFO, CVDmFilterDlg::IDC_CODELIST, &CVDmFilterDlg::OnGetDispInfo)
ON_BN_CLICKED(CVDmFilterDlg::IDC_USECODE, &CVDmFilterDlg::OnUseCode)
ON_BN_CLICKED(CVDmFilterDlg::IDC_EXPAND, &CVDmFilterDlg::OnExpand)
ON_BN_CLICKED(CVDmFilterDlg::IDC_RELOAD, &CVDmFilterDlg::OnReload)
ON_BN_CLICKED(CVDmFilterDlg::IDC_USESELECTOR, &CVDmFilterDlg::OnUseSelector)
ON_BN_CLICKED(CVDmFilterDlg::IDC_SELECTOR, &CVDmFilterDlg::OnSelector)
ON_BN_CLICKED(CVDmFilterDlg::IDC_PAUSE, &CVDmFilterDlg::OnPause)
ON_BN_CLICKED(CVDmFilterDlg::IDC_REFRESH, &CVDmFilterDlg::OnRefresh)
ON_COMMAND_RANGE(403, 426, &CVDmFilterDlg::OnMenuCommand)
END_MESSAGE_MAP()

CVDmFilterDlg::CVDmFilterDlg(CWnd* pParent) : CVfxDialog(IDD, pParent), m_pCodeRec(new CDMCodeRec) {
  // Loaded here so that CreateFilterDlg can change the font in the template before any window
  // exists.
  m_template.Load(MAKEINTRESOURCE(IDD));
  const VCmdIni ini(0, 1, IDD);
  CreateSizeChange(ini.GetFileName(), kModuleName, ini.GetKeyNo());
}

CVDmFilterDlg::~CVDmFilterDlg() {
  // A manager taken from the document's database manager is only borrowed; just the private one is
  // deleted.
  if (m_bOwned) delete m_pMgr;
  m_pMgr = nullptr;
}

BOOL CVDmFilterDlg::CreateFilterDlg() {
  if (!m_template.IsLoaded()) return FALSE;
  // the system's user-interface font in place of the template's
  HFONT font = VfxCreateSystemUIFont();
  // Only a font created here may be deleted; the stock font used as a fallback belongs to the
  // system.
  const bool own = font != nullptr;
  if (!font) font = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
  LOGFONT lf{};
  if (font && ::GetObject(font, sizeof lf, &lf)) {
    int size = lf.lfHeight;
    // A negative lfHeight is a character height in pixels, while the template wants points. At 96
    // dpi, -12 becomes 12 * 72 / 96 = 9.
    if (size < 1) {
      HDC dc = ::GetDC(m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr);
      const int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 96;
      if (dc) ::ReleaseDC(m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr, dc);
      size = -lf.lfHeight * 72 / (dpi > 0 ? dpi : 96);
    }
    m_template.SetFont(lf.lfFaceName, (WORD)size);
  }
  // The face name and height are already copied into lf, so the font is no longer needed.
  if (own) ::DeleteObject(font);
  // a child of the pane itself, not of the pane's top-level owner
  return CreateFromTemplate(m_template.m_template, m_pParentWnd, AfxGetResourceHandle());
}

void CVDmFilterDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_BASELIST, m_lstBase);
  DDX_Control(pDX, IDC_CODELIST, m_lstCode);
}

CString CVDmFilterDlg::SettingFilePath() { return TrelkIni().GetTrelkPath(TRELKPATH_SETTING) + "\\" + kSettingFile; }

void CVDmFilterDlg::ReadSetting() {
  const CString path = SettingFilePath();
  m_setting.bAlwaysRefresh = ::GetPrivateProfileInt(kSettingSection, "REALTIME_REFRESH", 1, path) != 0;
  // stored the other way round: 1 (and no file) is the expanded list
  m_setting.bUseCodeOnly = ::GetPrivateProfileInt(kSettingSection, "USE_CODE_ONLY", 1, path) == 0;
}

// Writes the list mode inverted, to match ReadSetting. Pause is not stored, so it does not outlast
// the dialog.
void CVDmFilterDlg::WriteSetting() const {
  const CString path = SettingFilePath();
  ::WritePrivateProfileString(kSettingSection, "REALTIME_REFRESH", m_setting.bAlwaysRefresh ? "1" : "0", path);
  ::WritePrivateProfileString(kSettingSection, "USE_CODE_ONLY", m_setting.bUseCodeOnly ? "0" : "1", path);
}

BOOL CVDmFilterDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  // Read before the radio buttons and check boxes are set from these values further down.
  ReadSetting();
  if (iSizControl* siz = GetSizControl()) {
    siz->SetHVMax(0, 0);
    siz->SetParent(this);
    for (UINT id : {IDC_REALTIME, IDC_REFRESH, IDC_PAUSE, IDC_USECODE, IDC_EXPAND, IDC_RELOAD}) siz->SetChild(id, 0);
    for (UINT id : {410u, IDC_BASELIST}) siz->SetChild(id, 16);
    for (UINT id : {376u, IDC_CODELIST}) siz->SetChild(id, 48);
    for (UINT id : {378u, IDC_USESELECTOR, IDC_SELECTORNAME}) siz->SetChild(id, 18);
    siz->SetChild(IDC_SELECTOR, 3);
  }
  // DrawRow picks image 2 * column + state, so the load order below must stay off, on for draw,
  // then select, then export. Pure green is the transparent colour.
  m_imgSw.Create(10, 10, ILC_COLOR24 | ILC_MASK, 6, 0);
  for (UINT id : {3052u, 3051u, 3054u, 3053u, 3056u, 3055u}) {
    CBitmap bmp;
    if (bmp.LoadBitmap(id)) m_imgSw.Add(&bmp, RGB(0, 0xFF, 0));
  }
  m_imgType.Create(4003, 16, 0, RGB(0xFF, 0, 0));
  static const struct {
    const char* text;
    int width;
    int fmt;
  } kCols[kColumns] = {
      {"表", 20, LVCFMT_CENTER}, {"選", 20, LVCFMT_CENTER}, {"出", 20, LVCFMT_CENTER}, {"名称", 160, LVCFMT_LEFT}};
  for (CListCtrl* list : {&m_lstBase, &m_lstCode}) {
    if (!list->GetSafeHwnd()) continue;
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < kColumns; ++c)
      list->InsertColumn(c, svy::Utf8ToCp932(kCols[c].text).c_str(), kCols[c].fmt, kCols[c].width);
  }
  CheckRadioButton(IDC_USECODE, IDC_EXPAND, m_setting.bUseCodeOnly ? IDC_USECODE : IDC_EXPAND);
  // Reloading rereads the codes used in the document, which has no meaning for the expanded list.
  if (CWnd* w = GetDlgItem(IDC_RELOAD)) w->EnableWindow(m_setting.bUseCodeOnly);
  CheckDlgButton(IDC_REALTIME, m_setting.bAlwaysRefresh ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PAUSE, m_setting.bPause ? BST_CHECKED : BST_UNCHECKED);
  // The dialog stays disabled until SetDocument binds a document.
  EnableWindow(FALSE);
  return TRUE;
}

void CVDmFilterDlg::OnDestroy() {
  // The child controls still exist while WM_DESTROY is handled, so their states can be read here
  // for the last time.
  m_setting.bUseCodeOnly = IsDlgButtonChecked(IDC_USECODE) == BST_CHECKED;
  m_setting.bAlwaysRefresh = IsDlgButtonChecked(IDC_REALTIME) == BST_CHECKED;
  m_setting.bPause = IsDlgButtonChecked(IDC_PAUSE) == BST_CHECKED;
  WriteSetting();
  CVfxDialog::OnDestroy();
}

// ------------------------------------------------------------------ binding

BOOL CVDmFilterDlg::StillBound() const {
  if (!m_pDoc) return FALSE;
  CVApp* app = TlkGetApp();
  if (!app) return TRUE;
  const std::vector<CVDocument*> docs = app->GetAllDocuments();
  // documents made outside the application's templates are not listed; trust those
  if (docs.empty()) return TRUE;
  // The pointer is looked up among the open documents before it is dereferenced, because it may be
  // stale. The registration number then catches a new document that was allocated at the address
  // of a closed one.
  return std::find(docs.begin(), docs.end(), static_cast<CVDocument*>(m_pDoc)) != docs.end() &&
         m_pDoc->GetRegNo() == m_dwDocRegNo;
}

void CVDmFilterDlg::Unbind() {
  m_pDoc = nullptr;
  m_dwDocRegNo = 0;
  if (m_bOwned) delete m_pMgr;
  m_pMgr = nullptr;
  // With a null manager this flag is harmless, since the next delete does nothing. It also marks
  // that no borrowed manager is held.
  m_bOwned = TRUE;
  // An empty kind list makes GetBaseDrawFilter answer 1, and an empty index makes FindRow answer
  // -1.
  m_base.clear();
  m_codes.clear();
  m_index.clear();
  m_indexMask = 0;
  for (CListCtrl* list : {&m_lstBase, &m_lstCode}) {
    if (!list->GetSafeHwnd()) continue;
    list->DeleteAllItems();
    list->Invalidate();
  }
  if (GetSafeHwnd()) EnableWindow(FALSE);
}

void CVDmFilterDlg::SetDocument(CVDocument* pDoc) {
  // A stale binding has to go first; otherwise a new document at the same address would look
  // already bound and the early return below would keep the old state.
  if (m_pDoc && !StillBound()) Unbind();
  if (!pDoc) {
    Unbind();
    return;
  }
  if (pDoc == m_pDoc) return;
  auto* cad = dynamic_cast<CVSvyCadDocument*>(pDoc);
  if (!cad) {
    Unbind();
    return;
  }
  m_pDoc = cad;
  m_dwDocRegNo = cad->GetRegNo();
  // The records must be read before the lists are filled, because the expanded list is built from
  // them.
  m_pCodeRec->ReadFile(GetDMCodeRecFileName());
  if (m_bOwned) delete m_pMgr;
  m_pMgr = nullptr;
  DmDbDocManager* dbMng = nullptr;
  if (auto* sub = dynamic_cast<CVTamrelSubData*>(cad->GetSubData())) dbMng = sub->GetDmDbDocMng();
  if (dbMng) m_pMgr = dbMng->GetDmFilterManager();
  // Ownership follows the source: a manager found in the document is borrowed and keeps its
  // switches there, while the fallback made on the next line belongs to the dialog.
  m_bOwned = m_pMgr ? FALSE : TRUE;
  if (!m_pMgr) m_pMgr = new DmFilterManager;
  ShowSelector();
  FillBaseList();
  if (m_setting.bUseCodeOnly) FillCodeListFromDoc();
  else FillCodeListFromTree();
  if (GetSafeHwnd()) EnableWindow(TRUE);
}

// Drops a binding whose document has closed before answering, so the caller does not get a stale
// pointer.
const CVDocument* CVDmFilterDlg::GetDocument() {
  if (m_pDoc && !StillBound()) Unbind();
  return m_pDoc;
}

// ------------------------------------------------------------------ the rule

int CVDmFilterDlg::IsFilterCheck(const CVDocument* pDoc, const DEMELM* pElm, int bDraw, int bSelect,
                                 int bExport) const {
  // Anything but the bound document passes. The pointer comparison comes first, and the
  // registration number rules out a different document at the same address.
  if (!pDoc || !m_pDoc || pDoc != m_pDoc || pDoc->GetRegNo() != m_dwDocRegNo) return 1;
  if (!m_pMgr || m_setting.bPause) return 1;
  if (!pElm) return 1;
  // only a symbol can be a parts object; the kind is the element's own, the parts table the model's
  if (pElm->GetElmKind() == DELM_KIND_SYM)
    if (DEM* dem = pElm->GetDem(); dem && dem->IsPartsObj(pElm)) return 1;
  // Combines the requested uses into one mask; asking for draw and export gives DMFILTER_DRAW |
  // DMFILTER_EXPORT. An empty mask asks nothing and passes.
  const int mask = (bDraw ? DMFILTER_DRAW : 0) | (bSelect ? DMFILTER_SELECT : 0) | (bExport ? DMFILTER_EXPORT : 0);
  if (!mask) return 1;
  WORD code = 0xFFFF;
  BYTE sub = 0xFF, third = 0;
  // An element without DM information has no code switches, so the selector and the base kind
  // alone decide.
  if (!VDmExtAPI_GetDmInfoSimple(pElm, &code, &sub, &third, 1)) {
    if (!m_pMgr->SelectorFilterCheck(pElm)) return 0;
    return m_pMgr->BaseFilterCheck(pElm, mask);
  }
  const BYTE cls = DmFilterTypeClass(pElm);
  // The index tells only whether the code has a row. A code that is not listed is judged by the
  // switches of the "other" entry, so the same element can get a different answer after the list
  // mode changes.
  if (FindRow(Key(code, sub, cls)) >= 0) return m_pMgr->FilterCheck(pElm, code, sub, mask);
  return m_pMgr->FilterCheck(pElm, DMCODE_OTHER, DMSUB_OTHER, mask);
}

int CVDmFilterDlg::FindRow(DWORD key) const {
  // An empty table has no slot to probe, and the mask would be 0.
  if (m_index.empty()) return -1;
  // Linear probing that wraps round through the mask. It ends because SetCodes leaves at least
  // half of the slots empty.
  for (size_t slot = Slot(key) & m_indexMask;; slot = (slot + 1) & m_indexMask) {
    const unsigned long long e = m_index[slot];
    if (!e) return -1;
    // The low half of an entry is the key and the high half the row number plus one, so that 0 can
    // mean an empty slot. Row 4 is stored as 5 and comes back as 4.
    if ((DWORD)e == key) return (int)(e >> 32) - 1;
  }
}

int CVDmFilterDlg::GetBaseDrawFilter(UINT nID) const {
  if (!m_pMgr || nID < ID_DMDRAW_FIRST || nID > ID_DMDRAW_LAST) return 1;
  // The table skips kind 2, which has no draw command. Command 33590, the third in the range,
  // therefore gives kind 3.
  const int kind = kCmdKind[nID - ID_DMDRAW_FIRST];
  // The kind list is empty while no document is bound, so the kind then counts as drawn.
  if (std::find(m_base.begin(), m_base.end(), kind) == m_base.end()) return 1;
  return m_pMgr->GetBaseDrawSw(kind) ? 1 : 0;
}

int CVDmFilterDlg::SetBaseDrawFilter(UINT nID, int bOn) {
  if (!m_pMgr) return 1;
  if (nID < ID_DMDRAW_FIRST || nID > ID_DMDRAW_LAST) return 0;
  const int kind = kCmdKind[nID - ID_DMDRAW_FIRST];
  if (std::find(m_base.begin(), m_base.end(), kind) == m_base.end()) return 0;
  m_pMgr->SetBaseDrawSw(kind, bOn);
  if (m_lstBase.GetSafeHwnd()) m_lstBase.Invalidate();
  // Forced, so a draw command shows its effect even when real-time refresh is off; pause still
  // holds it back.
  RefreshViews(TRUE);
  return 1;
}

void CVDmFilterDlg::RefreshViews(BOOL bForce) {
  // Reads the check box itself, as m_setting takes over its state only in OnDestroy. Forcing skips
  // this test but not the pause test below.
  if (!bForce && IsDlgButtonChecked(IDC_REALTIME) != BST_CHECKED) return;
  if (m_setting.bPause) return;
  // The active document is updated, which need not be the bound one.
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc) return;
  doc->AllViewUpdate();
  UpdateSvy3DView();
}

void CVDmFilterDlg::OnChangeDmCodeRec() {
  m_pCodeRec->ReadFile(GetDMCodeRecFileName());
  // The expanded list takes its rows from the records and is rebuilt. The other list takes its
  // rows from the document, so only the names can change and a repaint is enough.
  if (IsDlgButtonChecked(IDC_EXPAND) == BST_CHECKED) FillCodeListFromTree();
  else if (m_lstCode.GetSafeHwnd()) m_lstCode.Invalidate();
}

// ------------------------------------------------------------------ the lists

void CVDmFilterDlg::WidenLastColumn(CListCtrl& list) {
  if (!list.GetSafeHwnd()) return;
  CRect rc;
  list.GetClientRect(&rc);
  // The name column gets what the switch columns leave: a client width of 300 and three columns of
  // 20 give 240. If nothing is left, its width stays as it was.
  int rest = rc.Width();
  for (int c = 0; c < kSwitchColumns; ++c) rest -= list.GetColumnWidth(c);
  if (rest > 0) list.SetColumnWidth(kSwitchColumns, rest);
}

void CVDmFilterDlg::FillBaseList() {
  // Set before the window test, since the base draw filter calls depend on this list even without
  // a list window.
  m_base.assign(std::begin(kListedKinds), std::end(kListedKinds));
  if (!m_lstBase.GetSafeHwnd()) return;
  // The flag stops the control from repainting on its own, so the Invalidate below is needed.
  m_lstBase.SetItemCountEx((int)m_base.size(), LVSICF_NOINVALIDATEALL);
  WidenLastColumn(m_lstBase);
  m_lstBase.Invalidate();
}

void CVDmFilterDlg::SetCodes(std::vector<DM_RECORD> codes, BOOL bScroll) {
  m_codes = std::move(codes);
  // The size is a power of two so that the mask can replace a division, and at least twice the row
  // count. Twenty rows need 40 slots, so 16 doubles to 32 and then to 64, with mask 63.
  size_t size = 16;
  while (size < m_codes.size() * 2) size *= 2;
  m_index.assign(size, 0);
  m_indexMask = size - 1;
  for (int i = 0; i < (int)m_codes.size(); ++i) {
    const DWORD key = Key(m_codes[i].wCode, m_codes[i].bSubNo, m_codes[i].bTypeClass);
    size_t slot = Slot(key) & m_indexMask;
    while (m_index[slot] && (DWORD)m_index[slot] != key) slot = (slot + 1) & m_indexMask;
    // of equal rows the first keeps the slot
    if (!m_index[slot]) m_index[slot] = ((unsigned long long)(i + 1) << 32) | key;
  }
  if (!m_lstCode.GetSafeHwnd()) return;
  m_lstCode.SetItemCountEx((int)m_codes.size(), LVSICF_NOINVALIDATEALL);
  WidenLastColumn(m_lstCode);
  if (bScroll) m_lstCode.EnsureVisible(0, FALSE);
  m_lstCode.Invalidate();
}

void CVDmFilterDlg::FillCodeListFromTree() {
  CWaitCursor wait;
  std::vector<DM_RECORD> codes;
  // depth first in record order; a group's records come before its next sibling
  struct Walk {
    static void Run(const CDMCodeRec* rec, std::vector<DM_RECORD>& out, int depth) {
      // Stops the descent if groups nest deeper than the records allow.
      if (depth > CDMCODEREC_MAXDEPTH + 1) return;
      for (int i = 0; i < rec->GetRecSize(); ++i) {
        const CDMCodeRec* r = rec->GetRecord(i);
        if (!r) continue;
        if (r->GetKind() == DMCODEREC_GROUP) Run(r, out, depth + 1);
        else if (r->GetKind() == DMCODEREC_CODE && r->GetTypeClass() != 4 && r->GetTypeClass() != 5 &&
                 r->GetMark() == 0)
          out.push_back({r->GetCode(), r->GetSubNo(), r->GetTypeClass()});
      }
    }
  };
  Walk::Run(m_pCodeRec.get(), codes, 0);
  // Noted before the "other" row is added, so a tree without codes does not scroll the list.
  const bool any = !codes.empty();
  // Comes last, so codes missing from the tree still have a row whose switches can be set.
  codes.push_back(kOtherRow);
  SetCodes(std::move(codes), any);
}

void CVDmFilterDlg::FillCodeListFromDoc(BOOL bScroll) {
  CWaitCursor wait;
  std::vector<DM_RECORD> codes;
  if (m_pDoc) {
    std::vector<DWORD> table;
    // Each entry has the layout of Key: 0x08350103 is split into code 2101, sub number 1 and class
    // 3.
    VDmExtAPI_GetUseDmInfoTable(m_pDoc->GetDem(), 0, 0, table);
    for (DWORD w : table) codes.push_back({(WORD)(w >> 16), (BYTE)((w >> 8) & 0xFF), (BYTE)(w & 0xFF)});
  }
  SetCodes(std::move(codes), bScroll && !codes.empty());
}

CString CVDmFilterDlg::GetBaseRowText(int nRow) const {
  if (nRow < 0 || nRow >= (int)m_base.size()) return CString();
  const int kind = m_base[nRow];
  return kind >= 0 && kind < 7 ? CString(svy::Utf8ToCp932(g_DmBaseKinds[kind].pszName).c_str()) : CString();
}

CString CVDmFilterDlg::GetCodeRowText(int nRow) const {
  if (nRow < 0 || nRow >= (int)m_codes.size()) return CString();
  const DM_RECORD& r = m_codes[nRow];
  if (r.wCode == DMCODE_OTHER) return CString(SJIS("その他"));
  CString text;
  const CDMCodeRec* rec = m_pCodeRec->SerchRecord(r.wCode, r.bSubNo, r.bTypeClass);
  // Code 2101 with sub number 1 reads "2101-01:" followed by the record's name, or by the
  // undefined mark if the records do not know the code.
  text.Format("%4u-%02d:%s", (unsigned)r.wCode, (int)r.bSubNo, rec ? (LPCSTR)rec->GetName() : (LPCSTR)SJIS("※未定義"));
  return text;
}

void CVDmFilterDlg::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT p) {
  if (nIDCtl != (int)IDC_BASELIST && nIDCtl != (int)IDC_CODELIST) {
    CVfxDialog::OnMeasureItem(nIDCtl, p);
    return;
  }
  CClientDC dc(this);
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  if (old) dc.SelectObject(old);
  // One pixel of space above and below the text; DrawRow has to use the same font for this to fit.
  p->itemHeight = tm.tmHeight + 2;
}

void CVDmFilterDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT p) {
  if (nIDCtl == (int)IDC_BASELIST || nIDCtl == (int)IDC_CODELIST) {
    DrawRow(p, nIDCtl == (int)IDC_BASELIST);
    return;
  }
  CVfxDialog::OnDrawItem(nIDCtl, p);
}

void CVDmFilterDlg::DrawRow(LPDRAWITEMSTRUCT p, BOOL bBase) {
  const int row = (int)p->itemID;
  // An itemID of -1, as well as a row dropped from the vectors since the paint was requested, ends
  // here.
  if (row < 0 || row >= (bBase ? (int)m_base.size() : (int)m_codes.size())) return;
  CListCtrl& list = bBase ? m_lstBase : m_lstCode;
  CDC* dc = CDC::FromHandle(p->hDC);
  DMFILTER_SW sw;
  int icon = 0;
  CString text;
  if (bBase) {
    const int kind = m_base[row];
    if (m_pMgr) sw = m_pMgr->GetBaseSw(kind);
    // The same range guard as in GetBaseRowText, so an unknown kind draws icon 0 and no text.
    icon = kind >= 0 && kind < 7 ? kBaseIcon[kind] : 0;
    text = GetBaseRowText(row);
  } else {
    const DM_RECORD& r = m_codes[row];
    if (m_pMgr) sw = m_pMgr->GetCodeSw(r.wCode, r.bSubNo, r.bTypeClass);
    icon = CodeIcon(r.bTypeClass);
    text = GetCodeRowText(row);
  }
  // the rows are measured in the dialog's font; they are drawn in it too
  CFont* font = GetFont();
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  const bool selected = (p->itemState & ODS_SELECTED) != 0;
  const COLORREF back = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : (row % 2 ? RGB(255, 255, 255) : kEvenRow);
  dc->SetTextColor(selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : RGB(0, 0, 0));
  const CRect& item = p->rcItem;
  int left = item.left;
  for (int c = 0; c < kColumns; ++c) {
    const int width = list.GetColumnWidth(c);
    CRect cell(left, item.top, left + width, item.bottom);
    left += width;
    // Columns 1 and 3 are shaded slightly darker, which sets the columns apart on both row
    // colours.
    const COLORREF fill = (c % 2) ? back - kDarken : back;
    dc->FillSolidRect(&cell, fill);
    if (c < kSwitchColumns) {
      const int bit = BitOfColumn(c);
      // Each column owns an off and on pair of images: select is column 1, so off is image 2 and
      // on is image 3.
      const int image = 2 * c + (SwitchOf(sw, bit) ? 1 : 0);
      // Half of the 10 pixel image is taken off the middle of the cell to centre it.
      m_imgSw.Draw(dc, image, CPoint(cell.left + cell.Width() / 2 - 5, cell.top + cell.Height() / 2 - 5),
                   ILD_TRANSPARENT);
      continue;
    }
    m_imgType.Draw(dc, icon, CPoint(cell.left + 4, cell.top + cell.Height() / 2 - 8), ILD_TRANSPARENT);
    // The clip starts where the 16 pixel icon ends, 4 pixels in, so the opaque text background
    // does not paint over the icon.
    CRect clip(cell.left + 20, cell.top, cell.right, cell.bottom);
    dc->SetBkColor(fill);
    dc->ExtTextOut(cell.left + 25, cell.top + cell.Height() / 4, ETO_OPAQUE | ETO_CLIPPED, &clip, text, nullptr);
  }
  // Drawn after the cells, whose solid fill would otherwise cover it.
  if (p->itemState & ODS_FOCUS) dc->DrawFocusRect(&item);
  if (oldFont) dc->SelectObject(oldFont);
}

void CVDmFilterDlg::OnSize(UINT nType, int cx, int cy) {
  CVfxDialog::OnSize(nType, cx, cy);
  // Sizing can happen before the list controls are attached; WidenLastColumn returns at once for a
  // list without a window.
  WidenLastColumn(m_lstBase);
  WidenLastColumn(m_lstCode);
}

// ------------------------------------------------------------------ switches

void CVDmFilterDlg::ToggleSwitch(BOOL bBase, int nRow, int nCol) {
  CListCtrl& list = bBase ? m_lstBase : m_lstCode;
  if (!m_pMgr || nRow < 0 || list.GetItemCount() == 0) return;
  if (nRow >= (bBase ? (int)m_base.size() : (int)m_codes.size())) return;
  // A click on the name column only selects the row and changes no switch.
  if (nCol < 0 || nCol >= kSwitchColumns) return;
  const int bit = BitOfColumn(nCol);
  if (bBase) {
    const int kind = m_base[nRow];
    // The current state is read from the manager rather than from the list, so the toggle starts
    // from the value the filter really uses.
    m_pMgr->SetBaseSwBit(kind, bit, !SwitchOf(m_pMgr->GetBaseSw(kind), bit));
  } else {
    const DM_RECORD& r = m_codes[nRow];
    m_pMgr->SetCodeSwBit(r.wCode, r.bSubNo, r.bTypeClass, bit,
                         !SwitchOf(m_pMgr->GetCodeSw(r.wCode, r.bSubNo, r.bTypeClass), bit));
  }
  list.Invalidate();
  // Select and export switches do not change the picture, so only a draw switch redraws the views.
  if (bit == DMFILTER_DRAW) RefreshViews(FALSE);
}

void CVDmFilterDlg::OnClickBase(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* p = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
  ToggleSwitch(TRUE, p->iItem, p->iSubItem);
  *pResult = 0;
}

// Also receives NM_DBLCLK, so the second of two quick clicks toggles the switch again instead of
// being lost.
void CVDmFilterDlg::OnClickCode(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* p = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
  ToggleSwitch(FALSE, p->iItem, p->iSubItem);
  *pResult = 0;
}

void CVDmFilterDlg::PopupMenuAtCursor(BOOL bBase) {
  static const char* const kItems[6] = {"表示する",   "表示しない",        "選択する",
                                        "選択しない", "ｴｸｽﾎﾟｰﾄ対象とする", "ｴｸｽﾎﾟｰﾄ対象としない"};
  const UINT first = bBase ? ID_BASE_FIRST : ID_CODE_FIRST;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, bBase ? ID_BASE_ALL : ID_CODE_ALL, SJIS("全て選択"));
  for (int i = 0; i < 6; ++i) {
    if (i % 2 == 0) menu.AppendMenu(MF_SEPARATOR, 0, (LPCSTR) nullptr);
    // The item's position is added to the first id, and OnMenuCommand undoes this. In the code
    // list, item 3 gets 406, which means select off.
    menu.AppendMenu(MF_STRING, first + i, svy::Utf8ToCp932(kItems[i]).c_str());
  }
  CPoint pt;
  ::GetCursorPos(&pt);
  pt = SvyClampToScreen(pt);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

// The result 1 tells the list control that the right click has been handled. Without a manager
// there are no switches to set, so no menu appears.
void CVDmFilterDlg::OnRClickBase(NMHDR*, LRESULT* pResult) {
  if (m_pMgr) PopupMenuAtCursor(TRUE);
  *pResult = 1;
}

void CVDmFilterDlg::OnRClickCode(NMHDR*, LRESULT* pResult) {
  if (m_pMgr) PopupMenuAtCursor(FALSE);
  *pResult = 1;
}

// Gives each selected row the same state instead of toggling it, so a mixed selection ends up
// uniform. The views are redrawn once, after the loop.
void CVDmFilterDlg::SetSelectedSwitches(BOOL bBase, int nBit, BOOL bOn) {
  if (!m_pMgr) return;
  CListCtrl& list = bBase ? m_lstBase : m_lstCode;
  POSITION pos = list.GetFirstSelectedItemPosition();
  while (pos) {
    const int row = list.GetNextSelectedItem(pos);
    if (bBase) {
      if (row >= 0 && row < (int)m_base.size()) m_pMgr->SetBaseSwBit(m_base[row], nBit, bOn);
    } else if (row >= 0 && row < (int)m_codes.size()) {
      const DM_RECORD& r = m_codes[row];
      m_pMgr->SetCodeSwBit(r.wCode, r.bSubNo, r.bTypeClass, nBit, bOn);
    }
  }
  list.Invalidate();
  if (nBit == DMFILTER_DRAW) RefreshViews(FALSE);
}

void CVDmFilterDlg::OnMenuCommand(UINT nID) {
  if (!m_pMgr) return;
  if (nID == ID_BASE_ALL || nID == ID_CODE_ALL) {
    CListCtrl& list = nID == ID_BASE_ALL ? m_lstBase : m_lstCode;
    // Index -1 applies the state to all items at once.
    list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    return;
  }
  const bool base = nID >= ID_BASE_FIRST && nID < ID_BASE_FIRST + 6;
  const bool code = nID >= ID_CODE_FIRST && nID < ID_CODE_FIRST + 6;
  // The mapped range 403 to 426 also takes in ids that belong to neither menu, such as 409 or 420;
  // they are ignored.
  if (!base && !code) return;
  const int i = (int)(nID - (base ? ID_BASE_FIRST : ID_CODE_FIRST));
  static const int kBits[3] = {DMFILTER_DRAW, DMFILTER_SELECT, DMFILTER_EXPORT};
  // For id 414, i is 3: i / 2 gives the select bit, and the odd remainder means off.
  SetSelectedSwitches(base, kBits[i / 2], i % 2 == 0);
}

void CVDmFilterDlg::OnKeyDownBase(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* p = reinterpret_cast<NMLVKEYDOWN*>(pNMHDR);
  // Ctrl+A selects all rows. It reaches the list only because PreTranslateMessage does not pass
  // this combination on to the view.
  if (p->wVKey == 'A' && (::GetKeyState(VK_CONTROL) & 0x8000)) m_lstBase.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
  *pResult = 0;
}

void CVDmFilterDlg::OnKeyDownCode(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* p = reinterpret_cast<NMLVKEYDOWN*>(pNMHDR);
  if (p->wVKey == 'A' && (::GetKeyState(VK_CONTROL) & 0x8000)) m_lstCode.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
  *pResult = 0;
}

void CVDmFilterDlg::OnEndScrollBase(NMHDR*, LRESULT* pResult) {
  // Repaints the whole list after a scroll, not just the rows that came into view.
  m_lstBase.Invalidate();
  *pResult = 0;
}

void CVDmFilterDlg::OnEndScrollCode(NMHDR*, LRESULT* pResult) {
  m_lstCode.Invalidate();
  *pResult = 0;
}

// No item text is supplied, because DrawRow builds it when a row is painted.
void CVDmFilterDlg::OnGetDispInfo(NMHDR*, LRESULT* pResult) { *pResult = 0; }

// ------------------------------------------------------------------ buttons

void CVDmFilterDlg::OnUseCode() {
  // m_setting still holds the previous mode, so clicking the button that is already chosen does
  // not rebuild the list.
  if (!m_setting.bUseCodeOnly) {
    FillCodeListFromDoc();
    m_setting.bUseCodeOnly = TRUE;
    // Codes that lose or gain a row move to or from the "other" switches, so the picture may
    // change.
    RefreshViews(FALSE);
  }
  if (CWnd* w = GetDlgItem(IDC_RELOAD)) w->EnableWindow(TRUE);
}

void CVDmFilterDlg::OnExpand() {
  if (m_setting.bUseCodeOnly) {
    FillCodeListFromTree();
    m_setting.bUseCodeOnly = FALSE;
    RefreshViews(FALSE);
  }
  if (CWnd* w = GetDlgItem(IDC_RELOAD)) w->EnableWindow(FALSE);
}

void CVDmFilterDlg::OnReload() {
  if (!m_pDoc) return;
  // Refills the rows but keeps the scroll position.
  FillCodeListFromDoc(FALSE);
}

void CVDmFilterDlg::ShowSelector() {
  if (!m_pMgr) return;
  CheckDlgButton(IDC_USESELECTOR, m_pMgr->GetUseSelector() ? BST_CHECKED : BST_UNCHECKED);
  // Choosing a selector is possible only while selectors are in use.
  if (CWnd* w = GetDlgItem(IDC_SELECTOR)) w->EnableWindow(m_pMgr->GetUseSelector());
  SetDlgItemText(IDC_SELECTORNAME, m_pMgr->GetSelectorName());
}

void CVDmFilterDlg::OnUseSelector() {
  if (!m_pMgr) return;
  const BOOL on = IsDlgButtonChecked(IDC_USESELECTOR) == BST_CHECKED;
  const int changed = m_pMgr->SetUseSelector(on);
  SetDlgItemText(IDC_SELECTORNAME, m_pMgr->GetSelectorName());
  if (CWnd* w = GetDlgItem(IDC_SELECTOR)) w->EnableWindow(on);
  // The manager reports whether switching changed anything; if not, the redraw is saved.
  if (changed) RefreshViews(FALSE);
}

void CVDmFilterDlg::OnSelector() {
  if (!m_pMgr) return;
  const int old = m_pMgr->GetSelectorID();
  const int id = m_pMgr->SelectSelector(TlkGetMainWnd(), old);
  m_pMgr->SetSelector(id);
  SetDlgItemText(IDC_SELECTORNAME, m_pMgr->GetSelectorName());
  // Confirming the selector already in use, or getting its id back unchanged, redraws nothing.
  if (id != old) RefreshViews(FALSE);
}

void CVDmFilterDlg::OnPause() {
  const BOOL pause = IsDlgButtonChecked(IDC_PAUSE) == BST_CHECKED;
  if (pause == m_setting.bPause) return;
  if (!pause) {
    // RefreshViews does nothing while the pause flag is set. The flag is therefore cleared before
    // the call when resuming, and set only after the call when pausing.
    m_setting.bPause = FALSE;
    RefreshViews(FALSE);
  } else {
    RefreshViews(FALSE);
    m_setting.bPause = TRUE;
  }
}

void CVDmFilterDlg::OnRefresh() {
  CWaitCursor wait;
  CVMDIChildWnd* child = TlkGetActiveChildWnd();
  CVDocView* view = child ? child->GetDocView() : nullptr;
  // Redraws just the active view, whatever the pause and real-time settings are.
  if (view) view->ReDraw();
}

BOOL CVDmFilterDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    // Key presses go to the active view, so drawing commands keep working while the pane has the
    // focus. Ctrl itself and Ctrl+A stay here for selecting rows.
    if (pMsg->wParam != VK_CONTROL && !(pMsg->wParam == 'A' && ctrl)) {
      CWnd* main = TlkGetMainWnd();
      CVDocView* view = TlkGetActiveView();
      if (main && view) {
        main->PostMessage(WM_SETFOCUS);
        view->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        // The message has been posted to the view, so reporting it as handled keeps the dialog
        // from acting on it too.
        return TRUE;
      }
    }
  } else if (pMsg->message == WM_MOUSEWHEEL) {
    CVDocView* view = TlkGetActiveView();
    CRect rc;
    GetWindowRect(&rc);
    // WM_MOUSEWHEEL carries screen coordinates, as does the window rectangle, so they compare
    // directly. With the cursor outside the dialog the wheel goes to the view; inside, the lists
    // scroll as usual.
    if (view && !rc.PtInRect(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)))) {
      view->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return TRUE;
    }
  }
  return CVfxDialog::PreTranslateMessage(pMsg);
}

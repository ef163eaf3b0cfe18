/*
 * Lets the user switch the blocks of the active document's drawing tree on and off and set sizes,
 * emphasis, background and font of its texts. UpdateData takes the document's settings into the
 * controls, and RemoveData drops them; the tree items carry plain pointers to the document's
 * blocks, so RemoveData must run before the blocks go. Changes to tree, sizes and modes meet in
 * Apply, which writes to the document and redraws, while the check boxes, font list and slider
 * write to the main frame and redraw through RedrawActive. m_bFilling keeps the handlers quiet
 * while code fills the controls.
 */
#include "frame/PropDspViewDlg.h"

#include <algorithm>

#include "dem/DEMROOT.h"
#include "documents/CVTamrelSubData.h"
#include "documents/TamrelApi.h"
#include "documents/TamrelApi_PzAdjustExSize.h"
#include "documents/TamrelDrawMapUtil.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/FontList.h"
#include "frame/UpdateSvy3DView.h"
#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "mfc/CComboBox.h"
#include "mfc/CDataExchange.h"
#include "mfc/CMenu.h"
#include "mfc/CWinApp.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(PropDspViewDlg, CVfxDialog)

namespace {

constexpr char kSection[] = "Tamrel\\PropDspViewDlg";
constexpr char kTreeIndex[] = "TreeIndex";
constexpr UINT kCmdPzSetting = 32903;
// the edits, spins and mode buttons of plot, point names and lot numbers
constexpr UINT kEdit[3] = {PropDspViewDlg::IDC_PLOT, PropDspViewDlg::IDC_NAME, PropDspViewDlg::IDC_LOT};
constexpr UINT kSpin[3] = {PropDspViewDlg::IDC_PLOTSPIN, PropDspViewDlg::IDC_NAMESPIN, PropDspViewDlg::IDC_LOTSPIN};
constexpr UINT kMode[3] = {PropDspViewDlg::IDC_PLOTMODE, PropDspViewDlg::IDC_NAMEMODE, PropDspViewDlg::IDC_LOTMODE};
// The five arrays share one index, 0 for plot, 1 for point names and 2 for lot numbers, as do
// m_nValue, m_edit and m_spin; a new size needs an entry in each.
constexpr int kMin[3] = {1, 9, 9};
constexpr int kMax[3] = {32, 99, 99};
// Ascending, as AdjustToSlider needs; slider position n stands for entry n - 1.
constexpr double kThreshold[9] = {0.0, 0.01, 0.02, 0.05, 0.1, 0.3, 1.0, 3.0, 10.0};
// the controls of the detail group, folded away together
constexpr UINT kDetail[] = {10129, 470, 471, 472, 431, 432, 433, 434, 435, 436, 437,
                            438,   439, 440, 473, 474, 475, 476, 478, 479, 515, 516};
// the controls the dialog enables once it is filled
constexpr UINT kEnabled[] = {428, 429, 431, 432, 433, 434, 435, 436, 437, 438, 439, 440, 474, 475, 476, 478, 479, 515};
// blocks whose switching on may need the map provider's usage policy
const char* const kPolicyNames[] = {"地理院地図",
                                    "基準点",
                                    "基盤地図情報（基本項目）",
                                    "地図情報（道路中心線）",
                                    "地図情報（鉄道中心線）",
                                    "地図情報（河川中心線）",
                                    "地図情報（注記）",
                                    "地理院地図（Vector）"};

const char* ModeText(int mode) { return mode == 1 ? "常に表示" : mode == 2 ? "非表示" : "自動表示"; }

// The button's caption is where the mode is kept, so this must undo ModeText exactly. Text that
// matches none gives -1, which ModeMenu shows as no tick and Apply treats like automatic.
int ModeOf(const CString& text) {
  for (int m = 0; m < 3; ++m)
    if (text == svy::Utf8ToCp932(ModeText(m)).c_str()) return m;
  return -1;
}

SvyPzDocJkn* JknOf(CVDocument* doc) {
  auto* sub = doc ? dynamic_cast<CVTamrelSubData*>(doc->GetSubData()) : nullptr;
  return sub ? &sub->PzDocJkn() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(PropDspViewDlg, CVfxDialog)
ON_NOTIFY(NM_CLICK, PropDspViewDlg::IDC_TREE, &PropDspViewDlg::OnClickTree)
ON_NOTIFY_RANGE(UDN_DELTAPOS, PropDspViewDlg::IDC_PLOTSPIN, PropDspViewDlg::IDC_LOTSPIN, &PropDspViewDlg::OnSpin)
ON_CONTROL_RANGE(EN_CHANGE, PropDspViewDlg::IDC_PLOTMODE, PropDspViewDlg::IDC_LOTSPIN, &PropDspViewDlg::OnEditChange)
ON_CONTROL_RANGE(BN_CLICKED, PropDspViewDlg::IDC_PLOTMODE, PropDspViewDlg::IDC_LOTMODE, &PropDspViewDlg::OnModeButton)
ON_COMMAND_RANGE(PropDspViewDlg::ID_MODE_AUTO, PropDspViewDlg::ID_MODE_HIDE, &PropDspViewDlg::OnModeCommand)
ON_BN_CLICKED(PropDspViewDlg::IDC_FOLD, &PropDspViewDlg::OnFold)
ON_BN_CLICKED(PropDspViewDlg::IDC_PHOTO, &PropDspViewDlg::OnPhoto)
ON_BN_CLICKED(PropDspViewDlg::IDC_EMPHLINE, &PropDspViewDlg::OnEmphLine)
ON_BN_CLICKED(PropDspViewDlg::IDC_EMPHSTR, &PropDspViewDlg::OnEmphStr)
ON_BN_CLICKED(PropDspViewDlg::IDC_BACK, &PropDspViewDlg::OnBack)
ON_CBN_SELCHANGE(PropDspViewDlg::IDC_BACKKIND, &PropDspViewDlg::OnBack)
ON_BN_CLICKED(PropDspViewDlg::IDC_FONTSW, &PropDspViewDlg::OnFontSw)
ON_CBN_SELCHANGE(PropDspViewDlg::IDC_FONT, &PropDspViewDlg::OnFont)
ON_BN_CLICKED(PropDspViewDlg::IDC_PZSETTING, &PropDspViewDlg::OnPzSetting)
ON_BN_CLICKED(PropDspViewDlg::IDC_TARGET, &PropDspViewDlg::OnTarget)
ON_NOTIFY(NM_RCLICK, PropDspViewDlg::IDC_TREE, &PropDspViewDlg::OnRClickTree)
ON_COMMAND_RANGE(PropDspViewDlg::ID_TARGET_FIRST, PropDspViewDlg::ID_TARGET_LAST, &PropDspViewDlg::OnHostCommand)
ON_COMMAND_RANGE(PropDspViewDlg::ID_SETTING_FIRST, PropDspViewDlg::ID_SETTING_LAST, &PropDspViewDlg::OnHostCommand)
ON_WM_HSCROLL()
ON_WM_SIZE()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

PropDspViewDlg::PropDspViewDlg(CWnd* pParent) : CVfxDialog(IDD, pParent), m_pFonts(new FontList) {
  m_imgState.Create(514, 16, 0, RGB(0xFF, 0, 0xFF));
  if (CWinApp* app = AfxGetApp()) m_strRemember = app->GetProfileString(kSection, kTreeIndex, "");
}

PropDspViewDlg::~PropDspViewDlg() = default;

void PropDspViewDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TREE, m_tree);
  for (int i = 0; i < 3; ++i) DDX_Control(pDX, kSpin[i], m_spin[i]);
  DDX_Control(pDX, IDC_SLIDER, m_slider);
  DDX_Control(pDX, IDC_BACKKIND, m_backKind);
  DDX_Control(pDX, IDC_FONT, m_fontList);
}

BOOL PropDspViewDlg::OnInitDialog() {
  for (int i = 0; i < 3; ++i) AddIntEdit(kEdit[i], &m_nValue[i], kMin[i], kMax[i], 3, &m_edit[i]);
  CVfxDialog::OnInitDialog();
  for (int i = 0; i < 3; ++i)
    if (m_spin[i].GetSafeHwnd()) m_spin[i].SetRange32(kMin[i], kMax[i]);
  Fold();
  if (m_slider.GetSafeHwnd()) m_slider.SetRange(1, 9, TRUE);
  EnableControls(FALSE);
  return TRUE;
}

double PropDspViewDlg::SliderToAdjust(int nPos) { return nPos >= 1 && nPos <= 9 ? kThreshold[nPos - 1] : 0.1; }

// Takes the first threshold not below the value, so values between two steps round up: 0.2 gives
// position 6, which reads back as 0.3. Anything above 10 gets the middle position 5, the 0.1 that
// SliderToAdjust also falls back on.
int PropDspViewDlg::AdjustToSlider(double d) {
  for (int i = 0; i < 9; ++i)
    if (kThreshold[i] >= d) return i + 1;
  return 5;
}

// Images 2, 3 and 4 are the boxes for switch 0, 1 and 2, and 6, 7 and 8 the same boxes dimmed; a
// switch above 2 is drawn as 0. A block at 1 below a block that is off gets 3 + 4 = 7.
int PropDspViewDlg::StateImage(unsigned char bSw, BOOL bDimmed) { return (bSw <= 2 ? 2 + bSw : 2) + (bDimmed ? 4 : 0); }

void PropDspViewDlg::EnableControls(BOOL bEnable) {
  for (UINT id : kEnabled)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(bEnable);
  // the font list only while the font switch is on
  BOOL font = FALSE;
  if (bEnable)
    if (CVSvyFrameWnd* frame = SvyGetMainFrame()) font = frame->GetPZExFontSw() ? TRUE : FALSE;
  if (CWnd* w = GetDlgItem(IDC_FONT)) w->EnableWindow(font);
}

void PropDspViewDlg::UpdateData() {
  m_tree.EnableWindow(FALSE);
  if (CVDocument* doc = TlkGetActiveDocument()) {
    m_bFilled = FALSE;
    m_pJkn = JknOf(doc);
    if (m_pJkn) {
      // While this is set, Apply and the frame handlers return at once, so filling the edits and
      // lists does not mark the document modified.
      m_bFilling = TRUE;
      FillTree();
      HTREEITEM sel = m_hSelect;
      if (!sel)
        if (HTREEITEM root = m_tree.GetRootItem()) sel = m_tree.GetChildItem(root);
      if (sel) {
        m_tree.EnsureVisible(sel);
        m_tree.SelectItem(sel);
      }
      ReadSizes();
      m_bFilling = FALSE;
      m_bFilled = TRUE;
    }
  }
  m_tree.EnableWindow(TRUE);
  if (CVSvyFrameWnd* frame = SvyGetMainFrame()) {
    m_bFilling = TRUE;
    // each box shows its setting, ticked or not
    CheckDlgButton(IDC_PHOTO, CVSvyFrameWnd::IsDrawPhotoMark() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_EMPHLINE, frame->IsPzEmphasiseLn() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_EMPHSTR, frame->IsPzEmphasiseStr() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FONTSW, frame->GetPZExFontSw() ? BST_CHECKED : BST_UNCHECKED);
    if (CComboBox* fonts = m_fontList.GetSafeHwnd() ? &m_fontList : nullptr) {
      fonts->ResetContent();
      const CString current = frame->GetPZExFontName();
      for (POSITION pos = m_pFonts->m_FontList.GetHeadPosition(); pos;) {
        const CString name = m_pFonts->m_FontList.GetNext(pos);
        // Names with a leading @ are the rotated variants Windows lists for vertical writing; they
        // are left out.
        if (name.GetLength() && name[0] == '@') continue;
        const int i = fonts->AddString(name);
        if (name == current) fonts->SetCurSel(i);
      }
    }
    if (CComboBox* kind = m_backKind.GetSafeHwnd() ? &m_backKind : nullptr) {
      kind->ResetContent();
      kind->AddString(SJIS("文字矩形"));
      kind->AddString(SJIS("縁取り"));
      // Outline is chosen only when it alone is on; with neither or both set the list shows the
      // text rectangle.
      kind->SetCurSel(frame->IsPzOpenfaceStr() && !frame->IsPzOpaqueStr() ? 1 : 0);
    }
    CheckDlgButton(IDC_BACK, frame->IsPzOpenfaceStr() || frame->IsPzOpaqueStr() ? BST_CHECKED : BST_UNCHECKED);
    if (m_slider.GetSafeHwnd()) m_slider.SetPos(AdjustToSlider(frame->GetPzAdjustStr()));
    m_bFilling = FALSE;
  }
  EnableControls(TRUE);
}

void PropDspViewDlg::RemoveData() {
  // The items go first, as they point into the blocks; m_pJkn is only borrowed from the document
  // and is dropped, not deleted.
  m_tree.DeleteAllItems();
  m_pJkn = nullptr;
  m_bFilled = FALSE;
  m_hSelect = nullptr;
  EnableControls(FALSE);
}

// ------------------------------------------------------------------ the tree

void PropDspViewDlg::FillTree() {
  m_tree.SetImageListHandle(m_imgState.GetSafeHandle(), TVSIL_STATE);
  m_tree.SetItemHeight(22);
  m_tree.SelectItem(nullptr);
  m_tree.DeleteAllItems();
  m_hSelect = nullptr;
  // The three tops become roots in this order; m_pJkn must not be null here, which UpdateData has
  // checked.
  SvyPzDocJkn_Blk* tops[3] = {&m_pJkn->GetSvyTopBlk(), &m_pJkn->GetCadTopBlk(), &m_pJkn->GetMapTopBlk()};
  for (SvyPzDocJkn_Blk* top : tops) {
    TVINSERTSTRUCT ins{};
    ins.hParent = TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    ins.item.pszText = const_cast<LPSTR>((LPCSTR)top->GetDataName());
    ins.item.lParam = (LPARAM)top;
    ins.item.state = INDEXTOSTATEIMAGEMASK(0);
    ins.item.stateMask = TVIS_STATEIMAGEMASK;
    HTREEITEM root = m_tree.InsertItem(&ins);
    if (root) AddChildren(*top, root);
  }
  for (HTREEITEM root = m_tree.GetRootItem(); root; root = m_tree.GetNextSiblingItem(root)) SetStateImages(root);
  for (HTREEITEM root = m_tree.GetRootItem(); root; root = m_tree.GetNextSiblingItem(root))
    m_tree.Expand(root, TVE_EXPAND);
  if (HTREEITEM first = m_tree.GetRootItem()) {
    m_tree.EnsureVisible(first);
    m_tree.SelectItem(first);
  }
}

void PropDspViewDlg::AddChildren(SvyPzDocJkn_Blk& parent, HTREEITEM hParent) {
  for (SvyPzDocJkn_Blk* b = parent.GetChild(); b; b = b->GetNext()) {
    // A type 1 block of this name is left out with its whole subtree.
    if (b->GetBlkType() == 1 && b->GetDataName() == SJIS("野帳")) continue;
    CString text = b->GetDataName();
    if (b->IsDivisionBlk()) b->GetDivisionName(text);
    TVINSERTSTRUCT ins{};
    ins.hParent = hParent;
    ins.hInsertAfter = TVI_LAST;
    ins.item.mask = TVIF_TEXT | TVIF_PARAM;
    ins.item.pszText = const_cast<LPSTR>((LPCSTR)text);
    ins.item.lParam = (LPARAM)b;
    HTREEITEM item = m_tree.InsertItem(&ins);
    if (!item) continue;
    // Compared with the text shown, without regard to case; if several items match, the last one
    // inserted wins.
    if (!m_strRemember.IsEmpty() && text.CompareNoCase(m_strRemember) == 0) m_hSelect = item;
    AddChildren(*b, item);
  }
}

void PropDspViewDlg::SetStateImages(HTREEITEM hItem) {
  // a root shows no box; below it the box of the block, dimmed under a block that is off
  if (m_tree.GetParentItem(hItem)) {
    auto* blk = reinterpret_cast<SvyPzDocJkn_Blk*>(m_tree.GetItemData(hItem));
    BOOL dimmed = FALSE;
    // The search goes up to the root and stops at the first block that is off, so one switched-off
    // ancestor dims the whole subtree. An item's own switch does not dim itself.
    for (HTREEITEM p = m_tree.GetParentItem(hItem); p && !dimmed; p = m_tree.GetParentItem(p))
      if (auto* pb = reinterpret_cast<SvyPzDocJkn_Blk*>(m_tree.GetItemData(p)); pb && pb->GetSw() == 0) dimmed = TRUE;
    if (blk) m_tree.SetItemState(hItem, INDEXTOSTATEIMAGEMASK(StateImage(blk->GetSw(), dimmed)), TVIS_STATEIMAGEMASK);
  }
  for (HTREEITEM c = m_tree.GetChildItem(hItem); c; c = m_tree.GetNextSiblingItem(c)) SetStateImages(c);
}

void PropDspViewDlg::OnClickTree(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  // NM_CLICK brings no position, so the cursor is read and turned into tree coordinates.
  CPoint pt;
  ::GetCursorPos(&pt);
  m_tree.ScreenToClient(&pt);
  UINT flags = 0;
  HTREEITEM item = m_tree.HitTest(pt, &flags);
  // Only a click on the box switches; one on the text just selects.
  if (!item || !(flags & TVHT_ONITEMSTATEICON)) return;
  auto* blk = reinterpret_cast<SvyPzDocJkn_Blk*>(m_tree.GetItemData(item));
  if (!blk || !m_tree.GetParentItem(item)) return;
  const unsigned char old = blk->GetSw();
  unsigned char sw = old;
  // Type 3 knows only off and on: 0 and 1 change places and a 2 stays. Other types go round 0, 1,
  // 2 and back to 0.
  if (blk->GetSwType() == 3) sw = old == 0 ? 1 : old == 1 ? 0 : old;
  else sw = (unsigned char)(old >= 2 ? 0 : old + 1);
  blk->SetSw(sw);
  // Only the step from off to 1 can lead to the policy; going on to 2 or back to 0 does not.
  if (old == 0 && sw == 1) {
    bool listed = false;
    for (const char* name : kPolicyNames)
      if (blk->GetDataName().CompareNoCase(svy::Utf8ToCp932(name).c_str()) == 0) listed = true;
    if (listed && Tamrel_DrawMapGetShowGsiPolicy()) Tamrel_DrawMapGsiPolicy(TlkGetMainWnd());
  }
  // Redrawn from the clicked item down, since its switch also decides the dimming below.
  SetStateImages(item);
  Apply();
}

// ------------------------------------------------------------------ sizes

SvyPzDocJkn_Blk* PropDspViewDlg::LotBlock() const {
  if (!m_pJkn) return nullptr;
  for (SvyPzDocJkn_Blk* c = m_pJkn->GetSvyTopBlk().GetChild(); c; c = c->GetNext())
    if (SvyPzDocJkn_Blk* b = c->FindChildBlk(SJIS("境界線"))) return b;
  return nullptr;
}

void PropDspViewDlg::ReadSizes() {
  SvyPzJkn_PointSet* ps = m_pJkn ? m_pJkn->GetPointSet() : nullptr;
  SvyPzDocJkn_Blk* lot = LotBlock();
  SvyPzJkn_LineSet* ls = lot ? lot->GetLineSet() : nullptr;
  // All three sizes are read or none: if either set is missing, the controls keep what they show.
  if (!ps || !ls) return;
  int v[3] = {ps->GetPlotSize(), ps->GetStrSize(), ls->GetStrSize()};
  for (int i = 0; i < 3; ++i) {
    // One stored number carries both size and mode. The call leaves the plain size in v[i] and
    // returns the mode; Apply puts them together again.
    const int mode = TamrelApi_PzGetAdjustExSize(&v[i]);
    m_nValue[i] = v[i];
    m_edit[i].SetValue(v[i]);
    if (m_spin[i].GetSafeHwnd()) m_spin[i].SetPos32(v[i]);
    // a mode that does not decode keeps the button's text
    if (mode >= 0) SetDlgItemText(kMode[i], svy::Utf8ToCp932(ModeText(mode)).c_str());
  }
}

void PropDspViewDlg::Apply() {
  // Needs a filled dialog: before that the edits do not hold the document's sizes and would
  // overwrite them.
  if (!m_pJkn || !m_bFilled || m_bFilling) return;
  SvyPzJkn_PointSet* ps = m_pJkn->GetPointSet();
  SvyPzDocJkn_Blk* lot = LotBlock();
  SvyPzJkn_LineSet* ls = lot ? lot->GetLineSet() : nullptr;
  if (ps && ls) {
    int v[3];
    for (int i = 0; i < 3; ++i) {
      // Read from the controls, not from m_nValue, so a number typed by hand and a button's new
      // caption count at once.
      v[i] = (int)GetDlgItemInt(kEdit[i]);
      CString text;
      GetDlgItemText(kMode[i], text);
      const int mode = ModeOf(text);
      // Mode 0, automatic, is stored as the bare size.
      if (mode > 0) TamrelApi_PzSetAdjustExSize(&v[i], mode);
    }
    ps->SetPlotSize(v[0]);
    ps->SetStrSize(v[1]);
    ls->SetStrSize(v[2]);
  }
  m_pJkn->SetAllBlkSw();
  if (CVDocument* doc = TlkGetActiveDocument()) {
    doc->SetModifiedFlag(TRUE);
    doc->AllViewUpdate();
    UpdateSvy3DView();
  }
  HTREEITEM sel = m_tree.GetSelectedItem();
  auto* blk = sel ? reinterpret_cast<SvyPzDocJkn_Blk*>(m_tree.GetItemData(sel)) : nullptr;
  // The name is kept for the selection when the dialog is next constructed; with nothing selected
  // an empty text is written.
  if (CWinApp* app = AfxGetApp()) app->WriteProfileString(kSection, kTreeIndex, blk ? (LPCSTR)blk->GetDataName() : "");
}

void PropDspViewDlg::OnSpin(UINT nID, NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const int i = nID == IDC_PLOTSPIN ? 0 : nID == IDC_NAMESPIN ? 1 : nID == IDC_LOTSPIN ? 2 : -1;
  if (i < 0) return;
  auto* ud = reinterpret_cast<NMUPDOWN*>(pNMHDR);
  // Held to the field's range: a plot size of 32 with a step of 1 stays 32.
  const int v = std::clamp((int)GetDlgItemInt(kEdit[i]) + ud->iDelta, kMin[i], kMax[i]);
  m_spin[i].SetPos32(v);
  // Setting the edit can raise EN_CHANGE, which would run Apply once more. The flag must be down
  // again before the call below, or Apply would return without writing.
  m_bFilling = TRUE;
  m_edit[i].SetValue(v);
  m_bFilling = FALSE;
  m_nValue[i] = v;
  Apply();
  // the step is taken here; the control itself must not move again
  *pResult = 1;
}

void PropDspViewDlg::OnEditChange(UINT nID) {
  // The mapped range is wider than the three edits, so other ids are filtered out.
  if (nID == IDC_PLOT || nID == IDC_NAME || nID == IDC_LOT) Apply();
}

void PropDspViewDlg::OnModeButton(UINT nID) {
  if (nID == IDC_PLOTMODE || nID == IDC_NAMEMODE || nID == IDC_LOTMODE) ModeMenu(nID);
}

void PropDspViewDlg::ModeMenu(UINT nButton) {
  CWnd* button = GetDlgItem(nButton);
  if (!button) return;
  CString text;
  button->GetWindowText(text);
  const int mode = ModeOf(text);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING | (mode == 1 ? MF_CHECKED : 0), ID_MODE_ALWAYS, SJIS("常に表示する"));
  menu.AppendMenu(MF_STRING | (mode == 0 ? MF_CHECKED : 0), ID_MODE_AUTO, SJIS("自動で表示を切り替える"));
  if (nButton != IDC_PLOTMODE) {
    menu.AppendMenu(MF_SEPARATOR, 0, (LPCSTR) nullptr);
    menu.AppendMenu(MF_STRING | (mode == 2 ? MF_CHECKED : 0), ID_MODE_HIDE, SJIS("非表示にする"));
  }
  CRect rc;
  button->GetWindowRect(&rc);
  // OnModeCommand has no button id and finds its button by the focus, so the focus must be there
  // before the menu opens.
  button->SetFocus();
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom, this);
}

void PropDspViewDlg::OnModeCommand(UINT nID) {
  CWnd* focus = GetFocus();
  if (!focus || focus->GetParent() != this) return;
  const int mode = nID == ID_MODE_ALWAYS ? 1 : nID == ID_MODE_HIDE ? 2 : 0;
  focus->SetWindowText(svy::Utf8ToCp932(ModeText(mode)).c_str());
  Apply();
}

// ------------------------------------------------------------------ folding

void PropDspViewDlg::Fold() {
  CWnd* group = GetDlgItem(IDC_DETAIL);
  // The group box speaks for all detail controls: its visibility decides whether the whole list is
  // hidden or shown.
  const bool visible = group && group->IsWindowVisible();
  for (UINT id : kDetail)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(visible ? SW_HIDE : SW_SHOW);
  SetDlgItemText(IDC_FOLD, visible ? SJIS("▽") : SJIS("△"));
  LayOut();
}

void PropDspViewDlg::LayOut() {
  CRect client;
  GetClientRect(&client);
  CWnd* group = GetDlgItem(IDC_DETAIL);
  if (group) {
    CRect g;
    group->GetWindowRect(&g);
    ScreenToClient(&g);
    g.right = client.right - 4;
    group->MoveWindow(&g);
  }
  // With the group folded the tree moves up under the target control. For a group ending at 200 in
  // a client area of 300 by 600 the tree starts at 204 and is 292 wide and 392 high; a pane too
  // small gives 0, not a negative size.
  CWnd* above = group && group->IsWindowVisible() ? group : GetDlgItem(IDC_TARGET);
  int top = 4;
  if (above) {
    CRect a;
    above->GetWindowRect(&a);
    ScreenToClient(&a);
    top = a.bottom + 4;
  }
  if (m_tree.GetSafeHwnd())
    m_tree.SetWindowPos(nullptr, 4, top, std::max<LONG>(0, client.Width() - 8),
                        std::max<LONG>(0, client.bottom - 4 - top), SWP_NOZORDER | SWP_NOACTIVATE);
}

void PropDspViewDlg::OnFold() { Fold(); }

void PropDspViewDlg::OnSize(UINT nType, int cx, int cy) {
  CVfxDialog::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED) return;
  CWnd* group = GetDlgItem(IDC_DETAIL);
  // A resize while the details show folds them away, as Fold toggles; when they are folded, only
  // the layout is redone.
  if (group && group->IsWindowVisible()) Fold();
  else LayOut();
}

// ------------------------------------------------------------------ frame settings

void PropDspViewDlg::RedrawActive(BOOL b3D) {
  if (CVDocument* doc = TlkGetActiveDocument()) doc->AllViewUpdate();
  // The 3D view is refreshed on request only; the two font handlers pass FALSE.
  if (b3D) UpdateSvy3DView();
}

void PropDspViewDlg::OnPhoto() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (!frame || !TlkGetActiveDocument() || m_bFilling) return;
  CVSvyFrameWnd::SetDrawPhotoMark(IsDlgButtonChecked(IDC_PHOTO) == BST_CHECKED);
  RedrawActive(TRUE);
}

void PropDspViewDlg::OnEmphLine() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CVDocument* doc = TlkGetActiveDocument();
  if (!frame || !doc || m_bFilling) return;
  const bool on = IsDlgButtonChecked(IDC_EMPHLINE) == BST_CHECKED;
  // While bit 0x80 is set, emphasis of lines in part drawings shows no effect, as the message
  // says, so the user may clear it here. Answering no, the default, leaves the bit; the emphasis
  // setting is stored either way.
  if (on && doc->GetDem()) {
    DEMROOT root(doc->GetDem());
    if (root.GetDrawSwMode() & 0x80) {
      CString q = SJIS("図形の表現設定の「線幅に応じて線の太さを表現する」が「表現する」に設定されています。");
      q += SJIS("\nこの設定がオンの場合、パート図の強調表示は有効になりません。");
      q += SJIS("\n\n「線幅に応じて線の太さを表現する」の設定をオフにしますか？");
      if (AfxMessageBox(q, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES) {
        root.SetDrawSwMode((BYTE)(root.GetDrawSwMode() & ~0x80));
        root.Flush();
      }
    }
  }
  frame->SetPzEmphasiseLn(on ? 1 : 0);
  RedrawActive(TRUE);
}

void PropDspViewDlg::OnEmphStr() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (!frame || !TlkGetActiveDocument() || m_bFilling) return;
  frame->SetPzEmphasiseStr(IsDlgButtonChecked(IDC_EMPHSTR) == BST_CHECKED ? 1 : 0);
  RedrawActive(TRUE);
}

void PropDspViewDlg::OnBack() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (!frame || !TlkGetActiveDocument() || m_bFilling) return;
  // The two settings exclude each other: ticked, the list decides which one gets 1; unticked, both
  // become 0. The list's own change comes here too, so choosing a kind while the box is off stores
  // 0 for both.
  WORD open = 0, opaque = 0;
  if (IsDlgButtonChecked(IDC_BACK) == BST_CHECKED) {
    if (m_backKind.GetSafeHwnd() && m_backKind.GetCurSel() == 0) opaque = 1;
    else open = 1;
  }
  frame->SetPzOpenfaceStr(open);
  frame->SetPzOpaqueStr(opaque);
  RedrawActive(TRUE);
}

void PropDspViewDlg::OnFontSw() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (!frame || !TlkGetActiveDocument() || m_bFilling) return;
  const bool on = IsDlgButtonChecked(IDC_FONTSW) == BST_CHECKED;
  if (CWnd* w = GetDlgItem(IDC_FONT)) w->EnableWindow(on);
  frame->SetPZExFontSw(on ? 1 : 0);
  RedrawActive(FALSE);
}

void PropDspViewDlg::OnFont() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (!frame || !TlkGetActiveDocument() || m_bFilling) return;
  if (!m_fontList.GetSafeHwnd() || m_fontList.GetCurSel() < 0) return;
  CString name;
  m_fontList.GetLBText(m_fontList.GetCurSel(), name);
  frame->SetPZExFontName(name);
  RedrawActive(FALSE);
}

void PropDspViewDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (frame && TlkGetActiveDocument() && !m_bFilling && m_slider.GetSafeHwnd()) {
    // The position is read from the slider because nPos is filled only for thumb messages.
    frame->SetPzAdjustStr(SliderToAdjust(m_slider.GetPos()));
    RedrawActive(TRUE);
  }
  CVfxDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void PropDspViewDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT p) {
  if (nIDCtl != (int)IDC_PZSETTING) {
    CVfxDialog::OnDrawItem(nIDCtl, p);
    return;
  }
  // the part-drawing settings button: its picture, a pixel right and down while pressed
  CDC* dc = CDC::FromHandle(p->hDC);
  CBitmap bmp;
  if (!dc || !bmp.LoadBitmap(10079)) return;
  const int shift = (p->itemState & ODS_SELECTED) ? 1 : 0;
  dc->DrawState(CPoint(p->rcItem.left + shift, p->rcItem.top + shift), CSize(22, 22), &bmp, DST_BITMAP);
}

void PropDspViewDlg::OnPzSetting() {
  // Posted, so this click is finished before the main window runs the command.
  if (CWnd* main = TlkGetMainWnd()) main->PostMessage(WM_COMMAND, kCmdPzSetting, 0);
}

// Tests the state of Escape, not the key in the message, so other keys pressed while it is held
// are swallowed too.
BOOL PropDspViewDlg::PreTranslateMessage(MSG* pMsg) {
  // Escape never closes the dialog
  if (pMsg->message == WM_KEYDOWN && (::GetKeyState(VK_ESCAPE) & 0x8000)) return TRUE;
  return CVfxDialog::PreTranslateMessage(pMsg);
}

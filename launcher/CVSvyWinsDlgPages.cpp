// The launcher dialog's pages, group buttons, layout and status line, and the events that
// keep its groups in step with the binder and the cabinets.
#include <algorithm>

#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "framelib/TrelkSysData.h"
#include "documents/TamrelBinderProfile.h"
#include "gdi/WinGdi.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/CWinsCmdNote.h"
#include "partdb/CPartList.h"
#include "win32/CommCtrl.h"
#include "win32/Mbcs.h"
#include "win32/WinUser.h"

namespace {

// Button clicks, tab changes and database events all end in one displayed group. The shared state
// is the selected tab and m_nCurrentID: GetCurrentNote reads the tab, GroupOfButton maps an id to
// a group, and the methods ask again instead of keeping a pointer. A click sets m_nCurrentID,
// UpdateGroupButtons recolours the buttons, and ShowPage lays out the windows, gives the group to
// one view and refreshes the count. Events update m_pCmdTbl first and the views after it.
// m_nCurrentID has to be right before ShowPage runs, because layout and views depend on it.
bool IsDocKind(DWORD kind) { return kind == 3 || kind == 4 || kind == 8 || kind == 9 || kind == 10; }
// A group has an upper button in this range and a lower one 50 higher, so 705 and 755 belong to
// the same group. IDC_GROUP_FIRST and IDC_EXIST_FIRST have to agree with the starts of the two
// ranges.
bool IsGroupId(UINT id) { return id >= 701 && id <= 730; }
bool IsExistId(UINT id) { return id >= 751 && id <= 780; }

void ShowWnd(CWnd& w, bool show) {
  if (w.GetSafeHwnd()) w.ShowWindow(show ? SW_SHOW : SW_HIDE);
}
bool Visible(CWnd& w) { return w.GetSafeHwnd() && w.IsWindowVisible(); }

}  // namespace

// The tab item's lParam, not its position, is the index into m_aNote, so tabs and notes need not
// line up. The result is null without a table, a tab window, a selection or a valid index, and
// callers have to check it.
CWinsCmdNote* CVSvyWinsDlg::GetCurrentNote() {
  if (!m_pCmdTbl || !m_wndTab.GetSafeHwnd()) return nullptr;
  const int sel = m_wndTab.GetCurSel();
  if (sel < 0) return nullptr;
  TCITEM item{};
  item.mask = TCIF_PARAM;
  if (!m_wndTab.GetItem(sel, &item)) return nullptr;
  const LPARAM index = item.lParam;
  if (index < 0 || index >= m_pCmdTbl->m_aNote.GetSize()) return nullptr;
  return m_pCmdTbl->GetNote((int)index);
}

// Both buttons of a group lead to the same group; the caller must look at the id itself to know
// which one was meant.
CWinsCmdGroup* CVSvyWinsDlg::GroupOfButton(UINT nID) {
  CWinsCmdNote* note = GetCurrentNote();
  if (!note) return nullptr;
  if (IsGroupId(nID)) return note->GetGroup((int)(nID - IDC_GROUP_FIRST));
  if (IsExistId(nID)) return note->GetGroup((int)(nID - IDC_EXIST_FIRST));
  return nullptr;
}

CWinsCmdGroup* CVSvyWinsDlg::GetCurrentGroup() { return GroupOfButton(m_nCurrentID); }

// Mode 1 shifts the brightness by -30, and mode 2 ignores the group's colour for the system's
// button face.
COLORREF CVSvyWinsDlg::ButtonColor(COLORREF c) const {
  if (m_nButtonMode == 1) return ShiftColorBrightness(c, -30);
  if (m_nButtonMode == 2) return ::GetSysColor(COLOR_BTNFACE);
  return c;  // any other stored mode draws as the coloured buttons
}

// Creates the button wrappers on first use and afterwards only updates them. Captions are
// rewritten only when bText is TRUE, so a change of note has to pass TRUE or the old names stay on
// the buttons.
void CVSvyWinsDlg::UpdateGroupButtons(BOOL bText) {
  CWinsCmdNote* note = GetCurrentNote();
  if (!note) return;
  if (!m_pStatus) {
    m_pStatus = std::make_unique<SColorStatic>();
    if (m_pStatus->SubclassDlgItem(IDC_STATUS, this)) {
      m_pStatus->SetBkColor(m_clrBack);
      m_pStatus->SetTextColor(RGB(0, 0, 0));
    }
  }
  auto setColors = [](XSColorStatic* b, COLORREF back, COLORREF text) {
    if (b->GetBkColor() != back) b->SetBkColor(back);
    if (b->GetTextColor() != text) b->SetTextColor(text);
  };
  for (int i = 0; i < kButtons; ++i) {
    // A reference into the member array, so that the wrapper created below is kept for the next
    // call.
    auto& grp = m_pGrpButton[i];
    auto& ext = m_pExistButton[i];
    if (!grp) {
      grp = std::make_unique<XSColorStatic>();
      grp->SubclassDlgItem(IDC_GROUP_FIRST + i, this);
    }
    if (!ext) {
      ext = std::make_unique<XSColorStatic>();
      ext->SubclassDlgItem(IDC_EXIST_FIRST + i, this);
    }
    // If the dialog has no control with that id, the wrapper stays without a window and the pair
    // is skipped.
    if (!grp->GetSafeHwnd() || !ext->GetSafeHwnd()) continue;
    CWinsCmdGroup* group = note->GetGroup(i);
    // Buttons past the note's last group are hidden: with 9 groups, those from index 9 on.
    if (!group) {
      grp->ShowWindow(SW_HIDE);
      ext->ShowWindow(SW_HIDE);
      continue;
    }
    const COLORREF c = ButtonColor(group->m_dwColor);
    const UINT up = IDC_GROUP_FIRST + i, low = IDC_EXIST_FIRST + i;
    // OnGroupButton stores the lower id for a WINSGROUP_ALLPARTS group, whose lower button is
    // hidden, so its upper button must count as selected for either id.
    const bool grpSel = m_nCurrentID == up || (group->m_dwKind == WINSGROUP_ALLPARTS && m_nCurrentID == low);
    setColors(grp.get(), grpSel ? RGB(0, 0, 0) : c, grpSel ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const bool extSel = m_nCurrentID == low;
    const bool empty = group->m_dwKind == WINSGROUP_PARTPRG && group->GetItemCount() == 0;
    // The grey of an empty group wins over the white text of a selected one.
    setColors(ext.get(), extSel ? RGB(0, 0, 0) : c,
              empty    ? RGB(0xC0, 0xC0, 0xC0)
              : extSel ? RGB(255, 255, 255)
                       : RGB(0, 0, 0));
    if (bText) grp->SetWindowText(group->m_strName);
    grp->ShowWindow(SW_SHOW);
    const bool hasExist = group->m_dwKind != WINSGROUP_COMMAND && group->m_dwKind != WINSGROUP_ALLPARTS;
    ext->ShowWindow(hasExist ? SW_SHOW : SW_HIDE);
  }
}

void CVSvyWinsDlg::OnGroupButtonClicked(UINT nID) { OnGroupButton(nID); }
void CVSvyWinsDlg::OnExistButtonClicked(UINT nID) { OnExistingButton(nID); }

// Clearing m_wLastPrgNo makes the next part event search for its group again, even if it is for
// the same program as the last one.
void CVSvyWinsDlg::OnGroupButton(UINT nID) {
  m_wLastPrgNo = 0;
  m_nCurrentID = nID;
  UpdateGroupButtons(FALSE);
  CWinsCmdGroup* group = GroupOfButton(nID);
  if (!group) return;
  if (group->m_dwKind == WINSGROUP_ALLPARTS) {
    // The parts page is tied to the lower id, so a click on 703 is stored as 753 before ShowPage
    // reads it.
    m_nCurrentID = nID + 50;
    ShowPage(1);
  } else {
    ShowPage(0);
  }
}

// A click on a WINSGROUP_PARTPRG group without parts returns before m_nCurrentID changes, so the
// present page and its button stay as they are.
void CVSvyWinsDlg::OnExistingButton(UINT nID) {
  m_wLastPrgNo = 0;
  CWinsCmdGroup* group = GroupOfButton(nID);
  if (!group) return;
  if (group->m_dwKind == WINSGROUP_PARTPRG && group->GetPartCount() == 0) return;
  m_nCurrentID = nID;
  UpdateGroupButtons(FALSE);
  const DWORD kind = group->m_dwKind;
  if (kind == WINSGROUP_PARTPRG || kind == WINSGROUP_ALLPARTS) {
    ShowPage(1);
  } else if (kind == WINSGROUP_COMMAND) {
    ShowPage(0);
  } else if (IsDocKind(kind)) {
    // Document groups are refreshed at each click, before the views take their rows from them.
    group->Refresh();
    if (kind == WINSGROUP_DOC_999) RebuildCabinetList(999);
    ClosePreviewDocument();
    if (CXPswView* view = m_wndDocPsw.GetSafeHwnd() ? m_wndDocPsw.GetView() : nullptr) {
      view->SetPaperVisible(FALSE);
      view->SetBkgndColor(RGB(255, 255, 255));
      view->SetPaperColor(RGB(255, 255, 255));
    }
    // The cell size is set before ShowPage fills the list.
    if (m_nDocViewMode == 2) SetupDocList();
    ShowPage(2);
    if (m_nDocViewMode == 0) {
      m_wndGrid3.SortDocs();
      if (m_wndGrid3.GetSafeHwnd()) m_wndGrid3.Invalidate();
      // Must follow ShowPage, which decides whether the preview window is visible for this group.
      if (Visible(m_wndDocPsw) && group->GetDocCount() > 0) DrawDocPreview(group->GetDocInfo(0));
    }
  }
}

void CVSvyWinsDlg::OnTabSelChange(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  m_wLastPrgNo = 0;
  // The old id could point at a group of the previous note or at none, so a new tab starts on its
  // first upper button.
  m_nCurrentID = IDC_GROUP_FIRST;
  ShowPage(0);
  UpdateGroupButtons(TRUE);
  for (int i = 0; i < kButtons; ++i) {
    if (m_pGrpButton[i] && m_pGrpButton[i]->GetSafeHwnd()) m_pGrpButton[i]->Invalidate();
    if (m_pExistButton[i] && m_pExistButton[i]->GetSafeHwnd()) m_pExistButton[i]->Invalidate();
  }
  m_nTabIndex = m_wndTab.GetCurSel();
}

// Page 0 shows commands, 1 parts and 2 documents. Without a current group the views are emptied
// but none is shown or hidden.
void CVSvyWinsDlg::ShowPage(int nPage) {
  m_aPreviewParts.RemoveAll();
  m_aPreviewPoints.RemoveAll();
  if (m_bPartShowSelect) DrawMarking(FALSE);
  LayoutViews();
  const COLORREF back = m_clrBack;
  // The background colour is replaced by 0xFFFFFFFF while the views change over and put back on
  // the last line. A return added in between would leave that value in place.
  m_clrBack = 0xFFFFFFFF;
  // Every view lets go of its group first, so a hidden one does not keep the group of an earlier
  // page.
  m_wndGrid1.SetCmdGroup(nullptr);
  m_wndGrid2.SetCmdGroup(nullptr);
  m_wndGrid3.SetCmdGroup(nullptr);
  m_wndDocList.FillFromGroup(nullptr);
  CWinsCmdGroup* group = GetCurrentNote() ? GetCurrentGroup() : nullptr;
  if (group) {
    if (nPage == 0) {
      m_wndGrid1.SetCmdGroup(group);
      ShowWnd(m_wndGrid1, true);
      ShowWnd(m_wndGrid2, false);
      ShowWnd(m_wndGrid3, false);
      ShowWnd(m_wndDocList, false);
      ShowWnd(m_wndDocPsw, false);
      ShowWnd(m_wndPartPsw, false);
    } else if (nPage == 1) {
      m_wndGrid2.SetCmdGroup(group);
      ShowWnd(m_wndGrid2, true);
      ShowWnd(m_wndGrid1, false);
      ShowWnd(m_wndGrid3, false);
      ShowWnd(m_wndDocList, false);
      ShowWnd(m_wndDocPsw, false);
      ShowWnd(m_wndPartPsw, IsPartPreviewVisible() != FALSE);
    } else if (nPage == 2) {
      if (m_nDocViewMode == 0) {
        m_wndGrid3.SetCmdGroup(group);
        ShowWnd(m_wndGrid3, true);
        ShowWnd(m_wndDocList, false);
      } else {
        // Hidden while it is filled, so the items do not appear one by one.
        if (Visible(m_wndDocList)) ShowWnd(m_wndDocList, false);
        m_wndDocList.FillFromGroup(group);
        ShowWnd(m_wndDocList, true);
        ShowWnd(m_wndGrid3, false);
      }
      ShowWnd(m_wndGrid1, false);
      ShowWnd(m_wndGrid2, false);
      ShowWnd(m_wndPartPsw, false);
      ShowWnd(m_wndDocPsw, IsDocPreviewVisible() != FALSE);
    }
  }
  for (CWnd* w :
       std::initializer_list<CWnd*>{&m_wndGrid1, &m_wndGrid2, &m_wndGrid3, &m_wndDocList, &m_wndDocPsw, &m_wndPartPsw})
    if (Visible(*w)) w->Invalidate();
  UpdateStatusText();
  m_clrBack = back;
}

// The space inside the tab control in dialog coordinates: a margin of 12 on each side, and on top
// also the height of the first tab. A control of 924 by 624 at the origin with 20 pixel tabs gives
// 12, 32, 912, 612. Without a tab window the rectangle comes back as constructed.
CRect CVSvyWinsDlg::GetContentRect() {
  CRect rc;
  if (!m_wndTab.GetSafeHwnd()) return rc;
  m_wndTab.GetWindowRect(&rc);
  ScreenToClient(&rc);
  CRect tab(0, 0, 0, 0);
  if (m_wndTab.GetItemCount() > 0) m_wndTab.GetItemRect(0, &tab);
  rc.left += 12;
  rc.right -= 12;
  rc.bottom -= 12;
  rc.top += 12 + tab.Height();
  return rc;
}

// Places hidden views too, so a view already has its size when ShowPage shows it. Whether room is
// left for a preview depends on the current group, so a change of group needs a new layout.
void CVSvyWinsDlg::LayoutViews() {
  if (!GetSafeHwnd() || !m_wndTab.GetSafeHwnd()) return;
  const CRect rc = GetContentRect();
  const int W = rc.Width(), H = rc.Height();
  auto place = [](CWnd& w, const CRect& r) {
    if (w.GetSafeHwnd()) w.MoveWindow(&r);
  };
  place(m_wndGrid1, rc);
  // With a 17 pixel scroll bar this is 491. In a content area from 12 to 912 the views then end at
  // 503 and the preview runs from 515 to 912.
  const int side = 474 + ::GetSystemMetrics(SM_CXVSCROLL);
  // the document page: the preview below the views up to 800 pixels of content width,
  // beside them from 801
  CRect views = rc, preview = rc;
  if (IsDocPreviewVisible()) {
    if (W <= 800) {
      // A fixed height here, with the preview starting 12 pixels below it; the parts page below
      // splits the height in half instead.
      views.bottom = rc.top + 276;
      preview.top = rc.top + 288;
    } else {
      views.right = rc.left + side;
      preview.left = views.right + 12;
    }
    place(m_wndDocPsw, preview);
  }
  place(m_wndDocList, views);
  place(m_wndGrid3, views);
  views = rc;
  preview = rc;
  if (IsPartPreviewVisible()) {
    if (W <= 800) {
      views.bottom = rc.top + H / 2;
      preview.top = views.bottom + 12;
    } else {
      views.right = rc.left + side;
      preview.left = views.right + 12;
    }
    place(m_wndPartPsw, preview);
  }
  place(m_wndGrid2, views);
}

void CVSvyWinsDlg::OnSize(UINT nType, int cx, int cy) {
  CVfxDialog::OnSize(nType, cx, cy);
  // WM_SIZE can arrive before the child windows exist.
  if (!m_wndDocList.GetSafeHwnd()) return;
  CWinsCmdGroup* group = GetCurrentGroup();
  // Brings back the view for the current mode if the preview is visible while neither document
  // view is.
  if (group && group->IsDocGroup() && Visible(m_wndDocPsw) && !Visible(m_wndDocList) && !Visible(m_wndGrid3))
    ShowWnd(m_nDocViewMode == 0 ? (CWnd&)m_wndGrid3 : (CWnd&)m_wndDocList, true);
  LayoutViews();
  // the cards follow the list's width
  if (m_nDocViewMode == 2 && Visible(m_wndDocList)) SetupDocList();
}

// Only a lower id shows a count, or the upper id of a WINSGROUP_ALLPARTS group. In the other cases
// the line is cleared, so no count of an earlier group remains.
void CVSvyWinsDlg::UpdateStatusText() {
  if (!m_pStatus || !m_pStatus->GetSafeHwnd()) return;
  CWinsCmdGroup* group = nullptr;
  if (IsGroupId(m_nCurrentID)) {
    group = GroupOfButton(m_nCurrentID);
    if (group && group->m_dwKind != WINSGROUP_ALLPARTS) group = nullptr;
  } else if (IsExistId(m_nCurrentID)) {
    group = GroupOfButton(m_nCurrentID);
  }
  CString text;
  if (group) {
    const DWORD kind = group->m_dwKind;
    if (kind == WINSGROUP_PARTPRG || kind == WINSGROUP_ALLPARTS)
      text.Format("%s%d", SJIS("パート数："), group->GetPartCount());
    else if (IsDocKind(kind)) text.Format("%s%d", SJIS("ファイル数："), group->GetDocCount());
  }
  m_pStatus->SetWindowText(text);
}

// Tells whether the preview should be there, from the mode and the group's kind, not whether its
// window is visible now. ShowPage and LayoutViews both use it, which keeps visibility and layout
// in agreement.
BOOL CVSvyWinsDlg::IsPartPreviewVisible() {
  CWinsCmdGroup* group = m_nPreviewMode && m_wndPartPsw.GetSafeHwnd() ? GetCurrentGroup() : nullptr;
  return group && (group->m_dwKind == WINSGROUP_PARTPRG || group->m_dwKind == WINSGROUP_ALLPARTS);
}

// Narrower than IsDocKind: of the document kinds only 3 and 4 have a preview, so the others give
// their views the full area.
BOOL CVSvyWinsDlg::IsDocPreviewVisible() {
  CWinsCmdGroup* group = m_nPreviewMode && m_wndDocPsw.GetSafeHwnd() ? GetCurrentGroup() : nullptr;
  return group && (group->m_dwKind == 3 || group->m_dwKind == 4);
}

// ---- binder and events

void CVSvyWinsDlg::SetupData() {
  if (!m_pCmdTbl) return;
  CVApp* app = TlkGetApp();
  TrelkSysData* data = app ? app->GetPartSysData(app->GetPartSysNo()) : nullptr;
  if (!data) return;
  // If there is no list, the member becomes null, and part events are ignored until a later call
  // finds one.
  m_pPartList = data->GetPartList();
  if (!m_pPartList) return;
  m_pCmdTbl->RefreshAll();
  UpdateGroupButtons(FALSE);
}

void CVSvyWinsDlg::RestoreCurrentButton() {
  // The present id is the default, so a binder without a stored value keeps the current button.
  // The section and key are the lookup for stored values; with another spelling they would no
  // longer be found.
  const UINT id = Tamrel_GetBinderProfileInt(WINSDLG_BINDER_SECTION, "CurretnID", (int)m_nCurrentID);
  if (!IsGroupId(id) && !IsExistId(id)) return;
  // without its window the dialog only keeps the button for when it shows
  if (!GetSafeHwnd()) m_nCurrentID = id;
  else if (IsGroupId(id)) OnGroupButton(id);
  else OnExistingButton(id);
}

// Only block types 3 and 8 concern the launcher. The table is changed first, and the views follow
// only if it reports that something changed.
void CVSvyWinsDlg::OnPartDbEvent(int nType, int, DWORD dwRecNo, int nBlkType, WORD) {
  if (!m_pPartList || !m_pCmdTbl || (nBlkType != 3 && nBlkType != 8)) return;
  // The value 0xFFFFFFFF names no single record, so the lookup is skipped. For other numbers the
  // lookup serves as a check that the record is known; the names it fills are not used.
  if (dwRecNo != 0xFFFFFFFF) {
    WORD grp = 0, idx = 0;
    CString grpName, idxName;
    if (!m_pPartList->GetDataBlkNoName(dwRecNo, grp, idx, grpName, idxName)) return;
  }
  switch (nType) {
    case 2:
    case 207:
      SetupData();
      if (Visible(m_wndGrid2)) m_wndGrid2.Invalidate();
      UpdateStatusText();
      UpdateGroupButtons(FALSE);
      break;
    case 101:
    case 119:
    case 209:
      if (m_pCmdTbl->AddPart(dwRecNo)) ShowPartGroup(dwRecNo);
      break;
    case 103:
    case 105:
    case 109:
      // These events leave the user's page alone and only repaint it, whereas 115 below also
      // brings the part's group forward.
      if (m_pCmdTbl->UpdatePart(dwRecNo, 0)) {
        if (Visible(m_wndGrid2)) m_wndGrid2.Invalidate();
        UpdateStatusText();
      }
      break;
    case 115:
      if (m_pCmdTbl->UpdatePart(dwRecNo, 0)) ShowPartGroup(dwRecNo);
      break;
    case 117:
    case 121:
    case 211:
      if (m_pCmdTbl->RemovePart(dwRecNo)) ShowPartGroup(dwRecNo);
      break;
    case 213:
      if (m_pCmdTbl->NotifyPartEvent(dwRecNo)) ShowPartGroup(dwRecNo);
      break;
    default: break;
  }
}

// Switches to the group holding the part's program, but only when the program differs from the
// last one. If ten parts of one program are added in a row, the first may change the page and the
// other nine only update the rows and the count.
void CVSvyWinsDlg::ShowPartGroup(DWORD dwRecNo) {
  if (!GetSafeHwnd() || !m_pPartList) return;
  const WORD prg = m_pPartList->GetDBNoFromRecNo(dwRecNo);
  if (prg != m_wLastPrgNo) {
    m_wLastPrgNo = prg;
    if (CWinsCmdNote* note = GetCurrentNote()) {
      for (int i = 0; i < note->m_aGroup.GetSize(); ++i) {
        CWinsCmdGroup* group = note->GetGroup(i);
        if (!group || group->m_dwKind != WINSGROUP_PARTPRG || !group->ContainsProgram(prg)) continue;
        m_nCurrentID = IDC_EXIST_FIRST + i;
        ShowPage(1);
        m_wndGrid2.RedrawPart(dwRecNo);
      }
    }
    UpdateGroupButtons(FALSE);
  }
  if (m_wndGrid2.GetSafeHwnd()) m_wndGrid2.UpdateRowCount();
  if (Visible(m_wndGrid2)) m_wndGrid2.Invalidate();
  UpdateStatusText();
}

void CVSvyWinsDlg::OnDocTblEvent(int nKind, const COleVariant& varKey) {
  // Events are dropped while the dialog is hidden. Kind 1 adds, 2 updates, and 3 and 4 both
  // remove.
  if (!GetSafeHwnd() || !IsWindowVisible() || nKind < 1 || nKind > 4 || !m_pCmdTbl) return;
  COleVariant key(varKey);
  int done = 0;
  if (nKind == 1) done = m_pCmdTbl->AddDoc(key);
  else if (nKind == 2) done = m_pCmdTbl->UpdateDoc(key);
  else done = m_pCmdTbl->RemoveDoc(key);
  // Zero means that the table took no change from this document, so the views have nothing to
  // follow.
  if (!done) return;
  CWinsCmdGroup* group = GetCurrentGroup();
  if (!group || !group->IsDocGroup()) return;
  if (m_nDocViewMode != 0) {
    if (nKind == 1) m_wndDocList.AddDoc(group, key);
    else if (nKind == 2) m_wndDocList.UpdateDoc(group, key);
    else m_wndDocList.RemoveDoc(key);
  } else if (m_wndGrid3.GetSafeHwnd()) {
    m_wndGrid3.UpdateRowCount();
    m_wndGrid3.Invalidate();
  }
  UpdateStatusText();
  // The preview is touched only if it shows this very document.
  const bool previewed = Visible(m_wndDocPsw) && key == m_varPreviewDoc;
  if (nKind == 2 && previewed) {
    ClosePreviewDocument();
    // Draws again from the group's record, which UpdateDoc has already dealt with, and finds it by
    // number.
    for (int i = 0; i < group->GetDocCount(); ++i)
      if (group->GetDocInfo(i)->varDocNo == key) {
        DrawDocPreview(group->GetDocInfo(i));
        break;
      }
    m_wndDocPsw.Invalidate();
  } else if (nKind == 4 && previewed) {
    ClosePreviewDocument();
    m_wndDocPsw.Invalidate();
  }
}

/*
 * Lets the user hide and show single category buttons and switch between the menu types. The
 * popup's commands come back to this bar's OnCommand, which changes the button and the switch
 * table together. The table is keyed by button text, is saved beside the base bar's state, and is
 * put back on the buttons after a load or a reset, under menu type 0 only.
 */
#include "frame/CVSvyCategoryMenuToolBar.h"

#include <cstdlib>

#include "documents/CVSvyPartDocument.h"
#include "documents/SvyModule.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyMenuSwMgr.h"
#include "frame/SvyBarState.h"
#include "framelib/Tlk.h"
#include "mfc/CCmdUI.h"
#include "mfc/CException.h"
#include "mfc/CMemFile.h"
#include "mfc/CSettingsStore.h"

SVY_IMPLEMENT_SERIAL(CVSvyCategoryMenuToolBar, CVCategoryMenuToolBar, 1)

BEGIN_MESSAGE_MAP(CVSvyCategoryMenuToolBar, CVCategoryMenuToolBar)
ON_UPDATE_COMMAND_UI_RANGE(256, 285, &CVSvyCategoryMenuToolBar::OnUpdateCategorySw)
ON_UPDATE_COMMAND_UI_RANGE(287, 290, &CVSvyCategoryMenuToolBar::OnUpdateMenuType)
END_MESSAGE_MAP()

namespace {
const UINT kSwFirst = 256, kSwLast = 285;
// Equals the number of ids from 256 to 285, so the popup's items cannot run into the menu type
// commands from 287.
const int kMaxContextItems = 30;
const char kStateKey[] = "VSvyCategoryMenuToolBar";
}  // namespace

CVSvyCategoryMenuToolBar::CVSvyCategoryMenuToolBar() : m_pMenuSw(std::make_unique<CVSvyMenuSwMgr>()) {}

CVSvyCategoryMenuToolBar::~CVSvyCategoryMenuToolBar() = default;

void CVSvyCategoryMenuToolBar::Relayout() {
  AdjustLayout();
  AdjustSizeImmediate(TRUE);
}

// Table and button change together, so the next ApplySwitches does not undo the user's choice.
// Showing a button needs no more than that; hiding the selected one must first move the selection.
void CVSvyCategoryMenuToolBar::SwitchCategory(int i) {
  if (i < 0 || i >= GetCount()) return;
  CMFCToolBarButton* b = GetButton(i);
  if (!b) return;
  if (!b->IsVisible()) {
    m_pMenuSw->SetSw(b->m_strText, TRUE);
    SetButtonVisible(b->m_nID, TRUE);
    Relayout();
    return;
  }
  if (b->m_nID == GetSelected()) {
    // the selection goes to the next shown button, else to the nearest shown one before
    UINT candidate = 0;
    int next = -1;
    for (int k = i + 1; k < GetCount() && next < 0; ++k)
      if (GetButton(k)->IsVisible()) next = k;
    // With button 1 selected, 2 hidden and 3 shown, the selection goes to 3. If no shown button
    // follows, or its id is 0, the search runs backwards from button 0's side of the selection. If
    // no other is shown the candidate stays 0.
    if (next >= 0 && GetButton(next)->m_nID != 0) {
      candidate = GetButton(next)->m_nID;
    } else {
      for (int k = i - 1; k >= 0; --k)
        if (GetButton(k)->IsVisible()) {
          candidate = GetButton(k)->m_nID;
          break;
        }
    }
    // A refused selection ends here, before the table or the button is touched, so the category
    // stays shown.
    if (!Select(candidate)) {
      MessageBeep((UINT)-1);
      return;
    }
  }
  m_pMenuSw->SetSw(b->m_strText, FALSE);
  SetButtonVisible(b->m_nID, FALSE);
  Relayout();
}

BOOL CVSvyCategoryMenuToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  if (id >= kSwFirst && id <= kSwLast) {
    SwitchCategory((int)(id - kSwFirst));
    return TRUE;
  }
  if (id >= 287 && id <= 289) {
    // Without an active document the command is still consumed, but the menu type stays as it is.
    if (CVDocument* doc = TlkGetActiveDocument()) {
      m_nMenuType = (int)(id - 287);
      // The new type is stored before the frame reloads the bar; the first argument tells a part
      // document from the others.
      SetSvyMenuBarType(doc->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)) ? TRUE : FALSE, m_nMenuType);
      if (CVSvyFrameWnd* frame = SvyGetMainFrame()) frame->ReLoadSvyCategoryMenuToolBar();
    }
    return TRUE;
  }
  if (id == 290) {
    CVSvyFrameWnd* frame = SvyGetMainFrame();
    if (TlkGetActiveDocument() && frame && frame->SettingSvyCategoryMenuToolBar())
      frame->ReLoadSvyCategoryMenuToolBar();
    return TRUE;
  }
  return CVCategoryMenuToolBar::OnCommand(wParam, lParam);
}

void CVSvyCategoryMenuToolBar::OnUpdateCategorySw(CCmdUI* pCmdUI) {
  // The message map passes only ids 256 to 285, so the index is 0 to 29 and needs checking only
  // against the button count.
  int i = (int)(pCmdUI->m_nID - kSwFirst);
  CMFCToolBarButton* b = m_nMenuType == 0 && i < GetCount() ? GetButton(i) : nullptr;
  if (!b) {
    pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(0);
    return;
  }
  pCmdUI->Enable((b->m_nStyle & TBBS_DISABLED) == 0);
  pCmdUI->SetCheck(b->IsVisible() ? 1 : 0);
}

void CVSvyCategoryMenuToolBar::OnUpdateMenuType(CCmdUI* pCmdUI) {
  UINT id = pCmdUI->m_nID;
  if (id == 290) {
    pCmdUI->Enable(m_nMenuType == 1 || m_nMenuType == 2);
    pCmdUI->SetCheck(0);
    return;
  }
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_nMenuType == (int)(id - 287) ? 1 : 0);
}

BOOL CVSvyCategoryMenuToolBar::ApplySwitches() {
  BOOL changed = FALSE, any = FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    CMFCToolBarButton* b = GetButton(i);
    BOOL want = m_pMenuSw->GetSw(b->m_strText) ? TRUE : FALSE;
    if (want != b->IsVisible()) {
      SetButtonVisible(b->m_nID, want);
      changed = TRUE;
    }
    if (b->IsVisible()) any = TRUE;
  }
  // At least one category must stay shown. The forced switch also goes into the table, so a later
  // save keeps it.
  if (!any && GetCount() > 0) {
    CMFCToolBarButton* first = GetButton(0);
    m_pMenuSw->SetSw(first->m_strText, TRUE);
    SetButtonVisible(first->m_nID, TRUE);
    changed = TRUE;
  }
  return changed;
}

void CVSvyCategoryMenuToolBar::OnReset() {
  CVCategoryMenuToolBar::OnReset();
  if (m_pMenuSw && m_nMenuType == 0 && ApplySwitches()) Relayout();
}

BOOL CVSvyCategoryMenuToolBar::ShowContextMenu(CPoint point) {
  if (m_nMenuType != 0) return FALSE;
  HMENU menu = ::CreatePopupMenu();
  int n = 0;
  // Hidden categories are listed too, or they could not be shown again. The id carries the button
  // index: the third button gets 258 and returns as SwitchCategory(2).
  for (int i = 0; i < GetCount() && i < kMaxContextItems; ++i, ++n)
    ::AppendMenu(menu, MF_STRING, kSwFirst + (UINT)i, GetButton(i)->m_strText);
  if (n == 0) {
    ::DestroyMenu(menu);
    return FALSE;
  }
  CMyVfxPopupMenu popup(0);
  popup.SetMessageWnd(this);
  popup.Create(TlkGetMainWnd(), point.x, point.y, menu, TRUE, FALSE);
  ::DestroyMenu(menu);
  return TRUE;
}

BOOL CVSvyCategoryMenuToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  CString section = GetProfileSection(lpszProfileName, nIndex, uiID, kStateKey);
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, TRUE);
  // Emptied before anything is read, so no switch from an earlier state survives, even when the
  // section is missing.
  if (m_pMenuSw) m_pMenuSw->RemoveAll();
  if (!store.Open(section)) {
    if (!CVCategoryMenuToolBar::LoadState(lpszProfileName, nIndex, uiID)) return FALSE;
    for (int i = 0; i < GetCount(); ++i) GetButton(i)->SetVisible(TRUE);
    return TRUE;
  }
  DWORD version = 0;
  // A version with any of its upper 16 bits set, such as 0x00010000, ends the load with TRUE:
  // neither the table nor the base state is read. A missing version does not stop the load.
  if (store.Read("Version", version) && (version & 0xFFFF0000u)) return TRUE;
  if (m_pMenuSw) {
    BYTE* data = nullptr;
    UINT size = 0;
    if (store.Read("MenuSw", &data, &size)) {
      try {
        CMemFile file(data, size);
        CArchive ar(&file, CArchive::load, 4096);
        m_pMenuSw->Serialize(ar);
      } catch (CException* e) {
        e->Delete();  // the table keeps what was read
      }
      // The memory file reads this buffer in place without owning it, so it is freed here, after
      // file and archive are gone, whether or not reading threw.
      delete[] data;
    }
  }
  BOOL ok = CVCategoryMenuToolBar::LoadState(lpszProfileName, nIndex, uiID);
  // The switches follow the base load so that they decide which buttons show.
  if (ok && m_pMenuSw && m_nMenuType == 0) ApplySwitches();
  return ok;
}

BOOL CVSvyCategoryMenuToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  CString section = GetProfileSection(lpszProfileName, nIndex, uiID, kStateKey);
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, FALSE);
  if (store.CreateKey(section)) {
    store.Write("Version", (DWORD)SVY_BAR_STATE_VERSION);
    if (m_pMenuSw) {
      try {
        CMemFile file(1024);
        {
          CArchive ar(&file, CArchive::store, 4096);
          m_pMenuSw->Serialize(ar);
          // Closing flushes the archive's buffer into the file; the length read below would
          // otherwise miss the tail.
          ar.Close();
        }
        UINT size = (UINT)file.GetLength();
        // Detach hands the memory over to the caller, and CMemFile allocates it with malloc, hence
        // free and not delete.
        BYTE* bytes = file.Detach();
        store.Write("MenuSw", bytes, size);
        free(bytes);
      } catch (CException* e) {
        e->Delete();
      }
    }
  }
  store.Close();
  // The base state is saved even when the section could not be created.
  return CVCategoryMenuToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

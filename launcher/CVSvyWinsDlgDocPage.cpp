// The launcher dialog's document page: the document list's layout for thumbnails and
// information cards, the view modes, and the commands of the list's context menu.
#include <algorithm>

#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/CabinetDocActions.h"
#include "mfc/CMenu.h"
#include "mfc/CWinThread.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/RotateDocImageFile.h"
#include "win32/CommCtrl.h"
#include "win32/Mbcs.h"
#include "win32/WinUser.h"

namespace {

// Selection and view mode drive this page. m_nDocViewMode picks the display: 0 is the grid, 1
// thumbnails and 2 information cards, and SetupDocList sizes the cells of the last two.
// GetDocMenuItems builds the menu for the current group's kind, OnDocListRClick shows it, and
// OnDocCommand carries out the chosen id. View changes need no selection, while the other commands
// work on the document numbers that GetSelectedDocs collects.
constexpr int kItemHeight = 134;

// Converts a copy, because ChangeType changes its object in place and throws when the value is no
// number. The result 0 then means that there is no usable number, and the rotation and thumbnail
// loops skip it.
DWORD DocNoOf(const COleVariant& v) {
  try {
    COleVariant c(v);
    c.ChangeType(VT_I4);
    return (DWORD)c.lVal;
  } catch (CException* e) {
    // MFC throws exceptions by pointer, so the handler has to release them.
    e->Delete();
    return 0;
  }
}

}  // namespace

// Finds the picture height by trial: a dummy item is laid out at full height, its label is
// measured, and the image list is made again that much shorter. Default drawing is on and painting
// is off until the end.
void CVSvyWinsDlg::SetupDocList() {
  if (!m_wndDocList.GetSafeHwnd()) return;
  m_wndDocList.m_bDrawDefault = TRUE;
  m_wndDocList.SetRedraw(FALSE);
  int w = 154;
  if (m_nDocViewMode == 2) {
    m_wndDocList.m_bThumbnailOnly = FALSE;
    CRect rc;
    m_wndDocList.GetWindowRect(&rc);
    const int usable = rc.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 8;
    // Two cards of 408 fit from 816 pixels on; below that one card takes the whole width. With a
    // 17 pixel scroll bar, a 900 pixel list leaves 875 and gets 408, and a 700 pixel list leaves
    // 675 and gets 675.
    w = usable < 816 ? usable : 408;
  } else {
    m_wndDocList.m_bThumbnailOnly = TRUE;
  }
  // A very narrow list makes the usable width zero or negative, which an image list cannot have.
  w = std::max(w, 1);
  m_DocImages.DeleteImageList();
  m_DocImages.Create(w, kItemHeight, ILC_COLOR, 0, 1);
  m_wndDocList.SetImageListHandle(m_DocImages.GetSafeHandle(), LVSIL_NORMAL);
  m_wndDocList.ModifyStyle(LVS_TYPEMASK | LVS_NOLABELWRAP, LVS_ICON | LVS_AUTOARRANGE);
  m_wndDocList.Arrange(LVA_ALIGNTOP);
  // an image and its label take the item height together
  m_wndDocList.InsertItem(0, "");
  CRect icon, bounds;
  m_wndDocList.GetItemRect(0, &icon, LVIR_ICON);
  m_wndDocList.GetItemRect(0, &bounds, LVIR_BOUNDS);
  m_DocImages.DeleteImageList();
  // If the bounds are 164 high and the icon 134, the label takes 30 and the pictures get 104, so
  // both together fill the 134 of the item.
  m_DocImages.Create(w, std::max(1, kItemHeight - (bounds.Height() - icon.Height())), ILC_COLOR, 0, 1);
  m_wndDocList.SetIconSpacing(w, kItemHeight);
  m_wndDocList.ModifyStyle(LVS_TYPEMASK, LVS_ICON | LVS_AUTOARRANGE);
  m_wndDocList.SetImageListHandle(m_DocImages.GetSafeHandle(), LVSIL_NORMAL);
  m_wndDocList.DeleteItem(0);
  m_wndDocList.Arrange(LVA_ALIGNTOP);
  m_wndDocList.SetRedraw(TRUE);
  m_wndDocList.m_bDrawDefault = FALSE;
}

// Appends to docNos in list order without clearing it. TRUE guarantees at least one entry, which
// may be 0 if the record's number could not be converted.
BOOL CVSvyWinsDlg::GetSelectedDocs(std::vector<DWORD>& docNos) {
  BOOL any = FALSE;
  if (!m_wndDocList.GetSafeHwnd()) return FALSE;
  for (int i = 0; i < m_wndDocList.GetItemCount(); ++i) {
    if (!(m_wndDocList.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)) continue;
    if (const DocInfoEx* doc = m_wndDocList.GetItemRecord(i)) {
      docNos.push_back(DocNoOf(doc->varDocNo));
      any = TRUE;
    }
  }
  return any;
}

// Judges by the text after the last dot, in either case, so "a.old.JPG" passes and a name without
// a dot does not. The file itself is not opened.
BOOL CVSvyWinsDlg::IsImageFile(LPCTSTR lpszFileName) {
  const CString name(lpszFileName ? lpszFileName : "");
  const int dot = name.ReverseFind('.');
  if (dot < 0) return FALSE;
  const CString ext = name.Mid(dot);
  return ext.CompareNoCase(".bmp") == 0 || ext.CompareNoCase(".jpg") == 0 || ext.CompareNoCase(".jpeg") == 0;
}

// TRUE comes back even without a table or when the record cannot be read, so it says nothing about
// success.
BOOL CVSvyWinsDlg::RefreshDocImage(PelorinDocTable* pTable, DWORD dwDocNo) {
  if (!pTable) return TRUE;
  // the cabinet makes thumbnails from the file; writing the record back tells everyone
  const COleVariant key((LONG)dwDocNo);
  VDocTable::INFO info;
  if (pTable->ReadDocInfo(key, info)) pTable->WriteDocInfo(key, info);
  return TRUE;
}

// Works on DOCIMAGE_CABINET whatever group is current. Documents that are not images are passed
// over, and the message appears only if none of the selected ones was turned; an empty selection
// ends silently.
BOOL CVSvyWinsDlg::RotateSelectedImages(int nDirection) {
  PelorinDocExDLL dll;
  PelorinDocTable* table = OpenCabinet(dll, DOCIMAGE_CABINET);
  if (!table) return FALSE;
  std::vector<DWORD> docs;
  if (!GetSelectedDocs(docs)) return FALSE;
  BOOL rotated = FALSE;
  for (DWORD no : docs) {
    if (no == 0) continue;
    const COleVariant key((LONG)no);
    VDocTable::INFO info;
    if (!table->ReadDocInfo(key, info) || !IsImageFile(info.strFileName)) continue;
    if (RotateDocImageFile(key, nDirection ? DOCIMAGE_ROTATE_CW : DOCIMAGE_ROTATE_CCW)) {
      rotated = TRUE;
      RefreshDocImage(table, no);
    }
  }
  if (!rotated) MessageBox(SJIS("イメージファイル（BMP/JPG/JPEG）を選択して下さい。"), nullptr, MB_OK | MB_ICONSTOP);
  return rotated;
}

void CVSvyWinsDlg::RotateImages(int nDirection) {
  if (!m_wndDocList.GetSafeHwnd() || !m_wndDocList.IsWindowVisible()) return;
  // a rotation asked for again from inside the pump below waits for this one
  if (m_bRotating) return;
  m_bRotating = TRUE;
  // Kept in a local, because after the pump this object may be gone and its members must not be
  // read before the window check.
  const HWND self = GetSafeHwnd();
  AfxPumpWaitingMessages();
  // the pump may have closed the dialog
  if (!::IsWindow(self)) return;
  m_wndDocList.SetRedraw(FALSE);
  CVDocument* doc = TlkGetActiveDocument();
  // The document is tested first, so without an active one no file is turned.
  if (doc && RotateSelectedImages(nDirection)) doc->SetModifiedFlag(TRUE);
  m_wndDocList.SetRedraw(TRUE);
  m_wndDocList.Invalidate();
  m_bRotating = FALSE;
}

// An empty result means that no menu is due. Id 0 marks a separator, and the other ids must match
// the cases in OnDocCommand. Kind 9 gets the rotations but no print preview, kind 3 adds the
// plotter, and kinds 3 and 4 get the preview switch.
std::vector<WinsMenuItem> CVSvyWinsDlg::GetDocMenuItems() {
  CWinsCmdGroup* group = GetCurrentNote() ? GetCurrentGroup() : nullptr;
  if (!group || !group->IsDocGroup()) return {};
  const DWORD kind = group->m_dwKind;
  const WinsMenuItem sep{0, CString(), FALSE};
  auto item = [](UINT id, const char* text, BOOL check = FALSE) { return WinsMenuItem{id, CString(text), check}; };
  std::vector<WinsMenuItem> m{item(611, SJIS("編集")), sep, item(612, SJIS("印刷"))};
  if (kind != 9) m.push_back(item(613, SJIS("印刷プレビュー")));
  if (kind == 3) {
    m.push_back(sep);
    m.push_back(item(614, SJIS("プロッタ出力")));
  }
  m.insert(m.end(), {sep, item(615, SJIS("削除")), sep, item(616, SJIS("プロパティ")), sep,
                     item(618, SJIS("サムネイル画像の更新")), sep});
  if (kind == 9)
    m.insert(m.end(),
             {item(619, SJIS("右回りに回転（BMP/JPG/JPEG）")), item(620, SJIS("左回りに回転（BMP/JPG/JPEG）")), sep});
  m.insert(m.end(),
           {item(621, SJIS("リスト表示"), m_nDocViewMode == 0), item(622, SJIS("サムネイル表示"), m_nDocViewMode == 1),
            item(623, SJIS("情報カード表示"), m_nDocViewMode == 2)});
  if (kind == 3 || kind == 4) {
    m.push_back(sep);
    m.push_back(item(624, SJIS("プレビュー表示"), m_nPreviewMode != 0));
  }
  return m;
}

void CVSvyWinsDlg::OnDocListRClick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const std::vector<WinsMenuItem> items = GetDocMenuItems();
  if (items.empty()) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (const WinsMenuItem& m : items) {
    if (m.nID == 0) menu.AppendMenu(MF_SEPARATOR);
    else menu.AppendMenu(MF_STRING | (m.bChecked ? MF_CHECKED : 0), m.nID, m.strText);
  }
  CPoint at;
  ::GetCursorPos(&at);
  // The choice is not returned here; it reaches the dialog as a WM_COMMAND carrying the item's id.
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
  menu.DestroyMenu();
}

void CVSvyWinsDlg::OnDocListDblClk(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  OnDocCommand(611);
}

void CVSvyWinsDlg::OnDocListItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  auto* lv = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  // The notification also comes for focus changes and for items losing their selection. Only the
  // step from unselected to selected draws a preview.
  if ((lv->uChanged & LVIF_STATE) && (lv->uNewState & LVIS_SELECTED) && !(lv->uOldState & LVIS_SELECTED))
    DrawDocPreview(m_wndDocList.GetItemRecord(lv->iItem));
}

void CVSvyWinsDlg::OnDocCommand(UINT nID) {
  switch (nID) {
    case 621:
      if (m_nDocViewMode != 0) {
        m_nDocViewMode = 0;
        ShowPage(2);
      }
      return;
    case 622:
    case 623: {
      const int mode = nID == 622 ? 1 : 2;
      if (m_nDocViewMode == mode) return;
      m_nDocViewMode = mode;
      // laid out again only when the list was laid out for the other picture mode
      if ((mode == 1) == !m_wndDocList.m_bThumbnailOnly) SetupDocList();
      ShowPage(2);
      return;
    }
    case 624: {
      m_nPreviewMode = !m_nPreviewMode;
      if (CWinsCmdGroup* g = GetCurrentGroup()) ShowPage(g->IsPartGroup() ? 1 : 2);
      // Comes after ShowPage, which has just resized the list to make or take back room for the
      // preview, and the card width follows that size.
      if (m_nDocViewMode == 2 && m_wndDocList.GetSafeHwnd() && m_wndDocList.IsWindowVisible()) SetupDocList();
      return;
    }
    case 619:
    case 620: RotateImages(nID == 619 ? 1 : 0); return;
    default: break;
  }
  // From here on a group and a selection are required, so docs[0] below exists.
  CWinsCmdGroup* group = GetCurrentGroup();
  std::vector<DWORD> docs;
  if (!group || !GetSelectedDocs(docs)) return;
  const int cab = group->GetCabinetNo();
  switch (nID) {
    case 611: OpenCabinetDocs(cab, docs); break;
    case 612: FilterCabinetDocsForAction(cab, docs, DOCACTION_PRINT, SJIS("印刷")); break;
    case 613: FilterCabinetDocsForAction(cab, docs, DOCACTION_PREVIEW, SJIS("印刷プレビュー")); break;
    case 614: FilterCabinetDocsForAction(cab, docs, DOCACTION_PLOT, SJIS("プロッタ出力")); break;
    case 615: FilterCabinetDocsForAction(cab, docs, DOCACTION_DELETE, SJIS("削除")); break;
    // Shows the properties of the first selected document only, and writes the record back only if
    // ShowDocProperty reports a nonzero result.
    case 616: {
      PelorinDocExDLL dll;
      PelorinDocTable* table = OpenCabinet(dll, cab);
      const COleVariant key((LONG)docs[0]);
      VDocTable::INFO info;
      if (table && table->ReadDocInfo(key, info) && table->ShowDocProperty(info, TlkGetMainWnd()))
        table->WriteDocInfo(key, info);
      break;
    }
    case 618: {
      PelorinDocExDLL dll;
      PelorinDocTable* table = OpenCabinet(dll, cab);
      if (!table) break;
      for (DWORD no : docs)
        if (no != 0) RefreshDocImage(table, no);
      break;
    }
    default: break;
  }
}

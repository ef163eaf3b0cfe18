// The commands of the parcel list. Each acts on the selected rows in row order; the
// commands that change parcels write the part and parcel databases and record one undo
// step in the host's part document.
#include <algorithm>
#include <cmath>
#include <map>
#include <new>

#include "datamodel/TrelkSvySysData.h"
#include "documents/TamrelExtract.h"
#include "documents/TamrelParts.h"
#include "frame/CKktArrangeDlg.h"
#include "frame/CKktExtDlg.h"
#include "frame/CKktNoChgDlg.h"
#include "frame/CKktPropDlg.h"
#include "frame/CKktSortDlg.h"
#include "frame/CKktSrchDlg.h"
#include "frame/CVSvyKktListCtrl.h"
#include "frame/CangeKKTurn.h"
#include "frame/SelectKKDlg.h"
#include "frame/UpdateSvy3DView.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"
#include "framelib/CmdMessage.h"
#include "framelib/Tlk.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VDocBoard_PartAddr.h"
#include "geometry/GeoFunc.h"
#include "geometry/LN.h"
#include "mfc/CDWordArray.h"
#include "mfc/CException.h"
#include "mfc/CWaitCursor.h"
#include "partdb/CPartList.h"
#include "partdb/CSvyKkDB.h"
#include "suite/SuiteLibraries.h"
#include "suite/VUtility.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "zadb/CSvyZaDB.h"

namespace {
// The two messages are posted, so their work starts after the command handler has returned. The
// command id is sent, so its handling is finished before the sender goes on.
constexpr UINT kMsgPartProc = 0x800B;
constexpr UINT kMsgPartMakeZumen = 0x8015;
constexpr UINT kCmdPartExtractDone = 33429;
constexpr double kPi = 3.14159265358979323846;

void ToArray(const std::vector<DWORD>& parts, CDWordArray& a) {
  for (DWORD p : parts) a.Add(p);
}
}  // namespace

CVDocument* CVSvyKktListCtrl::GetHostPartDocument() {
  CVApp* app = TlkGetApp();
  return app ? app->GetCurPartDocument() : nullptr;
}

// The handle of the host document's part system data comes first. The list's own database is the
// fallback when there is no document, no system data or no open handle there. With neither, the
// result is null.
void* CVSvyKktListCtrl::GetSwitchDBHandle() const {
  if (CVDocument* doc = GetHostPartDocument())
    if (TrelkSysData* data = doc->GetPartSysData())
      if (data->GetPartDBHandle()) return data->GetPartDBHandle();
  return m_pKkDB ? m_pKkDB->GetHandle() : nullptr;
}

// ---- opening parts, triangle areas

void CVSvyKktListCtrl::PartProc(int nMode) {
  std::vector<DWORD> parts = GetSelectedParts();
  if (parts.empty()) return;
  CVDocument* doc = TlkGetActiveDocument();
  TrelkSysData* data = doc ? doc->GetPartSysData() : nullptr;
  if (!data) return;
  // The posted message carries no parts, just the system number and the mode, so the selection
  // travels in this list. It is emptied first, or parts queued by an earlier command would run
  // again, and it must be complete before the post.
  data->ClearCalcPartList();
  for (DWORD p : parts) data->AppendCalcPart(p);
  data->SetCalcPartPos(0);
  if (CWnd* main = TlkGetMainWnd()) main->PostMessage(kMsgPartProc, doc->GetPartSysNo(), nMode);
}

void CVSvyKktListCtrl::JiSanProc(int nMode) {
  std::vector<DWORD> parts = GetSelectedParts();
  CVDocument* doc = TlkGetActiveDocument();
  if (parts.empty() || !doc || !doc->GetPartSysData()) return;
  doc->SetFlushSw(0);
  // The library is loaded for this one command. If it or its entry point is not found, no parcel
  // is calculated. The release below is reached after every successful load, and fn must not be
  // called after it.
  if (HMODULE lib = LoadLibrary(XJISAN_LIBNAME)) {
    if (auto fn = reinterpret_cast<PFN_XJiSan>(GetProcAddress(lib, "_XJiSan"))) {
      // A result with a nonzero low word ends the loop and leaves the later parcels untouched. The
      // high word is ignored: 0x10000 goes on, 0x10001 stops.
      for (DWORD p : parts)
        if (fn(p, nMode) & 0xFFFF) break;
    }
    FreeLibrary(lib);
  }
  doc->Flush();
  doc->SetFlushSw(1);
  doc->UndoStep(SJIS("画地一覧：自動三斜"));
  doc->SetModifiedFlag(TRUE);
}

// The three commands share one path through PartProc and differ in the mode number that goes out
// with the message.
void CVSvyKktListCtrl::OnKkEdit() { PartProc(1); }
void CVSvyKktListCtrl::OnKkCalc() { PartProc(2); }
void CVSvyKktListCtrl::OnKkPrint() { PartProc(3); }
void CVSvyKktListCtrl::OnKkJiSanKk() { JiSanProc(4); }
void CVSvyKktListCtrl::OnKkJiSan3p() { JiSanProc(13); }
void CVSvyKktListCtrl::OnKkNothing() {}

void CVSvyKktListCtrl::OnKkNew() {
  if (CVDocument* doc = TlkGetActiveDocument()) doc->OnCmdSetup(101);
}

void CVSvyKktListCtrl::OnKkProperty() {
  if (GetSelectedCount() == 0) return;
  CKktPropDlg dlg(this);
  dlg.DoModal();
}

void CVSvyKktListCtrl::OnKkSearch() {
  CKktSrchDlg dlg(this);
  dlg.DoModal();
}

// ---- delete

void CVSvyKktListCtrl::OnKkDelete() {
  std::vector<int> sel = GetSelectedRows();
  // DeleteParts uses both database pointers without testing them, so this guard has to stay in
  // front of it.
  if (sel.empty() || !m_pKkDB || !m_pPartList) return;
  DeleteParts(sel);
}

// Deletes whole parcels or clears chosen contents, depending on the dialog's answer. A first pass
// over the rows gathers which kinds of content occur, so one parcel with triangles is enough to
// set that flag for the whole selection. The pass ends early once slots 1 to 4 are all set.
void CVSvyKktListCtrl::DeleteParts(const std::vector<int>& sel) {
  int choice[SelectKKDlg::SEL_COUNT] = {};
  for (int row : sel) {
    if (choice[1] && choice[2] && choice[3] && choice[4]) break;
    SvyKkData kk;
    if (!m_pKkDB->Get(GetItemPartNo(row), kk, 0)) continue;
    choice[SelectKKDlg::SEL_KK] |= kk.GetKkCnt() > 0;
    choice[SelectKKDlg::SEL_T3] |= kk.GetT3Cnt() > 0;
    choice[SelectKKDlg::SEL_L3] |= kk.GetL3Cnt() > 0;
    choice[SelectKKDlg::SEL_BH] |= kk.GetBHCnt() > 0;
  }
  // One array serves both ways: it goes in holding what is present and is read afterwards as what
  // the user chose.
  SelectKKDlg dlg(choice, this);
  if (dlg.DoModal() != IDOK) return;
  std::vector<DWORD> parts;
  // Kept in the same order as sel, because the deletion loop uses sel[k] and parts[k] as the same
  // parcel.
  for (int row : sel) parts.push_back(GetItemPartNo(row));
  if (!choice[SelectKKDlg::SEL_ALL]) {
    for (DWORD p : parts) {
      PartRecHeader head;
      // Parcels that may not be edited are passed over without a message. The reference count
      // plays no part here, since the parcel itself stays in the list.
      if (!m_pPartList->GetPartHeader(p, head) || !(head.GetSwFlag() & PARTSW_EDIT)) continue;
      SvyKkData kk;
      if (!m_pKkDB->Get(p, kk, 0)) continue;
      if (choice[SelectKKDlg::SEL_KK]) kk.ClearKk();
      if (choice[SelectKKDlg::SEL_T3]) kk.ClearT3();
      if (choice[SelectKKDlg::SEL_L3]) kk.ClearL3();
      if (choice[SelectKKDlg::SEL_BH]) kk.ClearBH();
      m_pKkDB->Set(p, kk, 0);
    }
    // One undo step covers all parcels cleared above.
    if (CVDocument* doc = GetHostPartDocument()) doc->UndoStep(SJIS("画地：部分消去"));
    return;
  }
  CWaitCursor wait;
  const int selected = (int)parts.size();
  std::vector<DWORD> deletable;
  bool skip = false;
  for (size_t k = 0; k < parts.size(); ++k) {
    PartRecHeader head;
    bool got = m_pPartList->GetPartHeader(parts[k], head) != 0;
    bool edit = got && (head.GetSwFlag() & PARTSW_EDIT);
    // A parcel can go if it is editable and no other part refers to it. A header that cannot be
    // read counts as not editable, and the message then gives that reason.
    if (edit && head.GetRefCnt() == 0) {
      deletable.push_back(parts[k]);
      continue;
    }
    // Cancel silences the remaining messages but does not stop the command: later parcels are
    // still sorted into deletable or not. The button is offered when more than one parcel was
    // selected.
    if (!skip) {
      CString text, caption;
      text.Format(SJIS("%s画地を%sすることはできません。"),
                  edit ? SJIS("他のﾊﾟｰﾄで参照されている") : SJIS("編集が許可されていない"), SJIS("削除"));
      UINT type = MB_OK | MB_ICONEXCLAMATION;
      if (selected > 1) {
        text += SJIS("\n※「キャンセル」で確認メッセージをスキップします。");
        type = MB_OKCANCEL | MB_ICONEXCLAMATION;
      }
      WORD mode = m_pPartSysData ? m_pPartSysData->PartGetIdMode(m_pPartSysData->ToPrgNo(parts[k])) : 3;
      caption.Format(SJIS("画地[%s]を%s"), (LPCTSTR)head.GetReportNoName(mode), SJIS("削除"));
      if (MessageBox(text, caption, type) == IDCANCEL) skip = true;
    }
    // Refused rows lose their selection even when messages are skipped. If the user then answers
    // No to the question below, the rows still selected are those that can be deleted.
    SetItemState(sel[k], 0, LVIS_SELECTED);
  }
  if (deletable.empty()) {
    // With a single parcel the message in the loop has already given the reason, so nothing more
    // is shown.
    if (selected > 1) MessageBox(SJIS("削除可能な画地がありません。"), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CString ask;
  // The wording follows the counts. One selected parcel is named, 5 of 5 deletable gives the plain
  // count, and 3 of 5 gives both numbers. The list is not empty at this point, so its first
  // element exists.
  if (selected == 1) {
    PartRecHeader head;
    m_pPartList->GetPartHeader(deletable[0], head);
    WORD mode = m_pPartSysData ? m_pPartSysData->PartGetIdMode(m_pPartSysData->ToPrgNo(deletable[0])) : 3;
    ask.Format(SJIS("画地[%s]を"), (LPCTSTR)head.GetReportNoName(mode));
  } else if ((int)deletable.size() == selected) {
    ask.Format(SJIS("%d 筆の画地を"), selected);
  } else {
    ask.Format(SJIS("選択した %d 筆のうち、削除可能な %d 筆の画地を"), selected, (int)deletable.size());
  }
  ask += SJIS("削除");
  ask += SJIS("します。\nよろしいですか？");
  if (MessageBox(ask, nullptr, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
  for (DWORD p : deletable) m_pPartList->Remove(p);
  SelectAllRows(FALSE);
  if (CVDocument* doc = GetHostPartDocument()) doc->UndoStep(SJIS("削除"));
}

// ---- turn direction

int CVSvyKktListCtrl::GetKkTurnDirection(const SvyKkData& kk, const CSvyZaDB& za) {
  int n = kk.GetKkCnt();
  if (n < 3) return -1;
  std::vector<DWORD> addr(n);
  std::vector<PT> pt(n);
  for (int i = 0; i < n; ++i) {
    double x = 0, y = 0;
    // One missing or unreadable point makes the whole outline undecidable, because the sum needs
    // every corner.
    if (!kk.GetKk(i, addr[i]) || addr[i] == 0 || !za.GetXY(addr[i], x, y)) return -1;
    pt[i] = PT(x, y, 1e-16);
  }
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    int prev = i == 0 ? n - 1 : i - 1, next = i == n - 1 ? 0 : i + 1;
    // Two neighbours at the same address would form a side without length, which has no angle. The
    // wrap of prev and next also compares the last point with the first.
    if (addr[prev] == addr[i]) return -1;
    double a = LN_GetAng(LN(pt[i], pt[prev]));
    double b = LN_GetAng(LN(pt[i], pt[next]));
    double v = b - a;
    // A negative difference is brought up by a full turn, so that all corners are measured in the
    // same sense: from π/2 to 0 counts as 3π/2, not -π/2.
    if (v < 0) v += 2 * kPi;
    sum += v;
  }
  // Other sums mean that the outline is not simple. A figure eight of four points gives 4π, which
  // matches neither 2π nor 6π and ends in -1.
  if (std::fabs(sum - (n - 2) * kPi) < 1e-10) return 0;
  if (std::fabs(sum - (n + 2) * kPi) < 1e-10) return 1;
  return -1;
}

// Reverses the order of the boundary points and moves each arc to the side it now lies on. On
// FALSE the caller's record is unchanged.
BOOL CVSvyKktListCtrl::TurnKkBoundary(SvyKkData& kk) {
  // everything is read before anything changes, so a point or arc that does not read
  // leaves the record as it was
  int n = kk.GetKkCnt();
  std::vector<DWORD> pts(n);
  std::map<int, CSvyKkArc> arcs;
  for (int i = 0; i < n; ++i) {
    if (!kk.GetKk(i, pts[i])) return FALSE;
    int a = kk.FindKkArc(i);
    if (a == -1) continue;
    CSvyKkArc arc;
    if (!kk.GetKkArc(a, arc)) return FALSE;
    arcs[i] = arc;
  }
  SvyKkData work = kk;
  // The old arcs must go first, or one would remain on a side that has no arc after the reversal.
  work.ClearKkArc();
  for (int i = 0; i < n; ++i)
    if (!work.SetKk(n - 1 - i, pts[i])) return FALSE;
  for (auto& [side, arc] : arcs) {
    // Side i joins points i and i+1. Point i moves to n-1-i, so the side then starts at n-2-i,
    // while the closing side stays last. With n = 4, sides 0, 1, 2, 3 become 2, 1, 0, 3.
    int to = side == n - 1 ? n - 1 : n - 2 - side;
    // The side is now run from its other end, so m_r changes sign; m_dir is carried over as it is.
    if (!work.SetKkArc(to, CSvyKkArc(-arc.m_r, arc.m_dir))) return FALSE;
  }
  kk = work;
  return TRUE;
}

void CVSvyKktListCtrl::OnKkTurn() {
  std::vector<DWORD> parts = GetSelectedParts();
  if (parts.empty() || !m_pKkDB) return;
  // After the dialog, 0 or 1 is the direction wanted and -1 means to reverse each parcel whatever
  // its direction.
  int request = 0;
  CangeKKTurn dlg(&request, this);
  if (dlg.DoModal() != IDOK) return;
  CVDocument* doc = GetHostPartDocument();
  if (doc) doc->SetFlushSw(0);
  void* hZa = nullptr;
  if (CVApp* app = TlkGetApp()) {
    // The class is checked at run time before the cast, because the current system need not be one
    // that has this point database.
    TrelkSysData* cur = app->GetPartSysData(app->GetCurSysNo());
    if (cur && cur->IsKindOf(RUNTIME_CLASS(TrelkSvySysData))) hZa = static_cast<TrelkSvySysData*>(cur)->GetZaDBHandle();
  }
  CSvyZaDB za(hZa);
  int done = 0, errors = 0;
  for (DWORD p : parts) {
    SvyKkData work, ref;
    if (!m_pKkDB->Get(p, work, 0) || !m_pKkDB->Get(p, ref, 0)) continue;
    CString text = work.GetReportNoName(3);
    int dir = GetKkTurnDirection(work, za);
    // A parcel that already runs as requested is neither changed nor counted nor reported. With -1
    // as the request nothing is skipped here, but an undecidable outline is still an error below.
    if (dir != -1 && request != -1 && dir == request) continue;
    if (dir == -1 || !TurnKkBoundary(work)) {
      text += SJIS("：境界データが正しくありません");
      CmdErrMessage(p, text, 0);
      ++errors;
      continue;
    }
    if (!m_pKkDB->Set(p, work, 0)) {
      text += SJIS("：データの更新ができませんでした");
      CmdErrMessage(p, text, 0);
      ++errors;
      continue;
    }
    ++done;
    // The text names the new direction, so a parcel found with dir 1 is reported as turned to the
    // left.
    if (request == -1) text += dir == 1 ? SJIS("：左回りに境界を反転しました") : SJIS("：右回りに境界を反転しました");
    else text += request == 1 ? SJIS("：右回りに境界を変更しました") : SJIS("：左回りに境界を変更しました");
    CmdMessage(p, text);
  }
  CString summary;
  if (errors) summary.Format(SJIS("%d筆の画地の境界回転方向を変更しました。[%d筆のエラー]"), done, errors);
  else summary.Format(SJIS("%d筆の画地の境界回転方向を変更しました。"), done);
  MessageBox(summary, nullptr, MB_OK | MB_ICONINFORMATION);
  CmdMessage(0, CString(SJIS("画地回転方向変更：")) + summary);
  if (doc) {
    doc->UndoStep(SJIS("画地回転方向変更"));
    doc->SetFlushSw(1);
  }
}

// ---- renumber

void CVSvyKktListCtrl::OnKkRenumber() {
  std::vector<DWORD> parts = GetSelectedParts();
  if (parts.empty() || !m_pKkDB || !m_pPartList) return;
  CString caption(SJIS("画地No一括変更"));
  try {
    PartRecHeader head;
    m_pPartList->GetPartHeader(parts[0], head);
    // The first selected parcel's own number is the dialog's starting proposal; the dialog writes
    // the user's choice back through the pointer.
    DWORD start = head.GetNo();
    CKktNoChgDlg dlg(this, &start);
    if (dlg.DoModal() != IDOK) return;
    std::map<DWORD, DWORD> old;  // part -> its number now
    std::set<DWORD> current;
    for (DWORD p : parts) {
      PartRecHeader h;
      m_pPartList->GetPartHeader(p, h);
      old[p] = h.GetNo();
      // Numbers held by the selection count as free, since those parcels are all about to get new
      // ones.
      current.insert(h.GetNo());
    }
    // counted in 64 bits, so that the last number cannot wrap round to a small one
    unsigned long long cand = start;
    std::vector<std::pair<DWORD, DWORD>> assign;
    for (DWORD p : parts) {
      // Steps over numbers that belong to parcels outside the selection. If 5, 6 and 7 are
      // selected, the start is 6 and another parcel has 8, the result is 6, 7 and 9.
      while (cand <= 0xFFFFFFFEULL && !current.count((DWORD)cand) &&
             m_pKkDB->SearchCode((DWORD)cand, PARTDB_NOREC) != PARTDB_NOREC)
        ++cand;
      // All numbers are worked out before the first write, so stopping here leaves the database as
      // it was.
      if (cand > 0xFFFFFFFEULL) {
        MessageBox(SJIS("割り当てる画地Noが許容最大値を超えました。\n処理を中止します。"), caption,
                   MB_OK | MB_ICONEXCLAMATION);
        return;
      }
      assign.emplace_back(p, (DWORD)cand);
      ++cand;
    }
    // Two parcels can share a number between writes: in 5, 6, 7 to 6, 7, 9 the first write gives 6
    // while the second parcel still has it.
    for (size_t k = 0; k < assign.size(); ++k) {
      if (m_pKkDB->SetPartCode(assign[k].first, assign[k].second)) continue;
      // a failed write puts back every number changed so far
      for (size_t b = 0; b < k; ++b) m_pKkDB->SetPartCode(assign[b].first, old[assign[b].first]);
      MessageBox(SJIS("画地Noを書き込めませんでした。\n変更した画地Noを元に戻しました。"), caption,
                 MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    if (CVDocument* doc = GetHostPartDocument()) doc->UndoStep(SJIS("画地No一括変更"));
  } catch (CMemoryException* e) {
    e->Delete();
    MessageBox(SJIS("メモリーエラーが発生しました。処理を中止します。"), caption, MB_OK | MB_ICONEXCLAMATION);
  } catch (const std::bad_alloc&) {
    MessageBox(SJIS("メモリーエラーが発生しました。処理を中止します。"), caption, MB_OK | MB_ICONEXCLAMATION);
  }
}

// ---- arrange and sort

void CVSvyKktListCtrl::OnKkArrange() {
  std::vector<int> sel = GetSelectedRows();
  // During an extraction the rows are just the matching parcels, so a row position would not be a
  // position in the group.
  if (m_bExtract || sel.empty() || !m_pPartList) return;
  int n = (int)m_rows.GetSize();
  if ((int)sel.size() == n) {
    MessageBox(SJIS("すべてのパートが選択されているため、並び替えは実行できません。"), nullptr,
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CKktArrangeDlg dlg(this);
  dlg.m_nPos = sel[0];
  dlg.m_nLow = 0;
  dlg.m_nHigh = n;
  if (dlg.DoModal() != IDOK) return;
  // Position n, one past the last row, stands for the end and has no parcel, so PARTDB_NOREC is
  // passed.
  DWORD anchor = dlg.m_nPos < n ? GetItemPartNo(dlg.m_nPos) : PARTDB_NOREC;
  std::vector<DWORD> moved;
  // Row numbers stop being valid once parcels move, so the part numbers are noted first and the
  // selection is restored by looking each part up again.
  for (int row : sel) moved.push_back(GetItemPartNo(row));
  for (DWORD p : moved) m_pPartList->MoveInBlk(PARTDB_BLK_GROUP, m_wGrpBlkNo, anchor, p);
  SelectAllRows(FALSE);
  for (DWORD p : moved) {
    int i = _FindPartItem(p, 0, -1);
    if (i >= 0) SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
  }
}

void CVSvyKktListCtrl::OnKkSort() {
  int n = (int)m_rows.GetSize();
  if (n < 2) {
    MessageBox(SJIS("ソートの必要はありません。"), SJIS("ソート"), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CKktSortDlg dlg(m_pSortJkn, this);
  if (dlg.DoModal() != IDOK || !m_pPartList) return;
  try {
    CWaitCursor wait;
    const DWORD key = m_pSortJkn->dwKey;
    const bool down = m_pSortJkn->bDescend != 0;
    std::vector<SVYKKTLISTDATA*> rows;
    // The rows are fetched before sorting, at level 2 when wTK is the key. The pointers must stay
    // valid until the part numbers are copied out below.
    for (int i = 0; i < n; ++i) rows.push_back(GetMyData(i, key == 2 ? 2 : 1));
    // Rows with equal keys keep their present order, in descending order too, because the test is
    // c > 0 and not a reversal of the result. Numbers are compared, not subtracted, as an unsigned
    // difference would wrap.
    std::stable_sort(rows.begin(), rows.end(), [&](const SVYKKTLISTDATA* a, const SVYKKTLISTDATA* b) {
      int c = 0;
      if (key == 0) c = V_CompareString(a->strName, b->strName);
      else if (key == 1) c = a->dwNo < b->dwNo ? -1 : a->dwNo > b->dwNo ? 1 : 0;
      else c = a->wTK < b->wTK ? -1 : a->wTK > b->wTK ? 1 : 0;
      return down ? c > 0 : c < 0;
    });
    // The new order is held as part numbers, so rewriting the group does not depend on the row
    // pointers.
    std::vector<DWORD> order;
    for (auto* r : rows) order.push_back(r->dwPart);
    if (m_pPartList->ResetBlkStart(PARTDB_BLK_GROUP, m_wGrpBlkNo)) {
      for (DWORD p : order) m_pPartList->ResetBlkAppendData(PARTDB_BLK_GROUP, m_wGrpBlkNo, p);
      m_pPartList->ResetBlkEnd();
    }
  } catch (CMemoryException* e) {
    e->Delete();
    MessageBox(SJIS("メモリーエラーが発生しました。ソート処理を中止します。"), nullptr, MB_OK | MB_ICONEXCLAMATION);
  } catch (const std::bad_alloc&) {
    MessageBox(SJIS("メモリーエラーが発生しました。ソート処理を中止します。"), nullptr, MB_OK | MB_ICONEXCLAMATION);
  }
}

// ---- extraction

BOOL CVSvyKktListCtrl::SetExtJkn() {
  CKktExtDlg dlg(this, m_pExtJkn);
  return dlg.DoModal() == IDOK;
}

void CVSvyKktListCtrl::OnKkExtract() {
  // The command is a toggle: a list that is already extracted goes back to all parcels.
  if (m_bExtract) {
    LoadAllPart();
    return;
  }
  // A condition with a switch on is used again without asking; otherwise the dialog must be
  // confirmed first.
  if (m_pExtJkn->AnySw() || SetExtJkn()) Extract();
}

void CVSvyKktListCtrl::OnKkExtractSet() {
  if (SetExtJkn()) Extract();
}

void CVSvyKktListCtrl::OnKkExtractOff() { LoadAllPart(); }

void CVSvyKktListCtrl::OnKkPartExtractOn() {
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc) return;
  std::vector<DWORD> parts = GetSelectedParts();
  if (!parts.empty()) {
    CDWordArray a;
    ToArray(parts, a);
    Tamrel_PartExtractOn(a);
  }
  // Sent and not posted, so the main window has dealt with the command before the views are
  // redrawn. An empty selection still comes this way.
  if (CWnd* main = TlkGetMainWnd()) main->SendMessage(WM_COMMAND, kCmdPartExtractDone);
  doc->SetModifiedFlag(TRUE);
  doc->AllViewUpdate();
  UpdateSvy3DView();
}

void CVSvyKktListCtrl::OnKkPartExtractOff() {
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc) return;
  Tamrel_PartExtractOff();
  doc->SetModifiedFlag(TRUE);
  doc->AllViewUpdate();
  UpdateSvy3DView();
}

void CVSvyKktListCtrl::OnKkSearchList() {
  std::vector<DWORD> parts = GetSelectedParts();
  if (parts.empty()) return;
  CDWordArray a;
  ToArray(parts, a);
  Tamrel_PartAddSarchList(a);
}

// ---- other commands

void CVSvyKktListCtrl::OnKkTeiClear() {
  // 0xFFFF stands for no group. The enumeration opened below is closed again after the loop, so
  // the loop must not be left early.
  if (!m_pPartList || m_wGrpBlkNo == 0xFFFF) return;
  int n = m_pPartList->EnumDataStat(PARTDB_BLK_GROUP, m_wGrpBlkNo);
  for (int i = 0; i < n; ++i) {
    DWORD p = m_pPartList->EnumData(PARTDB_BLK_GROUP, m_wGrpBlkNo, i);
    if (m_pPartList->IsActive(p)) m_pPartList->SetTei(p, 0);
  }
  m_pPartList->EnumDataEnd(PARTDB_BLK_GROUP, m_wGrpBlkNo);
}

void CVSvyKktListCtrl::OnKkMakeZumen() {
  std::vector<DWORD> parts = GetSelectedParts();
  CVDocument* doc = TlkGetActiveDocument();
  CWnd* main = TlkGetMainWnd();
  if (parts.empty() || !doc || !main) return;
  doc->ClearBoardAll();
  int put = 0;
  // The new board item is handed straight to the document, and no pointer to it is kept here.
  for (DWORD p : parts) put += doc->AppendBoard(VDOCBOARD_PARTADDR, new VDocBoard_PartAddr(p));
  // Posted if at least one item was placed. The message holds a bare document pointer, so the
  // document must still exist when it is handled.
  if (put) main->PostMessage(kMsgPartMakeZumen, (WPARAM)doc, 0);
}

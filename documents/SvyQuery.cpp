/*
 * Collects parts or survey points, puts them on a document's board and tells a receiver window.
 * Most queries start with Context, which finds the survey data, the active document and its
 * sub-data, then filter the drawn items and finish in Hand. QuerySarch takes its items from the
 * part manager's list instead, and QueryPartmng only posts a command to the part manager's view. A
 * query whose context is lacking returns silently, with the board untouched and no message sent.
 */
#include "documents/SvyQuery.h"

#include <algorithm>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "documents/TamrelApi.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVPartMngBar.h"
#include "framelib/CVPartPane.h"
#include "framelib/Tlk.h"
#include "framelib/VDocBoard_PartAddr.h"
#include "framelib/VDocBoard_SvyZaAddr.h"
#include "geometry/POLY.h"
#include "mfc/CDWordArray.h"
#include "partdb/CPartList.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"

namespace {

constexpr unsigned long kBoardPart = 96;
constexpr unsigned long kBoardPoint = 0x30001;
constexpr UINT kPartMngTake = 36877;

// What every board query needs: the binder's survey data, the active document view and its
// survey sub-data.
struct Ctx {
  TrelkSvySysData* sys = nullptr;
  CVDocument* doc = nullptr;
  CVTamrelSubData* sub = nullptr;
};

// The classes are checked before the static casts, and c is filled only when everything was found,
// so on false it is as the caller made it.
bool Context(Ctx& c) {
  CVApp* app = TlkGetApp();
  TrelkSysData* s = app ? app->GetPartSysData(app->GetCurSysNo()) : nullptr;
  if (!s || !s->IsKindOf(RUNTIME_CLASS(TrelkSvySysData))) return false;
  CVDocView* view = TlkGetActiveView(app);
  CVDocument* doc = view ? view->GetDocument() : nullptr;
  CVDocSubData* sd = doc ? doc->GetSubData() : nullptr;
  if (!sd || !sd->IsKindOf(RUNTIME_CLASS(CVTamrelSubData))) return false;
  c.sys = static_cast<TrelkSvySysData*>(s);
  c.doc = doc;
  c.sub = static_cast<CVTamrelSubData*>(sd);
  return true;
}

// every part (point) the binder draws in the document: a search without a polygon
void DrawnParts(CVTamrelSubData* sub, CDWordArray& out) { sub->SearchPart(POLY(), out, 0, sub->GetActiveAreaNo()); }
void DrawnPoints(CVTamrelSubData* sub, CDWordArray& out) { sub->SearchZa(POLY(), out, sub->GetActiveAreaNo()); }

bool PartActive(TrelkSysData* sys, DWORD part) {
  CPartList* list = sys->GetPartList();
  return list && list->IsActive(part);
}

// Each of the two survey document classes gives its own point database handle; with any other
// class the handle stays null and the point counts as inactive.
bool PointActive(CVDocument* doc, DWORD addr) {
  void* za = nullptr;
  if (doc->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument))) za = static_cast<CVSvyPartDocument*>(doc)->GetZaDBHandle();
  else if (doc->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument))) za = static_cast<CVSvyCadDocument*>(doc)->GetZaDBHandle();
  SvyZaRec rec;
  return za && CSvyZaDB(za).GetRec(addr, rec) && rec.IsActive();
}

// The board holds the items, and the receiver is told.
void Hand(CWnd* receiver, CVDocument* doc, const CDWordArray& items, unsigned long kind) {
  // The board is emptied first, so it holds one query's items only. An empty list therefore leaves
  // an empty board, and the receiver is still told.
  doc->ClearBoardAll();
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    const DWORD v = items[i];
    if (kind == kBoardPart) doc->AppendBoard(kind, new VDocBoard_PartAddr(v));
    else doc->AppendBoard(kind, new VDocBoard_SvyZaAddr(v));
  }
  // Posted, not sent: the receiver handles it after the query has returned, so the document in
  // wParam must still exist by then.
  if (receiver && receiver->GetSafeHwnd()) receiver->PostMessage(VMSG_DOCBOARDUPDATE, (WPARAM)doc, 0);
}

bool Contains(const CDWordArray& a, DWORD v) {
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (a[i] == v) return true;
  return false;
}

}  // namespace

// Keeps the drawn parts that are active and belong to the part list's current index block. Without
// a part list nothing is kept.
void QueryIndex(CWnd* pReceiver) {
  Ctx c;
  if (!Context(c)) return;
  CDWordArray found, keep;
  DrawnParts(c.sub, found);
  // Nothing drawn leaves the board as it was, whereas drawn parts that all fail the filter lead to
  // an emptied board and a message.
  if (found.GetSize() == 0) return;
  CPartList* list = c.sys->GetPartList();
  const WORD cur = list ? list->GetCurrentIndexBlkNo() : 0;
  for (INT_PTR i = 0; list && i < found.GetSize(); ++i) {
    WORD grp = 0, idx = 0;
    CString gName, iName;
    if (list->IsActive(found[i]) && list->GetDataBlkNoName(found[i], grp, idx, gName, iName) && idx == cur)
      keep.Add(found[i]);
  }
  Hand(pReceiver, c.doc, keep, kBoardPart);
}

// bParts chooses parts or points for the search, the activity test and the board kind alike; the
// three must agree, since the values are bare numbers that do not show their kind.
void QueryRyoiki(CWnd* pReceiver, int bParts) {
  Ctx c;
  if (!Context(c)) return;
  CDWordArray found, keep;
  if (bParts) DrawnParts(c.sub, found);
  else DrawnPoints(c.sub, found);
  if (found.GetSize() == 0) return;
  for (INT_PTR i = 0; i < found.GetSize(); ++i)
    if (bParts ? PartActive(c.sys, found[i]) : PointActive(c.doc, found[i])) keep.Add(found[i]);
  Hand(pReceiver, c.doc, keep, bParts ? kBoardPart : kBoardPoint);
}

// Bit 1 of the flags takes the CAD document's own table, bit 2 the active items drawn under the
// display conditions. With 3 the table comes first and the drawn items follow without repeats:
// table 5, 7 and drawn 7, 9 give 5, 7, 9. Unlike the other drawn-item queries, an empty result is
// handed over too.
void QueryRyoikiCad(CWnd* pReceiver, int bParts, unsigned long ulFlags) {
  if (!ulFlags) return;
  Ctx c;
  if (!Context(c) || !c.doc->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument))) return;
  // The current part document is only required to exist and be a survey one; the items come from
  // the CAD document and the binder.
  CVDocument* part = c.doc->GetApp() ? c.doc->GetApp()->GetCurPartDocument() : nullptr;
  if (!part || !part->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument))) return;
  auto* cad = static_cast<CVSvyCadDocument*>(c.doc);
  CDWordArray items;
  if (ulFlags & 1) {
    if (bParts) cad->GetPartTbl(items);
    else cad->GetZahyoTbl(items);
  }
  if (ulFlags & 2) {
    CDWordArray found;
    if (bParts) DrawnParts(c.sub, found);
    else DrawnPoints(c.sub, found);
    TSvyPartzuDB* pz = c.sys->GetPartzuDB();
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
      const DWORD v = found[i];
      if (Contains(items, v)) continue;
      // Parts are tested against the display conditions through TamrelApi, points through the
      // part-drawing database; without that database no drawn point is taken.
      const bool take = bParts ? PartActive(c.sys, v) && TamrelApi_IsDrawPart_ReferJkn(c.sys, c.sub, v)
                               : PointActive(cad, v) && pz && pz->IsDrawZa(v, &c.sub->SvyPzJkn(), nullptr);
      if (take) items.Add(v);
    }
  }
  Hand(pReceiver, cad, items, bParts ? kBoardPart : kBoardPoint);
}

// Needs no survey sub-data, only an active document, the main frame and the part manager's list.
void QuerySarch(CWnd* pReceiver) {
  CVApp* app = TlkGetApp();
  CVDocument* doc = TlkGetActiveDocument(app);
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (!doc || !frame) return;
  CVPartPane* pane = frame->PPartPane();
  CVPartMngBar* bar = pane ? pane->GetPartMngBar() : nullptr;
  CPartList* list = bar ? bar->GetPartList() : nullptr;
  if (!list) return;
  CDWordArray items;
  // EnumDataStat opens the enumeration and gives its count; EnumDataEnd closes it with the same
  // arguments, also when the count is 0.
  const int n = list->EnumDataStat(2, 0);
  for (int i = 0; i < n; ++i) items.Add(list->EnumData(2, 0, i));
  list->EnumDataEnd(2, 0);
  Hand(pReceiver, doc, items, kBoardPart);
}

void QueryPartmng() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CVPartMngBar* bar = frame ? frame->PPartMngBar() : nullptr;
  if (!bar || !bar->GetSafeHwnd()) return;
  CVPartMngView* view = bar->GetView(bar->GetActiveViewType());
  // The view does the work when it handles the posted command, after this function has returned.
  if (view && view->GetSafeHwnd()) view->PostMessage(WM_COMMAND, kPartMngTake, 0);
}

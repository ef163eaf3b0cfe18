// The launcher dialog's part preview, the marking of the selected parts in the active part
// document's views and their centring in the active view.
#include <cmath>

#include "datamodel/TrelkSvySysData.h"
#include "dem/DemAttr.h"
#include "dem/DemDrawData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocViewDC.h"
#include "framelib/Tlk.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/CWinsCmdGroup.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWinThread.h"
#include "partdrawing/SVYPZJKN.h"
#include "zadb/CSvyZaDB.h"

namespace {

// The cast gives null both when nothing is active and when the active document is of another kind,
// so callers need only one test.
CVSvyPartDocument* ActivePartDoc() { return dynamic_cast<CVSvyPartDocument*>(TlkGetActiveDocument()); }

// Accepts a null document, so the result of ActivePartDoc can be passed on untested. The result is
// also null when the document's part system has data of another type.
TrelkSvySysData* SvyData(CVDocument* doc) {
  CVApp* app = TlkGetApp();
  return app && doc ? dynamic_cast<TrelkSvySysData*>(app->GetPartSysData(doc->GetPartSysNo())) : nullptr;
}

}  // namespace

void CVSvyWinsDlg::SetupPartPreview() {
  if (!m_wndPartPsw.SubclassDlgItem(IDC_PARTPSW, this)) return;
  for (UINT id : {33792u, 33795u, 33796u, 33797u, 33798u, 33799u, 0u, 33801u, 33800u, 33802u, 33803u})
    m_wndPartPsw.AddButton(id);
  // The procedure captures the dialog, so it may be called only while the dialog object lives.
  m_wndPartPsw.SetPaintProc([this](CXPsw*, CDC* dc, int l, int t, int r, int b) { PaintPartPreview(dc, l, t, r, b); });
  m_wndPartPsw.SetUpdateCmdUIProc([](CXPsw*, CCmdUI* ui) { ui->Enable(TRUE); });
  if (CXPswView* view = m_wndPartPsw.GetView()) {
    view->SetGridData(10.0, 10.0);
    view->SetPaperVisible(FALSE);
    view->SetBkgndColor(RGB(255, 255, 255));
    view->SetPaperColor(RGB(255, 255, 255));
  }
  m_wndPartPsw.SetStatusBarVisible(FALSE);
  m_wndPartPsw.SetXYMonitorVisible(FALSE);
  m_wndPartPsw.SetToolBarVisible(TRUE);
  m_wndPartPsw.SetUser(this);
}

// Works through the general system data and not the cast of SvyData, so the active document need
// not be a CVSvyPartDocument. Without a document, application or data the result is FALSE and rect
// is left as it was.
BOOL CVSvyWinsDlg::GetPartRect(DWORD dwPart, RECTX& rect) {
  CVDocument* doc = TlkGetActiveDocument();
  CVApp* app = TlkGetApp();
  TrelkSysData* data = doc && app ? app->GetPartSysData(doc->GetPartSysNo()) : nullptr;
  WORD flag = 0;
  return data && data->GetPartPRect(doc, dwPart, flag, rect) ? TRUE : FALSE;
}

// The array is emptied before the document is looked up, so a failed lookup gives an empty list
// and not the points of an earlier selection.
void CVSvyWinsDlg::CollectPartPoints(const CDWordArray& parts, CDWordArray& points) {
  points.RemoveAll();
  CVSvyPartDocument* doc = ActivePartDoc();
  TrelkSvySysData* data = SvyData(doc);
  if (!data) return;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) data->GetZahyouInPartContinue(parts[i], points);
}

// Widens an extent that may already hold part rectangles. While bEmpty is TRUE the content of rect
// counts for nothing and the first readable point replaces it; an early return or a list without
// readable points leaves both arguments unchanged.
void CVSvyWinsDlg::AddPointsExtent(const CDWordArray& points, RECTX& rect, BOOL& bEmpty) {
  CVSvyPartDocument* doc = ActivePartDoc();
  // the part document's points are the binder's
  TrelkSvySysData* data = SvyData(doc);
  MTRX m;
  if (!doc || !data || !Tamrel_GetPartzuUPMtrx(doc, 0, m) || !data->GetZaDBHandle()) return;
  CSvyZaDB db(data->GetZaDBHandle());
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    double x = 0, y = 0;
    if (!db.GetXY(points[i], x, y)) continue;
    const PT p = m.XY(PT(x, y));
    if (bEmpty) {
      // A lone point has no size, so it gets 1.0 on each side: (10, 20) gives 9, 19 to 11, 21.
      // Later margins are fractions of the size and would be zero without this.
      rect = RECTX(p.x - 1.0, p.y - 1.0, p.x + 1.0, p.y + 1.0);
      bEmpty = FALSE;
    } else {
      rect |= p;
    }
  }
}

// With bTransform the corners first go through the view's matrix; otherwise they are taken as they
// are.
void CVSvyWinsDlg::ShowRectInView(CVDocView* pView, PT pt1, PT pt2, BOOL bTransform) {
  if (!pView) return;
  if (bTransform) {
    pt1 = pView->GetMtrx().XY(pt1);
    pt2 = pView->GetMtrx().XY(pt2);
  }
  // A fifth of the size is added on each side, so a width of 100 becomes 140. The margin is
  // subtracted from pt1 and added to pt2, so pt1 has to hold the smaller coordinates.
  const double dx = std::fabs(pt2.x - pt1.x) / 5, dy = std::fabs(pt2.y - pt1.y) / 5;
  pView->SetDispArea(RECTX(pt1.x - dx, pt1.y - dy, pt2.x + dx, pt2.y + dy));
  pView->SetDisp(TRUE);
}

void CVSvyWinsDlg::DrawPartPreview(const CDWordArray& parts) {
  if (!GetSafeHwnd() || !IsWindowVisible()) return;
  // Kept in a local because the dialog's members may no longer be read after the message pump
  // below.
  const HWND self = GetSafeHwnd();
  m_aPreviewParts.RemoveAll();
  RECTX ext;
  BOOL empty = TRUE;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    if (parts[i] == 0xFFFFFFFF) continue;
    RECTX r;
    if (GetPartRect(parts[i], r)) {
      r.Sort();
      if (empty) ext = r;
      else ext |= r;
      empty = FALSE;
    }
    // A part without a rectangle is kept too, since its points may still give an extent.
    m_aPreviewParts.Add(parts[i]);
  }
  CollectPartPoints(m_aPreviewParts, m_aPreviewPoints);
  AddPointsExtent(m_aPreviewPoints, ext, empty);
  bool updated = false;
  CVSvyPartDocument* doc = ActivePartDoc();
  // With no extent there is nothing to show: updated stays false and the lists are emptied at the
  // end.
  if (empty) {
    if (CVDocView* view = TlkGetActiveView()) view->Invalidate();
  } else if (doc && doc->GetDem()) {
    // A tenth is added on each side: 100 by 50 becomes 120 by 60.
    const double dx = ext.Width() / 10, dy = ext.Height() / 10;
    ext = RECTX(ext.x1 - dx, ext.y1 - dy, ext.x2 + dx, ext.y2 + dy);
    MTRX m;
    if (Tamrel_GetPartzuUPMtrx(doc, 0, m)) {
      if (IsPartPreviewVisible()) {
        m_wndPartPsw.SetUPMtrxPRect(m, ext.x1, ext.y1, ext.x2, ext.y2, FALSE);
        double a[4];
        m_wndPartPsw.GetPAreaMax(a[0], a[1], a[2], a[3]);
        // Making the largest area the current one shows the whole extent and drops an earlier
        // zoom.
        m_wndPartPsw.SetPAreaNow(a[0], a[1], a[2], a[3], FALSE);
        if (CXPswView* view = m_wndPartPsw.GetView()) {
          const COLORREF paper = doc->GetDem()->Attr().Record().crPaper;
          view->SetBkgndColor(paper);
          view->SetPaperColor(paper);
        }
        // Set only when the preview is visible. Centring and marking below run without it, and the
        // lists are then emptied once the marks are drawn.
        updated = true;
      }
      if (m_bPartShowCenter)
        if (CVDocView* view = TlkGetActiveView())
          ShowRectInView(view, PT(ext.x1, ext.y1, 1e-16), PT(ext.x2, ext.y2, 1e-16), FALSE);
      if (m_bPartShowSelect) {
        // Switching off only invalidates the views. The pump lets those repaints happen before the
        // new marks are drawn; a repaint coming later would wipe them.
        DrawMarking(FALSE);
        AfxPumpWaitingMessages();
        // the pump may have closed the dialog: nothing of it is touched then
        if (!::IsWindow(self)) return;
        DrawMarking(TRUE);
      }
    }
  }
  if (updated) {
    if (CXPswView* view = m_wndPartPsw.GetView(); view && view->GetSafeHwnd()) view->Invalidate();
    return;
  }
  // Empty lists make PaintPartPreview return before drawing, so the repaint below leaves no old
  // parts.
  m_aPreviewParts.RemoveAll();
  m_aPreviewPoints.RemoveAll();
  if (CXPswView* view = m_wndPartPsw.GetSafeHwnd() ? m_wndPartPsw.GetView() : nullptr; view && view->GetSafeHwnd())
    view->Invalidate();
}

void CVSvyWinsDlg::DrawMarking(BOOL bOn) {
  CVSvyPartDocument* doc = ActivePartDoc();
  if (!doc || !doc->GetDem()) return;
  POSITION pos = doc->GetFirstViewPosition();
  while (pos) {
    CVDocView* view = doc->_GetNextView(pos);
    if (!view || !view->GetSafeHwnd()) continue;
    CVDocViewDC dc(view);
    DrawMarkingInView(doc->GetDem(), view, &dc, bOn);
  }
}

// Marks go straight to the device context and are not part of the view's own painting. Removing
// them therefore means repainting the view.
void CVSvyWinsDlg::DrawMarkingInView(DEM* pDem, CVDocView* pView, CDC* pDC, BOOL bOn) {
  if (!bOn) {
    pView->Invalidate();
    return;
  }
  if (m_aPreviewParts.GetSize() == 0) return;
  // From here on each way out has to restore the device context.
  const int saved = pDC->SaveDC();
  auto* doc = dynamic_cast<CVSvyPartDocument*>(pView->GetDocument());
  MTRX area;
  auto* sub = doc ? dynamic_cast<CVTamrelSubData*>(doc->GetSubData()) : nullptr;
  if (!sub || !Tamrel_GetPartzuUPMtrx(doc, 0, area)) {
    pDC->RestoreDC(saved);
    return;
  }
  // the marks in the colour nearest to the monitor colour
  DEMATTR_RECORD& rec = pDem->Attr().Record();
  // The mark colour belongs to the document's shared attributes, so it is changed only for this
  // drawing and put back after the block has ended the draw data.
  const WORD oldMark = rec.wMarkColorNo;
  rec.wMarkColorNo = pDem->Attr().GetNearColorNo(rec.crMonitor);
  {
    DemDrawData dd(pDC, pDem, nullptr, 0, area * pView->GetMtrx());
    dd.SetDrawMode(0x492000);
    sub->DrawPartArray(m_aPreviewParts, &dd);
    sub->DrawZahyouArray(m_aPreviewPoints, &dd);
  }
  rec.wMarkColorNo = oldMark;
  pDC->RestoreDC(saved);
}

// Draws from the lists that DrawPartPreview filled, so it can run for repaints at other times
// without a new selection.
void CVSvyWinsDlg::PaintPartPreview(CDC* pDC, int left, int top, int right, int bottom) {
  if (!IsPartPreviewVisible() || !m_wndPartPsw.IsWindowVisible()) return;
  if (m_aPreviewParts.GetSize() == 0 && m_aPreviewPoints.GetSize() == 0) return;
  CVSvyPartDocument* doc = ActivePartDoc();
  TrelkSvySysData* data = SvyData(doc);
  if (!doc || !doc->GetDem() || !data) return;
  DemDrawData dd(pDC, doc->GetDem(), nullptr, 0, m_wndPartPsw.GetUPMtrx() * m_wndPartPsw.GetViewMtrx(), 0x2000);
  dd.SetDrawRect(RECTX(left, top, right, bottom));
  dd.SetDrawMode(0xB2000);
  SVYPZJKN jkn;
  data->DrawPartArray(m_aPreviewParts, &dd, &jkn, 0, -1);
  data->DrawZahyouArray(m_aPreviewPoints, &dd, &jkn, 0, -1);
}

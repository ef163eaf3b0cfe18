// The frame library's drawing view of a document: one page of the document's model
// shown over an area of model coordinates (paper millimetres, y up). The view keeps
// the display area, works out the transformation between the model and its window
// (the area fitted into the client rectangle, aspect kept, centred), draws the
// document through CVDocument::DrawData, and hands mouse messages to the document
// and then to the running command.
#pragma once
#include "dem/DemTypes.h"
#include "framelib/CView.h"
#include "geometry/MTRX.h"
#include "geometry/RECTX.h"

class CVDocument;

// Kind bits of views (their masks select views of a document).
#define VDOCVIEW_DRAW 0x0001UL

class CVDocView : public CView {
  DECLARE_DYNCREATE(CVDocView)

 public:
  CVDocView();
  ~CVDocView() override;

  CVDocument* GetDocument() const;
  virtual DWORD GetViewKind() const { return VDOCVIEW_DRAW; }

  // ---- page
  virtual WORD GetPageOrder() const { return m_wPage; }
  // Shows another page (its whole paper); FALSE when the model has no such page.
  virtual BOOL ChangePage(WORD wPage);

  // ---- display area and transformation
  void SetDispArea(const RECTX& rect);
  void GetDispArea(RECTX& rect) const { rect = m_dispArea; }
  // Shows the whole paper of the page.
  void DispAll();
  // Zooms about the centre of the display area (factor above 1 enlarges).
  void Zoom(double dFactor);
  // Shows the rectangle of model coordinates (any two corners); with bRedraw the view is
  // drawn again.
  virtual void ZoomArea(double x1, double y1, double x2, double y2, BOOL bRedraw);
  // Works the transformation out anew from the display area; with bRedraw the view is
  // drawn again.
  void SetDisp(BOOL bRedraw);
  // Model to window (pixels) and back.
  const MTRX& GetMtrx() const { return m_mtrx; }
  MTRX GetInvMtrx() const { return ~m_mtrx; }
  PT WindowToModel(CPoint pt) const;
  CPoint ModelToWindow(const PT& pt) const;
  // Pixels per model unit.
  double GetScale() const { return m_dScale; }
  // The rectangle the view draws in (its client area); FALSE before it has a window.
  virtual BOOL GetDrawRect(CRect& rect) const;

  // The margin in pixels by which a text's outline is widened when it is hit-tested in this
  // view (GENESTR::GetStrPolygon).
  BYTE GetStrPolygonMargin() const { return m_bStrPolygonMargin; }
  void SetStrPolygonMargin(BYTE b) { m_bStrPolygonMargin = b; }

  // ---- sheet: a view that shows a sheet keeps the sheet's transformation beside its flag
  BOOL IsSheetView() const { return m_bSheet; }
  const MTRX& GetSheetMtrx() const { return m_sheetMtrx; }
  void SetSheetView(BOOL bSheet, const MTRX& m = MTRX()) {
    m_bSheet = bSheet;
    m_sheetMtrx = m;
  }

  // ---- grid
  // The view's grid; FALSE when the view shows none.
  BOOL GetGridData(DEM_GRIDDATA& grid) const;
  void SetGridData(const DEM_GRIDDATA& grid) { m_grid = grid; }

  // ---- drawing
  // The refresh of a view: drawn again.
  virtual void ReDraw();
  // Draws the view into a device of its client size.
  void DrawTo(CDC* pDC);
  // The view as an image (PNG) of its client size; TRUE when the file was written.
  BOOL DrawToPng(const char* pszPath);
  // A snapshot of the view into the document's temporary folder (or the path given).
  BOOL CreateSnapshot(const char* pszPath);

  void OnDraw(CDC* pDC) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  void Mouse(UINT nMsg, UINT nFlags, CPoint point);

  WORD m_wPage = 0;
  RECTX m_dispArea;
  MTRX m_mtrx;
  double m_dScale = 1.0;
  DEM_GRIDDATA m_grid;
  BOOL m_bGrid = FALSE;
  UINT m_nSnapshot = 0;
  BYTE m_bStrPolygonMargin = 2;
  BOOL m_bSheet = FALSE;
  MTRX m_sheetMtrx;

  DECLARE_MESSAGE_MAP()
};

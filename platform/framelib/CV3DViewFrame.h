// The 3D-view library's view frame: a child window that shows the host's survey data as a
// raised surface seen from the south-east. What it shows it asks for through the five
// callbacks its creator hands over: the switches (Getsw, Setsw), the part drawings (DrawEx,
// into a raster draw data), the heights (GetPng) and the coordinate system (AnyPtr).
//
// The view lays the drawings' paper plane flat and lifts the heights above it: the paper
// plane is turned by 30 degrees, shortened to half its depth and fitted into the window with
// a margin; a height lifts a point by a number of pixels per metre chosen to show the
// surface's relief within a quarter of the window. The draw data handed to DrawEx maps the
// paper onto the window; its draw rectangle is the paper shown (what lies outside is left
// out), its clipping rectangle the window.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "geometry/MTRX.h"
#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "mfc/CWnd.h"

class CDC;
class CVDocView;
class CVElevation;
class DemDrawData;

// the switches a view shows: the CAD drawings, the background map (heights), the survey data
inline constexpr unsigned char V3DVIEW_SW_CAD = 0;
inline constexpr unsigned char V3DVIEW_SW_MAP = 1;
inline constexpr unsigned char V3DVIEW_SW_SVY = 2;
// AnyPtr request: the plane coordinate system into a byte
inline constexpr unsigned long V3DVIEW_REQ_ZKEI = 1;

typedef void (*V3DVIEW_SETSW_PROC)(unsigned char which, unsigned char value);
typedef unsigned char (*V3DVIEW_GETSW_PROC)(unsigned char which);
typedef void (*V3DVIEW_DRAWEX_PROC)(DemDrawData* pDD);
typedef int (*V3DVIEW_GETPNG_PROC)(unsigned char kind, std::vector<CVElevation*>* elevations);
typedef int (*V3DVIEW_ANYPTR_PROC)(unsigned long request, void* data);

class CV3DViewFrame : public CWnd {
  DECLARE_DYNAMIC(CV3DViewFrame)

 public:
  CV3DViewFrame();
  ~CV3DViewFrame() override;

  // The view as a child of the parent over the rectangle, with its five callbacks (any may be
  // null: the view then goes without what that callback gives).
  BOOL CreateView(CWnd* pParent, const RECT& rect, V3DVIEW_SETSW_PROC setsw, V3DVIEW_GETSW_PROC getsw,
                  V3DVIEW_DRAWEX_PROC drawex, V3DVIEW_GETPNG_PROC getpng, V3DVIEW_ANYPTR_PROC anyptr);

  // The surface of the last drawing as a triangle net: the first pointer receives the
  // corners (a std::vector<PT>*, x and y on the paper, z the height), the second three corner
  // indices per triangle (a std::vector<int>*). The triangle count; 0 without a surface or
  // with a null pointer.
  int GetTinData(void* pPoints, void* pTriangles);

  // The user turns a switch of the view; it is handed to Setsw and the view drawn anew.
  void SetSw(unsigned char which, unsigned char value);
  // The document or the binder data goes away, or the view should show them anew.
  void ResetView();
  void UpdateView();

  // Draws the view into the device context over the rectangle (device pixels).
  void Render(CDC* pDC, const RECT& rect);
  // The view at that size as a PNG image (UTF-8 path); FALSE when it cannot be written.
  BOOL SavePng(const std::string& utf8Path, int width, int height);

  // The direct height mode: while it is on, a document's views show where the pointer would
  // put its height (DrawDirectZMode draws that into a view after the document).
  BOOL IsDirectZale() const { return m_bDirectZale; }
  void SetDirectZale(BOOL bOn) { m_bDirectZale = bOn; }
  void DrawDirectZMode(CDC* pDC, CVDocView* pView) {
    (void)pDC;
    (void)pView;
    ++m_nDirectDraws;
  }
  int GetDirectDrawCount() const { return m_nDirectDraws; }

  // The view's temporary file (module path): "V3DT", version u16 (1), the direct height
  // mode u8, a reserved u8 (0); 8 bytes, little-endian. Saved whole through a temporary
  // file and a rename; a file that is missing, short, long or of another magic or version
  // fails the load and leaves the view as it was. nFlag is reserved.
  BOOL SaveFile(const char* pszPath, int nFlag);
  BOOL LoadFile(const char* pszPath, int nFlag);
  // Draws the view anew (nFlag reserved).
  void ReDrawView(int nFlag);
  int GetReDrawCount() const { return m_nReDraw; }

  // The model of the view's document changed (an undo step, a command's end): the view
  // shows it anew.
  void UpdateModel() {
    ++m_nUpdateModel;
    UpdateView();
  }
  int GetUpdateModelCount() const { return m_nUpdateModel; }
  // The terrain height under a survey point (x, y in metres); FALSE where the view has no
  // terrain. The terrain is what the view was given to show (SetTerrain).
  BOOL GetZVale(const PT& pt, double& z) const { return m_terrain && m_terrain(pt.x, pt.y, z) ? TRUE : FALSE; }
  void SetTerrain(std::function<bool(double x, double y, double& z)> terrain) { m_terrain = std::move(terrain); }

  // ---- what the view was told, for its owners
  V3DVIEW_SETSW_PROC GetSetswProc() const { return m_setsw; }
  V3DVIEW_GETSW_PROC GetGetswProc() const { return m_getsw; }
  V3DVIEW_DRAWEX_PROC GetDrawExProc() const { return m_drawex; }
  V3DVIEW_GETPNG_PROC GetGetPngProc() const { return m_getpng; }
  V3DVIEW_ANYPTR_PROC GetAnyPtrProc() const { return m_anyptr; }
  int GetResetCount() const { return m_nReset; }
  int GetUpdateCount() const { return m_nUpdate; }
  int GetRenderCount() const { return m_nRender; }
  // the coordinate system of the last drawing (0 when AnyPtr gave none)
  unsigned char GetZKEI() const { return m_bZkei; }
  // the paper extent of the last drawing (empty when nothing was drawn)
  const RECTX& GetExtent() const { return m_extent; }
  // paper to device of the last drawing, before heights lift a point
  const MTRX& GetViewMtrx() const { return m_view; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  // the surface of the heights: corners and triangles
  void LoadSurface();
  RECTX MeasureDrawings();
  void FitView(const RECT& rect);
  POINT Project(const PT& p) const;
  void DrawSurface(CDC* pDC) const;
  void DrawCaption(CDC* pDC, const RECT& rect) const;

  V3DVIEW_SETSW_PROC m_setsw = nullptr;
  V3DVIEW_GETSW_PROC m_getsw = nullptr;
  V3DVIEW_DRAWEX_PROC m_drawex = nullptr;
  V3DVIEW_GETPNG_PROC m_getpng = nullptr;
  V3DVIEW_ANYPTR_PROC m_anyptr = nullptr;
  int m_nReset = 0;
  int m_nUpdate = 0;
  int m_nRender = 0;
  BOOL m_bDirectZale = FALSE;
  int m_nDirectDraws = 0;
  int m_nReDraw = 0;
  int m_nUpdateModel = 0;
  std::function<bool(double, double, double&)> m_terrain;
  unsigned char m_bZkei = 0;

  std::vector<PT> m_corners;
  std::vector<int> m_triangles;
  RECTX m_extent = RECTX::Empty();
  MTRX m_view;
  double m_zBase = 0;    // the height that lies on the paper plane
  double m_zPixels = 0;  // pixels per metre of height
};

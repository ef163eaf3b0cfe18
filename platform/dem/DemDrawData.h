// The drawing context of the drawing-element model: where a drawing goes (a CDemDevice on a
// device context, through an XGd), with which matrices, inside which rectangle, in which pass,
// under which modes, and with which attributes the next figure is drawn. Its virtual drawing
// operations take figures in drawing units and map them with V onto the device; drawing a layer
// division (DEMDIVISION::Draw, DEMPAGE::DrawChildDivision) draws the division's elements of the
// current pass through the same operations, so that a derived draw data sees every figure.
//
// Matrices: M1 maps drawing units onto the paper (a division's or a drawing area's own matrix),
// M2 the paper onto the device (the view), V = M1 then M2 drawing units onto the device.
//
// Passes: a drawing runs the passes 4, 3, 0, 2, 1 in this order; an element is drawn in the
// pass its drawing order names (orders 0 to 4 are the pass codes, higher orders draw in pass 0).
#pragma once

#include <memory>
#include <vector>

#include "dem/CDemDevice.h"
#include "dem/DemTypes.h"
#include "geometry/ARC3.h"
#include "geometry/CRCL.h"
#include "geometry/Clothoid.h"
#include "geometry/LN.h"
#include "geometry/MTRX.h"
#include "geometry/POLY.h"
#include "geometry/RECTX.h"
#include "mfc/CString.h"

class DEM;
class DEMOBJ;
class DEMELM;
class DEMDIVISION;
class DemAttr;
class GENESTR;
class XGd;
struct DEMATTR_PENWIDTH;
struct DemElmRec;
struct DemRecHead;

// What the model's objects are asked for by the element filter.
inline constexpr WORD DEMFUNC_DRAW = 1;
inline constexpr WORD DEMFUNC_SNAP = 2;
inline constexpr WORD DEMFUNC_SELECT = 3;
inline constexpr WORD DEMFUNC_EXPORT = 4;

class DemObjFuncData;
// The element filter: 0 leaves the division or element out of the work.
typedef int (*DEMOBJFUNC_CHECK)(WORD kind, DEMOBJ* obj, DemObjFuncData* fd);

// The data of one piece of work on the model (drawing, snapping …) that the element filter sees.
class DemObjFuncData {
 public:
  DemObjFuncData(WORD kind, DEM* dem) : m_wFuncKind(kind), m_pDem(dem) {}
  virtual ~DemObjFuncData() = default;
  DemObjFuncData(const DemObjFuncData&) = delete;
  DemObjFuncData& operator=(const DemObjFuncData&) = delete;

  WORD GetFuncKind() const { return m_wFuncKind; }
  DEM* GetDem() const { return m_pDem; }
  DWORD GetOptionMode() const { return m_dwOption; }
  void SetOptionMode(DWORD mode) { m_dwOption = mode; }
  // the work's own filter; without one the system filter is asked
  DEMOBJFUNC_CHECK GetElmCheckFunc() const { return m_pfnCheck; }
  void SetElmCheckFunc(DEMOBJFUNC_CHECK fn) { m_pfnCheck = fn; }
  // the filter's answer for an object (1 when no filter is installed)
  int CheckObj(WORD kind, DEMOBJ* obj);

 protected:
  WORD m_wFuncKind;
  DEM* m_pDem;
  DWORD m_dwOption = 0;
  DEMOBJFUNC_CHECK m_pfnCheck = nullptr;
};

// The system filter, asked for every division and element of a work that has no filter of its
// own: the host installs it and finds the document of the object's model itself.
void DemSetObjFuncSystemCheck(DEMOBJFUNC_CHECK fn);
DEMOBJFUNC_CHECK DemGetObjFuncSystemCheck();

// The attributes of the next figure. The three leading fields all ones leave the draw data's
// own; the pen word holds the colour number (bits 0-15), the line-width number (16-20) and the
// line style (21-25); the fill word the paint pattern (16-20, 0 none).
struct DEMELMDATA {
  ULONG ulRes[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  ULONG ulPen = 0;
  ULONG ulFill = 0;
  ULONG ulFlag = 0;
  ULONG ulExt[2] = {0, 0};
};
// flag word: a filled polygon is drawn without its outline
inline constexpr ULONG DEMELMDATA_NOLINE = 0x4000;

inline ULONG DemPenWord(WORD colour, BYTE width, BYTE style) {
  return (ULONG)colour | ((ULONG)(width & 0x1F) << 16) | ((ULONG)(style & 0x1F) << 21);
}

// draw-mode bits the draw data itself reads (the others are its callers')
inline constexpr DWORD DEMDRAW_MARK = 0x00400000;   // everything in the attribute record's mark colour
inline constexpr DWORD DEMDRAW_PRINT = 0x10000000;  // printing
// extra flags: texts take the draw data's font, not their own
inline constexpr DWORD DEMDRAW_EX_OWNFONT = 0x200;
// point marks (DrawPt)
inline constexpr BYTE DEMMARK_CROSS = 0;
inline constexpr BYTE DEMMARK_XCROSS = 1;
inline constexpr BYTE DEMMARK_CIRCLE = 2;
inline constexpr BYTE DEMMARK_SQUARE = 3;
inline constexpr BYTE DEMMARK_TRIANGLE = 4;
inline constexpr BYTE DEMMARK_DISC = 5;
inline constexpr BYTE DEMMARK_PIXEL = 255;

// a clipping rectangle whose x2 reaches this draws without clipping
inline constexpr double DEMDRAW_NOCLIP = 1e20;

// the pass an element of that drawing order is drawn in
inline BYTE DemElmPass(BYTE order) { return order <= 4 ? order : 0; }

class DemDrawData : public DemObjFuncData {
 public:
  // A drawing on the device context: a printer device when the context is a raster printer.
  // With rectangle mode 0x2000 the caller sets the draw rectangle; otherwise it starts as the
  // context's clip box.
  DemDrawData(CDC* dc, DEM* dem, DEMOBJ* page = nullptr, WORD pageOrder = 0, const MTRX& view = MTRX(),
              DWORD rectMode = 0);
  // A drawing on a device the caller keeps.
  DemDrawData(CDemDevice* device, DEM* dem, DEMOBJ* page = nullptr, WORD pageOrder = 0, const MTRX& view = MTRX(),
              DWORD rectMode = 0);
  ~DemDrawData() override;

  DEMOBJ* GetPage() const { return m_pPage; }
  WORD GetPageOrder() const { return m_wPageOrder; }
  CDemDevice* GetDevice() const { return m_pDevice; }
  XGd* GetXGd() const { return m_xgd.get(); }
  CDC* GetDC() const { return m_pDevice ? m_pDevice->GetDC() : nullptr; }
  // the model's attribute set (a default one without a model)
  DemAttr* GetAttr() const { return m_pAttr; }
  BOOL IsPrinting() const;

  // ---- matrices
  const MTRX& M1() const { return m_M1; }
  const MTRX& M2() const { return m_M2; }
  const MTRX& V() const { return m_V; }
  // M1 (and V = M1 then M2)
  void SetMtrx(const MTRX& m);
  const MTRX& GetMtrx() const { return m_M1; }
  // M2 (and V)
  void SetViewMtrx(const MTRX& m);
  const MTRX& GetViewMtrx() const { return m_M2; }
  // V alone, for callers that made the product themselves
  void SetDrawMtrx(const MTRX& m) { m_V = m; }
  const MTRX& GetDrawMtrx() const { return m_V; }

  // ---- rectangles, in device pixels
  void SetDrawRect(const RECTX& r);
  const RECTX& GetDrawRect() const { return m_drawRect; }
  // the clipping rectangle follows the draw rectangle; x2 of DEMDRAW_NOCLIP draws unclipped
  void SetClipRect(const RECTX& r) { m_clipRect = r; }
  const RECTX& GetClipRect() const { return m_clipRect; }
  const RECTX& GetViewRect() const { return m_drawRect; }
  DWORD GetRectMode() const { return m_dwRectMode; }

  // ---- modes
  DWORD GetDrawMode() const { return m_dwDrawMode; }
  void SetDrawMode(DWORD mode) { m_dwDrawMode = mode; }
  BYTE GetDrawSwMode() const { return m_bDrawSwMode; }
  void SetDrawSwMode(BYTE mode) { m_bDrawSwMode = mode; }
  int GetOnMode() const { return m_nOnMode; }
  void SetOnMode(int mode) { m_nOnMode = mode; }
  DWORD GetExFlag() const { return m_dwExFlag; }
  void SetExFlag(DWORD f) { m_dwExFlag = f; }

  // ---- passes and the divisions drawn in them
  BYTE GetDrawPass() const { return m_bPass; }
  void SetDrawPass(BYTE pass) { m_bPass = pass; }
  void RemoveAllActiveDivision() { m_active.clear(); }
  void AppendActiveDivision(ULONG no) { m_active.push_back(no); }
  BOOL IsActiveDivision(ULONG no) const;
  int GetActiveDivisionCount() const { return (int)m_active.size(); }
  ULONG GetActiveDivision(int i) const { return i >= 0 && i < (int)m_active.size() ? m_active[(size_t)i] : DEM_NONE; }
  // the two page parameters a drawing copies into the page's record
  ULONG GetPageParam(int i) const { return (i == 0 || i == 1) ? m_ulPageParam[i] : 0; }
  void SetPageParam(ULONG a, ULONG b) {
    m_ulPageParam[0] = a;
    m_ulPageParam[1] = b;
  }

  // ---- colours
  // Draws the next figures in the system colour `colorNo` instead of their own (a division
  // drawn in the background colour, for instance). Reset for every division drawn.
  void SetSysColorUse(int use, WORD colorNo);
  BOOL GetSysColorUse() const { return m_bSysColor; }
  WORD GetSysColorNo() const { return m_wSysColorNo; }
  // the device's colour flag; without colour everything is black
  BYTE GetColorFlag() const { return m_bColorFlag; }
  void SetColorFlag(BYTE on) { m_bColorFlag = on ? 1 : 0; }

  // ---- the font of texts that take the draw data's font
  const CString& GetFontName() const { return m_strFont; }
  void SetFontName(LPCSTR face) { m_strFont = face; }
  // style bits 0 and 1 (GENESTR_STYLE_BOLD, _ITALIC)
  BYTE GetFontFlag() const { return m_bFontFlag; }
  void SetFontFlag(BYTE f) { m_bFontFlag = f; }

  // ---- the attributes of the next figure
  // flag is not used yet
  void SetDrawAttr(const DEMELMDATA& d, int flag);
  const DEMELMDATA& GetDrawAttr() const { return m_attr; }
  // only the colour number of the next figures
  void SetColor(WORD colorNo);
  // the selection field: a selected figure is drawn in the selection colour (not on paper)
  int GetSelect() const { return m_nSelect; }
  void SetSelect(int sel) { m_nSelect = sel; }
  // what the next figure is drawn with
  COLORREF GetDrawColor();
  int GetDrawPenWidth();
  int GetDrawPenStyle() const;

  // ---- line widths: the attribute set's width definitions (millimetres on the paper)
  int GetLineWidthNum() const;
  const DEMATTR_PENWIDTH* GetLineWidthDef(int i) const;
  // device pixels per millimetre of the paper
  double GetLineWidthScale() const;
  // the pen width in device pixels of a line-width number
  int GetPenWidth(int widthNo);

  // the output objects realised so far are dropped (XGd::Reset)
  void ResetDrawObj();
  // a drawing that must stop (a caller's break); the division drawings then answer 0
  BOOL IsBreak() const { return m_bBreak; }
  void SetBreak(BOOL on) { m_bBreak = on; }
  // what is being drawn: the division and the element (DEM_NONE outside them)
  ULONG GetCurDivisionNo() const { return m_ulCurDiv; }
  ULONG GetCurElmNo() const { return m_ulCurElm; }

  // ---- drawing, in drawing units
  // a point mark of `size` paper millimetres (at least 3 pixels) turned by ang radians
  virtual void DrawPt(const PT& p, BYTE mark, double size, double ang);
  virtual void DrawLine(const LN& ln);
  virtual void DrawCrcl(const CRCL& c);
  virtual void DrawArc(const ARC3& a);
  virtual void DrawClothoid(const Clothoid& c);
  virtual void DrawPolyline(const POLY& poly);
  virtual void DrawPolygon(const POLY& poly);
  virtual void DrawStr(const GENESTR& s);
  // a region in device pixels painted with the colour at that opacity (0 to 1)
  virtual void DrawRgnPaint(HRGN rgn, COLORREF color, double opacity);

  // Draws the elements of the division that belong to the current pass (what DEMDIVISION::Draw
  // does); 0 when the drawing was broken off.
  virtual BOOL DrawDivision(DEMDIVISION& div);

  // the device points of a figure (arcs and curves within half a pixel)
  void ToDevice(const POLY& poly, BOOL closed, std::vector<POINT>& out) const;

 private:
  void Init(DEM* dem, DEMOBJ* page, WORD pageOrder, const MTRX& view, DWORD rectMode);
  BOOL DrawElements(const DemRecHead* parent, int depth);
  void DrawRec(const DemElmRec& r);
  void SelectPen();
  void ArcPoints(const ARC3& a, std::vector<POINT>& out, bool withFirst) const;
  bool Culled(const DemElmRec& r) const;
  void UpdateCull();

  std::unique_ptr<CDemDevice> m_ownDevice;
  CDemDevice* m_pDevice = nullptr;
  std::unique_ptr<XGd> m_xgd;
  DEMOBJ* m_pPage = nullptr;
  WORD m_wPageOrder = 0;
  DemAttr* m_pAttr = nullptr;
  std::unique_ptr<DemAttr> m_ownAttr;

  MTRX m_M1, m_M2, m_V;
  RECTX m_drawRect{0, 0, 0, 0};
  RECTX m_clipRect{-DEMDRAW_NOCLIP, -DEMDRAW_NOCLIP, DEMDRAW_NOCLIP, DEMDRAW_NOCLIP};
  DWORD m_dwRectMode = 0;
  DWORD m_dwDrawMode = 0;
  BYTE m_bDrawSwMode = 0;
  int m_nOnMode = 0;
  DWORD m_dwExFlag = 0;
  BYTE m_bPass = 0;
  std::vector<ULONG> m_active;
  ULONG m_ulPageParam[2] = {0, 0};
  BOOL m_bSysColor = FALSE;
  WORD m_wSysColorNo = 0;
  BYTE m_bColorFlag = 1;
  CString m_strFont;
  BYTE m_bFontFlag = 0;
  DEMELMDATA m_attr;
  int m_nSelect = 0;
  BOOL m_bBreak = FALSE;
  ULONG m_ulCurDiv = DEM_NONE;
  ULONG m_ulCurElm = DEM_NONE;
  UINT m_oldAlign = 0;

  // Colours and widths read from the attribute set, valid while the record's in-use bit stays
  // set: a caller that changes a record during a drawing clears the bit to have it read again.
  std::vector<COLORREF> m_colorCache;
  std::vector<char> m_colorValid;
  std::vector<double> m_widthCache;
  std::vector<char> m_widthValid;
  // the records this drawing marked in use, cleared again when it ends
  std::vector<int> m_markedColors;
  std::vector<int> m_markedWidths;

  // the view in drawing units, for leaving out what lies outside it
  RECTX m_cullRect;
  bool m_cull = false;
  double m_cullPad = 0;
  std::unique_ptr<DEMELM> m_checkElm;  // the element the filter is shown
  std::vector<POINT> m_pts;            // reused for every figure
};

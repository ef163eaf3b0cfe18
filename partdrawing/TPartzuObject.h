// A drawing object of a part drawing: what the builder made for a part or a coordinate point,
// kept in the store. Every object draws itself into the model's draw data, measures its
// distance to a point, tests itself against a polygon, offers itself to the snap search and
// grows an extent; each of these first asks whether the conditions of the pass show it.
#pragma once
#include "geometry/MTRX.h"
#include "geometry/POLY.h"
#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "win32/WinTypes.h"

class DemDrawData;
class DemSnapData;
class SVYPZJKN;

class TPartzuObject {
 public:
  enum OBJTYPE {
    OBJ_NONE = 0,
    OBJ_PT = 1,
    OBJ_LN = 2,
    OBJ_ARC = 3,
    OBJ_CRCL = 4,
    OBJ_STR = 5,
    OBJ_PLYLN = 7,  // open polygon
    OBJ_PLYGN = 8,  // closed polygon
    OBJ_ZA = 9,     // survey point
    OBJ_KA = 10,    // parcel
    OBJ_GP = 11,    // GNSS point
    OBJ_CLO = 12,
  };

  // What every operation is handed: the switches of the pass (null: no switch applies), the
  // pass's condition flag (0: switches do not apply) and extra data meant for one kind.
  struct JKN {
    SVYPZJKN* pJkn = nullptr;
    int nJknFlag = 0;
    int nExType = OBJ_NONE;
    void* pExData = nullptr;
  };

  // The paint of a closed boundary, handed to its polygon while a parcel draws it.
  struct PAINTJKN {
    int nSw = 0;
    BYTE bPaintPattern = 0;
    WORD wPaintColor = 0;
  };

  explicit TPartzuObject(WORD wAttrSet = 0) : m_wAttrSet(wAttrSet) {}
  TPartzuObject(const TPartzuObject&) = default;
  TPartzuObject& operator=(const TPartzuObject&) = default;
  virtual ~TPartzuObject() = default;

  virtual OBJTYPE Type() const = 0;
  virtual void MakeArea(RECTX& rect) const = 0;
  virtual int IsDraw(const JKN& jkn) const;
  // Sets the draw data's attributes of the next figure; 0 (nothing set) when the switch is 0.
  virtual int SetDrawData(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel, BYTE bWidth, BYTE bStyle, WORD wColor,
                          BYTE bPaintPattern, WORD wPaintColor) const;
  virtual void Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel);
  virtual int GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const;
  virtual int IsIn(const JKN& jkn, const POLY& poly, int bCrs) const;
  virtual void Snap(const JKN& jkn, DemSnapData& snap) const;

  WORD GetAttrSet() const { return m_wAttrSet; }
  void SetAttrSet(WORD w) { m_wAttrSet = w; }

  // The colour a figure prints in under the part-print conditions.
  static WORD _GetPrintColor(const JKN& jkn, WORD wColor);

  // A text height through its size mode, the frame's text factor and the printing sizes:
  // in paper units on return; 0 when the text is not drawn. Without draw data, in the active
  // view.
  static int AdjustStrSize(const DemDrawData* pDD, double& dHeight);
  // A mark size (drawn in device units) likewise; with bCap a mark is never larger than a
  // tenth of its nominal size in drawing units.
  static int AdjustMarkSize(const DemDrawData* pDD, double& dSize, int bCap);

  // The matrices a drawing or a search in the active view maps with; FALSE without either.
  static BOOL GetMatrices(const DemDrawData* pDD, MTRX& m1, MTRX& m2, MTRX& v, BOOL& bPrint);

 protected:
  // runs IsDraw and SetDrawData with the figure's own attributes and no fill
  int BeginFigure(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel, BYTE bWidth, BYTE bStyle, WORD wColor) const;

  WORD m_wAttrSet;
};

// draw-mode bits the part drawings read
inline constexpr DWORD PZDRAW_NOSTR = 0x00000001;    // no texts
inline constexpr DWORD PZDRAW_BKCOLOR = 0x00000002;  // marks in the background colour
inline constexpr DWORD PZDRAW_ALLPART = 0x00080000;  // the display list does not apply
inline constexpr DWORD PZDRAW_KABKGND = 0x00800000;  // a parcel boundary with switch 2
inline constexpr DWORD PZDRAW_PRINT = 0x10000000;    // printing
// option bit of the draw data: no translucent paint
inline constexpr DWORD PZDRAW_OPT_NOALPHA = 0x0004;

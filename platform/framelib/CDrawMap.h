// The background-map library's map of the main frame. It draws the map's tiles under a
// document's drawings and a banner that credits the map and carries its temporary switch,
// and the module hands it to the background-map utility library's entries.
//
// The tiles lie on a square grid of real coordinates (metres) whose side follows the view's
// scale (1, 2 or 5 times a power of ten, so that a tile is 64 to 640 pixels wide); the grid
// is shown tinted as a plain map, or as a photo under option bit 0x800, with the heavier line
// of every fifth tile while the vector map is on (0x1000). No tiles are drawn while the map is
// off (0x40) or hidden for now (0x200). The banner lies in the bottom-right corner of the
// view, the temporary switch at its left end; it shows while the map is on.
#pragma once
#include <map>
#include <vector>

#include "geometry/MTRX.h"
#include "geometry/RECTX.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CDC;
class CVDocView;
class DemDrawData;

// option bits the map reads (the document's map switches make them)
inline constexpr unsigned long DRAWMAP_OPT_NOGSI = 0x40;
inline constexpr unsigned long DRAWMAP_OPT_TEMHIDE = 0x200;
inline constexpr unsigned long DRAWMAP_OPT_PHOTO = 0x800;
inline constexpr unsigned long DRAWMAP_OPT_VECTOR = 0x1000;

class CDrawMap {
 public:
  // What one drawing was asked.
  struct CALL {
    int nKind = 0;
    MTRX area;
    unsigned char zkei = 0;
    int nLayers = 0;
    int nFlag = 0;
    unsigned long option = 0;
    int nTiles = 0;  // tiles drawn
  };

  CDrawMap() = default;
  virtual ~CDrawMap() = default;

  // Draws the map into the draw data: `area` takes real coordinates to the drawing's paper,
  // the draw data's view matrix the paper to its device. Kind 0 draws the tiles and the
  // banner under a document's drawing, kind 1 (after the document) the banner alone.
  virtual void Draw(int nKind, DemDrawData* pDD, const MTRX& area, unsigned char zkei, int nLayers, int nFlag,
                    unsigned long option);
  // Whether a point of the view's window (pixels) lies on the banner's temporary switch, or on
  // the banner at all.
  virtual int IsBannerTemSw(CVDocView* pView, const PT* pt) const;
  virtual int IsBannerClick(CVDocView* pView, const PT* pt) const;
  // The paper extent of the tiles drawn last for the coordinate system; FALSE, and the
  // rectangle untouched, when none were.
  virtual BOOL GetRect(unsigned char zkei, RECTX& rect) const;

  // The banner and its switch in a client rectangle of that size (pixels).
  static RECT BannerRect(int cx, int cy);
  static RECT BannerTemSwRect(int cx, int cy);

  // The kinds of map the library offers, in the order it lists them (0 standard, 1 pale,
  // 2 blank, 3 photo, 4 relief), and a kind's name; empty for a kind it does not know.
  virtual const std::vector<int>& GetKindTbl() const;
  virtual CString GetKindName(int nKind) const;

  const std::vector<CALL>& GetCalls() const { return m_calls; }

  // The map's divisions and groups (the sheets and sheet sets the user loaded).
  virtual int GetDivCnt() const { return m_nDivCnt; }
  virtual int GetGrpCnt() const { return m_nGrpCnt; }
  void SetDivGrpCnt(int nDiv, int nGrp) {
    m_nDivCnt = nDiv;
    m_nGrpCnt = nGrp;
  }
  // The level of detail for a view matrix from real coordinates to the device: 0 to 4,
  // more detail the more device units a metre takes.
  virtual int GetDrawLevel(const MTRX& m) const;
  // Writes the drawing switches (the counts above) to "DrawMapSw.ini" of a folder (module
  // path); TRUE when written.
  virtual BOOL WriteDrawSw(const char* pszFolder) const;
  // Reads the drawing switches back from "DrawMapSw.ini" of the binder folder the path
  // settings name (a negative count counts as 0); FALSE, the counts left as they were,
  // without binder or file.
  virtual BOOL Read();
  // The set-up word: 0 until a document first set the map up.
  WORD GetSetupWord() const { return m_wSetup; }
  void SetSetupWord(WORD w) { m_wSetup = w; }

 private:
  void DrawBanner(CDC* pDC, const RECTX& drawRect, BOOL bHidden) const;

  std::vector<CALL> m_calls;
  std::map<unsigned char, RECTX> m_rects;
  int m_nDivCnt = 0;
  int m_nGrpCnt = 0;
  WORD m_wSetup = 0;
};

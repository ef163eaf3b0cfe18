// One drawing area of a document: its area number, the layer division that carries it, and
// its four object maps (points, parts, connection lines, commands). A table of the part
// document's area lives in memory and travels in the survey stream; a table of a CAD
// document's area keeps its maps in the element model.
#pragma once

#include <memory>

#include "datamodel/CVSvyObjMap.h"
#include "win32/WinTypes.h"

class CVDocument;
class DEMDIVISION;
struct IStream;

// the ID of a survey area's division is this plus the area number
inline constexpr ULONG SVYAREA_DIVID_BASE = 2000000;
// with the limit on only these areas count
inline constexpr WORD SVYAREA_MAXNO = 250;

// The area number of a layer division: a division whose ID exceeds 2000000 is area
// ID - 2000000 (16 bits), and the result is 1; otherwise area 0 and the result 0. With the
// limit on, only areas 1 to 250 count and others give area 0 (the result stays 1).
BOOL GetAreaNoInDivision(const DEMDIVISION* pDiv, WORD& wArea, int bLimit);

class SvyAreaMapTbl {
 public:
  // a table of an area number, without division (both numbers all ones), maps in memory
  SvyAreaMapTbl(CVDocument* pDoc, int bPart, WORD wArea);
  // A table of a layer division: area 0 on the part side, else the division's area number;
  // on the CAD side the maps go into the element model at once.
  SvyAreaMapTbl(CVDocument* pDoc, int bPart, DEMDIVISION* pDiv);
  SvyAreaMapTbl(const SvyAreaMapTbl&) = delete;
  SvyAreaMapTbl& operator=(const SvyAreaMapTbl&) = delete;
  ~SvyAreaMapTbl();

  CVDocument* GetDoc() const { return m_pDoc; }
  int IsPartSide() const { return m_bPart; }
  WORD GetAreaNo() const { return m_wArea; }
  ULONG GetParentNo() const { return m_ulParentNo; }
  void SetParentNo(ULONG ulNo) { m_ulParentNo = ulNo; }
  ULONG GetDivisionNo() const { return m_ulDivisionNo; }
  void SetDivisionNo(ULONG ulNo) { m_ulDivisionNo = ulNo; }
  // the map of a kind (1 to 4); null for another kind
  CVSvyObjMap* GetMap(WORD wKind) const;
  // every map moved into the element model; 1 when all four are there
  int ToDemMode();

  int ReadFromStream(IStream* pStream);
  int WriteToStream(IStream* pStream) const;

 private:
  CVDocument* m_pDoc;
  int m_bPart;
  WORD m_wArea;
  ULONG m_ulParentNo = 0xFFFFFFFF;
  ULONG m_ulDivisionNo = 0xFFFFFFFF;
  std::unique_ptr<CVSvyObjMap> m_pMap[4];
};

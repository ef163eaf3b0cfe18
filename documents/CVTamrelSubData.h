// The survey data of one survey document, CAD or part: its part-drawing conditions, its
// drawing kind, its drawing areas with their object maps, its connection lines, the DM
// filter of a CAD document and the identifier of the binder its maps describe. It lives
// exactly as long as its document; the frame library calls its storage operations when the
// document is saved or opened, and the documents call its creation and load steps and hand
// it their element model's events.
//
// A survey area is a layer division of the element model whose ID is 2000000 + the area
// number, whose system parameter packs area number, area type and sheet kind, and which
// carries an area record (extension code 1000) with the area's outline, two points and two
// words. The area record, little-endian and packed:
//   tag u32 0x22334455, word 1 u32, word 2 u32, n u16 (3 to 1999), n points, first point,
//   second point (a point is x, y, z as 64-bit floats); 62 + 24n bytes.
//   The older form has the tag 0x11223344 and no words (54 + 24n bytes).
//
// The survey stream of the document file (in the root storage):
//   "SysSvySubBlk" in a document of the binder: the block switches of the conditions; then
//     the drawing kind (CAD document) or u16 area number 0 and the area table (part
//     document); then the binder identifier record.
//   "SysSvyBlkSVF" in a CAD document saved outside the binder: the export area block, then
//     the binder identifier record.
// The binder identifier record: length n u32, then n bytes of text.
// The export area block: start tag u32 0x23456789, version u32 1; per area: tag u32
//   0x77777777, area u16, page order u16, area type u32, sheet kind u32, first point,
//   second point, matrix (74 bytes), point count u32, the points, word 1 u32, word 2 u32;
//   end tag u32 0xFEDCBA98. Version 0 starts with 0x12345678, has no version word and no
//   words in its records.
#pragma once
#include <memory>
#include <vector>

#include "attributes/SvyZumenKind.h"
#include "datamodel/CSvyPartzuKsn.h"
#include "datamodel/SvyPartFindData.h"
#include "mfc/CArray.h"
#include "dem/DemTypes.h"
#include "framelib/CVDocSubData.h"
#include "geometry/MTRX.h"
#include "geometry/POLY.h"
#include "geometry/PT.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CAreaIndex;
class CCommandIndex;
class CDC;
class CKessenIndex;
class CVSvyObjMap;
class DEM;
class DEMDIVISION;
class DEMEXT;
class DmDbDocManager;
class SvyAreaMapTbl;
class SvyPzDocJkn;
class TrelkSvySysData;
struct IStorage;
struct IStream;
class SVYPZJKN;
class CDWordArray;
class CRect;
class DemDrawData;
class DemSnapData;
class POLY;
class VDocPrintData;
struct PT;
struct RECTX;
typedef int (*PFN_PZALPHAPAINT)(VDocPrintData* pPrintData, long lData, const POLY& poly);

// How an area is bounded, and how it is picked by a point.
enum SVY_AREATYPE : int {
  SVY_AREATYPE_PAGE = 0,    // the page rectangle
  SVY_AREATYPE_POLY = 1,    // the outline polygon
  SVY_AREATYPE_CIRCLE = 2,  // the circle of the outline's bounding box
  SVY_AREATYPE_BASE = 3,    // the outline polygon, giving way to every other area
};

// One area, to create or as it is.
struct SVY_AREACREATEDATA {
  WORD wPageOrderNo = 0;
  SVY_AREATYPE nType = SVY_AREATYPE_PAGE;
  int nKind = 0;  // sheet kind: 1 survey drawing, 2 enlarged drawing, 3 whole drawing
  PT pt1{1e-16, 1e-16, 1e-16};
  PT pt2{1e-16, 1e-16, 1e-16};
  POLY poly;
  MTRX mtrx;
  DWORD dwWord1 = 0xFFFFFFFF;
  DWORD dwWord2 = 0xFFFFFFFF;
};

// A node of an area list; deleting a node deletes the nodes after it.
struct Svypz_NoName {
  Svypz_NoName(DWORD no, const CString& name) : dwNo(no), strName(name) {}
  Svypz_NoName(const Svypz_NoName&) = delete;
  Svypz_NoName& operator=(const Svypz_NoName&) = delete;
  ~Svypz_NoName();
  DWORD dwNo;
  CString strName;
  Svypz_NoName* pNext = nullptr;
};

inline constexpr ULONG SVYEXT_AREAREC = 1000;
inline constexpr DWORD SVYAREAREC_TAG = 0x22334455;
inline constexpr DWORD SVYAREAREC_OLDTAG = 0x11223344;
inline constexpr WORD SVYAREAREC_MAXPT = 1999;
inline constexpr DWORD SVYAREABLK_START = 0x23456789;
inline constexpr DWORD SVYAREABLK_START0 = 0x12345678;
inline constexpr DWORD SVYAREABLK_REC = 0x77777777;
inline constexpr DWORD SVYAREABLK_END = 0xFEDCBA98;
inline constexpr size_t SVY_GUID_SIZE = 128;

class CVTamrelSubData : public CVDocSubData {
  DECLARE_DYNAMIC(CVTamrelSubData)

 public:
  CVTamrelSubData(CVDocument* pDoc, HWND hWnd, int bPart);
  CVTamrelSubData(const CVTamrelSubData&) = delete;
  CVTamrelSubData& operator=(const CVTamrelSubData&) = delete;
  ~CVTamrelSubData() override;

  int WriteToStorage(IStorage* pStg) override;
  int ReadFromStorage(IStorage* pStg) override;

  // ---- access
  TrelkSvySysData* GetSvySysData() const;
  int IsPartzuDB() const;
  int PartzuIsActive() const;
  int IsPartDoc() const { return m_bPart; }
  SvyPzDocJkn& PzDocJkn() { return *m_pPzDocJkn; }
  // the part search's settings, from one search to the next
  SVY_PART_FINDDATA& PartFindData() { return m_partFind; }
  SVYPZJKN& SvyPzJkn();
  CKessenIndex* GetKessenIndex() const { return m_pKessenIndex.get(); }
  CAreaIndex* GetAreaIndex() const { return m_pAreaIndex.get(); }
  CCommandIndex* GetCommandIndex() const { return m_pCommandIndex.get(); }
  DmDbDocManager* GetDmDbDocMng() const { return m_pDmDbDocMng.get(); }
  SvyZumenKind& GetZumenKind() { return m_zumenKind; }
  const char* GetBinderGUID() const { return m_szBinderGUID; }
  // The map of a kind (1 points, 2 parts, 3 connection lines, 4 commands) of an area; area 0
  // is the part document's own. Null for any other kind or without the area.
  CVSvyObjMap* GetObjMap(WORD wArea, WORD wKind);
  // the slots of the area-table array that count (at most 250 while the limiter is on)
  int GetAreaDataMax() const;
  // a new object of the area's live division (the caller deletes it), or null
  DEMDIVISION* CreateAreaDivision(WORD wArea);
  int IsAreaNo(WORD wArea);
  WORD GetActiveAreaNo() const { return m_wActiveArea; }
  int IsAreaLock() const { return m_bAreaLock; }
  // the lock is lifted by the documents for their own switch of the active area; gives
  // the previous lock
  int SetAreaLock(int bLock);
  int GetLimiter() const { return m_bLimiter; }
  void SetLimiter(int bOn) { m_bLimiter = bOn; }
  WORD GetStayGcsrMode() const { return m_wStayGcsrMode; }
  WORD SetStayGcsrMode(WORD wMode);
  void SetDrawMode(unsigned char bMode);
  int IsPriority(ULONG, ULONG) { return 1; }
  int Flush() { return 1; }
  void SetFlushSw(int) {}
  CString CreateUndoFileName();

  // ---- steps of the documents
  // After the document made its areas: conditions refreshed, binder identifier set.
  int OnAfterCreateData();
  int AfterCreateZumen();
  // After the stream was read (repair 1: after the frame library repaired the file).
  int OnAfterLoadData(int bRepair);
  // every map and the connection-line index into the element model (CAD document)
  int ToDemMode();
  void OnDemEvent(const DEM_EVENT_DATA& ev);

  // ---- areas
  WORD CreateDivArea(SVY_AREACREATEDATA& rec, LPCSTR lpszName);
  WORD PutDivArea(SVY_AREACREATEDATA& rec, LPCSTR lpszName, DEMDIVISION* pDiv);
  WORD PutDivisionData(ULONG ulDivNo);
  int CreatePartArea(const MTRX& mtrx);
  int GetAreaData(WORD wArea, SVY_AREACREATEDATA& rec);
  int ChangeAreaData(WORD wArea, SVY_AREATYPE nType, const PT& pt1, const PT& pt2, const POLY& poly, const MTRX& mtrx,
                     DWORD dwWord1, DWORD dwWord2);
  int SetActiveAreaNo(WORD wPageOrderNo, WORD wArea);
  WORD SelectAreaNoFromPt(WORD wPageOrderNo, const PT& pt);
  // the areas of a page (0xFFFF: of every page) in ascending number; the caller deletes it
  Svypz_NoName* MakeArealist(WORD wPageOrderNo);
  void DrawAreaMark(CDC* pDC, WORD wPageOrderNo, const MTRX& view, int bByActivity);

  // ---- part drawings of the document (CVTamrelSubDataDraw.cpp). Each needs part drawings
  // active in the document and the binder's store; the matrix is that of the document's
  // current area (the area argument is not consulted).
  int GetUPMtrx(WORD wArea, MTRX& mtrx);
  void DrawPartArray(const CDWordArray& parts, DemDrawData* pDD);
  void DrawZahyouArray(const CDWordArray& addrs, DemDrawData* pDD);
  // redraws one part (bPart) or point in every place that shows this document
  void DrawPartzuDoc(ULONG ulNo, int bPart, int nOnMode);
  int DrawAlphaPaint(WORD wArea, VDocPrintData* pPrintData, PFN_PZALPHAPAINT pfn, long lData);
  int GetPartAreaU(ULONG ulPart, RECTX& rect);
  int GetPartDst(ULONG ulPart, const PT& pt, const double& r, double* pDst, WORD wArea);
  int GetPartViewAreaU(RECTX& rect);
  int SearchPart(const double& r, const PT& pt, CDWordArray& out, WORD wArea);
  int SearchPart(const POLY& poly, CDWordArray& out, int bAll, WORD wArea);
  int SearchZa(const double& r, const PT& pt, CDWordArray& out, WORD wArea);
  int SearchZa(const POLY& poly, CDWordArray& out, WORD wArea);
  ULONG SearchZa(const double& r, const PT& pt, WORD wArea);
  int SearchPartzuKsn(const double& r, const PT& pt, CArray<CSvyPartzuKsn>& out, WORD wArea);
  void Snap(DemSnapData& snap);
  // switches of the part document's own maps (nothing in a CAD document)
  void SetPartzuPartDrawSw(ULONG ulPart, int bSw);
  void SetPartzuPartDrawSwAll(int bSw);
  void SetPartzuZahyouDrawAll(int bSw);
  void SetPartzuPartReMakeSw(ULONG ulPart, int bSw);
  // every part (point) of every area's map, once each, in the order first met
  int GetPartTbl(CDWordArray& out);
  int GetZahyoTbl(CDWordArray& out);
  void DrawData(CDC* pDC, WORD wPage, CRect& rect, const MTRX& view) override;
  // printing: the same with PrintPartData
  void PrintData(CDC* pDC, WORD wPage, CRect& rect, const MTRX& view);
  void DrawPartData(CDC* pDC, WORD wPage, CRect& rect, const MTRX& view, const MTRX& area);
  // a print pass over the paper (the first page, the model's root, or a CAD sheet's frame)
  void PrintPartData(CDC* pDC, WORD wPage, CRect& rect, const MTRX& view, const MTRX& area);
  void DrawPartzuData(DemDrawData* pDD);
  void DrawPartzu(DemDrawData* pDD);
  void DrawZukakuMark(CDC* pDC, WORD wPage, const MTRX& mtrx);

  // ---- area records
  static ULONG MakeAreaSystemParam(WORD wArea, int nType, int nKind) {
    return (ULONG(wArea) << 16) | (ULONG(nType & 0xFF) << 8) | ULONG(nKind & 0xFF);
  }
  // The record block of an outline, two points and two words (new form); empty when the
  // outline has more points than a record holds.
  static std::vector<BYTE> MakeAreaRecord(const POLY& poly, const PT& pt1, const PT& pt2, DWORD dwWord1, DWORD dwWord2);
  // Fills outline, points and (new form) words; FALSE, and the record untouched, for a
  // block that is not a whole record.
  static BOOL ParseAreaRecord(const BYTE* p, DWORD size, SVY_AREACREATEDATA& rec);
  // Attaches the area record of the record to the division; the new object's number or
  // 0xFFFFFFFF.
  static ULONG AppendAreaRecordExt(WORD wSysNo, DEM* pDem, const SVY_AREACREATEDATA& rec, DEMDIVISION* pDiv);
  // The area name of a sheet kind for a slot ("" for another kind).
  static CString MakeAreaName(int nKind, int nSlot);

  // ---- the survey stream
  int IsExportFile(IStorage* pStg);
  static int OpenSubDataStream(IStorage* pStg, int bExport, IStream** ppStm, int bRead);
  static int WriteSubDataText(IStream* pStm, const char* lpszText);
  // the identifier record into a 128-byte field
  static int ReadSubDataText(IStream* pStm, char* pText);
  int _WriteAreaData(IStream* pStm);
  int _ReadAreaData(IStream* pStm);

 private:
  SVY_PART_FINDDATA m_partFind;
  void MakeBinderGUID();
  int _LoadDemExt(DEM* pDem, int bCompacted);
  int _LoadObjMap(DEMEXT* pExt);
  int _LoadKessen(DEMEXT* pExt);
  int _RemoveDemExt(DEM* pDem);
  SvyAreaMapTbl* _GetAreaMap(WORD wArea) const;
  int _SetAreaData(WORD wArea, SVY_AREACREATEDATA& rec);
  int UndoDivArea(WORD wArea, ULONG ulDivNo);
  int RedoDivArea(WORD wArea, ULONG ulDivNo);
  // The slot a new area's table goes to: an index (the array's size to append), or -1 when
  // the limiter leaves none.
  int _FindSlot() const;
  void _PutTable(int nSlot, std::unique_ptr<SvyAreaMapTbl> tbl);
  WORD _CreateDivAreaAt(SVY_AREACREATEDATA& rec, LPCSTR lpszName, int nSlot);
  WORD _PutDivAreaAt(SVY_AREACREATEDATA& rec, LPCSTR lpszName, DEMDIVISION* pDiv, int nSlot);
  // the area record of an area's division changed in place, or attached when it has none
  int _PutAreaRecord(DEMDIVISION* pDiv, const SVY_AREACREATEDATA& rec);
  int _ReadAreaBlockRecord(IStream* pStm, int nVersion);
  void _OnElmEvent(const DEM_EVENT_DATA& ev, int bAdd);
  void _OnExtActivate(const DEM_EVENT_DATA& ev, int bOn);
  void _LearnCommands();
  DEM* Dem() const;
  WORD SysNo() const;
  void SetBinderGUID(const char* p, size_t n);

  int m_bPart;
  std::unique_ptr<CKessenIndex> m_pKessenIndex;
  std::unique_ptr<CCommandIndex> m_pCommandIndex;
  std::unique_ptr<CAreaIndex> m_pAreaIndex;
  std::unique_ptr<SvyAreaMapTbl> m_pPartArea;
  std::vector<std::unique_ptr<SvyAreaMapTbl>> m_areas;
  int m_bLimiter = 1;
  std::unique_ptr<SvyPzDocJkn> m_pPzDocJkn;
  WORD m_wStayGcsrMode = 0;
  WORD m_wActiveArea = 0;
  int m_bAreaLock = 1;
  std::unique_ptr<DmDbDocManager> m_pDmDbDocMng;
  SvyZumenKind m_zumenKind{1};
  char m_szBinderGUID[SVY_GUID_SIZE] = {};
};

// the first page's rectangle (0, 0, width, height) of a model; 0 when it has no page
int GetDemFirstPageRect(DEM* pDem, RECTX& rect);
// for other libraries: the part-drawing matrix of a survey document (its current area), and
// the matrix of a named area of a survey CAD document; 0 when there is none
extern "C++" int Tamrel_GetPartzuUPMtrx(CVDocument* pDoc, WORD wArea, MTRX& mtrx);
extern "C++" int Tamrel_GetCadzuUPMtrx(CVDocument* pDoc, WORD wArea, MTRX& mtrx);

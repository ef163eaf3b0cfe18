// The base of the part-drawing builder: binds a document to its element model, its survey
// data, the binder's survey data and a reader of the binder's coordinate-point database,
// and reads the survey figure data kept on drawing elements.
#pragma once
#include <memory>

#include "geometry/PT.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CSvyZaDB;
class CVDocument;
class CVSvyObjMap;
class CVTamrelSubData;
class DEM;
class DEMELM;
class SvyZaRec;
class TrelkSvySysData;

class SvyZuMaker {
 public:
  explicit SvyZuMaker(CVDocument* pDoc);
  SvyZuMaker(const SvyZuMaker&) = delete;
  SvyZuMaker& operator=(const SvyZuMaker&) = delete;
  virtual ~SvyZuMaker();

  // 1 when the document has its survey data and its element model
  int IsOk() const { return m_pSubData && m_pDem ? 1 : 0; }
  CVTamrelSubData* GetSubData() const { return m_pSubData; }
  TrelkSvySysData* GetSysData() const { return m_pSysData; }
  CVDocument* GetDocument() const { return m_pDoc; }
  DEM* GetDem() const { return m_pDem; }
  int IsPartDoc() const { return m_bPartDoc; }
  // the binder's common identification mode; 0 without binder data
  WORD GetIdMode() const;
  // the maps of the builder's area (points, parts, connection lines, commands); each may be null
  CVSvyObjMap* GetZMap() const;
  CVSvyObjMap* GetPMap() const;
  CVSvyObjMap* GetKMap() const;
  CVSvyObjMap* GetCMap() const;
  WORD GetAreaNo() const { return (WORD)m_nAreaNo; }
  // 1 when the document has that area, which the builder then uses
  int _SetAreaNo(int nArea);
  int GetZahyouRec(DWORD dwAddr, SvyZaRec& rec) const;
  // the point's position; PT::None() when it cannot be read
  PT GetZahyouPT(DWORD dwAddr) const;

  static int AddrIsValid(DWORD dwAddr) { return dwAddr != 0 && dwAddr != 0xFFFFFFFF ? 1 : 0; }
  static int CodeIsValid(DWORD dwCode) { return dwCode != 0 && dwCode != 0xFFFFFFFF ? 1 : 0; }
  static int AreaNoIsValid(WORD wArea) { return wArea >= 1 && wArea <= 250 ? 1 : 0; }
  // survey figure data of an element: 0, 0 and 0xFF for a null element or missing data
  static DWORD GetAddrInElm(DEMELM* pElm);
  static DWORD GetCodeInElm(DEMELM* pElm);
  static BYTE GetZusikiIdxInElm(DEMELM* pElm);
  static BYTE GetAreaNoInElm(DEMELM* pElm);
  static CString No2Fugo(int nNo, char cKind);

  // draws (1) or erases (0) one element in the document's views
  void DrawElm(DEMELM* pElm, int nFlag);

 protected:
  CVSvyObjMap* ObjMap(WORD wKind) const;

  int m_bPartDoc = 0;
  DEM* m_pDem = nullptr;
  CVDocument* m_pDoc = nullptr;
  TrelkSvySysData* m_pSysData = nullptr;
  CVTamrelSubData* m_pSubData = nullptr;
  int m_nAreaNo = 0;
  std::unique_ptr<CSvyZaDB> m_pZaDB;
  DWORD m_dwPart = 0xFFFFFFFF;
};

// The survey system data of one open binder: the object that ties the binder's
// coordinate-point and part databases to its store of part drawings, its numbering
// rules, its system part-drawing conditions and its survey settings. The host makes one
// per open binder, calls InitEx once, keeps it as the application's part system data
// while the binder is open and deletes it when the binder closes. Everything runs on the
// host's user-interface thread.
//
// Settings file SvySysDB.ini, section SVYSYSDB (binder copy in the binder's system
// definition folder, system copy in the system's):
//   IDMODE    common id mode (default 3)   binder copy, the system's for a new binder
//   PICKMODE  new point on an empty pick (0/1, default 0)
//   ZKEI      coordinate system (binder copy, 0 meaning none, else system copy, default 9)
//   AllSw     show every part drawing (0/1, default 1)    system copy
//   ZoomSw    part-zoom switch (0/1, default 0)           system copy
#pragma once
#include <memory>

#include "framelib/CVPartPrgLoader.h"
#include "framelib/TrelkSysData.h"
#include "datamodel/CSvyPartzuKsn.h"
#include "mfc/CArray.h"
#include "mfc/CDWordArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"
#include "zadb/SvyZaDbDef.h"

struct DEM_EVENT_DATA;

class CDC;
class CWnd;
class CSvyZaDB;
class PartData;
struct SVY_PART_FINDDATA;
class SvyZaRec;
class SvyZaSelInfo;
class CVPartPrg;
class PartData;
class CVTamrelSubData;
class CVSvyObjMap;
class SvyNoNameMgr;
class SvyPzSysJkn;
class TSvyPartzuDB;
struct CRCL;
class DemDrawData;
class DemSnapData;
struct MTRX;
class POLY;
struct RECTX;
class SVYPZJKN;
class VDocPrintData;
struct PT;
typedef int (*PFN_PZALPHAPAINT)(VDocPrintData* pPrintData, long lData, const POLY& poly);

#define SVYSYSDB_SECTION "SVYSYSDB"
#define SVYSYSDB_INI "SvySysDB.ini"
#define SVYNONAME_INF "SvyNoName.inf"
#define SVYSYSPZJKN_JKN "SvySysPzJkn.Jkn"
#define SVYPARTZUJKN_DEF "SvyPartZuJkn.Def"
#define PZDEFJKN_JKN "PzDefJkn.Jkn"
#define PZDEFSW_JKN "PzDefSw.Jkn"

// Commands the binder data sends the main window.
#define ID_SVY_UPDATE_ZKEI 32969  // the coordinate system changed
#define ID_SVY_PART_DSPSW 33546   // the part display switches

// The part-program loaders the binder keeps; the last one is never used.
#define SVY_PRGLOADER_MAX 1000

// The coordinate-point database's event callback: hands the event to the binder data
// in `user`.
void SvyZaDbEventProc(tagSVYZADB_EVT_TYPE type, unsigned short flag, unsigned long address, long user);

class TrelkSvySysData : public TrelkSysData {
  DECLARE_DYNAMIC(TrelkSvySysData)

 public:
  TrelkSvySysData();
  ~TrelkSvySysData() override;
  // The binder's part system data of the document when they are survey data, else null.
  static TrelkSvySysData* FromDocument(CVDocument* pDoc);

  // ---- virtual operations of the frame library
  // Rebuilds the display filter from the part, then zooms as the base does.
  int ChangePartzuArea(CVDocument* pDoc, int nMode, ULONG ulPart) override;
  // Creates and loads the binder's database object and the store of part drawings;
  // 0 when the database did not load.
  int InitEx() override;
  void SetPartDspSw() override;
  WORD PartGetIdMode(WORD wPrgNo) override;
  ULONG PartGenerateNextNo(WORD wPrgNo) override;
  CString PartGenerateNextName(WORD wPrgNo, ULONG ulNo) override;
  int PartUpdateNextNo(WORD wPrgNo, ULONG ulNo) override;
  int PartUpdateNextName(WORD wPrgNo, const char* pszName) override;

  // ---- accessors and switches
  void* GetZaDBHandle() const;
  // The point selection dialog over this binder's points: 1 when the user chose (the
  // block then holds the choice), else 0.
  int ZaSelectDialog(SvyZaSelInfo& info, CWnd* pParent);
  // ---- entry and choice of points (TrelkSvySysDataZaEdit.cpp); 0xFFFFFFFF for no point
  // A new point of the kind (0 survey, 1 computed) in the entry dialog, from the record.
  DWORD ZaEditAppend(CWnd* pParent, int nKind, SvyZaRec* pRec, DWORD dwFlags);
  // An existing point in the entry dialog; TRUE when it was stored.
  int ZaEditPut(CWnd* pParent, DWORD dwAddr, SvyZaRec* pRec, DWORD dwFlags);
  // A point for a name several points may carry: below nMinCount namesakes without a
  // dialog, else chosen (or made, with bNew) in the same-name dialog.
  DWORD ZaSelectSameName(CWnd* pParent, const char* pszName, int bNew, int nMinCount);
  // The point for what the user typed, made when allowed (in the entry dialog with a parent).
  DWORD ZaGetAddrFromInputNoName(const char* pszText, CWnd* pParent, int bAllowCreate, int nKind);
  // The points of a name, counted up to nLimit; the first one's address in `first`.
  static int CountZaByName(const CSvyZaDB& db, const char* pszName, int bExact, DWORD& first, int nLimit = 2);
  // ---- the part search (TrelkSvySysDataPartFind.cpp): the matches go to search block 2
  int PartFind() override;
  // Whether the text fits the settings' pattern (case, whole match, wildcards).
  static BOOL IsFindText(const SVY_PART_FINDDATA& data, const char* pszText);
  // Whether a field of the part refers to a listed point or to a parcel of a matching name.
  int _IsFindPart(const PartData& rec, const SVY_PART_FINDDATA& data, const CDWordArray& points);
  SvyPzSysJkn& GetPzSysJkn() { return *m_pPzSysJkn; }
  SvyPzSysJkn* GetPzSysJknPtr() const { return m_pPzSysJkn.get(); }
  void SavePzSysJkn();
  SvyNoNameMgr* GetSvyNoNameMng() const { return m_pNoNameMgr.get(); }
  // The numbering defaults dialog on the binder's rules, with its help pushed on the active
  // document meanwhile (TrelkSvySysDataNoName.cpp); 1 when the user confirmed it.
  int ConfigureNoName(CWnd* pParent);
  TSvyPartzuDB* GetPartzuDB() const { return m_pPartzuDB.get(); }
  int IsPartzuDB() const { return m_pPartzuDB != nullptr; }
  int CanDispDrft() const { return TRUE; }
  WORD GetCommonIdMode() const { return m_wCommonIdMode; }
  // Stores the mode and shows it on the main frame.
  void SetCommonIdMode(WORD wMode);
  void AllowNewZaOnPick(int bAllow) { m_bPickMode = bAllow; }
  // Stores the pick mode in the binder's settings (and, with bAlsoSystem, the system's).
  void SetAllowNewZaOnPick(int bAllow, int bAlsoSystem);
  int IsAllowedNewZaOnPick() const { return m_bPickMode; }
  int IsDrawPhotoMark() const;
  void SetDrawPhotoMark(int bOn);
  int IsNeedRemake() const { return m_bNeedRemake; }
  int ZaNeedUndo() const { return m_bZaNeedUndo; }
  void ClearZaNeedUndo() { m_bZaNeedUndo = 0; }
  int GetZoomSw() const { return m_nZoomSw; }
  void SetZoomSw(int bOn) { m_nZoomSw = bOn ? 1 : 0; }
  int GetAllSw() const { return m_nAllSw; }
  void SetAllSw(int bOn) { m_nAllSw = bOn ? 1 : 0; }
  // The coordinate-point map (kind 1) and the part map (kind 2) of area 0 of the host's
  // current part document; null unless it is a survey part document with its survey data.
  CVSvyObjMap* GetZMap() { return _GetObjMap(1); }
  CVSvyObjMap* GetPMap() { return _GetObjMap(2); }

  // ---- drawing, search, selection and snap of the part drawings (TrelkSvySysDataDraw.cpp).
  // Without the store each does nothing and gives 0 (0xFFFFFFFF for an address). The
  // operations with a matrix take their geometry in the caller's space and the matrix from
  // store coordinates to it.
  void DrawPartzu(DemDrawData* pDD, SVYPZJKN* pJkn);
  void DrawPartArray(const CDWordArray& parts, DemDrawData* pDD, const SVYPZJKN* pJkn, int nFirst, int nLast);
  void DrawZahyouArray(const CDWordArray& addrs, DemDrawData* pDD, const SVYPZJKN* pJkn, int nFirst, int nLast);
  int DrawAlphaPaint(VDocPrintData* pPrintData, PFN_PZALPHAPAINT pfn, long lData, const MTRX& mtrx, SVYPZJKN* pJkn);
  // Redraws one part (bPart) or point in every open survey document, in every place that shows
  // it; with bTest only when the document's switches draw it (TrelkSvySysDataRedraw.cpp).
  void DrawPartzu(ULONG ulNo, int bPart, int nOnMode, int bTest);
  void DrawPartzuDoc(CVDocument* pDoc, ULONG ulNo, int bPart, int nOnMode, int bTest);
  void DrawPartzuDocCore(CVTamrelSubData* pSub, CDC* pDC, DemDrawData* pDD, WORD wKind, ULONG ulNo, int bPart,
                         int nOnMode, int bTest);
  int SearchPart(double r, const PT& pt, const MTRX& mtrx, CDWordArray& out, const SVYPZJKN* pJkn);
  int SearchPart(const POLY& poly, const MTRX& mtrx, CDWordArray& out, int bCrs, const SVYPZJKN* pJkn);
  int SearchZa(double r, const PT& pt, const MTRX& mtrx, CDWordArray& out, const SVYPZJKN* pJkn);
  int SearchZa(const POLY& poly, const MTRX& mtrx, CDWordArray& out, const SVYPZJKN* pJkn);
  ULONG SearchZa(double r, const PT& pt, const MTRX& mtrx, const SVYPZJKN* pJkn);
  int SelectPart(double r, const PT& pt, const MTRX& mtrx, const CDWordArray& cand, CDWordArray& out,
                 const SVYPZJKN* pJkn, int nFirst, int nLast);
  int SelectPart(const POLY& poly, const MTRX& mtrx, const CDWordArray& cand, int bCrs, CDWordArray& out,
                 const SVYPZJKN* pJkn, int nFirst, int nLast);
  int SelectZahyou(const POLY& poly, const MTRX& mtrx, const CDWordArray& cand, CDWordArray& out, int nFirst,
                   int nLast);
  ULONG SelectZahyou(double r, const PT& pt, const MTRX& mtrx, const CDWordArray& cand, int nFirst, int nLast);
  int PartIsInCrcl(ULONG ulPart, const CRCL& c);
  int PartIsInPgn(ULONG ulPart, const POLY& poly);
  int ZahyouIsInCrcl(ULONG ulAddr, const CRCL& c);
  int ZahyouIsInPgn(ULONG ulAddr, const POLY& poly);
  int GetPartAreaU(ULONG ulPart, RECTX& rect);
  int GetPartViewAreaU(RECTX& rect, const SVYPZJKN* pJkn);
  int GetPartDst(ULONG ulPart, const PT& pt, double r, const MTRX& mtrx, double* pDst, const SVYPZJKN* pJkn);
  // The part's rectangle on the paper of the active part document (flag set to 0): with the
  // display list led by the part, the union over the listed parts (TrelkSvySysDataLists.cpp).
  int GetPartPRect(CVDocument* pDoc, ULONG ulPart, WORD& wFlag, RECTX& rect) override;
  // The coordinate points the part's record holds, every value of every point field in
  // record order; 0 when the record cannot be read (Continue appends to the list).
  int GetZahyouInPart(ULONG ulPart, CDWordArray& out);
  int GetZahyouInPartContinue(ULONG ulPart, CDWordArray& out);
  int GetPartInPart(ULONG ulPart, CDWordArray& out);
  int GetPartInZahyou(ULONG ulAddr, CDWordArray& out);
  void Snap(DemSnapData& snap, const SVYPZJKN* pJkn);
  // connection lines near a point: parts' lines whose two ends lie on coordinate points
  int SearchPartzuKsn(double r, const PT& pt, const MTRX& mtrx, CArray<CSvyPartzuKsn>& out, const SVYPZJKN* pJkn);
  void SnapPart(ULONG ulPart, DemSnapData& snap, const SVYPZJKN* pJkn);

  // ---- numbering of coordinate points (kind 0 survey points, other computed points)
  WORD ZaGetIdMode(int nKind);
  ULONG ZaGenerateNextNo(int nKind);
  CString ZaGenerateNextName(int nKind, ULONG ulNo);
  void ZaUpdateNextNo(int nKind, ULONG ulNo);
  void ZaUpdateNextName(int nKind, const char* pszName);
  CString PartGenerateNextNameEx(WORD wPrgNo, WORD wNamePrgNo, ULONG ulNo);

  // ---- part programs and the road-plan library
  // The cached program of a program number, loaded on first use for the current part
  // document; null without a part document, when it cannot be loaded or the cache is full.
  CVPartPrg* GetPartProgram(WORD wPrgNo);
  void ClearPrgPtr();
  int GetPrgLoaderCnt() const { return m_nPrgCnt; }
  // The road-plan library's handle, made on first use; null when it cannot be had.
  void* GetRoadKzDBHandle();
  static int IsRoadPrgNo(WORD wPrgNo) { return wPrgNo >= 1001 && wPrgNo <= 1999; }
  int IsRoadPartNo(ULONG ulPart) const;

  // ---- code tests of part-record fields
  static int IsSvyZaCode(ULONG ulCode);
  static int IsSvyZaCodeSp(ULONG ulCode, WORD wKind);
  static int IsSvyPartCode(ULONG ulCode);

  // ---- display filter
  void SetDspArray(ULONG ulPart, int& nDepth);
  int IsThisDispPartNo(ULONG ulPart) const;
  int IsThisDispZahyouNo(ULONG ulAddr) const;
  const CDWordArray& GetPartDspArray() const { return m_partDspArray; }
  const CDWordArray& GetZaDspArray() const { return m_zaDspArray; }

  // ---- database events and the upkeep of the current part document's object maps, the
  // points' use counts and the part drawings (TrelkSvySysDataEvents.cpp). Each does nothing
  // unless the application's current document is a survey part document.
  void OnZDbEvent(tagSVYZADB_EVT_TYPE type, unsigned short flag, unsigned long address);
  void OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long ulRecNo, PARTDB_BLKTYPE block,
                     unsigned short wN) override;
  // The element model's events of a part document: the binder keeps nothing of them.
  void OnDemEvent(unsigned long, const DEM_EVENT_DATA&) {}
  // After the part document loaded (bFillMaps 0: its maps came from the file) or was
  // repaired (1: the maps are made anew): the points' drawings, the use counts counted
  // afresh from the active parts, the parts' drawings. 0 for a document that is not a part
  // document.
  int OnAfterLoadData(CVDocument* pDoc, int bFillMaps);
  void NewObjMap(ULONG ulNo, int bPart);
  void RemoveObjMap(ULONG ulNo, int bPart);
  void SetSelectSw(ULONG ulNo, int bSelect, int bPart);
  void SetObjMap(const PartData& rec, int bRemove);
  // The use counts of the record's points by delta (never below 0 nor above 0xFFFF).
  void SetUseZaCnt(const PartData& rec, int nDelta);
  // The same for a part being deleted: with the linked deletion on, its kind-2 points go to
  // the trash can.
  void SetUseZaCntZaDelete(const PartData& rec, int nDelta);
  // With the linked deletion on, the parts the record refers to that nothing else uses go to
  // the trash can.
  void DeleteUsePartADDCAL(const PartData& rec);
  void CreatePartZu(const PartData& rec);
  void CreateZahyouZu(ULONG ulAddr);
  void RemovePartZu(ULONG ulPart);
  void RemoveZahyouZu(ULONG ulAddr);
  void TrashPartZu(ULONG ulPart);
  void TrashZahyouZu(ULONG ulAddr);
  void ActivePartZu(ULONG ulPart);
  void ActiveZahyouZu(ULONG ulAddr);
  // Marks the parts that use the point for remaking.
  void SetRemakePartOnZaChange(ULONG ulAddr);
  // Remakes the marked parts (when any were marked); with bRedraw the views are drawn anew.
  int ReMakePartzu(int bRedraw) override;
  // Makes the drawing of every active part anew.
  void ReNewalPartZu();
  // Draws anew every view of the part documents that show part drawings (and, with
  // bIncludeCad, of the survey CAD documents that do).
  void UpDateAllView(int bIncludeCad);
  // Selects (or deselects) every part, redrawing those that changed and their points; 0
  // without the maps.
  int SetPartMapSelectSwAll(int bSelect);
  // Whether deleting a part deletes what it links, as the part manager's view says.
  int IsLinkDelete() const;

  // ---- settings files
  // The system's (bSystem) or the binder's system definition folder; made when missing.
  CString GetSvyDefDataFolder(BOOL bSystem, int nFlag) const;
  CString GetSvySysDBIniFileName(BOOL bSystem) const;
  CString GetSvyNoNameFileName(BOOL bSystem) const;
  CString GetSvySysPzJknFileName() const;
  // The system number of the files: the binder's, or the host's part system before the
  // binder is set.
  WORD GetFileSysNo() const;
  // A binder is set: its copies of the settings are read and written.
  BOOL HasBinder() const { return !GetBinderPath().IsEmpty(); }
  // Writes a value of SvySysDB.ini to the system or the binder copy.
  void WriteSvySysDBValue(BOOL bSystem, const char* pszKey, const char* pszValue) const;
  UINT ReadSvySysDBValue(BOOL bSystem, const char* pszKey, int nDefault) const;
  // The binder's settings and numbering rules were loaded (they are written back then).
  void SetSettingsLoaded() { m_bSettingsLoaded = TRUE; }

 protected:
  CVSvyObjMap* _GetObjMap(WORD wKind);

  int m_nZoomSw = 0;
  int m_nAllSw = 1;
  CDWordArray m_zaDspArray;
  CDWordArray m_partDspArray;
  std::unique_ptr<TSvyPartzuDB> m_pPartzuDB;
  int m_nPrgCnt = 0;
  WORD m_wPrgNo[SVY_PRGLOADER_MAX];
  CVPartPrgLoader m_prgLoaders[SVY_PRGLOADER_MAX];
  int m_bNeedRemake = 0;
  int m_bZaNeedUndo = 0;
  int m_bPickMode = 0;
  WORD m_wCommonIdMode = 3;
  std::unique_ptr<SvyPzSysJkn> m_pPzSysJkn;
  std::unique_ptr<SvyNoNameMgr> m_pNoNameMgr;
  void* m_hRoadKz = nullptr;
  HMODULE m_hRoadKzModule = nullptr;
  BOOL m_bSettingsLoaded = FALSE;
};

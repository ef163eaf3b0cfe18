// The object map of one drawing area and one kind of survey object: object number to a flag
// word and three lists of numbers (drawing elements, parts, points, connection lines).
//
// A map is either in memory (the part document's area, saved in the document's survey
// stream) or in the document's element model as extension objects (the areas of a CAD
// document, saved and undone with the model); then only object number and top-object number
// stay in memory. Each entry there is a top object (code 1001) under the extension root with
// its head record (1002) and its three lists (1003, 1004, 1005) as children.
#pragma once

#include <memory>

#include "mfc/AfxTypes.h"
#include "mfc/CArchive.h"
#include "mfc/CDWordArray.h"
#include "mfc/CMap.h"
#include "win32/WinTypes.h"

class CVDocument;
class DEM;
class DEMEXT;
struct IStream;

// kinds of map
inline constexpr WORD SVYMAP_ZAHYOU = 1;   // coordinate points, by address
inline constexpr WORD SVYMAP_PART = 2;     // parts, by part number
inline constexpr WORD SVYMAP_KESSEN = 3;   // connection lines, by connection-line index
inline constexpr WORD SVYMAP_COMMAND = 4;  // commands, by command number

// bits of the flag word
inline constexpr DWORD SVYMAP_NODRAW = 0x10000000;
inline constexpr DWORD SVYMAP_REMAKE = 0x20000000;
inline constexpr DWORD SVYMAP_SELECT = 0x40000000;

// extension codes of an entry
inline constexpr ULONG SVYEXT_MAPTOP = 1001;
inline constexpr ULONG SVYEXT_MAPHEAD = 1002;
inline constexpr ULONG SVYEXT_MAPLIST1 = 1003;

// the marker that ends a map in the survey stream
inline constexpr DWORD SVYMAP_STREAMEND = 0x12344321;

// One entry in memory. A list is null or a block whose first value is its count n, followed
// by n values.
struct SVYSUB_MAPDATA {
  DWORD dwCode = 0;
  DWORD* pList[3] = {nullptr, nullptr, nullptr};
};

class CVSvyObjMap {
 public:
#pragma pack(push, 1)
  // the head record of an entry in the element model
  struct HEADDATA {
    WORD wArea = 0;
    WORD wKind = 0;
    DWORD dwObjNo = 0;
    DWORD dwCode = 0;
  };
#pragma pack(pop)
  static_assert(sizeof(HEADDATA) == 12);

  CVSvyObjMap(CVDocument* pDoc, int bPart, WORD wArea, WORD wKind);
  // A copy owns its own entries: the two maps never share a table.
  CVSvyObjMap(const CVSvyObjMap& o);
  CVSvyObjMap& operator=(const CVSvyObjMap& o);
  ~CVSvyObjMap();

  CVDocument* GetDoc() const { return m_pDoc; }
  int IsPartSide() const { return m_bPart; }
  WORD GetAreaNo() const { return m_wArea; }
  WORD GetKind() const { return m_wKind; }
  // in the element model (1) or in memory (0)
  int IsDemMode() const { return m_pExtMap != nullptr; }
  INT_PTR GetCount() const;

  // ---- entries
  int NewMap(DWORD dwNo);
  int RemoveMap(DWORD dwNo);
  int IsMap(DWORD dwNo) const;

  // ---- flag word
  DWORD GetCode(DWORD dwNo) const;
  int SetCode(DWORD dwNo, DWORD dwCode);
  int CanDraw(DWORD dwNo) const;
  void SetDrawSw(DWORD dwNo, int bDraw, int bShowOnly);
  void SetDrawSwAll(int bDraw);
  void SetPartRemakeSw(DWORD dwNo, int bSw);
  int GetSelectSw(DWORD dwNo) const;
  void SetSelectSw(DWORD dwNo, int bSw);
  void SetSelectSwAll(int bSw);
  int GetSelCnt() const { return m_nSelCnt; }

  // ---- lists, by number (1 to 3)
  int AddNo1(DWORD dwNo, DWORD dwVal) { return AddNo(1, dwNo, dwVal); }
  int AddNo2(DWORD dwNo, DWORD dwVal) { return AddNo(2, dwNo, dwVal); }
  int AddNo3(DWORD dwNo, DWORD dwVal) { return AddNo(3, dwNo, dwVal); }
  int DelNo1(DWORD dwNo, DWORD dwVal) { return DelNo(1, dwNo, dwVal); }
  int DelNo2(DWORD dwNo, DWORD dwVal) { return DelNo(2, dwNo, dwVal); }
  int DelNo3(DWORD dwNo, DWORD dwVal) { return DelNo(3, dwNo, dwVal); }
  int CopyNo1(DWORD dwNo, CDWordArray& a) const { return CopyNo(1, dwNo, a); }
  int CopyNo2(DWORD dwNo, CDWordArray& a) const { return CopyNo(2, dwNo, a); }
  int CopyNo3(DWORD dwNo, CDWordArray& a) const { return CopyNo(3, dwNo, a); }

  // ---- lists by what they hold
  int AddCadElm(DWORD dwNo, DWORD dwElm);
  int DelCadElm(DWORD dwNo, DWORD dwElm);
  int SrchCadElm(DWORD dwNo, DWORD dwElm) const;
  int GetCadElmCnt(DWORD dwNo) const;
  DWORD GetCadElmNo(DWORD dwNo, int i) const;
  int AddCadPart(DWORD dwNo, DWORD dwPart);
  int DelCadPart(DWORD dwNo, DWORD dwPart);
  int SrchCadPart(DWORD dwNo, DWORD dwPart) const;
  int GetCadPartCnt(DWORD dwNo) const;
  DWORD GetCadPartNo(DWORD dwNo, int i) const;
  int AddCadZahyou(DWORD dwNo, DWORD dwAddr);
  int DelCadZahyou(DWORD dwNo, DWORD dwAddr);
  int SrchCadZahyou(DWORD dwNo, DWORD dwAddr) const;
  int GetCadZahyouCnt(DWORD dwNo) const;
  DWORD GetCadZahyouNo(DWORD dwNo, int i) const;
  int AddCadKessen(DWORD dwNo, DWORD dwIndex);
  int DelCadKessen(DWORD dwNo, DWORD dwIndex);
  int SrchCadKessen(DWORD dwNo, DWORD dwIndex) const;
  int GetCadKessenCnt(DWORD dwNo) const;
  DWORD GetCadKessenNo(DWORD dwNo, int i) const;
  int AddPartPart(DWORD dwNo, DWORD dwPart);
  int DelPartPart(DWORD dwNo, DWORD dwPart);
  int GetPartPartCnt(DWORD dwNo) const;
  DWORD GetPartPartNo(DWORD dwNo, int i) const;

  // ---- iteration: the object number and flag word of each entry
  POSITION GetStartPosition() const;
  int GetNext(POSITION& pos, DWORD& dwNo, DWORD& dwCode) const;
  // Where an entry comes in that iteration (smaller first); 0 for an entry it does not give.
  int GetOrder(DWORD dwNo, ULONGLONG& order) const;

  // ---- the element model
  int ToDemMode();
  int ActivateObj(DEMEXT* pTop, int bOn);
  int ActivateObj(ULONG ulExtNo, int bOn);
  static int GetHeadData(const DEMEXT* pTop, HEADDATA& head);
  static int GetHeadData(DEM* pDem, ULONG ulExtNo, HEADDATA& head);
  // a heap copy of a list object's data (count, then the values); null when it cannot be read
  static DWORD* LoadList(const DEMEXT* pList);
  static void FreeList(DWORD* pList);
  static int PutList(DEMEXT* pList, const DWORD* pValues);

  // ---- the survey stream (part side only)
  int ReadFromStream(IStream* pStream);
  int WriteToStream(IStream* pStream) const;
  // the same on an archive the caller keeps (the area table reads and writes its four maps so)
  int Read(CArchive& ar);
  int Write(CArchive& ar) const;

 private:
  using MemMap = CMap<DWORD, DWORD, SVYSUB_MAPDATA*, SVYSUB_MAPDATA*>;
  using ExtMap = CMap<DWORD, DWORD, DWORD, DWORD>;

  void CopyFrom(const CVSvyObjMap& o);
  void FreeAll();
  static void FreeEntry(SVYSUB_MAPDATA* p);
  SVYSUB_MAPDATA* MemEntry(DWORD dwNo) const;
  ULONG TopNo(DWORD dwNo) const;
  DEM* Dem() const;
  WORD SysNo() const;
  // writes one entry's objects under the extension root; the top's number or all ones
  ULONG WriteDemEntry(DWORD dwNo, DWORD dwCode, DWORD* const lists[3]) const;
  int ReadHead(ULONG ulTop, HEADDATA& head) const;
  int WriteHead(ULONG ulTop, DWORD dwCode) const;
  // the word of an entry changed by a function of the old word; 0 when there is no entry
  template <class F>
  int ChangeCode(DWORD dwNo, F f);
  // Lists: work on list n (1 to 3) of an entry. In the element model each loads the list
  // object and writes it back.
  int AddNo(int n, DWORD dwNo, DWORD dwVal);
  int DelNo(int n, DWORD dwNo, DWORD dwVal);
  int SrchNo(int n, DWORD dwNo, DWORD dwVal) const;
  int GetNoCnt(int n, DWORD dwNo) const;
  DWORD GetNoAt(int n, DWORD dwNo, int i) const;
  int CopyNo(int n, DWORD dwNo, CDWordArray& a) const;
  // a copy of list n of an entry (null for an empty list); FALSE when the entry or list is missing
  BOOL LoadDemList(int n, DWORD dwNo, DWORD*& pList) const;
  int PutDemList(int n, DWORD dwNo, const DWORD* pList) const;
  int IsCad() const { return m_bPart == 0; }

  int m_bPart;
  CVDocument* m_pDoc;
  WORD m_wArea;
  WORD m_wKind;
  int m_nSelCnt = 0;
  std::unique_ptr<MemMap> m_pMemMap;
  std::unique_ptr<ExtMap> m_pExtMap;
};

// One block of a document's part-drawing conditions: a group of part drawings (a
// survey data group, a program, an attribute set, a survey-point code, a layer
// division of the CAD model) with the switch that shows it (1), hides it (0) or shows
// it in the background colour (2). Blocks form a tree of up to three levels under the
// survey, map and CAD tops; the document's conditions own them all.
#pragma once
#include "mfc/CString.h"
#include "mfc/CWordArray.h"
#include "partdrawing/SvyPzJknDef.h"
#include "win32/WinTypes.h"

struct IStream;
class SvyPzJkn_AttrSet;
class SvyPzJkn_LineAttr;
class SvyPzJkn_LineSet;
class SvyPzJkn_PaintAttr;
class SvyPzJkn_PaintSet;
class SvyPzJkn_PointAttr;
class SvyPzJkn_PointSet;
class SvyPzSysJkn;

class SvyPzDocJkn_Blk {
 public:
  // The empty block that lookups give when nothing matches.
  SvyPzDocJkn_Blk() = default;
  SvyPzDocJkn_Blk(SvyPzSysJkn* pSysJkn, int nBlkType, int nDepth)
      : m_nBlkType(nBlkType), m_nDepth(nDepth), m_pSysJkn(pSysJkn) {}
  SvyPzDocJkn_Blk(const SvyPzDocJkn_Blk&) = delete;
  SvyPzDocJkn_Blk& operator=(const SvyPzDocJkn_Blk&) = delete;
  virtual ~SvyPzDocJkn_Blk() = default;

  int IsOk() const { return m_nLoaded; }
  int GetBlkType() const { return m_nBlkType; }
  int GetAttrType() const { return m_nAttrType; }
  const CString& GetDataName() const { return m_strName; }
  int GetDepth() const { return m_nDepth; }
  int GetSwType() const { return m_nSwType; }
  void SetSwType(int n) { m_nSwType = n; }
  int GetZahyoCode() const { return m_nZCode; }
  const CString& GetAttrSetName() const { return m_strAttrSet; }
  int GetSelectData() const { return m_nSelectData; }
  void SetSelectData(int n) { m_nSelectData = n; }
  int IsDivisionParent() const { return m_nDivParent; }
  int IsDivisionBlk() const { return m_nDivBlk; }
  unsigned char GetSw() const { return m_bSw; }
  void SetSw(unsigned char b) { m_bSw = b; }
  SvyPzDocJkn_Blk* GetParent() const { return m_pParent; }
  SvyPzDocJkn_Blk* GetChild() const { return m_pChild; }
  SvyPzDocJkn_Blk* GetPrev() const { return m_pPrev; }
  SvyPzDocJkn_Blk* GetNext() const { return m_pNext; }

  // Reads a block header of the definition file; 0 without a DATANAME.
  int GetBlkData(const CString& header);

  // The set the block names in the system conditions (any kind); null without one.
  SvyPzJkn_AttrSet* GetAttrSet() const;
  int GetAttrSetPos() const;
  // The named set when it is of the block's kind, else null; and its selected table.
  SvyPzJkn_PointSet* GetPointSet() const;
  SvyPzJkn_LineSet* GetLineSet() const;
  SvyPzJkn_PaintSet* GetPaintSet() const;
  SvyPzJkn_PointAttr* GetPointAttr() const;
  SvyPzJkn_LineAttr* GetLineAttr() const;
  SvyPzJkn_PaintAttr* GetPaintAttr() const;

  // The first direct child of that name; null when none.
  SvyPzDocJkn_Blk* FindChildBlk(LPCSTR lpszName) const;
  // The name after its first "@", or the whole name.
  void GetDivisionName(CString& strName) const;
  // Makes the block the block of a layer division.
  void SetDivisionBlk(LPCSTR lpszName);
  // Makes the block a loaded, shown parent of layer-division blocks.
  void SetDivisionParent(LPCSTR lpszName);

  // ---- the tree (the document's conditions link the blocks)
  // Appends this block after the last block of the chain that begins with `pFirst`.
  void SetChain(SvyPzDocJkn_Blk* pFirst);
  void SetParent(SvyPzDocJkn_Blk* p) { m_pParent = p; }
  void SetChild(SvyPzDocJkn_Blk* p) { m_pChild = p; }
  void SetPrev(SvyPzDocJkn_Blk* p) { m_pPrev = p; }
  void SetNext(SvyPzDocJkn_Blk* p) { m_pNext = p; }
  // Appends a block as the last child of this one.
  void AddChild(SvyPzDocJkn_Blk* p);
  // Takes the block out of its parent's children and its siblings' chain.
  void Unlink();

  // ---- program numbers (DBNUMBERS)
  // Every DN number of the header below 20000, in order.
  void SetPrgNo(const CString& header);
  void AddPrgNoArray(WORD w) { m_prgNos.Add(w); }
  int CheckPrgNo(WORD w) const;
  void ClearPrgNoArray() { m_prgNos.RemoveAll(); }
  void DelPrgNoArray(WORD w);
  // 0 when the list is empty; else the list out and 1.
  int GetPrgNoArray(CWordArray& out) const;
  int HavePrgList() const { return m_prgNos.GetSize() > 0 ? 1 : 0; }
  void SortPrgNoArray();
  const CWordArray& PrgNos() const { return m_prgNos; }

  // The named set's program-driven tables refreshed with the parent's programs.
  int UpDatePgmData();

  // One block record with its children; 0 at the first write that fails.
  int WriteToStream(IStream* pStm) const;

 private:
  int m_nLoaded = 0;
  int m_nBlkType = SVYPZJKN_BLKTYPE_NONE;
  int m_nAttrType = SVYPZJKN_ATTRTYPE_NONE;
  CString m_strName;
  int m_nDepth = 0;
  int m_nSwType = 7;
  int m_nZCode = -1;
  CString m_strAttrSet;
  int m_nSelectData = 1;
  int m_nDivParent = 0;
  int m_nDivBlk = 0;
  SvyPzDocJkn_Blk* m_pParent = nullptr;
  SvyPzDocJkn_Blk* m_pChild = nullptr;
  SvyPzDocJkn_Blk* m_pPrev = nullptr;
  SvyPzDocJkn_Blk* m_pNext = nullptr;
  unsigned char m_bSw = 1;
  CWordArray m_prgNos;
  SvyPzSysJkn* m_pSysJkn = nullptr;
};

// The part-drawing conditions of one document: the tree of blocks read from the
// definition file's SECT2 (survey data) and SECT3 or SECT4 (maps, for part and CAD
// documents), plus the CAD top whose children are the layer divisions of the
// document's model. It turns the block switches into the document's drawing-switch
// snapshot, answers the attribute queries of the part-drawing builder, and keeps the
// switches in the switch file and the document stream.
#pragma once
#include <memory>
#include <vector>

#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "win32/WinTypes.h"

struct IStream;
class DEM;
class SvyPzJkn_PointSet;
class SvyPzSysJkn;

class SvyPzDocJkn {
 public:
  SvyPzDocJkn() = default;
  SvyPzDocJkn(const SvyPzDocJkn&) = delete;
  SvyPzDocJkn& operator=(const SvyPzDocJkn&) = delete;
  virtual ~SvyPzDocJkn() = default;

  // Binds the conditions to the binder's system conditions (before LoadDefFile, so that
  // every block gets them).
  void Connect(SvyPzSysJkn& sysJkn, int bPart);
  // Reads the block tree; 1 when the survey and map tops were read and the survey top
  // has exactly one block for the binder's remaining part databases.
  int LoadDefFile(LPCSTR lpszPath);

  int IsOk() const { return m_nLoaded; }
  int IsPart() const { return m_nPart; }
  SvyPzSysJkn* GetSysJkn() const { return m_pSysJkn; }
  SVYPZJKN& SvyPzJkn() { return m_jkn; }
  const SVYPZJKN& SvyPzJkn() const { return m_jkn; }

  // ---- blocks
  // The top, or the empty block when it is missing.
  SvyPzDocJkn_Blk& GetSvyTopBlk();
  SvyPzDocJkn_Blk& GetMapTopBlk();
  SvyPzDocJkn_Blk& GetCadTopBlk();
  // The block of that name under the survey top's child that lists the program.
  SvyPzDocJkn_Blk& GetSvyBlk(WORD wPrgNo, LPCSTR lpszName);
  int GetBlkCnt() const { return (int)m_blks.size(); }
  SvyPzDocJkn_Blk* GetBlk(int i) const;

  // ---- attribute queries of the builder
  SvyPzJkn_PointSet* GetPointSet() const;
  int GetDefPlotSize() const;
  int GetDefPlotStrSize() const;
  SvyPzJkn_PointAttr& GetPlotAttr(CString& strName);
  SvyPzJkn_LineAttr& GetLineAttr(WORD wPrgNo, LPCSTR lpszName, CString& strAttrName, WORD& wSetPos);
  SvyPzJkn_PaintAttr& GetPaintAttr(WORD wPrgNo, LPCSTR lpszName, CString& strAttrName, WORD& wSetPos);
  CString GetExtSelectStr(WORD wPrgNo, LPCSTR lpszName, LPCSTR lpszStrSet);
  int GetStrSize(WORD wPrgNo, LPCSTR lpszName);
  // The first block listing the program: 1 with its display selection and switch.
  int IsInPrgNoToBlk(WORD wPrgNo, int& nDispSel, unsigned char& bSw) const;

  // ---- layer divisions of a CAD model
  unsigned char GetDivisionSw(DWORD dwNo, LPCSTR lpszName);
  // Brings the division blocks in step with the model's divisions.
  int UpdateDivision(DEM* pDem);
  // The same with the division names "%d@%s" already collected.
  int UpdateDivision(const CStringArray& names);
  // The refresh after a document was created or loaded.
  int Update(DEM* pDem);
  // The snapshot refilled from every block, in list order.
  void SetAllBlkSw();

  // ---- switch file and stream
  int SaveSw(LPCSTR lpszPath) const;
  int LoadSw(LPCSTR lpszPath);
  int SaveDefSw() const;
  int LoadDefSw();
  CString GetDefSwPath() const;
  int WriteToStream(IStream* pStm) const;
  int ReadFromStream(IStream* pStm);

 private:
  SvyPzDocJkn_Blk* NewBlk(int nBlkType, int nDepth);
  SvyPzDocJkn_Blk* SrchDivisionParentBlk() const;
  void RemoveBlk(SvyPzDocJkn_Blk* p);
  void FillCatchAllPrgNos();

  int m_nLoaded = 0;
  int m_nPart = 0;
  SvyPzSysJkn* m_pSysJkn = nullptr;
  std::vector<std::unique_ptr<SvyPzDocJkn_Blk>> m_blks;
  SvyPzDocJkn_Blk* m_pSvyTop = nullptr;
  SvyPzDocJkn_Blk* m_pCadTop = nullptr;
  SvyPzDocJkn_Blk* m_pMapTop = nullptr;
  SVYPZJKN m_jkn;
  SvyPzDocJkn_Blk m_emptyBlk;
  SvyPzJkn_PointAttr m_emptyPointAttr;
  SvyPzJkn_LineAttr m_emptyLineAttr;
  SvyPzJkn_PaintAttr m_emptyPaintAttr;
};

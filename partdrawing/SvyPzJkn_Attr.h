// An attribute table of the part-drawing conditions: one named choice of attribute
// records within a set (one per survey database, one per part program ...). Its
// records are listed in the definition file or come from a source that the refreshes
// read again: a system or user database, the part programs of a block, their program
// groups, the part-index blocks of the binder, or the document's point blocks.
#pragma once
#include <memory>
#include <vector>

#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "mfc/CWordArray.h"
#include "partdrawing/SvyPzJknDef.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "win32/WinTypes.h"

class SvyPzDefFile;

class SvyPzJkn_Attr {
 public:
  explicit SvyPzJkn_Attr(int nType = SVYPZJKN_ATTRTYPE_NONE) : m_nType(nType) {}
  SvyPzJkn_Attr(const SvyPzJkn_Attr&) = delete;
  SvyPzJkn_Attr& operator=(const SvyPzJkn_Attr&) = delete;
  virtual ~SvyPzJkn_Attr() = default;

  virtual int GetRecCnt() const { return (int)m_recs.size(); }
  // The record source, with the dictionary number out.
  virtual int GetDicType(WORD& wDicNo) const;
  virtual int GetRecType() const { return m_nRecType; }
  // Null outside the range.
  virtual SvyPzJkn_AttrRec* GetAttrRec(int i) const;
  virtual SvyPzJkn_AttrRec* GetAttrRecByCode(WORD wCode) const;
  virtual SvyPzJkn_AttrRec* GetAttrRecByName(LPCSTR lpszName) const;
  // A new default record of the table's kind, not taken by the table; null for a table
  // of no kind.
  virtual SvyPzJkn_AttrRec* NewRec() const;
  // A code for a new record: the proposal when no record uses it, else one above the
  // largest code in use (the lowest free code when that would pass 65535).
  virtual WORD IsUseCode(WORD wCode) const;
  // Reads the section after its START header; 1 when its information line was read and
  // the section ended with its end header.
  virtual int Read(SvyPzDefFile& file);
  // Refreshes: from the table's database; from names of the document's point blocks;
  // from the programs of a block; from their program groups; from the part index.
  virtual int UpDateDic();
  virtual int UpDateKind(const CStringArray& names);
  virtual int UpDatePgm(const CWordArray& prgNos);
  virtual int UpDatePgmGrp(const CWordArray& prgNos);
  virtual int UpDatePartIndex();

  int GetType() const { return m_nType; }
  int IsOk() const { return m_nLoaded; }
  const CString& GetDataName() const { return m_strName; }
  const CString& GetRefStrSetName() const { return m_strRefStrSet; }

 protected:
  virtual void UpDateRec(const CStringArray& names, int bAddOther);

  void DeleteRec(int i) { m_recs.erase(m_recs.begin() + i); }
  void InsertRec(int i, SvyPzJkn_AttrRec* p) {
    m_recs.insert(m_recs.begin() + i, std::unique_ptr<SvyPzJkn_AttrRec>(p));
  }
  void AppendRec(SvyPzJkn_AttrRec* p) { m_recs.emplace_back(p); }
  SvyPzJkn_AttrRec* MakeRec(WORD wCode, LPCSTR lpszName) const;
  bool HasKind() const { return m_nType >= SVYPZJKN_ATTRTYPE_POINT && m_nType <= SVYPZJKN_ATTRTYPE_PAINT; }

  int m_nLoaded = 0;
  int m_nType;
  int m_nRecType = SVYPZJKN_RECTYPE_DEF;
  WORD m_wDicNo = 0;
  CString m_strRefStrSet;
  CString m_strName;
  std::vector<std::unique_ptr<SvyPzJkn_AttrRec>> m_recs;
};

class SvyPzJkn_PointAttr : public SvyPzJkn_Attr {
 public:
  SvyPzJkn_PointAttr() : SvyPzJkn_Attr(SVYPZJKN_ATTRTYPE_POINT) {}
};

class SvyPzJkn_LineAttr : public SvyPzJkn_Attr {
 public:
  SvyPzJkn_LineAttr() : SvyPzJkn_Attr(SVYPZJKN_ATTRTYPE_LINE) {}
};

class SvyPzJkn_PaintAttr : public SvyPzJkn_Attr {
 public:
  SvyPzJkn_PaintAttr() : SvyPzJkn_Attr(SVYPZJKN_ATTRTYPE_PAINT) {}
};

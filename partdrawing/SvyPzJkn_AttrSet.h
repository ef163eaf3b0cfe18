// An attribute set of the part-drawing conditions: a named group of attribute tables
// of which one is selected, with its string sets and, for points and lines, the plot
// and text sizes. Blocks and condition lines refer to a set by its name.
#pragma once
#include <memory>
#include <vector>

#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "mfc/CWordArray.h"
#include "partdrawing/SvyPzJknDef.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_StrSet.h"
#include "win32/WinTypes.h"

class SvyPzDefFile;

class SvyPzJkn_AttrSet {
 public:
  SvyPzJkn_AttrSet(const SvyPzJkn_AttrSet&) = delete;
  SvyPzJkn_AttrSet& operator=(const SvyPzJkn_AttrSet&) = delete;
  virtual ~SvyPzJkn_AttrSet() = default;

  // Every table's refresh from its database (their results are not used); 1.
  virtual int UpDateDic();
  // Every table's refresh from the names of point blocks; 1.
  virtual int UpDateKind(const CStringArray& names);
  // Reads the set's information line; 0 without a DATANAME.
  virtual int GetInfLine(const CString& header) = 0;
  // The set's condition line, with its line end (a set of no kind has none).
  virtual void MakeJknStr(CString& strOut) const { strOut.Empty(); }
  // Takes a split condition line of the set.
  virtual void GetJknData(const CStringArray&) {}
  // The program-driven tables refreshed with a block's program numbers; 1 when at
  // least one refresh gave non-zero.
  virtual int UpDatePgmData(const CWordArray& prgNos);

  int GetType() const { return m_nType; }
  int IsOk() const { return m_nLoaded; }
  const CString& GetDataName() const { return m_strName; }
  const CString& GetSelectAttrName() const { return m_strSelectAttr; }

  int GetAttrCnt() const { return (int)m_attrs.size(); }
  SvyPzJkn_Attr* GetAttr(int i) const;
  SvyPzJkn_Attr* GetAttr(LPCSTR lpszName) const;
  // The table of the selected name; null when none has it.
  SvyPzJkn_Attr* GetSelectAttr() const;
  // 0, and nothing changes, when no table has the name.
  int SetSelectAttr(LPCSTR lpszName);

  int GetExtStrSetCnt() const { return (int)m_strSets.size(); }
  SvyPzJkn_StrSet* FindExtStrSet(int i) const;
  SvyPzJkn_StrSet* FindExtStrSet(LPCSTR lpszName) const;

  // Reads the section after its START header; 1 when its information line was read and
  // the section ended with its end header.
  int Read(SvyPzDefFile& file);

 protected:
  explicit SvyPzJkn_AttrSet(int nType) : m_nType(nType) {}
  // The string-set items "name:first choice" of the set's condition line.
  void AddStrSetItems(CStringArray& items) const;
  // Takes string-set items from `first` on.
  void GetStrSetItems(const CStringArray& items, int first);

  int m_nLoaded = 0;
  int m_nType;
  CString m_strName;
  CString m_strSelectAttr;
  std::vector<std::unique_ptr<SvyPzJkn_StrSet>> m_strSets;
  std::vector<std::unique_ptr<SvyPzJkn_Attr>> m_attrs;
};

class SvyPzJkn_PointSet : public SvyPzJkn_AttrSet {
 public:
  SvyPzJkn_PointSet() : SvyPzJkn_AttrSet(SVYPZJKN_ATTRTYPE_POINT) {}

  int GetInfLine(const CString& header) override;
  void MakeJknStr(CString& strOut) const override;
  void GetJknData(const CStringArray& items) override;

  int GetPlotSize() const { return m_nPlotSize; }
  int GetStrSize() const { return m_nStrSize; }
  void SetPlotSize(int n) { m_nPlotSize = n; }
  void SetStrSize(int n) { m_nStrSize = n; }

 private:
  int m_nPlotSize = 10;
  int m_nStrSize = 10;
};

class SvyPzJkn_LineSet : public SvyPzJkn_AttrSet {
 public:
  SvyPzJkn_LineSet() : SvyPzJkn_AttrSet(SVYPZJKN_ATTRTYPE_LINE) {}
  // Copies the flags, names and text size; the string sets and tables stay this set's
  // own, so each keeps exactly one owner.
  SvyPzJkn_LineSet& operator=(const SvyPzJkn_LineSet& other);

  int GetInfLine(const CString& header) override;
  void MakeJknStr(CString& strOut) const override;
  void GetJknData(const CStringArray& items) override;

  int GetStrSize() const { return m_nStrSize; }
  void SetStrSize(int n) { m_nStrSize = n; }

 private:
  int m_nStrSize = 10;
};

class SvyPzJkn_PaintSet : public SvyPzJkn_AttrSet {
 public:
  SvyPzJkn_PaintSet() : SvyPzJkn_AttrSet(SVYPZJKN_ATTRTYPE_PAINT) {}

  int GetInfLine(const CString& header) override;
  void MakeJknStr(CString& strOut) const override;
  void GetJknData(const CStringArray& items) override;
};

// The system part-drawing conditions of a binder: the string sets and attribute sets
// of the definition file's SECT1, and the binder-wide choices of the condition file
// (display-selection switches of block names, the coordinate display selection, the
// background colour). One exists per binder, held by its survey data.
#pragma once
#include <memory>
#include <vector>

#include "mfc/CMap.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzJkn_StrSet.h"
#include "win32/WinTypes.h"

class SvyPzSysJkn {
 public:
  SvyPzSysJkn() = default;
  SvyPzSysJkn(const SvyPzSysJkn&) = delete;
  SvyPzSysJkn& operator=(const SvyPzSysJkn&) = delete;
  virtual ~SvyPzSysJkn() = default;

  // Every set's refresh from the names of point blocks; 0 as soon as one gives 0.
  virtual int UpDateKind(const CStringArray& names);

  // Reads SECT1 of the definition file; 1 when the section ended and held a point set.
  int LoadDefFile(LPCSTR lpszPath);
  int IsOk() const { return m_nLoaded; }

  // ---- lookups (names byte for byte)
  SvyPzJkn_AttrSet* GetAttrSet(LPCSTR lpszName) const;
  // The set's position in the list; -1 when there is none.
  int GetAttrSetPos(LPCSTR lpszName) const;
  SvyPzJkn_AttrSet* GetAttrSet(int i) const;
  int GetAttrSetCnt() const { return (int)m_attrSets.size(); }
  // With a name, the first point set of that name; with null, the last point set read.
  SvyPzJkn_PointSet* GetPointSet(LPCSTR lpszName = nullptr) const;
  SvyPzJkn_LineSet* GetLineSet(LPCSTR lpszName) const;
  SvyPzJkn_PaintSet* GetPaintSet(LPCSTR lpszName) const;
  SvyPzJkn_StrSet* GetStrSet(LPCSTR lpszName) const;
  int GetStrSetCnt() const { return (int)m_strSets.size(); }

  // ---- the binder's choices
  // 1 for a name that has none.
  int GetDispSelSw(LPCSTR lpszBlkName) const;
  void SetDispSelSw(LPCSTR lpszBlkName, int nValue);
  int GetZahyouSel() const { return m_nZahyouSel; }
  void SetZahyouSel(int n) { m_nZahyouSel = n; }
  unsigned char GetBkcolNo() const { return m_bBkcolNo; }
  void SetBkcolNo(unsigned char b) { m_bBkcolNo = b; }
  int GetPaintSw() const { return m_nPaintSw; }

  // Every set's refresh from its database; 0 as soon as one gives 0.
  int UpDateDic();

  // ---- the condition file
  // 0 when the file cannot be written; the old file then stays as it was.
  int SaveJkn(LPCSTR lpszPath) const;
  // 1 in every case; an unreadable file changes nothing.
  int LoadJkn(LPCSTR lpszPath);
  // The condition file these conditions were last read from; empty when none was.
  const CString& GetJknReadPath() const { return m_strJknRead; }
  // The default copy: PzDefJkn.Jkn in the system's default data folder of the part
  // documents.
  int SaveDefJkn() const;
  int LoadDefJkn();
  static CString GetDefJknPath();

 private:
  int m_nLoaded = 0;
  CString m_strJknRead;
  std::vector<std::unique_ptr<SvyPzJkn_StrSet>> m_strSets;
  std::vector<std::unique_ptr<SvyPzJkn_AttrSet>> m_attrSets;
  SvyPzJkn_PointSet* m_pPointSet = nullptr;
  CMap<CString, LPCSTR, int, int> m_dispSel;
  int m_nZahyouSel = 0;
  unsigned char m_bBkcolNo = 15;
  int m_nPaintSw = 1;
};

/*
 * Holds the drawing attributes of one code and converts them between the record header of the
 * definition file and the condition line. GetLine fills a record from the definition; SetJknData
 * later lays the values of a saved condition line over it. MakeItems fixes the order of the items,
 * and SetJknData relies on it with every index one higher, because the split line has "[REC" as
 * item 0. The point kind appends its two sizes after the common items.
 */
#include "partdrawing/SvyPzJkn_AttrRec.h"

#include "partdrawing/SvyPzDefFile.h"
#include "partdrawing/SvyPzJknFile.h"

namespace {

CString Num(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

}  // namespace

// Five int parameters follow each other, and their order differs from that of the condition line,
// where the text colour comes before the width.
SvyPzJkn_AttrRec::SvyPzJkn_AttrRec(WORD wCode, LPCSTR lpszName, int nPaternNo, int nColorNo, int nWidthNo, int nStyleNo,
                                   int nTextColorNo, LPCSTR lpszString)
    : m_wCode(wCode),
      m_strName(lpszName),
      m_nPaternNo(nPaternNo),
      m_nColorNo(nColorNo),
      m_nWidthNo(nWidthNo),
      m_nStyleNo(nStyleNo),
      m_nTextColorNo(nTextColorNo),
      m_strString(lpszString) {}

int SvyPzJkn_AttrRec::SetCodeName(WORD wCode, LPCSTR lpszName) {
  m_wCode = wCode;
  if (lpszName) m_strName = lpszName;
  return 1;
}
int SvyPzJkn_AttrRec::SetPaternNo(int n) {
  m_nPaternNo = n;
  return 1;
}
int SvyPzJkn_AttrRec::SetColorNo(int n) {
  m_nColorNo = n;
  return 1;
}
int SvyPzJkn_AttrRec::SetStyleNo(int n) {
  m_nStyleNo = n;
  return 1;
}
int SvyPzJkn_AttrRec::SetWidthNo(int n) {
  m_nWidthNo = n;
  return 1;
}
int SvyPzJkn_AttrRec::SetTextColorNo(int n) {
  m_nTextColorNo = n;
  return 1;
}
int SvyPzJkn_AttrRec::SetString(LPCSTR lpsz) {
  if (lpsz) m_strString = lpsz;
  return 1;
}

WORD SvyPzJkn_AttrRec::GetCodeName(CString& strName) const {
  strName = m_strName;
  return m_wCode;
}

int SvyPzJkn_AttrRec::GetLine(const CString& header) {
  CString code;
  // Returns before any setter runs, so a header without a code leaves the record unchanged.
  if (!SvyPzDefFile::GetValue(header, "CODE", code)) return 0;
  SetCodeName((WORD)SvyPzDefFile::ToInt(code), SvyPzDefFile::GetValue(header, "DATANAME"));
  // keys by their first occurrence: a TCOL written before COL gives COL its value
  SetPaternNo(SvyPzDefFile::GetInt(header, "PTN"));
  SetColorNo(SvyPzDefFile::GetInt(header, "COL"));
  SetTextColorNo(SvyPzDefFile::GetInt(header, "TCOL"));
  SetString(SvyPzDefFile::GetValue(header, "STR"));
  SetWidthNo(SvyPzDefFile::GetInt(header, "WID"));
  SetStyleNo(SvyPzDefFile::GetInt(header, "STY"));
  return 1;
}

void SvyPzJkn_AttrRec::MakeItems(LPCSTR lpszSet, LPCSTR lpszAttr, CStringArray& items) const {
  items.RemoveAll();
  items.Add(CString(lpszSet));
  items.Add(CString(lpszAttr));
  items.Add(Num(m_wCode));
  items.Add(m_strName);
  items.Add(Num(m_nPaternNo));
  items.Add(Num(m_nColorNo));
  items.Add(Num(m_nTextColorNo));
  items.Add(m_strString);
  items.Add(Num(m_nWidthNo));
  items.Add(Num(m_nStyleNo));
}

void SvyPzJkn_AttrRec::MakeJknStr(LPCSTR lpszSet, LPCSTR lpszAttr, CString& strOut) const {
  CStringArray items;
  MakeItems(lpszSet, lpszAttr, items);
  strOut = SvyPzJknFile::MakeLine("REC", items);
}

void SvyPzJkn_AttrRec::SetJknData(const CStringArray& items) {
  INT_PTR n = items.GetSize();
  // A line too short to reach the item text changes nothing.
  if (n < 9) return;
  SetPaternNo(SvyPzDefFile::ToInt(items[5]));
  SetColorNo(SvyPzDefFile::ToInt(items[6]));
  SetTextColorNo(SvyPzDefFile::ToInt(items[7]));
  SetString(items[8]);
  if (n >= 11) {
    SetWidthNo(SvyPzDefFile::ToInt(items[9]));
    SetStyleNo(SvyPzDefFile::ToInt(items[10]));
  } else {
    // lines of the older form had no width and style: the style followed the pattern
    SetStyleNo(m_nPaternNo);
  }
}

// 150 gives 50, 200 gives 100 and 201 gives 1. Values outside both ranges, such as 100 or 301,
// come back unchanged.
int SvyPzJkn_PointAttrRec::Decode(int n) {
  if (n >= 101 && n <= 200) return n - 100;
  if (n >= 201 && n <= 300) return n - 200;
  return n;
}

void SvyPzJkn_PointAttrRec::MakeJknStr(LPCSTR lpszSet, LPCSTR lpszAttr, CString& strOut) const {
  CStringArray items;
  MakeItems(lpszSet, lpszAttr, items);
  // The stored values go out undecoded, so that the size mode survives saving and loading.
  items.Add(Num(m_nMarkSize));
  items.Add(Num(m_nStrSize));
  strOut = SvyPzJknFile::MakeLine("REC", items);
}

void SvyPzJkn_PointAttrRec::SetJknData(const CStringArray& items) {
  SvyPzJkn_AttrRec::SetJknData(items);
  // The sizes follow the 11 common items. In a shorter line they are absent and the record keeps
  // its own.
  if (items.GetSize() >= 13) {
    // SetMarkVal instead of SetMarkSize, which would strip the mode.
    SetMarkVal(SvyPzDefFile::ToInt(items[11]));
    SetStrVal(SvyPzDefFile::ToInt(items[12]));
  }
}

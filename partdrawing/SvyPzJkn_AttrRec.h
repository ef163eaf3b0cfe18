// One attribute record of a condition table: the drawing attributes (pattern, colour,
// width, style, text colour, item text) of one code. The point kind adds the mark
// size and the text size, stored as values that may carry a size mode (101 to 200:
// mode 1, 201 to 300: mode 2, the size being the rest).
#pragma once
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win32/WinTypes.h"

class SvyPzJkn_AttrRec {
 public:
  SvyPzJkn_AttrRec() = default;
  SvyPzJkn_AttrRec(WORD wCode, LPCSTR lpszName, int nPaternNo, int nColorNo, int nWidthNo, int nStyleNo,
                   int nTextColorNo, LPCSTR lpszString);
  SvyPzJkn_AttrRec(const SvyPzJkn_AttrRec&) = default;
  SvyPzJkn_AttrRec& operator=(const SvyPzJkn_AttrRec&) = default;
  virtual ~SvyPzJkn_AttrRec() = default;

  // A null name or text leaves the field as it is; each gives 1.
  virtual int SetCodeName(WORD wCode, LPCSTR lpszName);
  virtual int SetPaternNo(int n);
  virtual int SetColorNo(int n);
  virtual int SetStyleNo(int n);
  virtual int SetWidthNo(int n);
  virtual int SetTextColorNo(int n);
  virtual int SetString(LPCSTR lpsz);
  // The name out, the code back.
  virtual WORD GetCodeName(CString& strName) const;
  virtual int GetPaternNo() const { return m_nPaternNo; }
  virtual int GetColorNo() const { return m_nColorNo; }
  virtual int GetStyleNo() const { return m_nStyleNo; }
  virtual int GetWidthNo() const { return m_nWidthNo; }
  virtual int GetTextColorNo() const { return m_nTextColorNo; }
  virtual void GetString(CString& str) const { str = m_strString; }
  // Reads a record header of the definition file; 0 without a CODE.
  virtual int GetLine(const CString& header);
  // The record's condition line "[REC]set, table, code, name, ...", with its line end.
  virtual void MakeJknStr(LPCSTR lpszSet, LPCSTR lpszAttr, CString& strOut) const;
  // Takes the attributes of a split condition line (the code and name stay).
  virtual void SetJknData(const CStringArray& items);

  WORD GetCode() const { return m_wCode; }
  const CString& GetDataName() const { return m_strName; }
  const CString& GetStringRef() const { return m_strString; }

 protected:
  // The items of the record line up to the style.
  void MakeItems(LPCSTR lpszSet, LPCSTR lpszAttr, CStringArray& items) const;

  WORD m_wCode = 0;
  CString m_strName;
  int m_nPaternNo = 0;
  int m_nColorNo = 0;
  int m_nWidthNo = 0;
  int m_nStyleNo = 0;
  int m_nTextColorNo = 0;
  CString m_strString;
};

class SvyPzJkn_PointAttrRec : public SvyPzJkn_AttrRec {
 public:
  using SvyPzJkn_AttrRec::SvyPzJkn_AttrRec;
  SvyPzJkn_PointAttrRec() = default;

  // The stored sizes with their mode removed.
  int GetMarkSize() const { return Decode(m_nMarkSize); }
  int GetStrSize() const { return Decode(m_nStrSize); }
  // Store the argument with its mode removed.
  void SetMarkSize(int n) { m_nMarkSize = Decode(n); }
  void SetStrSize(int n) { m_nStrSize = Decode(n); }
  // The stored values as they are.
  int GetMarkVal() const { return m_nMarkSize; }
  int GetStrVal() const { return m_nStrSize; }
  void SetMarkVal(int n) { m_nMarkSize = n; }
  void SetStrVal(int n) { m_nStrSize = n; }

  void MakeJknStr(LPCSTR lpszSet, LPCSTR lpszAttr, CString& strOut) const override;
  void SetJknData(const CStringArray& items) override;

  // A stored size value without its mode.
  static int Decode(int n);

 private:
  int m_nMarkSize = 0;
  int m_nStrSize = 0;
};

class SvyPzJkn_LineAttrRec : public SvyPzJkn_AttrRec {
 public:
  using SvyPzJkn_AttrRec::SvyPzJkn_AttrRec;
  SvyPzJkn_LineAttrRec() = default;
};

class SvyPzJkn_PaintAttrRec : public SvyPzJkn_AttrRec {
 public:
  using SvyPzJkn_AttrRec::SvyPzJkn_AttrRec;
  SvyPzJkn_PaintAttrRec() = default;
};

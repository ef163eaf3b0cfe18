// The land number of a Tsi face: the survey land-number set, a text and five values of
// the programs that draw with it.
#pragma once
#include "attributes/SvyFcZsk_Tiban.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class TsiFcZsk_Tiban : public SvyFcZsk_Tiban {
 public:
  TsiFcZsk_Tiban() { InitOwn(); }
  TsiFcZsk_Tiban(const TsiFcZsk_Tiban& other) : SvyFcZsk_Tiban(other) { CopyOwn(other); }
  ~TsiFcZsk_Tiban() {}
  TsiFcZsk_Tiban& operator=(const TsiFcZsk_Tiban& other);
  void Init();
  void Copy(const TsiFcZsk_Tiban& other);

  // The six own members (the text byte for byte with letter case), then the survey part.
  BOOL operator==(const TsiFcZsk_Tiban& other) const;
  BOOL operator!=(const TsiFcZsk_Tiban& other) const { return !(*this == other); }

  // From schema 200 on only the survey part is read; the own members keep their values.
  void Serialize(CArchive& ar, unsigned long schema);

  WORD TbnVal1() const { return m_TbnVal1; }
  void TbnVal1(WORD v) { m_TbnVal1 = v; }
  CString TbnText() const { return m_TbnText; }
  void TbnText(const CString& v) { m_TbnText = v; }
  WORD TbnVal2() const { return m_TbnVal2; }
  void TbnVal2(WORD v) { m_TbnVal2 = v; }
  double TbnVal3() const { return m_TbnVal3; }
  void TbnVal3(double v) { m_TbnVal3 = v; }
  DWORD TbnVal4() const { return m_TbnVal4; }
  void TbnVal4(DWORD v) { m_TbnVal4 = v; }
  DWORD TbnVal5() const { return m_TbnVal5; }
  void TbnVal5(DWORD v) { m_TbnVal5 = v; }

 private:
  void InitOwn();
  void CopyOwn(const TsiFcZsk_Tiban& o);

  WORD m_TbnVal1;
  CString m_TbnText;
  WORD m_TbnVal2;
  double m_TbnVal3;
  DWORD m_TbnVal4;
  DWORD m_TbnVal5;
};

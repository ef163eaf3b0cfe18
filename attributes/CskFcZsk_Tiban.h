// The land number of a cadastral face: the survey land-number set and five values of
// the cadastral programs after it.
#pragma once
#include "attributes/SvyFcZsk_Tiban.h"
#include "win32/WinTypes.h"

class CArchive;

class CskFcZsk_Tiban : public SvyFcZsk_Tiban {
 public:
  CskFcZsk_Tiban() { InitOwn(); }
  CskFcZsk_Tiban(const CskFcZsk_Tiban& other) : SvyFcZsk_Tiban(other) { CopyOwn(other); }
  ~CskFcZsk_Tiban() {}
  CskFcZsk_Tiban& operator=(const CskFcZsk_Tiban& other);
  void Init();
  void Copy(const CskFcZsk_Tiban& other);

  // The five values, then the survey part.
  BOOL operator==(const CskFcZsk_Tiban& other) const;
  BOOL operator!=(const CskFcZsk_Tiban& other) const { return !(*this == other); }

  // The five values are in archives of schemas 172 to 199; below 172 they and the
  // survey part start from their defaults.
  void Serialize(CArchive& ar, unsigned long schema);

  WORD TbnVal1() const { return m_TbnVal1; }
  void TbnVal1(WORD v) { m_TbnVal1 = v; }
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
  void CopyOwn(const CskFcZsk_Tiban& o);

  WORD m_TbnVal1;
  WORD m_TbnVal2;
  double m_TbnVal3;
  DWORD m_TbnVal4;
  DWORD m_TbnVal5;
};

// A bound edit of a double within a range, shown and taken with a number of decimals.
#pragma once
#include "suite/CVfxEdit.h"

class CVfxDblEdit : public CVfxEdit {
  DECLARE_DYNAMIC(CVfxDblEdit)
 public:
  CVfxDblEdit() = default;
  void Bind(double* pValue, double dMin, double dMax, int nDecimals);
  void SetRange(double dMin, double dMax);
  void SetDecimals(int nDecimals);
  double GetValue() const { return m_dValue; }
  void SetValue(double dValue);

  // The text of a value: rounded to the decimals, without trailing zeros ("12.5", "3").
  virtual CString GetValueText(double dValue) const;
  // Takes a text as the value (m_dValue), rounded to the decimals; FALSE when it is no number.
  virtual BOOL SetValueText(LPCTSTR lpszText);

  void ShowValue() override;
  BOOL ReadValue(CString* pMessage) override;
  void StoreValue() override;

  double m_dValue = 0.0;
  double m_dMin = -1e300, m_dMax = 1e300;
  int m_nDecimals = 6;

 protected:
  double* m_pValue = nullptr;
};

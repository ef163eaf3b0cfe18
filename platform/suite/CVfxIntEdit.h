// A bound edit of a signed 32-bit value within a range.
#pragma once
#include <climits>

#include "suite/CVfxEdit.h"

class CVfxIntEdit : public CVfxEdit {
  DECLARE_DYNAMIC(CVfxIntEdit)
 public:
  CVfxIntEdit() = default;
  void Bind(int* pValue, int nMin, int nMax);
  void SetRange(int nMin, int nMax);
  int GetValue() const { return m_nValue; }
  // Sets the value and shows it.
  void SetValue(int nValue);

  // The text that shows a value: decimal.
  virtual CString GetValueText(int nValue) const;
  // Takes a text as the value (m_nValue); FALSE when it is no whole number.
  virtual BOOL SetValueText(LPCTSTR lpszText);

  void ShowValue() override;
  BOOL ReadValue(CString* pMessage) override;
  void StoreValue() override;

  int m_nValue = 0;
  int m_nMin = INT_MIN, m_nMax = INT_MAX;

 protected:
  int* m_pValue = nullptr;
};

// A bound edit of an unsigned 32-bit value within a range.
#pragma once
#include "suite/CVfxEdit.h"

class CVfxDWordEdit : public CVfxEdit {
  DECLARE_DYNAMIC(CVfxDWordEdit)
 public:
  CVfxDWordEdit() = default;
  void Bind(DWORD* pValue, DWORD dwMin, DWORD dwMax);
  void SetRange(DWORD dwMin, DWORD dwMax);
  DWORD GetValue() const { return m_dwValue; }
  void SetValue(DWORD dwValue);

  virtual CString GetValueText(DWORD dwValue) const;
  // FALSE when the text is no whole number of 0 or more.
  virtual BOOL SetValueText(LPCTSTR lpszText);

  void ShowValue() override;
  BOOL ReadValue(CString* pMessage) override;
  void StoreValue() override;

  DWORD m_dwValue = 0;
  DWORD m_dwMin = 0, m_dwMax = 0xFFFFFFFF;
  BOOL m_bOverflow = FALSE;  // the last text read was a number beyond 32 bits

 protected:
  DWORD* m_pValue = nullptr;
};

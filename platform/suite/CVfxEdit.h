// The dialog-control library's bound edit: an edit control that shows a value of its dialog
// and takes it back on OK, refusing a text that is no value or lies outside its range.
// CVfxIntEdit, CVfxDWordEdit and CVfxDblEdit are the kinds; a subclass changes how a value
// reads as text (and back) through their GetValueText and SetValueText.
#pragma once
#include "mfc/CEdit.h"

class CVfxEdit : public CEdit {
  DECLARE_DYNAMIC(CVfxEdit)
 public:
  CVfxEdit() = default;

  // Shows the bound value (or the edit's own value when none is bound).
  virtual void ShowValue() = 0;
  // Reads the text into the edit's value; FALSE with the message for the user when the text
  // is no value or the value lies outside the range. The bound variable is left alone.
  virtual BOOL ReadValue(CString* pMessage) = 0;
  // Copies the value read to the bound variable.
  virtual void StoreValue() = 0;

  // The input method is switched off while the edit has the focus (numbers, coordinates).
  void SetImeOff(BOOL bOff = TRUE) { m_bImeOff = bOff; }
  BOOL IsImeOff() const { return m_bImeOff; }
  // The text limit, in bytes (0: none); applied when the edit is attached.
  void SetDigits(int nDigits) { m_nDigits = nDigits; }
  int GetDigits() const { return m_nDigits; }

 protected:
  void PreSubclassWindow() override;
  BOOL m_bImeOff = FALSE;
  int m_nDigits = 0;
};

namespace svy {
// The text of an edit without leading and trailing blanks.
CString VfxEditText(const CWnd* pEdit);
}  // namespace svy

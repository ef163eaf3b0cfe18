// A coordinate edit of the entry dialog: an empty field stands for "no value" (1e-16), and
// the typed flag tells whether the user changed the text, by any means (typing, pasting,
// cutting, undoing, deleting), since the dialog last showed a value in it.
#pragma once
#include "suite/CVfxDblEdit.h"

class CVZEdit : public CVfxDblEdit {
  DECLARE_DYNAMIC(CVZEdit)
 public:
  CVZEdit() = default;

  CString GetValueText(double dValue) const override;
  BOOL SetValueText(LPCTSTR lpszText) override;
  // Shows the value without counting it as the user's change.
  void ShowValue() override;

  BOOL m_bTyped = FALSE;

 protected:
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnChangeReflect();
  BOOL m_bShowing = FALSE;
  DECLARE_MESSAGE_MAP()
};

// The classic bar library's dialog bar: a dialog bar with the classic raised frame.
#pragma once
#include "framelib/CVDialogBar.h"

class CVClassicDialogBar : public CVDialogBar {
  DECLARE_SERIAL(CVClassicDialogBar)

 public:
  CVClassicDialogBar() = default;
  ~CVClassicDialogBar() override = default;

  void RecalcSize() override;
  void DrawPane(CDC* pDC) override;

  // 1: the bar follows its dialog's size at every RecalcSize; 0: it keeps the length it
  // first took.
  int m_bFitDialog = 1;

 private:
  BOOL m_bSized = FALSE;
};

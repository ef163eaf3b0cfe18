// The frame's customisation of its tool bars, as far as it goes here: a dialog that lists
// the bars the frame offers and their buttons (CVFrameWnd::GetCustomizeList), which the
// user looks at and closes. The frame opens it for its customise command.
#pragma once
#include <vector>

#include "mfc/CDialog.h"
#include "mfc/CString.h"

// The customise command of the frame's tool-bar menu.
#define ID_VIEW_CUSTOMIZE 32787

class CVToolBarCustomizeDlg : public CDialog {
 public:
  explicit CVToolBarCustomizeDlg(std::vector<CString> lines) : m_lines(std::move(lines)) {}
  // Shows the list over a parent; IDOK or IDCANCEL.
  INT_PTR Show(CWnd* pParent);
  BOOL OnInitDialog() override;

  static constexpr int kListId = 100;

 private:
  std::vector<CString> m_lines;
};

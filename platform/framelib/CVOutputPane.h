// The frame library's output pane: lines of information the commands report.
#pragma once
#include "framelib/CVBasePane.h"
#include <vector>

class CVOutputPane : public CVBasePane {
  DECLARE_DYNAMIC(CVOutputPane)

 public:
  // The pane's id when it makes it itself.
  static const UINT kID = 4145;
  // Makes the pane's window in the frame (hidden until shown); TRUE when it exists.
  using CVBasePane::Create;  // the window forms stay reachable beside the pane's own
  BOOL Create(CWnd* pFrame);
  // Adds a line at the end; the lines shown so far, oldest first.
  void OutputText(LPCTSTR lpszText);
  const std::vector<CString>& GetLines() const { return m_lines; }
  void ClearText() { m_lines.clear(); }

 private:
  std::vector<CString> m_lines;
};

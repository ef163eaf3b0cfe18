// The display-filter pane of the survey frame, as far as the documents use it now: a
// closing CAD document empties it. Its view dialog, tree and drawing-switch control come
// with the frame's panes; until then it counts how often it was emptied.
#pragma once
#include "framelib/CVBasePane.h"

class CVSvyDrawSwBar : public CVBasePane {
  DECLARE_DYNAMIC(CVSvyDrawSwBar)

 public:
  CVSvyDrawSwBar() = default;
  ~CVSvyDrawSwBar() override = default;
  // Makes the pane "表示フィルタ" in the frame; 0 on failure.
  int CreateBar(CWnd* pParent);
  // Empties the pane: its tree, its controls and its drawing-switch control.
  void RemoveData() { ++m_nRemoved; }
  int GetRemoveCount() const { return m_nRemoved; }

 private:
  int m_nRemoved = 0;
};

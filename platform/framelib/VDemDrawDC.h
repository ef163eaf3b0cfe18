// The frame library's drawing of one document outside a repaint: for a page of the document's
// model, one entry per place that shows it (a document view, or a pane that shows the views of
// all windows), each with its kind, a device context on that place and a draw data over the
// model with the place's view matrix. Drawing code draws into every entry, so that what it
// changed appears everywhere at once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "geometry/MTRX.h"
#include "win32/WinTypes.h"

class CDC;
class CVDocument;
class DEM;
class DEMPAGE;
class DemDrawData;

// kinds of place
inline constexpr int VDEMDRAW_VIEW = 1;        // a document view
inline constexpr int VDEMDRAW_ALLWIN = 4;      // the pane of all windows
inline constexpr int VDEMDRAW_ALLWINZOOM = 5;  // the zoomed pane of all windows

// One place that shows a document: its kind, its window, the page order it shows and its view
// matrix (the page's units to the window's pixels).
struct VDemDrawTarget {
  int kind = VDEMDRAW_VIEW;
  HWND hWnd = nullptr;
  WORD wPage = 0;
  MTRX mtrx;
};

class VDemDrawDC {
 public:
  // What the frame library knows of a document: its model, and the places that show it (the
  // document views with `views` set, the all-window panes with `panes` set). Installed once by
  // the frame library; without it nothing is drawn.
  using Source = std::function<DEM*(CVDocument* doc, int views, int panes, std::vector<VDemDrawTarget>& out)>;
  static void SetSource(Source src);

  VDemDrawDC(CVDocument* doc, int views, int panes);
  ~VDemDrawDC();
  VDemDrawDC(const VDemDrawDC&) = delete;
  VDemDrawDC& operator=(const VDemDrawDC&) = delete;

  DEM* GetDem() const { return m_dem; }
  // Makes the entries of every place that shows the page of that order (those of an earlier
  // page are ended first); the number of entries.
  int BeginDraw(WORD pageOrder);
  void EndDraw();
  int GetCount() const { return (int)m_entries.size(); }
  // the kind, device context and draw data of an entry; FALSE for an index out of range
  BOOL GetData(int index, int& kind, CDC*& dc, DemDrawData*& dd) const;

 private:
  struct Entry;
  DEM* m_dem = nullptr;
  std::vector<VDemDrawTarget> m_targets;
  std::vector<std::unique_ptr<Entry>> m_entries;
  std::unique_ptr<DEMPAGE> m_page;
};

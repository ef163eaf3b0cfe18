// The host's main frame: the survey frame with stand-ins for the survey frame's
// tool bars and panes, created and docked in the survey frame's order, so that scripts
// see and move a full layout before the module's own frame takes its place.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "framelib/CVBasePane.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVStdToolBar.h"

class CVMenuObj;

namespace svyhost {

// A stand-in tool bar: a captioned bar of a given length.
class HostBar : public CPane {
 public:
  BOOL Create(CWnd* pFrame, UINT nID, LPCTSTR lpszCaption, int nLength);
};

// A stand-in of the module's main bars: the bar of its resource with the align
// drop-downs after its buttons.
class HostMainBar : public CVStdToolBar {
 public:
  void OnReset() override;
};

// A stand-in pane.
class HostPane : public CVBasePane {
 public:
  BOOL Create(CWnd* pFrame, UINT nID, LPCTSTR lpszCaption, int cx = 220, int cy = 300);
};

class HostFrame : public CVSvyFrameWnd {
 public:
  HostFrame();
  ~HostFrame() override;
  // The bars in the survey frame's creation order (null where one could not be made).
  enum Bar {
    kPartMainBar,
    kCadMainBar,
    kCategoryBar,
    kLinkBar,
    kSvyBar,
    kAskBar,
    kDBSheetBar,
    kAttrBar,
    kDspSwBar,
    kSnapBar,
    kAlignBar,
    kSvyMenuBar,
    kSvyClassicBar,
    kSvyDbBar,
    kSvyDataBar,
    kCadAttrBar,
    kCadPositionBar,
    kCadViewBar,
    kRoadBar,
    kBarCount
  };
  enum Pane {
    k3DViewPane,
    kCmdPane,
    kMiniCmdPane,
    kPartPane,
    kAllWinPane,
    kZoomWinPane,
    kOutputPane,
    kSelectSwPane,
    kSnapSwPane,
    kKktPane,
    kDrawSwPane,
    kDmFilterPane,
    kWinsPane,
    kWinsCadPane,
    kNaviPane,
    kFlowPane,
    kPaneCount
  };
  CBasePane* GetBar(Bar b) const { return m_bars[b]; }
  CBasePane* GetPane(Pane p) const { return m_panesOf[p]; }

  BOOL CreateToolBars() override;
  BOOL CreatePanes() override;
  void DockToolBars() override;
  void DockPanes() override;

  // The commands (WM_COMMAND) and part-selection messages (0x800B) the frame got, in
  // order, each posted or sent; taken, they are forgotten.
  struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool sent;
  };
  std::vector<Received> TakeReceived() { return std::exchange(m_received, {}); }

  // A survey CAD document made active shows the CAD palette pane in the launcher pane's
  // place, any other document the launcher pane (HostWinsCad.cpp).
  void OnChangeCurrentDocument(CVDocument* pDoc) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The frame library's bar of the module's resources where there is one; else a stand-in.
  CBasePane* MakeToolBar(int bar);
  // The CAD palette pane, or a stand-in where the module's resources are not there.
  CVBasePane* MakeWinsCadPane();

  std::unique_ptr<CVMenuObj> m_menu;  // the category bar's
  std::vector<Received> m_received;
  CBasePane* m_bars[kBarCount] = {};
  CBasePane* m_panesOf[kPaneCount] = {};
};

}  // namespace svyhost

// The host's main frame: the module's survey frame, which makes and docks its own bars and
// panes, with a record of the commands it got for scripts to read.
#pragma once
#include <utility>
#include <vector>

#include "frame/CVSvyFrameWnd.h"

namespace svyhost {

class HostFrame : public CVSvyFrameWnd {
 public:
  HostFrame();
  ~HostFrame() override;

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
  // place and the DM filter pane, any other document the launcher pane (HostWinsCad.cpp).
  void OnChangeCurrentDocument(CVDocument* pDoc) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<Received> m_received;
};

}  // namespace svyhost

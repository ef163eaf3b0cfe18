#include "svyhost/HostFrame.h"

#include "svyhost/HostMenuBox.h"
#include "svyhost/HostSheets.h"
#include "win32/WinUser.h"

namespace svyhost {

namespace {
// The host's message that hands it parts to select (wParam, lParam as the sender gives).
const UINT kMsgPartSelect = 0x800B;
}  // namespace

HostFrame::HostFrame() = default;
HostFrame::~HostFrame() = default;

LRESULT HostFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == kMsgPartSelect)
    m_received.push_back({message, wParam, lParam, !svy::IsDispatchedFromQueue(m_hWnd, message, wParam, lParam)});
  if (message == WM_COMMAND && !lParam && PopUpMenuBox(this, LOWORD(wParam))) return 0;
  if (message == WM_COMMAND && DoHostSheetCommand(*this, LOWORD(wParam))) return 0;
  return CVSvyFrameWnd::WindowProc(message, wParam, lParam);
}

}  // namespace svyhost

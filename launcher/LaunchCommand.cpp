#include "launcher/LaunchCommand.h"

#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "mfc/CWnd.h"
#include "win32/WinUser.h"

namespace {
// Launcher numbers below the host's own command range are shifted into it.
constexpr DWORD kShiftedLast = 23000;
constexpr DWORD kShift = 0x8600;
constexpr DWORD kDemModeFirst = 0x8000;
constexpr DWORD kDemModeLast = 0xDFFF;
}  // namespace

void LaunchCommand(DWORD nCmdID) {
  if (nCmdID == 0) return;
  CVDocument* pDoc = TlkGetActiveDocument(nullptr);
  if (!pDoc) return;
  DWORD nPost = nCmdID;
  bool bDemMode = false;
  if (nCmdID <= kShiftedLast) {
    nPost = nCmdID + kShift;
    bDemMode = true;
  } else if (nCmdID >= kDemModeFirst && nCmdID <= kDemModeLast) {
    bDemMode = true;
  }
  CWnd* pMain = TlkGetMainWnd(nullptr);
  HWND hMain = pMain ? pMain->GetSafeHwnd() : nullptr;
  if (!hMain) return;
  if (bDemMode) pDoc->ToDemMode();
  // only the low word reaches the host: the notification code stays 0
  ::PostMessage(hMain, WM_COMMAND, (WPARAM)(nPost & 0xFFFF), 0);
}

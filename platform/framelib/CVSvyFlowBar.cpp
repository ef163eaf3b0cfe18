/*
 * Records the notifications sent to the pane and counts a refresh for each one and for each change
 * of kind. Separately, it keeps two visibility flags in an ini file of the current binder's
 * folder, read and written through the same path helper.
 */
#include "framelib/CVSvyFlowBar.h"

#include <string>

#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/Profile.h"

IMPLEMENT_DYNAMIC(CVSvyFlowBar, CVBasePane)

BEGIN_MESSAGE_MAP(CVSvyFlowBar, CVBasePane)
ON_MESSAGE(SVYFLOW_WM_NOTIFY, &CVSvyFlowBar::OnFlowNotify)
END_MESSAGE_MAP()

BOOL CVSvyFlowBar::Init(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  RECT rect = {0, 0, 200, 400};
  return CDockablePane::Create(SJIS("作業フロー"), pFrame, rect, TRUE, 4152,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT);
}

LRESULT CVSvyFlowBar::OnFlowNotify(WPARAM wParam, LPARAM lParam) {
  m_notifies.push_back({wParam, lParam});
  // every notification brings the pane's steps up to date at once
  ++m_nRefresh;
  // The notification is recorded and counted even before Init; only the repaint needs the window.
  if (GetSafeHwnd()) Invalidate();
  return 0;
}

void CVSvyFlowBar::SetKind(int nKind) {
  m_nKind = nKind;
  ++m_nRefresh;
  if (GetSafeHwnd()) Invalidate();
}

namespace {
const char kFlowFile[] = "\\SvyFlowBar.ini";
const char kFlowSection[] = "FlowBar";

// The binder's file, "" without a binder folder.
CString FlowFile() {
  CString binder = TrelkIni().GetBinderPath();
  // The folder must exist as well as be named; otherwise loading gives 0 and 0 and saving returns
  // FALSE.
  if (binder.IsEmpty() || GetFileAttributes(binder) == INVALID_FILE_ATTRIBUTES) return "";
  return binder + kFlowFile;
}

int Flag(const CString& file, const char* key) {
  char buf[16] = {0};
  GetPrivateProfileString(kFlowSection, key, "0", buf, sizeof buf, file);
  // only 0 and 1 are flags; anything else is as if nothing were stored
  return std::string(buf) == "1" ? 1 : 0;
}
}  // namespace

void CVSvyFlowBar::LoadVisibleBinder(int& nVisible, int& nFloating) const {
  // Both results are set before the early return, so the caller gets defined values without a
  // binder.
  nVisible = nFloating = 0;
  CString file = FlowFile();
  if (file.IsEmpty()) return;
  nVisible = Flag(file, "Visible");
  nFloating = Flag(file, "Floating");
}

BOOL CVSvyFlowBar::SaveVisibleBinder(int nVisible, int nFloating) const {
  CString file = FlowFile();
  if (file.IsEmpty()) return FALSE;
  // Any nonzero flag is stored as "1", the one text Flag accepts as set. If the first write fails,
  // the second is not tried.
  return WritePrivateProfileString(kFlowSection, "Visible", nVisible ? "1" : "0", file) &&
         WritePrivateProfileString(kFlowSection, "Floating", nFloating ? "1" : "0", file);
}

/*
 * Builds a pop-up menu from the command list in the suite library's state and launches the entry
 * picked, which the menu returns to this code as a number.
 */
#include "svyhost/HostMenuBox.h"

#include "launcher/LaunchCommand.h"
#include "mfc/CMenu.h"
#include "svyhost/SuiteLibraries.h"

namespace svyhost {

namespace {

// A command's name: its tip (the text after the line feed of its string), else its
// status text, else its number.
CString CommandName(DWORD cmd) {
  CString s;
  if (cmd <= 0xFFFF && s.LoadString((UINT)cmd) && !s.IsEmpty()) {
    // "Open a point\nPoint" gives "Point"; "Open a point\n" has no tip and gives the part before
    // the feed; a lone line feed falls through to the number.
    int lf = s.Find('\n');
    if (lf >= 0 && lf + 1 < s.GetLength()) return s.Mid(lf + 1);
    if (lf > 0) return s.Left(lf);
    if (lf < 0) return s;
  }
  s.Format("%u", (unsigned)cmd);
  return s;
}

}  // namespace

BOOL PopUpMenuBox(CWnd* pOwner, UINT nCmd, UINT* pChosen) {
  if (pChosen) *pChosen = 0;
  if (nCmd != kCmdMenuBoxValue && nCmd != kCmdMenuBoxList) return FALSE;
  const SuiteLibraryState& s = SuiteLibraries();
  if (s.menuBoxItems.empty()) return TRUE;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return TRUE;
  // Zero is skipped because a dismissed menu also returns 0.
  for (DWORD cmd : s.menuBoxItems)
    if (cmd && cmd <= 0xFFFF) menu.AppendMenu(MF_STRING, cmd, CommandName(cmd));
  RECT r = s.menuBoxRect;
  UINT chosen = 0;
  if (menu.GetMenuItemCount() > 0)
    chosen = (UINT)menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, r.left, r.bottom, pOwner);
  menu.DestroyMenu();
  if (pChosen) *pChosen = chosen;
  if (chosen) LaunchCommand(chosen);
  return TRUE;
}

}  // namespace svyhost

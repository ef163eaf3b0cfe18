/*
 * Names the menu condition files, creates the user's missing ones and trims loaded menus. The name
 * lookup drives the copying, with type 0 as source and types 1 and 2 as targets. Pruning rests on
 * the standard-entry test, so a group holding nothing but such entries counts as empty.
 */
#include "frame/CVSvyMenuObj.h"

#include "framelib/Tlk.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/WinUser.h"

LPCSTR GetSvyMenuJknFileName(BOOL bPart, int nType) {
  static const char* const kPart[] = {"StdMenuJknPart.dat", "UserMenuJknPart1.dat", "UserMenuJknPart2.dat"};
  static const char* const kCad[] = {"StdMenuJknCad.dat", "UserMenuJknCad1.dat", "UserMenuJknCad2.dat"};
  if (nType < 0 || nType > 2) return nullptr;
  return bPart ? kPart[nType] : kCad[nType];
}

BOOL IsSvyStdEntryCommand(UINT nID) {
  // The ranges leave out 33703 and 33707, which therefore count as real commands and keep their
  // group.
  return (nID >= 33698 && nID <= 33702) || (nID >= 33704 && nID <= 33706) || (nID >= 33708 && nID <= 33716);
}

void CopyMissingMenuConditionFiles() {
  TrelkIni ini;
  CString stdFolder = ini.GetTrelkPath(TRELKPATH_STDJKN);
  CString userFolder = ini.GetTrelkPath(TRELKPATH_USERSETTING);
  for (BOOL part : {TRUE, FALSE})
    for (int type : {1, 2}) {
      CString target;
      target.Format("%s\\%s", (LPCSTR)userFolder, GetSvyMenuJknFileName(part, type));
      // Whatever already bears the name counts as present, even an empty file.
      if (GetFileAttributes(target) != INVALID_FILE_ATTRIBUTES) continue;
      CString source;
      source.Format("%s\\%s", (LPCSTR)stdFolder, GetSvyMenuJknFileName(part, 0));
      // fail-if-exists: a file made since the look above is the user's and stays
      CopyFile(source, target, TRUE);
    }
}

namespace {

BOOL IsRealCommand(const CVMenuObj* item, int nKind) {
  return item && item->GetKind() == nKind && !IsSvyStdEntryCommand(item->GetCmdID());
}

BOOL HoldsRealCommand(const CVMenuObj* group) {
  for (int i = group->GetCnt() - 1; i >= 0; --i) {
    const CVMenuObj* item = group->GetData(i);
    if (IsRealCommand(item, VMENU_COMMAND)) return TRUE;
    // The search goes one level down: commands directly in a sub-group count, anything nested
    // deeper does not.
    if (item->GetKind() != VMENU_SUBGROUP) continue;
    for (int j = item->GetCnt() - 1; j >= 0; --j)
      if (IsRealCommand(item->GetData(j), VMENU_SUBCOMMAND)) return TRUE;
  }
  return FALSE;
}

}  // namespace

void PruneEmptyMenuGroups(CVSvyMenuObj* pMenu) {
  if (!pMenu) return;
  // Runs backwards because removal shifts later items down: after removing 2, the old 3 sits at 2
  // but has already been checked.
  for (int i = pMenu->GetCnt() - 1; i >= 0; --i) {
    const CVMenuObj* item = pMenu->GetData(i);
    if (item->GetKind() != VMENU_GROUP) continue;
    if (!HoldsRealCommand(item)) pMenu->RemoveAt(i, TRUE);
  }
}

CString LoadHostStringTip(UINT nID) {
  // Starts empty, so an id without a string yields an empty text; longer strings are cut to 1023
  // bytes.
  char buf[1024] = "";
  ::LoadString(TlkInstanceHandle(), nID, buf, sizeof buf);
  CString text(buf);
  int nl = text.Find('\n');
  // For "tip\ntext" the line feed is at 3, so the result starts at 4 with "text".
  return nl < 0 ? text : text.Mid(nl + 1);
}

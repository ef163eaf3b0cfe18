// The survey command menu of the category bar: a frame-library command menu loaded from
// the survey menu condition files (the frame's LaodPartMenuObj and LaodCadMenuObj), and
// the module functions around those files.
//
// The menus come from one of three files per document kind: the standard one of the
// product's standard settings folder (type 0) or one of the user's two copies of it in
// the user settings folder (types 1 and 2), which the user edits with the menu-bar
// editor. A menu of this class loses, once loaded, the groups that hold no real command.
#pragma once
#include "framelib/CVMenuObj.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CVSvyMenuObj : public CVMenuObj {
 public:
  CVSvyMenuObj() = default;
  ~CVSvyMenuObj() override = default;
};

// The file name of the part (bPart) or CAD menu of a menu type: 0 the standard file,
// 1 and 2 the user files; null for any other type.
LPCSTR GetSvyMenuJknFileName(BOOL bPart, int nType);

// Whether a command only stands for a standard entry: such commands alone do not keep
// a group on the menu.
BOOL IsSvyStdEntryCommand(UINT nID);

// Makes each missing user menu file (part 1, part 2, CAD 1, CAD 2) a copy of the standard
// file of its kind. A user file is never overwritten, not even one that appears while the
// copy runs (the editor or another host making it).
void CopyMissingMenuConditionFiles();

// Deletes the top-level groups that hold no real command: neither a command outside the
// standard entries nor a sub-group holding one. Sub-groups themselves stay.
void PruneEmptyMenuGroups(CVSvyMenuObj* pMenu);

// One of the host's strings without its first line and the line feed that ends it (the
// whole string when it has no line feed): the text part of a "tip\ntext" string.
CString LoadHostStringTip(UINT nID);

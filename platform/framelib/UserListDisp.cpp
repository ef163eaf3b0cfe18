/*
 * Shows which parts refer to a given part. UserListDisp takes the part database of the current
 * document or system, checks that it knows the part, lets UserListLines build one text line per
 * user, and runs a modal dialog over those lines from a template made in memory.
 */
#include "framelib/UserListDisp.h"

#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "framelib/TrelkSysData.h"
#include "mfc/CDialog.h"
#include "partdb/PartDbMng.h"
#include "partdb/PartRecHeader.h"
#include "win32/Mbcs.h"
#include "win32/Resources.h"

namespace {

const int kListId = 100;
const int kTitleId = 101;

class UserListDlg : public CDialog {
 public:
  UserListDlg(const std::string& title, const std::vector<std::string>& lines) : m_title(title), m_lines(lines) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(kTitleId, m_title.c_str());
    for (const std::string& l : m_lines) SendDlgItemMessage(kListId, LB_ADDSTRING, 0, (LPARAM)l.c_str());
    return TRUE;
  }

 private:
  std::string m_title;
  std::vector<std::string> m_lines;
};

// The current document's system data comes first; the application's data for the current system
// number stands in when there is no document or it has none.
void* CurrentPartDB() {
  CVApp* app = TlkGetApp();
  if (!app) return nullptr;
  TrelkSysData* sys = nullptr;
  if (CVDocument* doc = app->GetCurPartDocument()) sys = doc->GetPartSysData();
  if (!sys) sys = app->GetPartSysData(app->GetCurSysNo());
  return sys ? sys->GetPartDBHandle() : nullptr;
}

// PartDB_Get needs the program number too, so that is looked up first; a failure of either call
// gives an empty name.
std::string NameOf(void* h, DWORD rec) {
  WORD prg = 0;
  PartData d;
  if (PartDB_GetDBNoFromRecNo(h, rec, prg) != 0 || PartDB_Get(h, prg, rec, d, PARTDB_GET_ALL) != 0) return "";
  return (const char*)d.GetName();
}

}  // namespace

std::vector<std::string> UserListLines(void* h, DWORD part) {
  std::vector<std::string> lines;
  std::vector<DWORD> users;
  if (!h || PartDB_GetUsers(h, part, users) != 0) return lines;
  for (DWORD u : users) {
    WORD prg = 0;
    CString prgName;
    // A user whose program number is not found is still listed, with nothing before the tab.
    if (PartDB_GetDBNoFromRecNo(h, u, prg) == 0) PartDB_GetPrgName(h, prg, prgName);
    std::string line = std::string((const char*)prgName) + "\t" + NameOf(h, u);
    // Zero means active here, just as the other PartDB calls return 0 for success.
    if (PartDB_IsActive(h, u) != 0) line += SJIS("（削除済み）");
    lines.push_back(line);
  }
  return lines;
}

int UserListDisp(DWORD dwPart, int /*nMode*/) {
  void* h = CurrentPartDB();
  WORD prg = 0;
  // A known part without users passes: the list opens empty and the result is 0, not -1.
  if (!h || PartDB_GetDBNoFromRecNo(h, dwPart, prg) != 0) return -1;
  const std::vector<std::string> lines = UserListLines(h, dwPart);
  svy::DialogTemplate t;
  t.caption = SJIS("使用している部品");
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 220, t.cy = 160;
  t.pointSize = 9;
  t.faceName = SJIS("ＭＳ Ｐゴシック");
  t.items.push_back({kTitleId, "STATIC", "", 7, 7, 206, 10, WS_CHILD | WS_VISIBLE | SS_LEFT, 0});
  // LBS_USETABSTOPS makes the list box expand the tab that UserListLines puts between the names.
  t.items.push_back(
      {kListId, "LISTBOX", "", 7, 20, 206, 112,
       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS, 0});
  t.items.push_back({IDOK, "BUTTON", "OK", 163, 139, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0});
  const std::string title =
      SJIS("「") + NameOf(h, dwPart) + SJIS("」を使用している部品：") + std::to_string(lines.size());
  UserListDlg dlg(title, lines);
  dlg.InitModalIndirect(&t, TlkGetMainWnd());
  dlg.DoModal();
  return (int)lines.size();
}

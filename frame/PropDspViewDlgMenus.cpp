// The display settings' menus of host commands: the target selection under button 10139
// (owned by the main window, so the host gets its commands directly) and the tree's context
// menu (owned by the dialog, which passes its items on as the host's commands).
#include <iterator>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/PropDspViewDlg.h"
#include "frame/SvyPaneDialog.h"
#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "mfc/CMenu.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "win32/Mbcs.h"

namespace {

// One target kind: the host's command, its short name in the menu and the block name whose
// display-selection switch tells whether only a part is shown (none for the points, whose
// switch is the coordinate display selection).
struct Target {
  UINT nCmd;
  const char* pszShort;
  const char* pszLong;
};
// in menu order; the points stand apart behind a separator
constexpr Target kTargets[] = {
    {33607, "測点", nullptr},    {33609, "画地", "土地＜画地＞"}, {33608, "観測", "観測ﾃﾞｰﾀ"}, {33610, "線形", "線形"},
    {33611, "GNSS", "GNSSﾃﾞｰﾀ"}, {33612, "建物", "建物"},         {33613, "その他", "その他"},
};
constexpr UINT kFirstTargetCmd = 33607;

// the settings items of the context menu and the host's commands they stand for
struct Setting {
  UINT nID;
  UINT nCmd;
};
constexpr Setting kSettings[] = {{461, 32903}, {462, 33598}, {463, 33915}, {464, 33148},
                                 {465, 33632}, {466, 33633}, {467, 33665}};

// The host's current document when it is a survey part document with survey sub-data.
CVSvyPartDocument* TargetDocument() {
  CVApp* app = TlkGetApp();
  auto* doc = dynamic_cast<CVSvyPartDocument*>(app ? app->GetCurPartDocument() : nullptr);
  return doc && dynamic_cast<CVTamrelSubData*>(doc->GetSubData()) ? doc : nullptr;
}

SvyPzSysJkn* SystemConditions(CVSvyPartDocument* doc) {
  auto* sub = dynamic_cast<CVTamrelSubData*>(doc->GetSubData());
  TrelkSvySysData* data = sub ? sub->GetSvySysData() : nullptr;
  return data ? data->GetPzSysJknPtr() : nullptr;
}

}  // namespace

BOOL PropDspViewDlg::AppendTargetItems(CMenu& menu, UINT nFirstId) {
  CVSvyPartDocument* doc = TargetDocument();
  if (!doc) return FALSE;
  const SvyPzSysJkn* sys = SystemConditions(doc);
  for (const Target& t : kTargets) {
    bool partly = false;
    if (sys) {
      if (!t.pszLong) partly = sys->GetZahyouSel() != 0;
      else partly = sys->GetDispSelSw(svy::Utf8ToCp932(t.pszLong).c_str()) == 0;
    }
    CString text;
    text.Format("%s%s%s", SJIS("対象選択-"), svy::Utf8ToCp932(t.pszShort).c_str(),
                partly ? SJIS("\t（部分表示）") : SJIS("\t（全て表示）"));
    menu.AppendMenu(MF_STRING, nFirstId + (t.nCmd - kFirstTargetCmd), text);
    if (!t.pszLong) menu.AppendMenu(MF_SEPARATOR, 0, (LPCSTR) nullptr);
  }
  return TRUE;
}

void PropDspViewDlg::OnTarget() {
  CWnd* main = TlkGetMainWnd();
  CWnd* button = GetDlgItem(IDC_TARGET);
  CMenu menu;
  if (!main || !button || !menu.CreatePopupMenu() || !AppendTargetItems(menu, kFirstTargetCmd)) return;
  CRect rc;
  button->GetWindowRect(&rc);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom, main);
}

void PropDspViewDlg::OnRClickTree(NMHDR*, LRESULT* pResult) {
  *pResult = 1;
  CVSvyPartDocument* doc = TargetDocument();
  CMenu menu, maps;
  if (!doc || !menu.CreatePopupMenu() || !maps.CreatePopupMenu()) return;
  AppendTargetItems(menu, ID_TARGET_FIRST);
  menu.AppendMenu(MF_SEPARATOR, 0, (LPCSTR) nullptr);
  menu.AppendMenu(MF_STRING, 467, SJIS("地理院地図の設定"));
  menu.AppendMenu(MF_SEPARATOR, 0, (LPCSTR) nullptr);
  maps.AppendMenu(MF_SEPARATOR, 0, (LPCSTR) nullptr);
  maps.AppendMenu(MF_STRING, 463, SJIS("数値地図1/25000の登録"));
  maps.AppendMenu(MF_STRING | (doc->IsDrawMapDivActive() ? 0 : MF_GRAYED), 462, SJIS("数値地図1/25000の設定"));
  maps.AppendMenu(MF_SEPARATOR, 0, (LPCSTR) nullptr);
  maps.AppendMenu(MF_STRING, 466, SJIS("地図画像の登録"));
  maps.AppendMenu(MF_STRING | (doc->IsDrawMapGrpActive() ? 0 : MF_GRAYED), 465, SJIS("地図画像の設定"));
  menu.AppendMenu(MF_POPUP, (UINT_PTR)maps.Detach(), SJIS("地図データの設定"));
  menu.AppendMenu(MF_SEPARATOR, 0, (LPCSTR) nullptr);
  menu.AppendMenu(MF_STRING, 461, SJIS("パート図設定"));
  menu.AppendMenu(MF_SEPARATOR, 0, (LPCSTR) nullptr);
  menu.AppendMenu(MF_STRING, 464, SJIS("環境設定"));
  CPoint pt;
  ::GetCursorPos(&pt);
  pt = SvyClampToScreen(pt);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

void PropDspViewDlg::OnHostCommand(UINT nID) {
  UINT cmd = 0;
  if (nID >= ID_TARGET_FIRST && nID <= ID_TARGET_LAST) cmd = kFirstTargetCmd + (nID - ID_TARGET_FIRST);
  for (const Setting& s : kSettings)
    if (s.nID == nID) cmd = s.nCmd;
  if (CWnd* main = TlkGetMainWnd(); main && cmd) main->PostMessage(WM_COMMAND, cmd, 0);
}

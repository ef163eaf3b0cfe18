/*
 * Keeps the survey main bar's state in a profile section of its own and rebuilds its labels and
 * drop-downs on each reset. Loading and saving pass the inherited routine as a callback to a
 * shared helper, along with the section. The reset works by command id, and its drop-down and
 * hiding steps skip ids that the bar lacks.
 */
#include "frame/CVSvyMainBar.h"

#include "frame/CVSvyAskBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/SvyBarState.h"
#include "frame/SvyMenuButtons.h"
#include "framelib/Tlk.h"
#include "win32/Mbcs.h"

SVY_IMPLEMENT_SERIAL(CVSvyMainBar, CVStdToolBar, 1)

BOOL CVSvyMainBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvyLoadBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "VSvyMainBar"),
                         [&] { return CVStdToolBar::LoadState(lpszProfileName, nIndex, uiID); });
}

BOOL CVSvyMainBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvySaveBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "VSvyMainBar"),
                         [&] { return CVStdToolBar::SaveState(lpszProfileName, nIndex, uiID); });
}

void CVSvyMainBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // Calls CVBaseToolBar directly, so no update handling of CVStdToolBar runs for this bar.
  CVBaseToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

namespace {
// Puts a drop-down of a class in place of the first button of its command.
template <class Button>
void ReplaceByMenuButton(CMFCToolBar* bar, UINT nID, LPCTSTR lpszText) {
  if (bar->CommandToIndex(nID) < 0) return;
  Button b(nID, -1, lpszText);
  b.m_bDropDownMenu = 1;
  // ReplaceButton puts in a copy of the local b, so the drop-down flag has to be set before this
  // call.
  bar->ReplaceButton(nID, b);
}
}  // namespace

void CVSvyMainBar::OnReset() {
  SvySetButtonLabel(this, 32773, SJIS("新規作成"), TRUE);
  SvySetButtonLabel(this, 32774, SJIS("開く"), TRUE);
  ReplaceByMenuButton<CSvyImportMenuButton>(this, 32858, SJIS("測量インポート"));
  ReplaceByMenuButton<CSvyExportMenuButton>(this, 32859, SJIS("測量エクスポート"));
  ReplaceByMenuButton<CCadImportMenuButton>(this, 32860, SJIS("CADインポート"));
  ReplaceByMenuButton<CCadExportMenuButton>(this, 32861, SJIS("CADエクスポート"));
  SvySetButtonLabel(this, 33053, SJIS("元に戻す"), TRUE);
  SvySetButtonLabel(this, 33054, SJIS("やり直す"), TRUE);
  ReplaceByMenuButton<CVAlignMenuButton>(this, 33179, nullptr);
  ReplaceByMenuButton<CHAlignMenuButton>(this, 33178, nullptr);
  // the import and export drop-downs are made and then kept hidden, as the file menu has them
  for (UINT id : {32858u, 32859u, 32860u, 32861u, 57634u, 57635u, 57637u, 33024u, 33150u, 33429u, 33440u})
    if (CommandToIndex(id) >= 0) SetButtonVisible(id, FALSE);
}

BOOL CVSvyMainBar::AllowShowOnList() const {
  // A refusal by the base class is final. After that, of several bars of this class only the one
  // the frame currently returns is listed, and none while there is no frame.
  if (!CVStdToolBar::AllowShowOnList()) return FALSE;
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  return frame && frame->PSvyMainBar() == this;
}

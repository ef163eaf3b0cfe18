/*
 * Keeps three mode buttons showing the mode last set. A setter stores the selector and updates its
 * button, and each command-update pass repeats the update for all three, so a button changed in
 * between gets its image back. A reset rebuilds the buttons in a fixed order: remove, replace,
 * label.
 */
#include "frame/CVSvyBar.h"

#include "frame/CVSvyAskBar.h"
#include "frame/SvyBarState.h"
#include "frame/SvyMenuButtons.h"
#include "win32/Mbcs.h"

SVY_IMPLEMENT_SERIAL(CVSvyBar, CVStdToolBar, 1)

BEGIN_MESSAGE_MAP(CVSvyBar, CVStdToolBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

CVSvyBar::CVSvyBar() {
  SetLocked(TRUE);
  SetLockedSizes(CSize(23, 22), CSize(16, 16));
}

int CVSvyBar::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CVBaseToolBar::OnCreate(lpCreateStruct) == -1 ? -1 : 0; }

// The gaps in the numbering hold the mode images: 33550 has base 6 and shows 7 to 9 for selectors
// 0 to 2, so the next command starts at 10. Likewise 33539 shows 1 to 3 and 33126 shows 15 and 16.
int CVSvyBar::GetBaseImage(UINT nID) {
  switch (nID) {
    case 33538: return 4;
    case 32901: return 5;
    case 33550: return 6;
    case 32906: return 10;
    case 32903: return 11;
    case 33558: return 12;
    case 33559: return 13;
    case 33126: return 14;
    default: return 0;  // 33539 and every other command
  }
}

void CVSvyBar::SetNoNameImage(int nImage) {
  // The cast turns a negative value into a large one, so this one test covers both ends of the
  // range; -1 cannot be set again.
  if ((unsigned)nImage >= 3 || nImage == m_nNoNameImage) return;
  m_nNoNameImage = nImage;
  UpdateNoNameImage();
}

void CVSvyBar::SetPartzuImage(int nImage) {
  if ((unsigned)nImage >= 3 || nImage == m_nPartzuImage) return;
  m_nPartzuImage = nImage;
  UpdatePartzuImage();
}

void CVSvyBar::SetSelmodeImage(int nImage) {
  if ((unsigned)nImage >= 2 || nImage == m_nSelmodeImage) return;
  m_nSelmodeImage = nImage;
  UpdateSelmodeImage();
}

void CVSvyBar::UpdateNoNameImage() { UpdateModeImage(33539, m_nNoNameImage); }
void CVSvyBar::UpdatePartzuImage() { UpdateModeImage(33550, m_nPartzuImage); }
void CVSvyBar::UpdateSelmodeImage() { UpdateModeImage(33126, m_nSelmodeImage); }

void CVSvyBar::UpdateModeImage(UINT nID, int nSelector) {
  int index = CommandToIndex(nID);
  CMFCToolBarButton* button = GetButton(index);
  if (!button) return;
  UINT id = 0, style = 0;
  int image = -1;
  GetButtonInfo(index, id, style, image);
  // -1 + 1 gives the button's own base image
  int wanted = GetBaseImage(id) + 1 + nSelector;
  // This runs on every update pass, so a button that is already right is left alone.
  if (!(style & TBBS_CHECKED) && image == wanted) return;
  button->m_bImage = TRUE;
  // Only the checked bit is cleared; the other style bits, such as disabled, are kept.
  SetButtonInfo(index, id, style & ~TBBS_CHECKED, wanted);
}

void CVSvyBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The base pass comes first because it may check a button, which the calls below then undo.
  CVBaseToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
  UpdateNoNameImage();
  UpdatePartzuImage();
  UpdateSelmodeImage();
}

namespace {
// Puts a mode drop-down in place of the command's button, with the image that button shows.
template <class Button>
void ReplaceByModeButton(CMFCToolBar* bar, UINT nID, const char* pszText) {
  int index = bar->CommandToIndex(nID);
  if (index < 0) return;
  // The old button's image has to be read before the replacement. ReplaceButton stores a copy, so
  // the new button can be a local.
  const CMFCToolBarButton* old = bar->GetButton(index);
  Button b(nID, old ? old->GetImage() : -1, pszText);
  b.m_bText = FALSE;
  b.m_bDropDownMenu = 1;
  bar->ReplaceButton(nID, b);
}
}  // namespace

void CVSvyBar::OnReset() {
  for (UINT id : {33579u, 33580u, 33581u, 33582u, 33584u, 33583u, 33125u, 33124u}) {
    // Each removal shifts the buttons after it, so the index is looked up afresh for every
    // command.
    int index = CommandToIndex(id);
    if (index >= 0) RemoveButton(index);
  }
  ReplaceByModeButton<CNoNameModeMenuButton>(this, 33539, SJIS("No名称モード切替"));
  ReplaceByModeButton<CPartzuDispModeMenuButton>(this, 33550, SJIS("パート図表示モード切替"));
  static const struct {
    UINT nID;
    const char* pszText;
  } kLabels[] = {
      {33539, SJIS("No名称")},   {33538, SJIS("デフォルト")}, {32901, SJIS("ズーム")},
      {33550, SJIS("パート図")}, {32906, SJIS("処理パート")}, {32903, SJIS("パート図")},
      {33558, SJIS("付箋作成")}, {33559, SJIS("付箋")},       {33126, SJIS("編集モード")},
  };
  // Labels come after the replacements, as the new drop-downs bring a longer text of their own
  // that is overwritten here.
  for (const auto& l : kLabels) {
    int index = CommandToIndex(l.nID);
    if (index >= 0) SetButtonText(index, l.pszText);
  }
}

BOOL CVSvyBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvyLoadBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "VSvyBar"),
                         [&] { return CVStdToolBar::LoadState(lpszProfileName, nIndex, uiID); });
}

BOOL CVSvyBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvySaveBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "VSvyBar"),
                         [&] { return CVStdToolBar::SaveState(lpszProfileName, nIndex, uiID); });
}

/*
 * Builds a fixed tool bar from one constant table and keeps the images of two of its buttons in
 * step with stored modes. Setup pushes the table's ids, images and titles into the framework's
 * bar, and the tip and image lookups read the same table, so a button is described in one place.
 * The mode setters store a value and show it through UpdateModeImage, which does nothing while the
 * bar lacks the button. The command-update pass repeats both updates, so a mode stored earlier
 * still reaches the bar.
 */
#include "frame/CVSvyClassicBar.h"

#include <iterator>

#include "frame/SvyBarState.h"
#include "framelib/CTooltipManager.h"
#include "win32/Mbcs.h"

SVY_IMPLEMENT_SERIAL(CVSvyClassicBar, CVClassicToolBar, 1)

namespace {
struct ClassicButton {
  UINT nID;
  int nImage;
  const char* (*title)();
  const char* (*descr)();
};

// A lambda without captures converts to a plain function pointer, so the text expression is
// evaluated on each call and not when the table is built.
#define SVY_TEXT(utf8) [] { return SJIS(utf8); }
// The gaps in the image numbers are taken: selector 2 on base 0 shows image 2, and the zoom switch
// uses 4 and 5, so a new button must not claim 1, 2 or 5.
const ClassicButton kButtons[] = {
    {33569, 0, SVY_TEXT("No名称モード切替"), SVY_TEXT("点やパートの入力モード設定")},
    {33538, 3, SVY_TEXT("No名称デフォルト設定"), SVY_TEXT("点名やパート名の初期値設定")},
    {33570, 4, SVY_TEXT("ズームOn/Off切替"), SVY_TEXT("パート編集時のズームOn/Off設定")},
    {32906, 6, SVY_TEXT("全パート/処理パート表示切替"), SVY_TEXT("パート編集時のパート表示設定")},
    {33571, 7, SVY_TEXT("チェック計算"), SVY_TEXT("距離や角度等のチェック計算")},
    {33429, 8, SVY_TEXT("全体表示"), SVY_TEXT("パート図の全体を表示")},
    {32903, 9, SVY_TEXT("パート図設定"), SVY_TEXT("パートデータの表示有無や表示色の設定")},
};
#undef SVY_TEXT

const ClassicButton* Find(UINT nID) {
  for (const ClassicButton& b : kButtons)
    if (b.nID == nID) return &b;
  return nullptr;
}
}  // namespace

int CVSvyClassicBar::GetBaseImage(UINT nID) {
  const ClassicButton* b = Find(nID);
  return b ? b->nImage : 0;
}

const char* CVSvyClassicBar::GetTipTitle(UINT nID) {
  const ClassicButton* b = Find(nID);
  return b ? b->title() : "";
}

const char* CVSvyClassicBar::GetTipDescription(UINT nID) {
  const ClassicButton* b = Find(nID);
  return b ? b->descr() : "";
}

BOOL CVSvyClassicBar::Setup(UINT nResID) {
  SetLocked(TRUE);
  UINT ids[std::size(kButtons)];
  for (size_t i = 0; i < std::size(kButtons); ++i) ids[i] = kButtons[i].nID;
  SetButtons(ids, (int)std::size(ids), TRUE);
  CSize image = GetButtonImageSize(), offset = GetButtonImageOffsetSize();
  SetLockedSizes(CSize(image.cx + offset.cx, image.cy + offset.cy), image);
  m_ImagesLocked.Clear();
  // A failed load leaves the buttons in place but without the table's images and titles.
  if (!LoadBitmap(nResID, 0, 0, TRUE, 0, 0)) return FALSE;
  for (const ClassicButton& b : kButtons) {
    int index = CommandToIndex(b.nID);
    if (index < 0) continue;
    UINT id = 0, style = 0;
    int old = -1;
    // The id and style are read first so that writing the button back changes only its image.
    GetButtonInfo(index, id, style, old);
    SetButtonInfo(index, id, style, b.nImage);
    SetButtonText(index, b.title());
  }
  CMFCToolBarImages* images = GetLockedImages();
  if (images->IsValid()) {
    TlkSetImageTransparentColor(images, GetTransparentColor());
    images->ConvertTo32Bits((COLORREF)-1);
  }
  AdjustLayout();
  return TRUE;
}

INT_PTR CVSvyClassicBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  if (!CMFCToolBar::m_bShowTooltips) return -1;
  int index = const_cast<CVSvyClassicBar*>(this)->HitTest(point);
  if (index < 0) return CVClassicToolBar::OnToolHitTest(point, pTI);
  const CMFCToolBarButton* b = GetButton(index);
  if (!b) return -1;
  if (!pTI) return CVClassicToolBar::OnToolHitTest(point, pTI);
  // the record names the tool first: the tip manager keeps the texts for that tool
  UINT id = b->m_nID == 0xFFFFFFFFu ? 0 : b->m_nID;
  GetItemRect(index, &pTI->rect);
  pTI->uId = id;
  pTI->hwnd = GetSafeHwnd();
  CTooltipManager::SetTooltipText(pTI, nullptr, AFX_TOOLTIP_TYPE_TOOLBAR, GetTipTitle(b->m_nID),
                                  GetTipDescription(b->m_nID));
  return (INT_PTR)id;
}

void CVSvyClassicBar::SetNoNameImage(int nImage) {
  // The unsigned cast rejects negatives with the same test: -1 becomes 4294967295, which is not
  // below 3.
  if ((unsigned)nImage >= 3 || nImage == m_nNoNameImage) return;
  m_nNoNameImage = nImage;
  UpdateNoNameImage();
}

void CVSvyClassicBar::SetPartZoomOnOffImage(int bOn) {
  if (bOn == m_bPartZoom) return;
  m_bPartZoom = bOn;
  UpdatePartZoomOnOffImage();
}

void CVSvyClassicBar::UpdateNoNameImage() { UpdateModeImage(33569, GetBaseImage(33569) + m_nNoNameImage); }

void CVSvyClassicBar::UpdatePartZoomOnOffImage() {
  UpdateModeImage(33570, GetBaseImage(33570) + (m_bPartZoom != 0 ? 1 : 0));
}

void CVSvyClassicBar::UpdateModeImage(UINT nID, int nWanted) {
  int index = CommandToIndex(nID);
  if (!GetButton(index)) return;
  UINT id = 0, style = 0;
  int image = -1;
  GetButtonInfo(index, id, style, image);
  // This runs on every command-update pass, so a button that is already right is not written
  // again.
  if (!(style & TBBS_CHECKED) && image == nWanted) return;
  SetButtonInfo(index, id, style & ~TBBS_CHECKED, nWanted);
}

void CVSvyClassicBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The base pass goes first because a command handler can check a button there; the updates after
  // it take that mark off.
  CVBaseToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
  UpdateNoNameImage();
  UpdatePartZoomOnOffImage();
}

/*
 * Holds fixed buttons in a list of its own and keeps them as the last run on the bar.
 * InsertRightButton takes the old run off, extends the list and appends the whole run again, with
 * m_nRightOnBar telling how long that run is.
 */
#include "framelib/CVMenuToolBar.h"

#include "mfc/CArchive.h"
#include "win32/Resources.h"

IMPLEMENT_SERIAL(CVMenuToolBar, CVBaseToolBar, 1)

CVMenuToolBar::CVMenuToolBar() = default;
CVMenuToolBar::~CVMenuToolBar() = default;

BOOL CVMenuToolBar::LoadRightButtonToolBarForImage(HINSTANCE hInst, UINT nResID) {
  const svy::ResourceSet* rs = svy::ModuleResources(hInst);
  const svy::ToolBarTemplate* tb = rs ? rs->FindToolBar(nResID) : nullptr;
  if (!tb) return FALSE;
  // The first resource sets the sizes, so 16 by 15 images give 23 by 21 buttons; a later resource
  // with another image size is refused.
  if (!m_Images.IsValid()) SetSizes(CSize(tb->width + 7, tb->height + 6), CSize(tb->width, tb->height));
  if (m_Images.GetImageSize().cx != tb->width || m_Images.GetImageSize().cy != tb->height) return FALSE;
  return LoadSharedImages(nResID, hInst) >= 0;
}

BOOL CVMenuToolBar::InsertRightButton(UINT nID, BOOL bText, int iImage, BOOL bImage, LPCTSTR lpszText) {
  if (nID == 0) return FALSE;
  auto b = std::make_unique<CMFCToolBarButton>(nID, iImage >= 0 ? iImage : GetDefaultImage(nID), lpszText);
  b->m_bText = bText;
  b->m_bImage = bImage;
  RemoveRightButtons();
  m_right.push_back(std::move(b));
  AppendRightButtons();
  AdjustLayout();
  return TRUE;
}

void CVMenuToolBar::RemoveRightButtons() {
  // Removal goes from the end by count alone, so the count must include the separator.
  for (; m_nRightOnBar > 0 && GetCount() > 0; --m_nRightOnBar) RemoveButton(GetCount() - 1);
  m_nRightOnBar = 0;
}

void CVMenuToolBar::AppendRightButtons() {
  if (m_right.empty()) return;
  if (GetCount() > 0) {
    InsertSeparator();
    ++m_nRightOnBar;
  }
  for (auto& b : m_right) {
    InsertButton(*b);
    ++m_nRightOnBar;
  }
}

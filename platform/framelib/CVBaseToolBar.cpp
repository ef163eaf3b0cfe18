/*
 * Extends the toolbar with creation from a resource, image loading, immediate resizing and saved
 * buttons. Buttons are stored as ToolBarButtonRec records: SaveButtons makes them with ToRec and
 * writes one encoded block to the settings, and LoadButtons decodes the block and rebuilds the
 * buttons with FromRec. LoadState and SaveState run the base class's part first and the buttons
 * after it. Saved buttons are accepted only when the resource id stored with them equals the
 * bar's, so the bar must be set up from its resource before its state is loaded.
 */
#include "framelib/CVBaseToolBar.h"

#include "framelib/CDockingManager.h"
#include "framelib/CVToolBarMenuButton.h"
#include "framelib/ToolBarState.h"
#include "mfc/CArchive.h"
#include "mfc/CDynLinkLibrary.h"
#include "mfc/CSettingsStore.h"
#include "win32/Registry.h"
#include "win32/Resources.h"

IMPLEMENT_SERIAL(CVBaseToolBar, CMFCToolBar, 1)

BEGIN_MESSAGE_MAP(CVBaseToolBar, CMFCToolBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

CVBaseToolBar::CVBaseToolBar() = default;
CVBaseToolBar::~CVBaseToolBar() = default;

int CVBaseToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CMFCToolBar::OnCreate(lpCreateStruct); }

BOOL CVBaseToolBar::Create(CWnd* pParentWnd, UINT nID, UINT nResID, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders) {
  if (!CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID)) return FALSE;
  // A resource id of 0 makes a bar without buttons. If the resource cannot be loaded the window is
  // destroyed again, so FALSE leaves no half-made bar.
  if (nResID && !Setup(nResID)) {
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

BOOL CVBaseToolBar::Setup(UINT nResID) {
  // The colour is put in place before LoadToolBar brings in the images, and a bar that already has
  // images keeps the one it uses.
  if (!m_Images.IsValid()) m_Images.SetTransparentColor(GetTransparentColor());
  if (m_bLocked) m_ImagesLocked.SetTransparentColor(GetTransparentColor());
  return LoadToolBar(nResID, 0, 0, m_bLocked);
}

BOOL CVBaseToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                               UINT uiMenuDisabledResID) {
  if (!CMFCToolBar::LoadBitmap(uiResID, uiColdResID, uiMenuResID, bLocked, uiDisabledResID, uiMenuDisabledResID))
    return FALSE;
  CMFCToolBarImages* images = GetImages();
  // CLR_NONE means that no colour has been set, so one chosen earlier is kept.
  if (images->GetTransparentColor() == CLR_NONE) images->SetTransparentColor(GetTransparentColor());
  return TRUE;
}

BOOL CVBaseToolBar::SetButtonVisible(UINT nID, BOOL bShow) {
  // An id the bar lacks gives no button and so FALSE. The bar is not resized here;
  // AdjustSizeImmediate does that after a change.
  CMFCToolBarButton* b = GetButton(CommandToIndex(nID));
  if (!b) return FALSE;
  b->SetVisible(bShow);
  return TRUE;
}

BOOL CVBaseToolBar::IsButtonVisible(UINT nID) const {
  const CMFCToolBarButton* b = GetButton(CommandToIndex(nID));
  return b && b->IsVisible();
}

void CVBaseToolBar::AdjustSizeImmediate(BOOL bRecalcLayout) {
  const BOOL horz = IsHorizontal();
  CSize size = CalcFixedLayout(FALSE, horz);
  AdjustLocations();
  // Row length runs along the bar and dock size across it: 200 by 28 when horizontal and 28 by 200
  // when vertical both give a row length of 200 and a dock size of 28.
  SetRowLength(horz ? size.cx : size.cy);
  SetDockSize(horz ? size.cy : size.cx);
  // The sizes above are kept even without a window; only moving, layout and repainting need one.
  if (!GetSafeHwnd()) return;
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (bRecalcLayout && m_pDockManager) m_pDockManager->RecalcLayout();
  Invalidate();
}

BOOL CVBaseToolBar::AddImageCollection(UINT nResID, UINT, UINT, UINT, UINT, UINT) {
  HINSTANCE h = AfxFindResourceHandle(MAKEINTRESOURCE(nResID), RT_TOOLBAR);
  const svy::ResourceSet* rs = svy::ModuleResources(h);
  const svy::ToolBarTemplate* tb = rs ? rs->FindToolBar(nResID) : nullptr;
  if (!tb) return FALSE;
  // The first collection of an empty bar decides its sizes: 16 by 15 images give buttons of 23 by
  // 21.
  if (!m_Images.IsValid()) SetSizes(CSize(tb->width + 7, tb->height + 6), CSize(tb->width, tb->height));
  SIZE have = m_Images.GetImageSize();
  // The bar's images share one size, so a collection with another size is refused.
  if (have.cx != tb->width || have.cy != tb->height) return FALSE;
  return LoadSharedImages(nResID, h) >= 0;
}

void CVBaseToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CMFCToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

// ---- base state

CString CVBaseToolBar::BaseStateSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const {
  // An id of -1 stands for the bar's own control id and a negative index for 0, so saving and
  // loading with the same arguments reach the same section.
  if (uiID == (UINT)-1) uiID = (UINT)GetDlgCtrlID();
  return GetProfileSection(lpszProfileName, nIndex < 0 ? 0 : nIndex, uiID, "BaseToolBar");
}

namespace {
ToolBarButtonRec ToRec(const CMFCToolBarButton& b) {
  ToolBarButtonRec r;
  r.nID = b.m_nID;
  r.nStyle = b.m_nStyle;
  r.iImage = b.GetImage();
  r.nFlags = (b.IsVisible() ? TBREC_VISIBLE : 0) | (b.m_bText ? TBREC_TEXT : 0) | (b.m_bImage ? TBREC_IMAGE : 0) |
             (b.m_bUserButton ? TBREC_USER : 0);
  r.text = (LPCTSTR)b.m_strText;
  // The class name is stored only for derived classes. An empty name means a plain button, which
  // FromRec makes by default.
  if (b.GetRuntimeClass() != RUNTIME_CLASS(CMFCToolBarButton)) r.className = b.GetRuntimeClass()->m_lpszClassName;
  if (const auto* v = dynamic_cast<const CVToolBarMenuButton*>(&b); v && v->m_bDropDownMenu) r.nFlags |= TBREC_DROPDOWN;
  if (const auto* m = dynamic_cast<const CMFCToolBarMenuButton*>(&b))
    for (const auto& c : m->GetCommands())
      r.items.push_back({c->m_nID, c->IsSeparator() ? TBREC_ITEM_SEPARATOR : c->m_nMenuFlags, (LPCTSTR)c->m_strText});
  return r;
}

std::unique_ptr<CMFCToolBarButton> FromRec(const ToolBarButtonRec& r) {
  std::unique_ptr<CMFCToolBarButton> b;
  if (!r.className.empty()) {
    // The derivation test makes the static_cast below valid, and m_pfnCreateObject is null for a
    // class that cannot be created dynamically.
    CRuntimeClass* rc = CRuntimeClass::FromName(r.className.c_str());
    // only buttons; an unknown class comes back as a plain button
    if (rc && rc->IsDerivedFrom(RUNTIME_CLASS(CMFCToolBarButton)) && rc->m_pfnCreateObject)
      b.reset(static_cast<CMFCToolBarButton*>(rc->CreateObject()));
  }
  if (!b) b = std::make_unique<CMFCToolBarButton>();
  b->m_nID = r.nID;
  b->m_nStyle = r.nStyle;
  b->m_bUserButton = (r.nFlags & TBREC_USER) != 0;
  b->SetImage(r.iImage);
  b->SetVisible((r.nFlags & TBREC_VISIBLE) != 0);
  b->m_bText = (r.nFlags & TBREC_TEXT) != 0;
  b->m_bImage = (r.nFlags & TBREC_IMAGE) != 0;
  b->m_strText = r.text.c_str();
  if (auto* v = dynamic_cast<CVToolBarMenuButton*>(b.get())) v->m_bDropDownMenu = (r.nFlags & TBREC_DROPDOWN) != 0;
  if (auto* m = dynamic_cast<CMFCToolBarMenuButton*>(b.get()); m && !r.items.empty()) {
    // The popup menu only carries the stored items into CreateFromMenu and is destroyed straight
    // after the call.
    HMENU h = ::CreatePopupMenu();
    for (const auto& it : r.items) {
      // Of the stored flags only MF_GRAYED and MF_CHECKED are passed on, so a stray MF_POPUP bit
      // cannot make AppendMenu take the id for a menu handle.
      if (it.nFlags & TBREC_ITEM_SEPARATOR) ::AppendMenu(h, MF_SEPARATOR, 0, nullptr);
      else ::AppendMenu(h, MF_STRING | (it.nFlags & (MF_GRAYED | MF_CHECKED)), it.nID, it.text.c_str());
    }
    m->CreateFromMenu(h);
    ::DestroyMenu(h);
  }
  return b;
}
}  // namespace

BOOL CVBaseToolBar::SaveButtons(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  // Without a window nothing is written, and this counts as success.
  if (!GetSafeHwnd()) return TRUE;
  std::vector<ToolBarButtonRec> recs;
  for (int i = 0; i < GetCount(); ++i) recs.push_back(ToRec(*GetButton(i)));
  std::string block = EncodeToolBarButtons(recs);
  svy::RegistryBatch batch;
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, FALSE);
  if (!store.CreateKey(BaseStateSection(lpszProfileName, nIndex, uiID))) return FALSE;
  // The chain stops at the first write that fails, and then Commit is not called.
  BOOL ok = store.Write("ResourceID", (DWORD)m_uiOriginalResID) &&
            store.Write("Buttons", reinterpret_cast<const BYTE*>(block.data()), (UINT)block.size()) &&
            store.Write("TextLabels", (DWORD)(m_bTextLabels ? 1 : 0)) &&
            store.Write("UserBar", (DWORD)(m_bUserBar ? 1 : 0));
  store.Close();
  return ok && batch.Commit() == ERROR_SUCCESS;
}

BOOL CVBaseToolBar::LoadButtons(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, TRUE);
  if (!store.Open(BaseStateSection(lpszProfileName, nIndex, uiID))) return FALSE;
  DWORD v = 0;
  if (store.Read("UserBar", v)) m_bUserBar = v == 1;
  // A missing value, or one above 1, leaves the bar's present setting alone.
  if (store.Read("TextLabels", v) && v <= 1) m_bTextLabels = v == 1;
  // buttons saved for another resource are not this bar's
  DWORD res = 0;
  BYTE* data = nullptr;
  UINT n = 0;
  std::vector<ToolBarButtonRec> recs;
  // The block is decoded only after it was read. Unless the whole chain succeeds, the buttons the
  // bar has from its resource stay.
  BOOL ok = KeepsButtons() && store.Read("ResourceID", res) && res == m_uiOriginalResID &&
            store.Read("Buttons", &data, &n) &&
            DecodeToolBarButtons(std::string(reinterpret_cast<const char*>(data), n), recs);
  // Read allocates the block with new[], and the caller must free it. When the chain stopped
  // earlier the pointer is still null, which delete[] accepts.
  delete[] data;
  if (ok) {
    RemoveAllButtons();
    for (const ToolBarButtonRec& r : recs) {
      auto b = FromRec(r);
      int image = b->GetImage();
      // With 12 images the valid indexes are 0 to 11, so a saved 12 becomes -1.
      if (image >= GetImages()->GetCount()) b->SetImage(-1);  // an image the bar no longer has
      InsertButton(*b);
    }
  }
  // Runs for restored and untouched buttons alike, so the label setting holds even when the saved
  // buttons were not used.
  for (int i = 0; i < GetCount(); ++i) GetButton(i)->m_bTextBelow = m_bTextLabels;
  AdjustLayout();
  // TRUE says that the section was found, not that its buttons were taken.
  return TRUE;
}

BOOL CVBaseToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  // Both results are stored first, because calling LoadButtons inside the || would skip it
  // whenever the base class succeeded.
  BOOL place = CMFCToolBar::LoadState(lpszProfileName, nIndex, uiID);
  BOOL buttons = LoadButtons(lpszProfileName, nIndex, uiID);
  return place || buttons;
}

BOOL CVBaseToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  BOOL place = CMFCToolBar::SaveState(lpszProfileName, nIndex, uiID);
  // SaveButtons stands left of the && so that it runs even when the base class could not save.
  return SaveButtons(lpszProfileName, nIndex, uiID) && place;
}

void TlkSetImageTransparentColor(CMFCToolBarImages* pImages, COLORREF clr) {
  if (pImages) pImages->SetTransparentColor(clr);
}

void InvalidateNolockedToolBars() {
  for (CMFCToolBar* bar : CMFCToolBar::GetAllToolBars())
    if (!bar->IsLocked() && bar->GetSafeHwnd()) bar->Invalidate();
}

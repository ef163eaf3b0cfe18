/*
 * Builds the parcel list's toolbar from a table of command ids and bitmap files read from disk,
 * and shows by a picture whether an extraction is on. Create makes the window and hands the table
 * to SetButtonItems, which loads the pictures, lays out the buttons and ties each to its image by
 * index. It ends in OnReset, which replaces the extraction button with a drop-down one. Two
 * further images are loaded along the way, and SetExtractBitmap later switches between their
 * stored indexes. The layout overrides fit the bar to its parent's width.
 */
#include "frame/CVSvyKktToolBar.h"

#include <cmath>
#include <vector>

#include "frame/CExtractMenuButton.h"
#include "frame/CLocalMFCToolBarImages.h"
#include "frame/SvyBarState.h"
#include "framelib/CVBaseToolBar.h"
#include "mfc/CControlBar.h"
#include "mfc/CDynLinkLibrary.h"
#include "mfc/CMenu.h"
#include "suite/TrelkIni.h"
#include "suite/VfxUtil.h"

SVY_IMPLEMENT_SERIAL(CVSvyKktToolBar, CMFCToolBar, 1)

BEGIN_MESSAGE_MAP(CVSvyKktToolBar, CMFCToolBar)
ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

const CVSvyKktToolBar::BUTTONITEM CVSvyKktToolBar::s_buttonItems[] = {
    {6237, 0, "SvyKKtBar\\New.bmp"},
    {6236, 0, "VPartMngToolBar\\Prop.bmp"},
    {6238, 0, "VPartMngToolBar\\Edit.bmp"},
    {6239, 0, "VPartMngToolBar\\Calc.bmp"},
    {6240, 0, "VPartMngToolBar\\Print.bmp"},
    {0, 0, nullptr},
    {6241, 0, "VPartMngToolBar\\Delete.bmp"},
    {6243, 0, "VPartMngToolBar\\Sort.bmp"},
    {6242, 0, "VPartMngToolBar\\Arrange.bmp"},
    {6248, 0, "SvyKktBar\\NoChg.bmp"},
    {0, 0, nullptr},
    {6245, 0, "SvyKktBar\\Jisan_KY.bmp"},
    {6246, 0, "SvyKktBar\\Jisan_3T.bmp"},
    {6253, 0, "SvyKktBar\\KKTurn.bmp"},
    {0, 0, nullptr},
    {6244, 0, "VPartMngToolBar\\Srch.bmp"},
    {6255, 0, "VPartMngToolBar\\Pick.bmp"},
    {ID_EXTRACT, 0, "SvyKktBar\\Extract_Off.bmp"},
};
const int CVSvyKktToolBar::s_nButtonItems = (int)(sizeof s_buttonItems / sizeof s_buttonItems[0]);

namespace {

constexpr UINT kExtractMenu = 10004;

CString BitmapFolder() { return TrelkIni().GetTrelkPath(TRELKPATH_BITMAP); }

// Sizes of 0 load the picture at its own size. The caller owns the bitmap and must delete it.
HBITMAP LoadBitmapFile(const CString& path) {
  return (HBITMAP)::LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
}

}  // namespace

CVSvyKktToolBar::CVSvyKktToolBar() = default;
CVSvyKktToolBar::~CVSvyKktToolBar() = default;

BOOL CVSvyKktToolBar::Create(CWnd* pParentWnd) {
  if (!CreateEx(pParentWnd, TBSTYLE_FLAT | TBSTYLE_WRAPABLE,
                WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR))
    return FALSE;
  SetPaneStyle((GetPaneStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY | CBRS_SIZE_FIXED)) | CBRS_TOOLTIPS | CBRS_FLYBY |
               CBRS_SIZE_DYNAMIC);
  return SetButtonItems(s_buttonItems, s_nButtonItems);
}

BOOL CVSvyKktToolBar::SetButtonItems(const BUTTONITEM* pItems, int nCount) {
  struct Entry {
    UINT nID;
    UINT nStyle;
    int iImage;
  };
  CLocalMFCToolBarImages images;
  images.SetImageSize(CSize(16, 16));
  const CString folder = BitmapFolder();
  // Holds just the items that become buttons, so position i here is button i on the bar. If the
  // second picture is missing, the third item moves up to button 1 and image 1.
  std::vector<Entry> entries;
  for (int i = 0; pItems && i < nCount; ++i) {
    const BUTTONITEM& item = pItems[i];
    // A separator takes a button position but no image, so button and image indexes drift apart
    // and both have to be kept.
    if (item.nID == 0) {
      entries.push_back({0, TBBS_SEPARATOR, 0});
      continue;
    }
    CString path;
    path.Format("%s\\%s", (LPCTSTR)folder, item.lpszBitmap ? item.lpszBitmap : "");
    HBITMAP hbmp = LoadBitmapFile(path);
    if (!hbmp) continue;  // no picture, no button
    int image = images.GetCount() == 0 ? images.SetFirstImage(hbmp) : images.AddImage(hbmp);
    ::DeleteObject(hbmp);
    entries.push_back({item.nID, item.nStyle, image});
  }
  // Added before the list is copied to the bar, so the two indexes are valid there too. A file
  // that does not load gives -1.
  m_nExtractOffImage = AddReplaceBmp(images, "SvyKktBar\\Extract_Off.Bmp");
  m_nExtractOnImage = AddReplaceBmp(images, "SvyKktBar\\Extract_On.Bmp");

  // A locked toolbar draws from its own images, not from those shared by all toolbars.
  SetLocked(TRUE);
  std::vector<UINT> ids;
  for (const Entry& e : entries) ids.push_back(e.nID);
  if (!SetButtons(ids.empty() ? nullptr : ids.data(), (int)ids.size(), TRUE)) return FALSE;
  CSize button(23, 22);
  if (!VfxIsNormalSystemDpi()) {
    double fx = 1.0, fy = 1.0;
    VfxGetSystemDpiScalingFactor(&fx, &fy);
    // Adding 0.5 before the floor rounds to the nearest pixel: at a factor of 1.5, 23 gives 34.5
    // and becomes 35, and 22 becomes 33.
    button = CSize((int)std::floor(fx * 23 + 0.5), (int)std::floor(fy * 22 + 0.5));
  }
  SetLockedSizes(button, CSize(16, 16), TRUE);  // already scaled
  if (!images.CopyTo(*GetLockedImages())) return FALSE;
  // SetButtons fixed the number and order of the buttons, so the same index now adds style and
  // image to each.
  for (int i = 0; i < (int)entries.size(); ++i) SetButtonInfo(i, entries[i].nID, entries[i].nStyle, entries[i].iImage);
  TlkSetImageTransparentColor(GetLockedImages(), RGB(0xC0, 0xC0, 0xC0));
  GetLockedImages()->ConvertTo32Bits((COLORREF)-1);
  // the buttons are in their first layout: the extraction button becomes its drop-down
  OnReset();
  AdjustLayout();
  return TRUE;
}

int CVSvyKktToolBar::AddReplaceBmp(CMFCToolBarImages& images, LPCTSTR lpszFile) {
  HBITMAP hbmp = LoadBitmapFile(BitmapFolder() + "\\" + lpszFile);
  if (!hbmp) return -1;
  int image = images.AddImage(hbmp);
  ::DeleteObject(hbmp);
  return image;
}

// The framework also calls this when a toolbar is reset, so the drop-down must be built again from
// whatever button is there. Without an extraction button nothing is done.
void CVSvyKktToolBar::OnReset() {
  int index = CommandToIndex(ID_EXTRACT);
  if (index < 0) return;
  CMFCToolBarButton* old = GetButton(index);
  // A button keeps its image index in one of two places, depending on whether it is a user image;
  // the replacement takes over the one in use.
  int image = !old ? -1 : old->m_bUserButton ? old->m_iUserImage : old->GetImage();
  CMenu menu;
  HMENU sub = nullptr;
  if (AfxFindResourceHandle(MAKEINTRESOURCE(kExtractMenu), RT_MENU) && menu.LoadMenu(kExtractMenu))
    sub = ::GetSubMenu(menu, 0);
  CExtractMenuButton button(ID_EXTRACT, sub, image, nullptr, FALSE);
  button.m_bImage = TRUE;
  button.m_bText = FALSE;
  button.SetMessageWnd(this);
  ReplaceButton(ID_EXTRACT, button);
  // The submenu belongs to this menu, so it is destroyed after the button has been built and
  // placed.
  if (menu.GetSafeHmenu()) menu.DestroyMenu();
}

void CVSvyKktToolBar::SetExtractBitmap(int bExtract) {
  int index = CommandToIndex(ID_EXTRACT);
  if (index < 0) return;
  UINT id = 0, style = 0;
  int image = -1;
  // The id and style are read first so that they can be written back unchanged with the new image.
  GetButtonInfo(index, id, style, image);
  SetButtonInfo(index, id, style, bExtract ? m_nExtractOnImage : m_nExtractOffImage);
  if (GetSafeHwnd()) {
    CRect rc;
    GetItemRect(index, &rc);
    InvalidateRect(&rc, TRUE);
  }
}

void CVSvyKktToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // Command states are asked of the owner, then the parent, and of the given frame if there is
  // neither, so the window holding the bar can answer.
  CWnd* owner = GetOwner();
  if (!owner) owner = GetParent();
  CMFCToolBar::OnUpdateCmdUI(owner ? reinterpret_cast<CFrameWnd*>(owner) : pTarget, bDisableIfNoHndler);
}

CSize CVSvyKktToolBar::CalcLayout(DWORD dwMode, int nLength) {
  CWnd* parent = GetParent();
  // A length of -1 means that none was given. The parent's client width is used instead, so a
  // horizontal bar wraps its buttons there.
  if (nLength == -1 && parent && (dwMode & LM_HORZ) && (GetPaneStyle() & CBRS_SIZE_DYNAMIC)) {
    CRect rc;
    parent->GetClientRect(&rc);
    nLength = rc.Width();
  }
  return CMFCToolBar::CalcLayout(dwMode, nLength);
}

// Goes straight to the base class, so a length of -1 is not replaced by the parent's width as
// above. The two functions take their arguments in opposite order.
CSize CVSvyKktToolBar::CalcDynamicLayout(int nLength, DWORD dwMode) { return CMFCToolBar::CalcLayout(dwMode, nLength); }

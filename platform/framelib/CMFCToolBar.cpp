/*
 * Keeps a bar's buttons, measures and places them, draws them and turns clicks into commands. A
 * loaded resource becomes a saved list of commands and image indices, and both loading and
 * resetting build the live buttons from that list. Layout is measured first, then each button gets
 * its rectangle; drawing, hit testing and tips all read those rectangles, so a change to the
 * buttons needs AdjustLayout before it shows properly. Clicks and idle state updates find their
 * receiver through GetCommandTarget. Unlocked bars share one image list, one size pair and one map
 * from command to image, while a locked bar uses its own list and sizes.
 */
#include "framelib/CMFCToolBar.h"

#include <algorithm>
#include <cstring>

#include "framelib/CDockingManager.h"
#include "framelib/CFrameWnd.h"
#include "framelib/CMFCVisualManager.h"
#include "framelib/CTooltipManager.h"
#include "framelib/CVFrameWnd.h"
#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "mfc/CControlBar.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDynLinkLibrary.h"
#include "win32/Resources.h"

IMPLEMENT_DYNAMIC(CMFCToolBar, CPane)

BEGIN_MESSAGE_MAP(CMFCToolBar, CPane)
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMFCToolBar::OnIdleUpdateCmdUI)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CMFCToolBar::OnContextMenu(CWnd*, CPoint point) {
  // The bar's own menu comes first. Otherwise the frame is reached through the docking manager,
  // and with no manager, or a dock site of another class, no menu appears.
  if (ShowContextMenu(point)) return;
  CDockingManager* dm = GetDockingManager();
  if (auto* frame = dm ? dynamic_cast<CVFrameWnd*>(dm->GetDockSite()) : nullptr) frame->ShowCtrlBarsMenu(point);
}

CMFCToolBarImages CMFCToolBar::m_Images;
BOOL CMFCToolBar::m_bShowTooltips = TRUE;
namespace {
// the sizes of the buttons and their images before a bar sets its own
constexpr SIZE kFirstButtonSize{23, 22}, kFirstImageSize{16, 15};
}  // namespace

CSize CMFCToolBar::s_sizeButton(kFirstButtonSize);
CSize CMFCToolBar::s_sizeImage(kFirstImageSize);
std::map<UINT, int> CMFCToolBar::s_defaultImages;
std::map<std::pair<UINT, HINSTANCE>, int> CMFCToolBar::s_sharedStrips;

namespace {
// The gripper's width at the start of a bar, and the space around the buttons.
const int kGripper = 8, kMargin = 2;

// The state of a command shown on a bar's button.
class CToolCmdUI : public CCmdUI {
 public:
  CMFCToolBarButton* m_pButton = nullptr;
  BOOL m_bChanged = FALSE;
  void Enable(BOOL bOn) override {
    // In MFC, DoUpdate reads this flag to learn that a handler has set the state; without it the
    // button could be disabled as a command nobody handles.
    m_bEnableChanged = TRUE;
    UINT s = m_pButton->m_nStyle & ~TBBS_DISABLED;
    if (!bOn) s |= TBBS_DISABLED;
    Set(s);
  }
  void SetCheck(int nCheck) override {
    // Both marks are cleared first, so 0 leaves the button unchecked and a change from 2 to 1 does
    // not keep the indeterminate bit. Other style bits stay as they were.
    UINT s = m_pButton->m_nStyle & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) s |= TBBS_CHECKED;
    else if (nCheck == 2) s |= TBBS_INDETERMINATE;
    Set(s);
  }
  void SetText(LPCTSTR) override {}  // a button keeps its text
 private:
  void Set(UINT s) {
    // An unchanged style leaves m_bChanged alone, which spares the bar a repaint at each idle
    // update.
    if (s == m_pButton->m_nStyle) return;
    m_pButton->m_nStyle = s;
    m_bChanged = TRUE;
  }
};
}  // namespace

namespace {
// The vector is a local static, built at the first call, so a bar that is itself a global object
// can register whatever the order of static initialisation, and the vector outlives it at exit.
std::vector<CMFCToolBar*>& AllBars() {
  static std::vector<CMFCToolBar*> bars;
  return bars;
}
}  // namespace

CMFCToolBar::CMFCToolBar() {
  m_dwControlBarStyle = AFX_CBRS_FLOAT;
  AllBars().push_back(this);
}

CMFCToolBar::~CMFCToolBar() { std::erase(AllBars(), this); }

const std::vector<CMFCToolBar*>& CMFCToolBar::GetAllToolBars() { return AllBars(); }

// Creates the window hidden, lays it out and shows it only at the end, so that it does not appear
// at its provisional size. That size is one button plus the margins: a 23 by 22 button gives 27 by
// 26.
BOOL CMFCToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  m_dwCtrlStyle = dwCtrlStyle;
  m_rcBorders = rcBorders;
  CSize b = GetButtonSize();
  RECT r = {0, 0, b.cx + kMargin * 2, b.cy + kMargin * 2};
  if (!CreatePane("", pParentWnd, r, nID, (dwStyle | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_VISIBLE)) return FALSE;
  m_dwPaneStyle = dwStyle & 0x0040FFFFL;  // the CBRS_* part
  // Must come before AdjustLayout, since the gripper widens the inner borders that the layout
  // measures with.
  if (dwStyle & CBRS_GRIPPER) m_bHasGripper = TRUE;
  if (dwStyle & CBRS_TOOLTIPS) EnableToolTips(TRUE);
  SetDockSize(b.cy + kMargin * 2);
  AdjustLayout();
  if (dwStyle & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

int CMFCToolBar::GetDefaultImage(UINT uiID) {
  auto it = s_defaultImages.find(uiID);
  return it == s_defaultImages.end() ? -1 : it->second;
}

// A negative image removes the entry rather than storing it, so GetDefaultImage then answers -1
// for the command.
void CMFCToolBar::SetDefaultImage(UINT uiID, int iImage) {
  if (iImage < 0) s_defaultImages.erase(uiID);
  else s_defaultImages[uiID] = iImage;
}

int CMFCToolBar::LoadSharedImages(UINT uiResID, HINSTANCE hInst) {
  // bars of one resource and frames made again share the strip's images
  auto key = std::make_pair(uiResID, hInst);
  auto it = s_sharedStrips.find(key);
  // A remembered index counts only while it still lies inside the shared list; otherwise the strip
  // is loaded again and the entry overwritten.
  if (it != s_sharedStrips.end() && it->second < m_Images.GetCount()) return it->second;
  int first = m_Images.Load(uiResID, hInst, TRUE);
  if (first < 0) return -1;
  s_sharedStrips[key] = first;
  const svy::ResourceSet* rs = svy::ModuleResources(hInst);
  if (const svy::ToolBarTemplate* tb = rs ? rs->FindToolBar(uiResID) : nullptr) {
    // Separators (id 0) have no picture in the strip and do not advance n. With first at 5, the
    // ids 100, 0, 101 give image 5 to 100 and 6 to 101. Commands beyond the end of the strip get
    // no entry.
    int n = 0;
    for (UINT id : tb->buttons)
      if (id != 0 && first + n < m_Images.GetCount()) SetDefaultImage(id, first + n++);
  }
  return first;
}

// The two maps hold indices into the shared list, so they have to be emptied together with it; an
// entry left behind would point at whatever image is loaded there next.
void CMFCToolBar::CleanUpImages() {
  m_Images.Clear();
  m_Images.SetTransparentColor(CLR_NONE);
  s_defaultImages.clear();
  s_sharedStrips.clear();
  SetSizes(kFirstButtonSize, kFirstImageSize);
}

// These sizes are shared: every unlocked bar measures with them from its next layout on. Existing
// bars are not laid out again here.
void CMFCToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  s_sizeButton = sizeButton;
  s_sizeImage = sizeImage;
  m_Images.SetImageSize(sizeImage);
}

void CMFCToolBar::SetLockedSizes(SIZE sizeButton, SIZE sizeImage, BOOL) {
  m_sizeButtonLocked = sizeButton;
  m_sizeImageLocked = sizeImage;
  m_ImagesLocked.SetImageSize(sizeImage);
}

// The bar's own module is used only if it really holds the resource. Any type other than
// RT_TOOLBAR is looked up as a bitmap.
HINSTANCE CMFCToolBar::FindResourceModule(UINT uiResID, LPCSTR lpszType) const {
  if (m_hInstRes) {
    const svy::ResourceSet* rs = svy::ModuleResources(m_hInstRes);
    if (rs && (lpszType == RT_TOOLBAR ? rs->FindToolBar(uiResID) != nullptr : rs->FindBitmap(uiResID) != nullptr))
      return m_hInstRes;
  }
  return AfxFindResourceHandle(MAKEINTRESOURCE(uiResID), lpszType);
}

BOOL CMFCToolBar::LoadBitmap(UINT uiResID, UINT, UINT, BOOL bLocked, UINT, UINT) {
  // Has to be set before GetImages, which picks the bar's own list or the shared one by this flag.
  m_bLocked = bLocked;
  CMFCToolBarImages& images = *GetImages();
  // The image size is set before the strip is loaded. A shared list that is already valid keeps
  // its size, because other bars draw from it.
  if (bLocked) images.SetImageSize(m_sizeImageLocked);
  else if (!images.IsValid()) images.SetImageSize(s_sizeImage);
  return images.Load(uiResID, FindResourceModule(uiResID, RT_BITMAP), TRUE) >= 0;
}

// Finds the template, loads its strip, works out an image for each command, saves both lists and
// then builds the buttons from them. A missing template returns FALSE before anything in the bar
// has changed.
BOOL CMFCToolBar::LoadToolBar(UINT uiResID, UINT, UINT, BOOL bLocked, UINT, UINT, UINT) {
  HINSTANCE h = FindResourceModule(uiResID, RT_TOOLBAR);
  const svy::ResourceSet* rs = svy::ModuleResources(h);
  const svy::ToolBarTemplate* tb = rs ? rs->FindToolBar(uiResID) : nullptr;
  if (!tb) return FALSE;
  m_bLocked = bLocked;
  CSize img(tb->width, tb->height);
  std::vector<int> images;
  int first = -1;
  if (bLocked) {
    // the bar's own space around its images stays
    CSize off(m_sizeButtonLocked.cx - m_sizeImageLocked.cx, m_sizeButtonLocked.cy - m_sizeImageLocked.cy);
    // The difference between button and image size is carried over to the new images: from 23 by
    // 22 with 16 by 15 the space is 7 by 7, so 32 by 32 images give 39 by 39 buttons.
    SetLockedSizes(CSize(img.cx + off.cx, img.cy + off.cy), img);
    m_ImagesLocked.Clear();
    first = m_ImagesLocked.Load(uiResID, h, TRUE);
  } else if (!m_Images.IsValid() || (m_Images.GetImageSize().cx == img.cx && m_Images.GetImageSize().cy == img.cy)) {
    // The first strip to arrive decides the shared sizes: 16 by 15 images make 23 by 21 buttons. A
    // later strip of another image size is not loaded at all; first stays -1 and its buttons are
    // made without images.
    if (!m_Images.IsValid()) SetSizes(CSize(img.cx + 7, img.cy + 6), img);
    first = LoadSharedImages(uiResID, h);
  }
  int n = 0;
  // Walks commands and strip images side by side; a separator records -1 and uses up no image, so
  // images stays parallel to tb->buttons.
  for (UINT id : tb->buttons) {
    if (id == 0) {
      images.push_back(-1);
      continue;
    }
    int image = first >= 0 ? first + n : -1;
    CMFCToolBarImages& list = *GetImages();
    if (image >= list.GetCount()) image = -1;  // a strip with fewer images than buttons
    // Only indices into the shared list may be published as a command's image; an index into a
    // locked bar's own list would mean nothing to other bars.
    if (!bLocked && image >= 0) SetDefaultImage(id, image);
    images.push_back(image);
    ++n;
  }
  // Saved before the buttons are built, since RestoreOriginalState repeats the loop below from
  // these members without reading the resource again.
  m_uiOriginalResID = uiResID;
  m_origButtons = tb->buttons;
  m_origImages = images;
  RemoveAllButtons();
  for (size_t i = 0; i < m_origButtons.size(); ++i) {
    if (m_origButtons[i] == 0) InsertSeparator();
    else InsertButton(CMFCToolBarButton(m_origButtons[i], m_origImages[i], nullptr, FALSE, bLocked));
  }
  // Comes before AdjustLayout so that buttons which an override replaces or adds here are measured
  // and placed too.
  OnReset();
  AdjustLayout();
  return TRUE;
}

BOOL CMFCToolBar::SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages) {
  RemoveAllButtons();
  if (!lpIDArray || nIDCount <= 0) return TRUE;
  int image = 0;
  for (int i = 0; i < nIDCount; ++i) {
    if (lpIDArray[i] == 0) {
      InsertSeparator();
      continue;
    }
    // With bRemapImages the counter moves on for each command, even when an unlocked bar then
    // prefers the command's shared image. For 10, 0, 11, where only 11 has a shared image, 7, the
    // result is image 0, a separator and image 7.
    int iImage = bRemapImages ? image++ : GetDefaultImage(lpIDArray[i]);
    if (bRemapImages && !m_bLocked) {
      int d = GetDefaultImage(lpIDArray[i]);
      if (d >= 0) iImage = d;
    }
    InsertButton(CMFCToolBarButton(lpIDArray[i], iImage, nullptr, FALSE, m_bLocked));
  }
  AdjustLayout();
  return TRUE;
}

// The copy is made through the run-time class so that a derived button keeps its type. If the
// class cannot create an object, or creates one that is not a button, a plain CMFCToolBarButton
// takes its place. The bar owns the result; the source stays with the caller.
std::unique_ptr<CMFCToolBarButton> CMFCToolBar::CopyButton(const CMFCToolBarButton& src) {
  CObject* o = src.GetRuntimeClass()->CreateObject();
  std::unique_ptr<CMFCToolBarButton> b(dynamic_cast<CMFCToolBarButton*>(o));
  if (!b) {
    delete o;
    b = std::make_unique<CMFCToolBarButton>();
  }
  b->CopyFrom(src);
  return b;
}

int CMFCToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const {
  for (int i = std::max(iIndexFirst, 0); i < GetCount(); ++i)
    if (m_buttons[(size_t)i]->m_nID == nIDFind && !m_buttons[(size_t)i]->IsSeparator()) return i;
  return -1;
}

CMFCToolBarButton* CMFCToolBar::GetButton(int i) const {
  return i >= 0 && i < GetCount() ? m_buttons[(size_t)i].get() : nullptr;
}

int CMFCToolBar::InsertButton(const CMFCToolBarButton& button, INT_PTR iInsertAt) {
  auto b = CopyButton(button);
  // Set after the copy, so the bar's label setting wins over the one the source button had.
  b->m_bTextBelow = m_bTextLabels;
  // Any place outside 0 to GetCount() means the end, so -1 appends. The return value is the place
  // actually used.
  if (iInsertAt < 0 || iInsertAt > GetCount()) iInsertAt = GetCount();
  m_buttons.insert(m_buttons.begin() + iInsertAt, std::move(b));
  return (int)iInsertAt;
}

int CMFCToolBar::InsertSeparator(INT_PTR iInsertAt) {
  CMFCToolBarButton sep;
  sep.m_nStyle = TBBS_SEPARATOR;
  // Goes through the virtual InsertButton, so an override of that sees separators as well.
  return InsertButton(sep, iInsertAt);
}

BOOL CMFCToolBar::RemoveButton(int iIndex) {
  if (iIndex < 0 || iIndex >= GetCount()) return FALSE;
  m_buttons.erase(m_buttons.begin() + iIndex);
  if (m_iHighlighted >= GetCount()) m_iHighlighted = -1;
  return TRUE;
}

// Destroys the buttons, so pointers obtained from GetButton are invalid afterwards. The highlight
// is an index into the same vector and is dropped with them.
void CMFCToolBar::RemoveAllButtons() {
  m_buttons.clear();
  m_iHighlighted = -1;
}

int CMFCToolBar::ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button, BOOL bAll) {
  int n = 0;
  // The search resumes after the replaced place. If the new button has the same command it would
  // otherwise be found again and the loop would not end.
  for (int i = CommandToIndex(uiCmd); i >= 0; i = CommandToIndex(uiCmd, i + 1)) {
    auto b = CopyButton(button);
    b->m_bTextBelow = m_bTextLabels;
    // The replacement takes over whether the old button was shown, so a hidden command does not
    // reappear.
    b->SetVisible(m_buttons[(size_t)i]->IsVisible());
    m_buttons[(size_t)i] = std::move(b);
    ++n;
    if (!bAll) break;
  }
  return n;
}

void CMFCToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
  const CMFCToolBarButton* b = GetButton(nIndex);
  if (!b) {
    nID = 0;
    nStyle = 0;
    iImage = -1;
    return;
  }
  nID = b->m_nID;
  nStyle = b->m_nStyle;
  iImage = b->GetImage();
}

void CMFCToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
  CMFCToolBarButton* b = GetButton(nIndex);
  if (!b) return;
  b->m_nID = nID;
  b->m_nStyle = nStyle;
  b->SetImage(iImage);
  if (GetSafeHwnd()) Invalidate();
}

UINT CMFCToolBar::GetButtonStyle(int nIndex) const {
  const CMFCToolBarButton* b = GetButton(nIndex);
  return b ? b->m_nStyle : 0;
}

void CMFCToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  if (CMFCToolBarButton* b = GetButton(nIndex)) {
    b->m_nStyle = nStyle;
    if (GetSafeHwnd()) Invalidate();
  }
}

BOOL CMFCToolBar::SetButtonText(int nIndex, LPCTSTR lpszText) {
  CMFCToolBarButton* b = GetButton(nIndex);
  if (!b) return FALSE;
  // Only stores the text, with null taken as empty. The button is measured with it and repainted
  // at the next AdjustLayout.
  b->m_strText = lpszText ? lpszText : "";
  return TRUE;
}

CString CMFCToolBar::GetButtonText(int nIndex) const {
  const CMFCToolBarButton* b = GetButton(nIndex);
  return b ? b->m_strText : CString();
}

void CMFCToolBar::EnableTextLabels(BOOL bEnable) {
  m_bTextLabels = bEnable ? TRUE : FALSE;
  // Updates the buttons already there; later ones get the setting in InsertButton and
  // ReplaceButton.
  for (auto& b : m_buttons) b->m_bTextBelow = m_bTextLabels;
  AdjustLayout();
}

CFont* CMFCToolBar::GetBarFont() { return CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)); }

// Tests for the absence of left and right, so top, bottom and a bar with no alignment bits all
// count as horizontal.
BOOL CMFCToolBar::IsHorizontal() const { return (m_dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0; }

CRect CMFCToolBar::GetInnerBorders() const {
  CRect r(kMargin, kMargin, kMargin, kMargin);
  if (m_bHasGripper) {
    if (IsHorizontal()) r.left += kGripper;
    else r.top += kGripper;
  }
  return r;
}

CSize CMFCToolBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  CRect in = GetInnerBorders();
  if (!bHorz) in = CRect(in.top, in.left, in.bottom, in.right);
  // Without a window the DC is opened for null, so a bar can be measured before it is created.
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  CFont* old = dc.SelectObject(GetBarFont());
  CSize def = GetButtonSize();
  int along = 0, across = def.cy;
  // Adds up the visible buttons along the bar and keeps the largest extent across it. Three 23 by
  // 22 buttons in a horizontal bar without a gripper give 2 + 69 + 2 = 73 by 2 + 22 + 2 = 26; a
  // gripper adds 8 to the width.
  for (auto& b : m_buttons) {
    if (!b->IsVisible()) continue;
    CSize s = b->OnCalculateSize(&dc, def, bHorz);
    along += bHorz ? s.cx : s.cy;
    across = std::max<int>(across, bHorz ? s.cy : s.cx);
  }
  dc.SelectObject(old);
  if (bHorz) return CSize(in.left + along + in.right, in.top + across + in.bottom);
  return CSize(in.left + across + in.right, in.top + along + in.bottom);
}

CSize CMFCToolBar::CalcSize(BOOL bVertDock) { return CalcFixedLayout(FALSE, !bVertDock); }

void CMFCToolBar::SetPaneStyle(DWORD dwNewStyle) {
  CPane::SetPaneStyle(dwNewStyle);
  m_bHasGripper = (dwNewStyle & CBRS_GRIPPER) ? TRUE : FALSE;
  if (GetSafeHwnd()) EnableToolTips((dwNewStyle & CBRS_TOOLTIPS) ? TRUE : FALSE);
}

BOOL CMFCToolBar::IsWrapping() const { return (m_dwCtrlStyle & TBSTYLE_WRAPABLE) && IsHorizontal(); }

CSize CMFCToolBar::CalcLayout(DWORD dwMode, int nLength) {
  const BOOL horz = (dwMode & LM_HORZ) != 0;
  // The direction comes from dwMode, not from the bar's present alignment as in IsWrapping, so a
  // size can be asked for a side the bar is not docked on.
  if (!horz || nLength <= 0 || !(m_dwCtrlStyle & TBSTYLE_WRAPABLE))
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, horz);
  return WrapButtons(nLength, FALSE);
}

// Measuring and placing share this one loop, so the size reported and the rectangles assigned
// follow the same row breaks.
CSize CMFCToolBar::WrapButtons(int nWidth, BOOL bPlace) {
  CRect in = GetInnerBorders();
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  CFont* old = dc.SelectObject(GetBarFont());
  CSize def = GetButtonSize();
  int x = in.left, y = in.top, rowHeight = def.cy, widest = 0;
  for (auto& b : m_buttons) {
    if (!b->IsVisible()) {
      if (bPlace) b->SetRect(CRect(0, 0, 0, 0));
      continue;
    }
    CSize s = b->OnCalculateSize(&dc, def, TRUE);
    // The first button of a row stays there even when it is wider than the row, which avoids empty
    // rows. For a width of 60 and buttons of 23 by 22, two end at x = 48; the third would reach
    // 71, past 58, and starts a row at y = 24. The total is then 60 by 48.
    if (x > in.left && x + s.cx > nWidth - in.right) {
      y += rowHeight;
      x = in.left;
      rowHeight = def.cy;
    }
    if (bPlace) b->SetRect(CRect(x, y, x + s.cx, y + std::max<int>(s.cy, def.cy)));
    x += s.cx;
    rowHeight = std::max<int>(rowHeight, s.cy);
    widest = std::max(widest, x);
  }
  dc.SelectObject(old);
  return CSize(std::max<int>(nWidth, widest + in.right), y + rowHeight + in.bottom);
}

void CMFCToolBar::OnSize(UINT nType, int cx, int cy) {
  CPane::OnSize(nType, cx, cy);
  // Nothing needs moving unless the bar has turned or its rows depend on the width. Only
  // AdjustLocations is called, because AdjustLayout resizes the window and would bring another
  // size message.
  if (IsHorizontal() == m_bLaidOutHorz && !IsWrapping()) return;
  AdjustLocations();
  Invalidate();
}

void CMFCToolBar::AdjustLocations() {
  const BOOL horz = IsHorizontal();
  // Remembered so that OnSize can tell when the bar has since been turned.
  m_bLaidOutHorz = horz;
  if (IsWrapping() && GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    // A window with no width yet cannot be divided into rows, so the buttons are then placed in a
    // single line below.
    if (rc.Width() > 0) {
      WrapButtons(rc.Width(), TRUE);
      return;
    }
  }
  CRect in = GetInnerBorders();
  CClientDC dc(GetSafeHwnd() ? this : nullptr);
  CFont* old = dc.SelectObject(GetBarFont());
  CSize def = GetButtonSize();
  CSize total = CalcFixedLayout(FALSE, horz);
  int pos = horz ? in.left : in.top;
  for (auto& b : m_buttons) {
    if (!b->IsVisible()) {
      // An empty rectangle keeps a hidden button from leaving its old place behind.
      b->SetRect(CRect(0, 0, 0, 0));
      continue;
    }
    CSize s = b->OnCalculateSize(&dc, def, horz);
    if (horz) {
      // Each button fills the full inner height, whatever its own: in a bar 26 high they run from
      // y = 2 to 24, the first from x = 2 to 25, the next from 25 to 48.
      b->SetRect(CRect(pos, in.top, pos + s.cx, total.cy - in.bottom));
      pos += s.cx;
    } else {
      b->SetRect(CRect(in.left, pos, total.cx - in.right, pos + s.cy));
      pos += s.cy;
    }
  }
  dc.SelectObject(old);
}

// The full pass after a change of buttons, labels or sizes: measure, place, report the row length
// and dock size, resize the window and have the docking manager arrange the panes. A bar without a
// window stops after the reporting.
void CMFCToolBar::AdjustLayout() {
  const BOOL horz = IsHorizontal();
  CSize size = CalcFixedLayout(FALSE, horz);
  if (IsWrapping() && GetSafeHwnd()) {
    // a wrapping bar keeps the width its parent gave it and takes the rows it needs
    CRect rc;
    GetWindowRect(&rc);
    if (rc.Width() > 0) size = WrapButtons(rc.Width(), FALSE);
  }
  AdjustLocations();
  SetRowLength(horz ? size.cx : size.cy);
  SetDockSize(horz ? size.cy : size.cx);
  if (!GetSafeHwnd()) return;
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_pDockManager) m_pDockManager->RecalcLayout();
  Invalidate();
}

int CMFCToolBar::HitTest(CPoint point) {
  for (int i = 0; i < GetCount(); ++i) {
    const CMFCToolBarButton* b = m_buttons[(size_t)i].get();
    // Separators are passed over as well, so they get no highlight, tip or click.
    if (b->IsVisible() && !b->IsSeparator() && b->Rect().PtInRect(point)) return i;
  }
  return -1;
}

void CMFCToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!lpRect) return;
  const CMFCToolBarButton* b = GetButton(nIndex);
  *lpRect = b ? (RECT)b->Rect() : RECT{0, 0, 0, 0};
}

void CMFCToolBar::GetButtonTip(int iIndex, CString& strTip, CString& strDescr) const {
  strTip.Empty();
  strDescr.Empty();
  const CMFCToolBarButton* b = GetButton(iIndex);
  if (!b) return;
  // the command's string: the status-bar text, a line break, the tip
  CString s;
  if (s.LoadString(b->m_nID)) {
    // For the string "Open a file\nOpen" the description is "Open a file" and the tip "Open".
    // Without a line break the whole string is the description and the tip falls back to the
    // button's text. A description equal to the tip is dropped.
    int nl = s.Find('\n');
    strDescr = nl < 0 ? s : s.Left(nl);
    strTip = nl < 0 ? CString() : s.Mid(nl + 1);
  }
  if (strTip.IsEmpty()) strTip = b->m_strText;
  if (strDescr == strTip) strDescr.Empty();
}

INT_PTR CMFCToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  if (!m_bShowTooltips) return -1;
  int i = const_cast<CMFCToolBar*>(this)->HitTest(point);
  const CMFCToolBarButton* b = GetButton(i);
  if (!b) return -1;
  // A record too small for these fields is left untouched, yet the command is still returned.
  if (pTI && pTI->cbSize >= TTTOOLINFOA_V1_SIZE) {
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = b->m_nID;
    pTI->rect = b->Rect();
    CString tip, descr;
    GetButtonTip(i, tip, descr);
    // The texts are filed here under the window and command; OnNotify fetches them when the tip
    // control asks, and OnDestroy removes them.
    CTooltipManager::SetTooltipText(pTI, nullptr, AFX_TOOLTIP_TYPE_TOOLBAR, tip, descr);
  }
  return (INT_PTR)b->m_nID;
}

BOOL CMFCToolBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm && nm->code == TTN_NEEDTEXTA) {
    auto* di = reinterpret_cast<NMTTDISPINFO*>(nm);
    CString tip, descr;
    // With TTF_IDISHWND, idFrom is a window handle and not a command, so such a request goes to
    // the base class.
    if (!(di->uFlags & TTF_IDISHWND) && CTooltipManager::GetTooltipText(GetSafeHwnd(), nm->idFrom, tip, descr)) {
      // The text is cut to fit the fixed buffer, with one byte kept for the terminating zero.
      size_t n = std::min<size_t>((size_t)tip.GetLength(), sizeof di->szText - 1);
      std::memcpy(di->szText, (LPCTSTR)tip, n);
      di->szText[n] = '\0';
      di->lpszText = di->szText;
      if (pResult) *pResult = 0;
      return TRUE;
    }
  }
  return CPane::OnNotify(wParam, lParam, pResult);
}

void CMFCToolBar::OnDestroy() {
  CTooltipManager::RemoveTools(GetSafeHwnd());
  CPane::OnDestroy();
}

CWnd* CMFCToolBar::GetCommandTarget() const {
  // Without routing via the frame, the owner receives the commands, or the parent if there is no
  // owner. With it, the nearest CFrameWnd among the ancestors does, and the direct parent if there
  // is none.
  if (!m_bRouteCommandsViaFrame) {
    CWnd* owner = GetOwner();
    return owner ? owner : GetParent();
  }
  // the frame that holds the bar, also while it floats in its mini frame
  for (CWnd* w = GetParent(); w; w = w->GetParent())
    if (dynamic_cast<CFrameWnd*>(w)) return w;
  return GetParent();
}

BOOL CMFCToolBar::ClickButton(int iIndex) {
  CMFCToolBarButton* b = GetButton(iIndex);
  // GetButton returns null for -1, so a click that hit nothing can be passed in directly from
  // OnLButtonUp.
  if (!b || b->IsSeparator() || !b->IsVisible() || (b->m_nStyle & TBBS_DISABLED)) return FALSE;
  // TRUE means the button dealt with the click itself, so no command is sent.
  if (b->OnClick(this, FALSE)) return TRUE;
  UINT id = b->m_nID;
  // The check is flipped before the command goes out, so the handler already sees the new state.
  // The send is synchronous and its handler may rebuild the bar, which is why b is not used after
  // it.
  if (b->m_nStyle & TBBS_CHECKBOX) b->m_nStyle ^= TBBS_CHECKED;
  if (CWnd* target = GetCommandTarget())
    target->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetSafeHwnd());
  if (GetSafeHwnd()) Invalidate();
  return TRUE;
}

void CMFCToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CCmdTarget* target = pTarget;
  // A null pTarget, as OnIdleUpdateCmdUI passes when the target is not a frame, falls back to
  // GetCommandTarget.
  if (!m_bRouteCommandsViaFrame || !target) target = GetCommandTarget();
  if (!target) return;
  BOOL changed = FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    CMFCToolBarButton* b = m_buttons[(size_t)i].get();
    if (b->IsSeparator() || b->m_nID == 0) continue;
    CToolCmdUI ui;
    ui.m_pButton = b;
    ui.m_nID = b->m_nID;
    ui.m_nIndex = (UINT)i;
    ui.m_nIndexMax = (UINT)GetCount();
    ui.m_pOther = this;
    ui.DoUpdate(target, bDisableIfNoHndler);
    // Changes are collected so that the bar repaints at most once for all its buttons.
    changed |= ui.m_bChanged;
  }
  if (changed && GetSafeHwnd()) Invalidate();
}

LRESULT CMFCToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // Hidden bars are skipped; wParam carries the flag that disables commands without a handler.
  if (GetSafeHwnd() && IsWindowVisible()) OnUpdateCmdUI(dynamic_cast<CFrameWnd*>(GetCommandTarget()), (BOOL)wParam);
  return 0;
}

// Rebuilds from the lists LoadToolBar saved, with OnReset again ahead of the layout. A bar that
// was not loaded from a resource returns FALSE and keeps its buttons.
BOOL CMFCToolBar::RestoreOriginalState() {
  if (m_uiOriginalResID == 0) return FALSE;
  RemoveAllButtons();
  for (size_t i = 0; i < m_origButtons.size(); ++i) {
    if (m_origButtons[i] == 0) InsertSeparator();
    else InsertButton(CMFCToolBarButton(m_origButtons[i], m_origImages[i], nullptr, FALSE, m_bLocked));
  }
  OnReset();
  AdjustLayout();
  return TRUE;
}

// Paints from back to front: face colour, the OnFillBackground hook, gripper, buttons. A derived
// background therefore cannot cover the gripper or the buttons.
void CMFCToolBar::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, CMFCVisualManager::GetInstance()->GetToolbarFaceColor());
  OnFillBackground(pDC);
  DrawGripper(pDC, rc);
  CFont* old = pDC->SelectObject(GetBarFont());
  CMFCToolBarImages* images = GetImages();
  const BOOL horz = IsHorizontal();
  for (int i = 0; i < GetCount(); ++i) {
    CMFCToolBarButton* b = m_buttons[(size_t)i].get();
    if (!b->IsVisible()) continue;
    b->OnDraw(pDC, b->Rect(), images, horz, FALSE, i == m_iHighlighted);
  }
  pDC->SelectObject(old);
}

void CMFCToolBar::OnLButtonUp(UINT, CPoint point) { ClickButton(HitTest(point)); }

void CMFCToolBar::OnMouseMove(UINT, CPoint point) {
  int i = HitTest(point);
  // Repaints only when the pointer passes to another button or off them all, not at each move.
  if (i == m_iHighlighted) return;
  m_iHighlighted = i;
  Invalidate();
}

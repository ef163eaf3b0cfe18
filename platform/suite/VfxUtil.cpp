/*
 * Collects window helpers: monitor work areas, DPI-scaled fonts, saved list column widths, combo
 * box histories and menu updates. The font functions and the DPI queries share one pair of scale
 * factors, which stays at 1.0 unless the test setter changes it. Column widths go through the
 * application's profile, where loading accepts only what fits the list's present columns. The menu
 * routine walks a menu and its sub-menus and lets the command target update each command.
 */
#include "suite/VfxUtil.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gdi/CGdiObject.h"
#include "gdi/WinGdi.h"
#include "mfc/CCmdUI.h"
#include "mfc/CComboBox.h"
#include "mfc/CListCtrl.h"
#include "mfc/CMenu.h"
#include "mfc/CWinApp.h"
#include "win32/Mbcs.h"

namespace {

// Factors relative to 96 DPI: 1.5 stands for 144 DPI.
double g_dpiX = 1.0, g_dpiY = 1.0;

// With a flag other than 1 or 2, a rectangle outside all monitors gives a null monitor, and
// WorkAreaOf then answers FALSE.
HMONITOR MonitorOf(LPCRECT r, int nFlag) {
  DWORD f = nFlag == 2 ? MONITOR_DEFAULTTONEAREST : nFlag == 1 ? MONITOR_DEFAULTTOPRIMARY : MONITOR_DEFAULTTONULL;
  return MonitorFromRect(r, f);
}

BOOL WorkAreaOf(HMONITOR m, LPRECT out) {
  if (!m) return FALSE;
  // GetMonitorInfo fails unless the structure's size is set beforehand.
  MONITORINFO mi{sizeof(mi), {}, {}, 0};
  if (!GetMonitorInfo(m, &mi)) return FALSE;
  *out = mi.rcWork;
  return TRUE;
}

// Asks for one column after another until a call fails, stopping at 256.
int ColumnCount(CListCtrl* list) {
  int n = 0;
  LVCOLUMN c{};
  c.mask = LVCF_WIDTH;
  while (n < 256 && list->GetColumn(n, &c)) ++n;
  return n;
}

HFONT MakeFont(const char* face, int height) {
  LOGFONTA lf{};
  // A negative height is the height of the characters themselves, a positive one that of the whole
  // cell. The caller owns the font made here and has to delete it.
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
  return CreateFontIndirect(&lf);
}

}  // namespace

BOOL VfxGetWorkArea(LPCRECT lpRect, LPRECT lpWorkArea, int nFlag) {
  if (!lpRect || !lpWorkArea) return FALSE;
  return WorkAreaOf(MonitorOf(lpRect, nFlag), lpWorkArea);
}

BOOL VfxGetWorkArea(HWND hWnd, LPRECT lpWorkArea, int nFlag) {
  RECT r{};
  if (!::GetWindowRect(hWnd, &r)) return FALSE;
  return VfxGetWorkArea(&r, lpWorkArea, nFlag);
}

// Shrinks the rectangle where needed and then shifts it. In a work area from 0,0 to 1920,1040 the
// rectangle 1800,100,2200,500 keeps its width of 400 and moves to 1520,100,1920,500.
BOOL VfxClipRectToMonitorWorkArea(LPRECT r) {
  RECT work{};
  if (!r || !VfxGetWorkArea(r, &work, 2)) return FALSE;
  // The size is limited first; otherwise the upper bound given to clamp below could fall under the
  // lower one.
  LONG cx = std::min(r->right - r->left, work.right - work.left);
  LONG cy = std::min(r->bottom - r->top, work.bottom - work.top);
  LONG x = std::clamp(r->left, work.left, work.right - cx);
  LONG y = std::clamp(r->top, work.top, work.bottom - cy);
  *r = RECT{x, y, x + cx, y + cy};
  return TRUE;
}

BOOL VfxIsNormalSystemDpi() { return g_dpiX == 1.0 && g_dpiY == 1.0; }

void VfxGetSystemDpiScalingFactor(double* pfX, double* pfY) {
  if (pfX) *pfX = g_dpiX;
  if (pfY) *pfY = g_dpiY;
}

// A factor of zero or less goes back to 1.0.
void svy::SetVfxDpiScalingForTest(double fX, double fY) {
  g_dpiX = fX > 0 ? fX : 1.0;
  g_dpiY = fY > 0 ? fY : 1.0;
}

// The system's menu and message font of a Japanese desktop, 9 points at 96 DPI.
HFONT VfxCreateSystemUIFont() { return MakeFont("Meiryo UI", -(int)(12 * g_dpiY + 0.5)); }
// 12 pixels are 9 points at 96 DPI. Adding 0.5 before the cut rounds to the nearest pixel: a
// factor of 1.3 gives 15.6 and so -16.
HFONT VfxCreateDialogFont() { return MakeFont(SJIS("ＭＳ Ｐゴシック"), -(int)(12 * g_dpiY + 0.5)); }

BOOL VfxLoadListViewColumnProfile(CListCtrl* pList, LPCTSTR lpszKey) {
  CWinApp* app = AfxGetApp();
  if (!pList || !pList->GetSafeHwnd() || !lpszKey || !app) return FALSE;
  int n = ColumnCount(pList);
  // The default of -1 equals no column count, so a missing entry is refused just like widths saved
  // for another number of columns.
  if ((int)app->GetProfileInt(lpszKey, "ColumnCount", -1) != n) return FALSE;
  // All widths are checked before the first one is set, so a bad entry cannot leave the list half
  // changed.
  std::vector<int> widths;
  for (int i = 0; i < n; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "Column%d", i);
    // read as text: a damaged entry ("abc" would read as 0 and hide the column) keeps the list's own widths
    CString t = app->GetProfileString(lpszKey, key, "");
    t.Trim();
    char* end = nullptr;
    long w = std::strtol(t, &end, 10);
    // A character left after the number, as in "80px", makes the entry invalid.
    if (t.IsEmpty() || *end || w < 0 || w > kVfxMaxColumnWidth) return FALSE;
    widths.push_back((int)w);
  }
  for (int i = 0; i < n; ++i) pList->SetColumnWidth(i, widths[i]);
  return TRUE;
}

BOOL VfxSaveListViewColumnProfile(CListCtrl* pList, LPCTSTR lpszKey) {
  CWinApp* app = AfxGetApp();
  if (!pList || !pList->GetSafeHwnd() || !lpszKey || !app) return FALSE;
  int n = ColumnCount(pList);
  BOOL ok = app->WriteProfileInt(lpszKey, "ColumnCount", n);
  for (int i = 0; i < n && ok; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "Column%d", i);
    // Kept within the range that loading accepts.
    ok = app->WriteProfileInt(lpszKey, key, std::clamp(pList->GetColumnWidth(i), 0, kVfxMaxColumnWidth));
  }
  return ok;
}

void VfxSetComboBoxMRU(CComboBox* pCombo, const CStringArray& history) {
  if (!pCombo || !pCombo->GetSafeHwnd()) return;
  pCombo->ResetContent();
  // The limit is tested against the entries in the box, so skipped empty texts do not use up a
  // place.
  for (INT_PTR i = 0; i < history.GetSize() && pCombo->GetCount() < kVfxMaxComboMRU; ++i)
    if (!history[i].IsEmpty()) pCombo->AddString(history[i]);
}

void VfxGetComboBoxMRU(CComboBox* pCombo, CStringArray& history) {
  if (!pCombo || !pCombo->GetSafeHwnd()) return;
  // Reached only with a real combo box; otherwise the caller's history stays as it was.
  history.RemoveAll();
  for (int i = 0; i < pCombo->GetCount() && i < kVfxMaxComboMRU; ++i) {
    CString s;
    pCombo->GetLBText(i, s);
    history.Add(s);
  }
}

// Moves the text to the top of the list. With A, B, C, a limit of 3 and "b" without regard to
// case, B is deleted and the list becomes b, A, C.
void VfxUpdateComboBoxMRU(CComboBox* pCombo, BOOL bNoCase, int nMax, LPCTSTR lpszText) {
  if (!pCombo || !pCombo->GetSafeHwnd()) return;
  CString text;
  if (lpszText) text = lpszText;
  else pCombo->GetWindowText(text);
  if (text.IsEmpty()) return;
  // Zero, a negative or too large a limit means the general maximum.
  if (nMax < 1 || nMax > kVfxMaxComboMRU) nMax = kVfxMaxComboMRU;
  // Goes backwards, because deleting an entry shifts only the ones behind it, which are already
  // checked.
  for (int i = pCombo->GetCount() - 1; i >= 0; --i) {
    CString s;
    pCombo->GetLBText(i, s);
    if (bNoCase ? s.CompareNoCase(text) == 0 : s == text) pCombo->DeleteString((UINT)i);
  }
  pCombo->InsertString(0, text);
  while (pCombo->GetCount() > nMax) pCombo->DeleteString((UINT)(pCombo->GetCount() - 1));
  // Shows the entry in the box even when the text came from lpszText.
  pCombo->SetWindowText(text);
}

// Passes no callback, so items without a handler are not greyed on that account.
void VfxCmdRouteMenu(CCmdTarget* pTarget, CMenu* pMenu) { svy::VfxRouteMenuUpdates(pTarget, pMenu, nullptr, nullptr); }

void svy::VfxRouteMenuUpdates(CCmdTarget* pTarget, CMenu* pMenu, BOOL (*disable)(UINT, void*), void* ctx) {
  if (!pTarget || !pMenu || !pMenu->GetSafeHmenu()) return;
  CCmdUI state;
  state.m_pMenu = pMenu;
  state.m_nIndexMax = pMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
    state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
    // Id 0 is a separator, which has nothing to update.
    if (state.m_nID == 0) continue;
    // GetMenuItemID answers -1 for an item that opens a sub-menu. The nested call uses a CCmdUI of
    // its own, so the position in this menu is kept; a null sub-menu returns at once.
    if (state.m_nID == 0xFFFFFFFF) {
      VfxRouteMenuUpdates(pTarget, pMenu->GetSubMenu((int)state.m_nIndex), disable, ctx);
      continue;
    }
    state.m_pSubMenu = nullptr;
    BOOL grey = disable ? disable(state.m_nID, ctx) : FALSE;
    state.DoUpdate(pTarget, grey);
    // Enables an item again that was greyed earlier, unless the callback wants it grey or a
    // handler has set its state in this pass.
    if (disable && !grey && !state.m_bEnableChanged) state.Enable(TRUE);
    UINT count = pMenu->GetMenuItemCount();  // a handler may have removed items
    if (count < state.m_nIndexMax) {
      // Steps back by the number of removed items, so that none is skipped. If the handler at
      // index 2 of five removed its own item, the index becomes 1 and the loop goes on with 2, the
      // item that moved up. At index 0 the unsigned value wraps round and the loop's increment
      // brings it back to 0.
      state.m_nIndex -= (state.m_nIndexMax - count);
      while (state.m_nIndex < count && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID) state.m_nIndex++;
    }
    state.m_nIndexMax = count;
  }
}

/*
 * Keeps a window's children anchored while it is resized, limits its size, and stores its
 * placement in a settings file. SetParent comes first: it records the base sizes that SetChild,
 * OnSize and OnGetMinMaxInfo measure from, and it forgets earlier children. SetChild stores each
 * rectangle as it would be at the base size, and OnSize computes every new position from that.
 * SaveDefault writes the text that GetDefault parses and checks.
 */
#include "suite/iSizControl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "mfc/AtlTypes.h"
#include "mfc/CWnd.h"
#include "suite/VfxUtil.h"
#include "win32/Profile.h"
#include "win32/UserFolders.h"

namespace {

// A stored window larger than this is taken for damage.
constexpr LONG kMaxStoredSize = 32767;

// Integer division cuts toward zero: a growth of 15 at 1/2 gives 7, and -15 gives -7. A
// denominator of zero or less passes the whole growth on.
int Grow(int d, int num, int den) { return den > 0 ? d * num / den : d; }

// "left,top,width,height" or "left,top,width,height,show"; FALSE unless every number is there.
bool ParseRect(const char* s, long out[5], int* count) {
  *count = 0;
  // "10,20,300,200" gives a count of 4. "10,20,300," fails, because no digits follow the last
  // comma; anything after a fifth number and its comma is not read.
  const char* p = s;
  while (*count < 5) {
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p) return false;
    out[(*count)++] = v;
    while (*end == ' ') ++end;
    if (*end == 0) break;
    if (*end != ',') return false;
    p = end + 1;
  }
  return *count >= 4;
}

}  // namespace

iSizControl::iSizControl(LPCTSTR lpszFile, LPCTSTR lpszModule, int nKey)
    : m_strFile(lpszFile ? lpszFile : ""), m_strModule(lpszModule ? lpszModule : ""), m_nKey(nKey) {}

void iSizControl::SetHVMax(int nHMax, int nVMax) {
  m_nHMax = std::max(nHMax, 0);
  m_nVMax = std::max(nVMax, 0);
}

void iSizControl::SetParent(CWnd* pParent) { SetParent(pParent ? pParent->GetSafeHwnd() : nullptr); }

void iSizControl::SetParent(HWND hParent) {
  m_hParent = hParent;
  // The stored rectangles are relative to the old parent and its base size, so they cannot be
  // kept.
  m_children.clear();
  RECT c{}, w{};
  if (hParent) {
    ::GetClientRect(hParent, &c);
    ::GetWindowRect(hParent, &w);
  }
  m_base = SIZE{c.right - c.left, c.bottom - c.top};
  m_baseWindow = SIZE{w.right - w.left, w.bottom - w.top};
}

BOOL iSizControl::SetChild(HWND hChild, UINT nFlags, int nNum, int nDen) {
  if (!m_hParent || !hChild || !::IsWindow(hChild)) return FALSE;
  RECT r{};
  ::GetWindowRect(hChild, &r);
  ::MapWindowPoints(nullptr, m_hParent, (LPPOINT)&r, 2);
  // the rectangle at the base size, whatever the parent's size is now
  RECT c{};
  ::GetClientRect(m_hParent, &c);
  // Undoes the growth since SetParent. With a base width of 400 and a present width of 500, a
  // fully moving child now at x 480 is stored at 380, and OnSize puts it back at 480.
  int dx = c.right - m_base.cx, dy = c.bottom - m_base.cy;
  Child ch{hChild, nFlags, nNum, nDen, r};
  int gx = Grow(dx, nNum, nDen), gy = Grow(dy, nNum, nDen);
  if (nFlags & kSizMoveX) ch.rect.left -= gx, ch.rect.right -= gx;
  if (nFlags & kSizMoveY) ch.rect.top -= gy, ch.rect.bottom -= gy;
  if (nFlags & kSizGrowX) ch.rect.right -= gx;
  if (nFlags & kSizGrowY) ch.rect.bottom -= gy;
  for (Child& old : m_children)
    if (old.hwnd == hChild) {
      // Registering a child again replaces its flags and rectangle, so it is never laid out twice.
      old = ch;
      return TRUE;
    }
  m_children.push_back(ch);
  return TRUE;
}

BOOL iSizControl::SetChild(CWnd* pChild, UINT nFlags, int nNum, int nDen) {
  return SetChild(pChild ? pChild->GetSafeHwnd() : nullptr, nFlags, nNum, nDen);
}

BOOL iSizControl::SetChild(UINT nID, UINT nFlags, int nNum, int nDen) {
  return m_hParent ? SetChild(::GetDlgItem(m_hParent, (int)nID), nFlags, nNum, nDen) : FALSE;
}

void iSizControl::OnSize() {
  if (!m_hParent || !::IsWindow(m_hParent)) return;
  RECT c{};
  ::GetClientRect(m_hParent, &c);
  int dx = c.right - m_base.cx, dy = c.bottom - m_base.cy;
  for (const Child& ch : m_children) {
    if (!::IsWindow(ch.hwnd)) continue;
    // Starting from the base rectangle, not the present position, keeps rounding from adding up
    // over many resizes.
    CRect r(ch.rect);
    int gx = Grow(dx, ch.num, ch.den), gy = Grow(dy, ch.num, ch.den);
    if (ch.flags & kSizMoveX) r.OffsetRect(gx, 0);
    if (ch.flags & kSizMoveY) r.OffsetRect(0, gy);
    // When the parent shrinks far, the width stops at zero instead of turning negative.
    if (ch.flags & kSizGrowX) r.right = std::max(r.left, r.right + gx);
    if (ch.flags & kSizGrowY) r.bottom = std::max(r.top, r.bottom + gy);
    ::SetWindowPos(ch.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

BOOL iSizControl::OnGetMinMaxInfo(MINMAXINFO* mmi) const {
  if (!m_hParent || !mmi) return FALSE;
  // The maximum is never set below this minimum: with a base width of 600, a limit of 500 becomes
  // 600. A limit of 0 leaves the caller's value as it is.
  mmi->ptMinTrackSize = POINT{m_baseWindow.cx, m_baseWindow.cy};
  if (m_nHMax == 1) mmi->ptMaxTrackSize.x = m_baseWindow.cx;
  else if (m_nHMax > 1) mmi->ptMaxTrackSize.x = std::max<LONG>(m_nHMax, m_baseWindow.cx);
  if (m_nVMax == 1) mmi->ptMaxTrackSize.y = m_baseWindow.cy;
  else if (m_nVMax > 1) mmi->ptMaxTrackSize.y = std::max<LONG>(m_nVMax, m_baseWindow.cy);
  return TRUE;
}

CString iSizControl::GetSection() const {
  CString s;
  s.Format("%s\\%d", (LPCTSTR)m_strModule, m_nKey);
  return s;
}

BOOL iSizControl::GetDefault(LPRECT lpRect, int* pnShow) const {
  if (!lpRect || m_strFile.IsEmpty()) return FALSE;
  char buf[128] = {};
  GetPrivateProfileString(GetSection(), "Placement", "", buf, sizeof buf, m_strFile);
  long v[5] = {};
  int n = 0;
  if (!ParseRect(buf, v, &n)) return FALSE;
  // Checked as long values before the casts; with these bounds the sums for right and bottom stay
  // within 65534. The caller's rectangle is written only after every check has passed.
  if (v[2] <= 0 || v[3] <= 0 || v[2] > kMaxStoredSize || v[3] > kMaxStoredSize) return FALSE;
  if (v[0] < -kMaxStoredSize || v[0] > kMaxStoredSize || v[1] < -kMaxStoredSize || v[1] > kMaxStoredSize) return FALSE;
  RECT r{(LONG)v[0], (LONG)v[1], (LONG)(v[0] + v[2]), (LONG)(v[1] + v[3])};
  // A child's rectangle is relative to its parent, so the monitor checks do not apply to it.
  bool child = m_hParent && (::GetWindowLong(m_hParent, GWL_STYLE) & WS_CHILD);
  if (!child) {
    // a rectangle on no monitor's work area is from another set of screens: forget it
    RECT work{};
    if (!VfxGetWorkArea(&r, &work, 0)) return FALSE;
    CRect both;
    // A rectangle can lie on a monitor and still miss its work area, for example wholly behind a
    // taskbar.
    if (!both.IntersectRect(&r, &work)) return FALSE;
    VfxClipRectToMonitorWorkArea(&r);
  }
  *lpRect = r;
  // A missing fifth number, or any other show value, means a normal window.
  if (pnShow) *pnShow = n >= 5 && (v[4] == SW_SHOWMAXIMIZED || v[4] == SW_SHOWMINIMIZED) ? (int)v[4] : SW_SHOWNORMAL;
  return TRUE;
}

BOOL iSizControl::SaveDefault() const {
  if (!m_hParent || !::IsWindow(m_hParent) || m_strFile.IsEmpty()) return FALSE;
  RECT r{};
  ::GetWindowRect(m_hParent, &r);
  int show = ::IsZoomed(m_hParent) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  // Stores a child in its parent's client coordinates, the form GetDefault hands back.
  if (::GetWindowLong(m_hParent, GWL_STYLE) & WS_CHILD)
    if (HWND p = ::GetParent(m_hParent)) ::MapWindowPoints(nullptr, p, (LPPOINT)&r, 2);
  char buf[128];
  std::snprintf(buf, sizeof buf, "%ld,%ld,%ld,%ld,%d", (long)r.left, (long)r.top, (long)(r.right - r.left),
                (long)(r.bottom - r.top), show);
  // the settings folder is made on the first write
  std::string os = svy::ProfileOsPath(m_strFile);
  size_t slash = os.rfind('/');
  if (slash != std::string::npos && slash > 0) svy::MakeOsDirs(os.substr(0, slash));
  return WritePrivateProfileString(GetSection(), "Placement", buf, m_strFile);
}

// The launcher pane as the user sees it now: its tab, group buttons, views and settings; and
// the user's right click on the launcher dialog's own surface.
#include <cstdio>
#include <vector>

#include "frame/CVSvyFrameWnd.h"
#include "launcher/CVSvyWinsBar.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/XSColorStatic.h"
#include "svyhost/Host.h"
#include "svyhost/HostLauncher.h"
#include "win32/Mbcs.h"
#include "win32/Responder.h"

namespace svyhost {

namespace {

std::string Hex(DWORD v) {
  char b[16];
  // Pads to six digits, so 0x8000 prints as 0x008000; a value above 24 bits prints in full, at
  // most ten characters and the terminator.
  std::snprintf(b, sizeof b, "0x%06X", (unsigned)v);
  return b;
}

// A null window gives an empty pair of quotes, so callers may pass the result of a lookup
// unchecked.
std::string Text(CWnd* w) {
  CString t;
  if (w) w->GetWindowText(t);
  return "\"" + svy::Cp932ToUtf8((const char*)t) + "\"";
}

// Null when any link is absent: a frame of another class, no bar, no dialog, or a dialog whose
// window is not made. Callers test this one result.
CVSvyWinsDlg* LauncherDialog(Host& host) {
  auto* frame = dynamic_cast<CVSvyFrameWnd*>(host.Frame());
  CVSvyWinsDlg* d = frame && frame->PSvyWinsBar() ? frame->PSvyWinsBar()->GetDlg() : nullptr;
  return d && d->GetSafeHwnd() ? d : nullptr;
}

// The rectangles of the window's shown children, in its client co-ordinates.
std::vector<RECT> ShownChildRects(HWND h) {
  std::vector<RECT> out;
  // Walks the direct children only. A child of a hidden parent does not count as visible, so the
  // right click checks that the dialog itself is shown before it relies on this list.
  for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(c)) continue;
    RECT r;
    ::GetWindowRect(c, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ::MapWindowPoints(nullptr, h, corners, 2);
    out.push_back(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
  }
  return out;
}

// The right and bottom edges are outside, as in Win32: of two controls spanning 0 to 10 and 10 to
// 20, x = 10 belongs to the second alone.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

bool PrintLauncherPane(Host& host, std::string& why, std::ostream& out) {
  CVSvyWinsDlg* d = LauncherDialog(host);
  if (!d) return why = "launcher-pane: the frame has no launcher pane", false;
  // The all-ones colour stands for no background colour and is printed as a word.
  out << "launcher pane tab " << d->m_wndTab.GetCurSel() << " button " << d->GetCurrentButton() << " background "
      << (d->m_clrBack == 0xFFFFFFFF ? std::string("none") : Hex(d->m_clrBack)) << " button mode " << d->m_nButtonMode
      << " preview " << d->m_nPreviewMode << " view mode " << d->m_nDocViewMode << "\n";
  for (int i = 0; i < CVSvyWinsDlg::kButtons; ++i) {
    XSColorStatic* b = d->GetGroupButton(i);
    // Buttons without a window or not shown are left out, so the printed ids can have gaps.
    if (!b || !b->GetSafeHwnd() || !b->IsWindowVisible()) continue;
    out << "  " << CVSvyWinsDlg::IDC_GROUP_FIRST + i << " " << Text(b) << " text " << Hex(b->GetTextColor()) << " back "
        << Hex(b->GetBkColor()) << "\n";
  }
  // the views shown: the command, part and document grids, the document list
  out << "  views";
  for (UINT id : {603u, 604u, 605u, (UINT)CVSvyWinsDlg::IDC_DOCLIST})
    if (CWnd* w = d->GetDlgItem(id); w && w->IsWindowVisible()) out << " " << id;
  out << "\n  status " << Text(d->GetStatusLine()) << "\n";
  return true;
}

bool RightClickLauncherDialog(Host& host, const POINT* at, std::string& why) {
  CVSvyWinsDlg* d = LauncherDialog(host);
  if (!d || !d->IsWindowVisible()) return why = "launcher-rclick: the frame shows no launcher pane", false;
  const HWND h = d->GetSafeHwnd();
  RECT client;
  ::GetClientRect(h, &client);
  const std::vector<RECT> covered = ShownChildRects(h);
  auto bare = [&](POINT p) {
    if (!Inside(client, p)) return false;
    for (const RECT& r : covered)
      if (Inside(r, p)) return false;
    return true;
  };
  // A negative x means no point found yet; client co-ordinates start at 0, so no real point can
  // look like that.
  POINT p{-1, -1};
  if (at) {
    // A given point must pass the same test as a searched one: inside the client area and under no
    // shown child.
    if (!bare(*at))
      return why = "launcher-rclick: " + std::to_string(at->x) + " " + std::to_string(at->y) +
                   " is not on the dialog's own surface",
             false;
    p = *at;
  } else {
    // row by row, the first point that no shown control covers
    for (int y = client.top; y < client.bottom && p.x < 0; ++y)
      for (int x = client.left; x < client.right; ++x)
        if (bare(POINT{x, y})) {
          // The break leaves only the inner loop; p.x, now 0 or more, ends the outer one. With one
          // control over 0 to 50 across and 0 to 20 down in a wider dialog, the point is 50 0.
          p = POINT{x, y};
          break;
        }
    if (p.x < 0) return why = "launcher-rclick: the dialog's controls cover all of it", false;
  }
  svy::UserHand hand(h, [&host] { host.Pump(); });
  if (!hand.RightClick(0, &p)) return why = "launcher-rclick: the dialog refuses the click", false;
  return true;
}

}  // namespace svyhost

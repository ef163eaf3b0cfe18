// The launcher pane as the user sees it now: its tab, group buttons, views and settings.
#include <cstdio>

#include "frame/CVSvyFrameWnd.h"
#include "launcher/CVSvyWinsBar.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/XSColorStatic.h"
#include "svyhost/Host.h"
#include "svyhost/HostLauncher.h"
#include "win32/Mbcs.h"

namespace svyhost {

namespace {

std::string Hex(DWORD v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%06X", (unsigned)v);
  return b;
}

std::string Text(CWnd* w) {
  CString t;
  if (w) w->GetWindowText(t);
  return "\"" + svy::Cp932ToUtf8((const char*)t) + "\"";
}

}  // namespace

bool PrintLauncherPane(Host& host, std::string& why, std::ostream& out) {
  auto* frame = dynamic_cast<CVSvyFrameWnd*>(host.Frame());
  CVSvyWinsDlg* d = frame && frame->PSvyWinsBar() ? frame->PSvyWinsBar()->GetDlg() : nullptr;
  if (!d || !d->GetSafeHwnd()) return why = "launcher-pane: the frame has no launcher pane", false;
  out << "launcher pane tab " << d->m_wndTab.GetCurSel() << " button " << d->GetCurrentButton() << " background "
      << (d->m_clrBack == 0xFFFFFFFF ? std::string("none") : Hex(d->m_clrBack)) << " button mode " << d->m_nButtonMode
      << " preview " << d->m_nPreviewMode << " view mode " << d->m_nDocViewMode << "\n";
  for (int i = 0; i < CVSvyWinsDlg::kButtons; ++i) {
    XSColorStatic* b = d->GetGroupButton(i);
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

}  // namespace svyhost

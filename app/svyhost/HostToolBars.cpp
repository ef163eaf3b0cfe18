/*
 * Lets a script list, click, hover and reset the main frame's tool bars. DoToolBarVerb peels off
 * the verbs that need no button first, then resolves the bar and the button once for those that
 * remain. Buttons are addressed by bar ID and command ID, and hidden ones are refused. The text of
 * the last tip is kept between verbs, so hover-button has to run before expect-tip can compare
 * anything but an empty text.
 */
#include "svyhost/HostToolBars.h"

#include <cstdlib>

#include "framelib/CMFCToolBarMenuButton.h"
#include "framelib/CVBaseToolBar.h"
#include "framelib/CTooltipManager.h"
#include "framelib/CVFrameWnd.h"
#include "mfc/CWinThread.h"
#include "win32/Controls.h"
#include "win32/HostClock.h"
#include "win32/Mbcs.h"

namespace svyhost {

namespace {
std::string U(const CString& s) { return svy::Cp932ToUtf8((LPCTSTR)s); }

// Accepts 16-bit IDs only: "65535" passes and "65536" fails. `v` is left alone on failure, unlike
// a plain strtoul result.
bool ToId(const std::string& s, UINT& v) {
  char* e = nullptr;
  unsigned long n = std::strtoul(s.c_str(), &e, 10);
  if (s.empty() || *e || n > 0xFFFF) return false;
  v = (UINT)n;
  return true;
}

// Bars of other classes are passed over even when their ID matches; null when no tool bar has the
// ID.
CMFCToolBar* FindBar(CVFrameWnd& frame, UINT id) {
  for (CBasePane* p : frame.EnumToolBars())
    if (auto* b = dynamic_cast<CMFCToolBar*>(p); b && (UINT)b->GetDlgCtrlID() == id) return b;
  return nullptr;
}

// The tip the last hover-button showed.
std::string& LastTip() {
  static std::string tip;
  return tip;
}

void PrintBar(CMFCToolBar& bar, std::ostream& out) {
  CString caption;
  bar.GetWindowText(caption);
  out << bar.GetDlgCtrlID() << " \"" << U(caption) << "\"" << (bar.IsVisible() ? " shown" : " hidden") << "\n";
  for (int i = 0; i < bar.GetCount(); ++i) {
    const CMFCToolBarButton* b = bar.GetButton(i);
    if (b->IsSeparator()) {
      out << "  -\n";
      continue;
    }
    out << "  " << b->m_nID << " \"" << U(b->m_strText) << "\" image " << b->GetImage();
    if (!b->IsVisible()) out << " hidden";
    if (b->m_nStyle & TBBS_DISABLED) out << " disabled";
    if (b->m_nStyle & TBBS_CHECKED) out << " checked";
    if (b->IsDropDown()) out << " menu";
    out << "\n";
  }
}
}  // namespace

bool IsToolBarVerb(const std::string& verb) {
  return verb == "toolbars" || verb == "toolbar-click" || verb == "toolbar-menu" || verb == "toolbar-reset" ||
         verb == "hover-button" || verb == "expect-tip" || verb == "customize" || verb == "toolbar-rclick";
}

bool DoToolBarVerb(const std::string& verb, const std::vector<std::string>& args, CVFrameWnd* frame, std::string& why,
                   std::ostream& out) {
  auto fail = [&](const std::string& w) {
    why = w;
    return false;
  };
  if (verb == "expect-tip") {
    std::string want;
    // Joins the words again with one blank between them, so the arguments Save and file are
    // compared as "Save file". Without arguments the expected tip is empty.
    for (size_t i = 0; i < args.size(); ++i) want += (i ? " " : "") + args[i];
    if (LastTip() != want) return fail("expect-tip: the tip is \"" + LastTip() + "\"");
    return true;
  }
  if (!frame) return fail(verb + ": the host has no main frame");
  if (verb == "toolbars") {
    for (CBasePane* p : frame->EnumToolBars())
      if (auto* b = dynamic_cast<CMFCToolBar*>(p)) PrintBar(*b, out);
    return true;
  }
  if (verb == "customize") {
    for (const CString& line : frame->GetCustomizeList()) out << U(line) << "\n";
    return true;
  }
  UINT barId = 0, cmd = 0;
  if (verb == "toolbar-rclick") {
    // a right click in the middle of a bar: its own menu or the frame's menu of the bars
    CMFCToolBar* bar = args.size() == 1 && ToId(args[0], barId) ? FindBar(*frame, barId) : nullptr;
    // A null bar stands for a wrong argument count, a bad ID or an unknown bar alike.
    if (!bar) return fail("toolbar-rclick: no tool bar " + (args.empty() ? std::string() : args[0]));
    CRect r;
    bar->GetWindowRect(&r);
    CPoint at = r.CenterPoint();
    // WM_CONTEXTMENU carries screen coordinates, which is what GetWindowRect gives, so the centre
    // needs no conversion.
    bar->SendMessage(WM_CONTEXTMENU, (WPARAM)bar->GetSafeHwnd(), MAKELPARAM(at.x, at.y));
    AfxPumpWaitingMessages();
    return true;
  }
  // From here on each verb takes a bar, and all but toolbar-reset also a command, so one check
  // serves them all.
  const bool needsCmd = verb != "toolbar-reset";
  if (args.size() != (needsCmd ? 2u : 1u) || !ToId(args[0], barId) || (needsCmd && !ToId(args[1], cmd)))
    return fail(verb + (needsCmd ? " BAR CMD" : " BAR"));
  CMFCToolBar* bar = FindBar(*frame, barId);
  if (!bar) return fail(verb + ": no tool bar " + args[0]);
  if (verb == "toolbar-reset") {
    if (!bar->RestoreOriginalState()) return fail("toolbar-reset: bar " + args[0] + " has no resource");
    return true;
  }
  // The index is kept because hovering and clicking work by position, not by command. A command
  // the bar lacks shows up as a null button.
  int index = bar->CommandToIndex(cmd);
  CMFCToolBarButton* button = bar->GetButton(index);
  if (!button) return fail(verb + ": bar " + args[0] + " has no button " + args[1]);
  if (!button->IsVisible()) return fail(verb + ": button " + args[1] + " is hidden");
  if (verb == "hover-button") {
    // the pointer rests on the button: the thread's tip shows after its delay
    CRect r;
    bar->GetItemRect(index, &r);
    POINT at = r.CenterPoint();
    if (!svy::UserHover(bar->GetSafeHwnd(), &at)) return fail("hover-button: the bar is not shown");
    AfxPumpWaitingMessages();
    // The host clock is moved on instead of waiting. The first pump lets the bar see the pointer
    // before time passes, and the second lets the tip that has come due appear; the tip is read
    // only after that.
    svy::AdvanceHostClock(600);
    AfxPumpWaitingMessages();
    LastTip() = svy::Cp932ToUtf8(svy::ShownToolTip());
    TOOLINFO hit{};
    hit.cbSize = sizeof hit;
    CString tip, descr;
    // The shown tip holds only the short text, so the description is fetched separately through
    // the bar's hit test.
    if (bar->OnToolHitTest(r.CenterPoint(), &hit) >= 0) CTooltipManager::GetTooltipText(hit.hwnd, hit.uId, tip, descr);
    out << "tip \"" << LastTip() << "\"";
    if (!descr.IsEmpty()) out << " \"" << U(descr) << "\"";
    out << "\n";
    svy::UserHover(frame->GetSafeHwnd(), nullptr);  // and moves on
    return true;
  }
  // Tested after hover-button, so a disabled button can still show its tip but can neither be
  // clicked nor opened.
  if (button->m_nStyle & TBBS_DISABLED) return fail(verb + ": button " + args[1] + " is disabled");
  if (verb == "toolbar-menu") {
    auto* menu = dynamic_cast<CMFCToolBarMenuButton*>(button);
    if (!menu) return fail("toolbar-menu: button " + args[1] + " has no list");
    if (!menu->OpenPopupMenu(bar)) return fail("toolbar-menu: button " + args[1] + "'s list is empty");
    return true;
  }
  if (!bar->ClickButton(index)) return fail("toolbar-click: button " + args[1] + " cannot be clicked");
  return true;
}

}  // namespace svyhost

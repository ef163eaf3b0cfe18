/*
 * Turns script verbs into actions on a host that this object owns. The binder verb is tried first
 * because it creates the host; with a host in place the verb goes to the families of the
 * neighbouring sources, then to the pane and frame verbs, and last to the document verbs. A
 * failing verb returns false with its reason in `why`, while results are printed to `out`. The
 * host and the cabinet program are the only state kept from one verb to the next: a binder verb
 * makes them and Stop drops them.
 */
#include "svyhost/HostScript.h"

#include <cstdlib>
#include <filesystem>

#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/CDockablePane.h"
#include "framelib/CDockingManager.h"
#include "framelib/CPaneFrameWnd.h"
#include "framelib/CTabbedPane.h"
#include "framelib/CVFrameWnd.h"
#include "frame/CVSvyFrameWnd.h"
#include "suite/TrelkIni.h"
#include "svyhost/CabinetProgram.h"
#include "svyhost/Host.h"
#include "svyhost/HostCabinet.h"
#include "svyhost/HostFilters.h"
#include "svyhost/HostToolBars.h"
#include "svyhost/HostLauncher.h"
#include "svyhost/HostParcels.h"
#include "svyhost/HostEdits.h"
#include "svyhost/HostPoints.h"
#include "svyhost/HostSheets.h"
#include "svyhost/SampleBinder.h"
#include "svyhost/SampleDocs.h"
#include "svyhost/SampleParts.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace svyhost {

namespace {
// Anything but exactly one of the four sides, such as zero or a combination of them, reads as
// "none".
const char* SideName(DWORD side) {
  switch (side) {
    case CBRS_ALIGN_TOP: return "top";
    case CBRS_ALIGN_BOTTOM: return "bottom";
    case CBRS_ALIGN_LEFT: return "left";
    case CBRS_ALIGN_RIGHT: return "right";
    default: return "none";
  }
}

// The inverse of SideName for the four sides. Any other word gives 0, which DoPane takes as a
// usage error.
DWORD SideOf(const std::string& s) {
  if (s == "top") return CBRS_ALIGN_TOP;
  if (s == "bottom") return CBRS_ALIGN_BOTTOM;
  if (s == "left") return CBRS_ALIGN_LEFT;
  if (s == "right") return CBRS_ALIGN_RIGHT;
  return 0;
}

// The whole text has to be a decimal number: "12" gives 12, while "12x" fails because the scan
// stops at the x. The empty text needs its own test, since the scan then ends on the terminator as
// it does after a good number. `v` is written even when the result is false.
bool ToInt(const std::string& s, long& v) {
  char* e = nullptr;
  v = std::strtol(s.c_str(), &e, 10);
  return !s.empty() && !*e;
}
}  // namespace

// One line a bar or pane: id, caption, side, row.place, docked size, floating rectangle,
// shown, tab group.index (* for the active tab) and auto-hide.
void HostScript::PrintPanes(CVFrameWnd& frame, std::ostream& out) {
  CDockingManager* m = frame.GetDockingManager();
  if (!m) return;
  // Tool bars are listed before panes, both in the frame's own order and in the same line format.
  for (const std::vector<CBasePane*>* list : {&frame.EnumToolBars(), &frame.EnumPanes()}) {
    for (CBasePane* p : *list) {
      PaneState s = m->GetPaneState(p);
      CString caption;
      p->GetWindowText(caption);
      out << s.nID << " \"" << svy::Cp932ToUtf8((const char*)caption) << "\" "
          << (s.bFloating ? "float" : SideName(s.dwAlignment));
      // A negative row means the bar or pane has no row to report, so a dash is printed in its
      // place.
      if (s.nRow >= 0) out << " row " << s.nRow << "." << s.nRowPos;
      else out << " row -";
      out << " size " << s.nDockSize;
      if (s.bFloating)
        out << " at " << s.nFloatLeft << "," << s.nFloatTop << "," << s.nFloatRight << "," << s.nFloatBottom;
      out << (s.bVisible ? " shown" : " hidden");
      // Group 0 means not tabbed and prints nothing. The active tab at index 1 of group 2 prints
      // as "tab 2.1*".
      if (s.nTabGroup) out << " tab " << s.nTabGroup << "." << s.nTabIndex << (s.bTabActive ? "*" : "");
      if (s.bAutoHide) out << " autohide";
      out << "\n";
    }
  }
}

// Finds the bar or pane by its ID, then runs the one branch that fits the action word. A refusal
// leaves through `fail` before the layout is recalculated. The argument count is part of the test
// for float and dock, so "float 10" falls through to the usage message.
bool HostScript::DoPane(CVFrameWnd& frame, const std::vector<std::string>& args, std::string& why) {
  auto fail = [&](const std::string& w) {
    why = w;
    return false;
  };
  const char* usage = "pane ID show|hide|float X Y|dock SIDE|dock back|tab|autohide|slide|close";
  long id = 0;
  if (args.size() < 2 || !ToInt(args[0], id)) return fail(usage);
  CBasePane* p = frame.FindPane((UINT)id);
  if (!p) return fail("pane " + args[0] + ": no such bar or pane");
  // Either cast may give null, as not every bar is of both classes. Each branch below checks the
  // pointer it is about to use.
  auto* pane = dynamic_cast<CPane*>(p);
  auto* dockable = dynamic_cast<CDockablePane*>(p);
  const std::string& what = args[1];
  if (what == "show" || what == "hide") {
    frame.ShowPane(p, what == "show", FALSE, TRUE);
  } else if (what == "float" && args.size() == 4) {
    long x = 0, y = 0;
    if (!ToInt(args[2], x) || !ToInt(args[3], y) || !pane) return fail(usage);
    CRect r;
    p->GetWindowRect(&r);
    // Only the position comes from the script and the present size is kept: a 200 by 100 pane
    // floated at 50 60 gets the rectangle 50,60,250,160. The current visibility is passed along
    // too.
    if (!pane->FloatPane(CRect((int)x, (int)y, (int)x + r.Width(), (int)y + r.Height()), DM_UNKNOWN, p->IsVisible()))
      return fail("pane " + args[0] + " cannot float");
  } else if (what == "dock" && args.size() == 3) {
    BOOL ok = FALSE;
    // "back" has to be tested before the sides, because SideOf returns 0 for it and it would end
    // as a usage error.
    if (args[2] == "back") ok = pane && pane->DockPane();
    else if (DWORD side = SideOf(args[2])) ok = frame.GetDockingManager()->DockPane(p, side);
    else return fail(usage);
    if (!ok) return fail("pane " + args[0] + " cannot dock");
  } else if (what == "tab") {
    CTabbedPane* g = p->GetParentTabbedPane();
    if (!g) return fail("pane " + args[0] + " is not tabbed");
    CMFCBaseTabCtrl* strip = g->GetUnderlyingWindow();
    // The tab is looked up by the pane's window handle, so the script needs no tab index.
    if (!strip->SetActiveTab(strip->GetTabFromHwnd(p->GetSafeHwnd())))
      return fail("pane " + args[0] + "'s tab is hidden");
  } else if (what == "autohide") {
    if (!dockable || !dockable->CanAutoHide()) return fail("pane " + args[0] + " cannot auto-hide");
    dockable->ToggleAutoHide();
  } else if (what == "slide") {
    if (!dockable || !p->IsAutoHideMode()) return fail("pane " + args[0] + " is not in auto-hide mode");
    // The argument is the opposite of the pane's present WS_VISIBLE bit, so the same verb serves
    // both directions.
    dockable->Slide(!(p->GetStyle() & WS_VISIBLE));
  } else if (what == "close") {
    if (!dockable || !dockable->CanBeClosed()) return fail("pane " + args[0] + " cannot be closed");
    dockable->OnPressCloseButton();
  } else {
    return fail(usage);
  }
  // Shared by all the actions that succeeded; an action added above should fall through to here
  // instead of returning by itself.
  frame.RecalcLayout();
  return true;
}

// Defined here and not in the header, where Host and CabinetProgram are only declared: the
// unique_ptr members need the complete types to destroy what they hold.
HostScript::HostScript() = default;

HostScript::~HostScript() { Stop(); }

// Has to agree with Do: the table lists the verbs Do tests by name, and the Is...Verb functions
// cover the families it passes on. A new verb needs a place in both.
bool HostScript::Handles(const std::string& verb) const {
  static const char* const kVerbs[] = {"binder", "new",       "open",  "save", "close-document", "view-click", "png",
                                       "pdf",    "documents", "panes", "pane", "restart-frame",  "frame-png"};
  return IsVerbOf(verb, kVerbs) || IsCabinetVerb(verb) || IsToolBarVerb(verb) || IsLauncherVerb(verb) ||
         IsFieldDataVerb(verb) || IsFilterVerb(verb) || IsParcelVerb(verb) || IsPointVerb(verb) || IsSheetVerb(verb) ||
         IsEditVerb(verb);
}

// Null as well when the host runs but has no frame.
HWND HostScript::MainWnd() const { return m_host && m_host->Frame() ? m_host->Frame()->GetSafeHwnd() : nullptr; }

// The cabinet program goes before the host, the reverse of the order they were made in. Resetting
// an empty pointer does nothing, so Stop may be called repeatedly and again by the destructor.
void HostScript::Stop() {
  m_cabinet.reset();
  m_host.reset();
}

bool HostScript::Do(const std::string& verb, const std::vector<std::string>& args, std::string& why,
                    std::ostream& out) {
  auto fail = [&](const std::string& w) {
    why = w;
    return false;
  };
  if (verb == "binder") {
    const bool sample = args.size() == 2 && args[1] == "sample";
    if (args.size() != 1 && !sample) return fail("binder FOLDER [sample]");
    std::error_code ec;
    // This overload reports a failure through `ec` instead of throwing, so that it can become the
    // verb's reason.
    std::filesystem::path folder = std::filesystem::absolute(args[0], ec);
    if (ec) return fail("binder FOLDER: " + ec.message());
    CString binder(svy::FromOsPath(folder.string()));
    // Has to come before Start, because the frame reads the binder's settings while it is being
    // made.
    TrelkIni::CreateBinderFolders(binder, {3, 4});
    // Only the first binder verb starts the host; a later one keeps it and opens another folder in
    // it. After a failed start the pointer is cleared, so the next binder verb tries again.
    if (!m_host) {
      m_host = std::make_unique<Host>();
      // the frame reads the binder's settings as it is made
      if (!m_host->Start(binder)) {
        m_host.reset();
        return fail("the host cannot be started");
      }
      m_cabinet = std::make_unique<CabinetProgram>();
      // The cabinet program is optional: when its window cannot be created the binder still opens,
      // and DoCabinetVerb is handed a null pointer.
      if (!m_cabinet->Create(CABINET_WINDOWNAME)) m_cabinet.reset();
    }
    // the sample's points and parts go in before the binder data opens their databases
    if (sample && (FillSampleZaDB(binder) < 0 || FillSampleParts(binder) < 0))
      return fail("the sample binder cannot be filled");
    if (!m_host->OpenBinder(binder)) return fail("the binder cannot be opened");
    // Follows OpenBinder because the documents are registered under the cabinet number the
    // application reports as current.
    if (sample && FillSampleDocuments(m_host->App().GetCurCabinetNo()) < 0)
      return fail("the sample documents cannot be registered");
    out << "binder " << folder.string() << "\n";
    return true;
  }
  // Everything below uses m_host without testing it again.
  if (!m_host) return fail(verb + ": no binder is open (binder FOLDER first)");
  if (IsCabinetVerb(verb)) return DoCabinetVerb(verb, args, m_cabinet.get(), why, out);
  if (IsToolBarVerb(verb)) return DoToolBarVerb(verb, args, m_host->Frame(), why, out);
  if (IsLauncherVerb(verb)) return DoLauncherVerb(verb, args, *m_host, why, out);
  if (IsParcelVerb(verb)) return DoParcelVerb(verb, args, *m_host, why, out);
  if (IsFieldDataVerb(verb)) return DoFieldDataVerb(args, MainWnd(), why, out);
  if (IsSheetVerb(verb)) {
    // The cast gives null for a missing frame as well as for a frame of another class, so one test
    // covers both.
    auto* frame = dynamic_cast<CVSvyFrameWnd*>(m_host->Frame());
    if (!args.empty() || !frame) return fail("sheets");
    PrintSheets(*frame, out);
    return true;
  }
  if (IsFilterVerb(verb)) return DoFilterVerb(verb, args, *m_host, why, out);
  if (IsPointVerb(verb)) return DoPointVerb(verb, args, *m_host, why, out);
  if (IsEditVerb(verb)) return DoEditVerb(verb, args, *m_host, why, out);
  if (verb == "panes" || verb == "pane" || verb == "frame-png") {
    CVFrameWnd* frame = m_host->Frame();
    if (!frame) return fail(verb + ": the host has no main frame");
    if (verb == "panes") {
      PrintPanes(*frame, out);
      return true;
    }
    if (verb == "frame-png") {
      if (args.size() != 1) return fail("frame-png FILE");
      std::string mod = svy::FromOsPath(std::filesystem::absolute(args[0]).string());
      if (!frame->DrawLayoutToPng(mod.c_str())) return fail("frame-png: " + args[0] + " cannot be written");
      out << "frame-png " << args[0] << "\n";
      return true;
    }
    return DoPane(*frame, args, why);
  }
  if (verb == "restart-frame") {
    if (!args.empty()) return fail("restart-frame");
    return m_host->RestartFrame() ? true : fail("restart-frame: documents are open or the frame cannot be made");
  }
  // May be null. The verbs new, open and documents work without an active document; the ones after
  // the check further down do not.
  CVDocument* active = m_host->ActiveDocument();
  auto path = [&](const std::string& os) { return CString(svy::FromOsPath(std::filesystem::absolute(os).string())); };
  if (verb == "new") {
    if (args.size() != 1 || (args[0] != "part" && args[0] != "cad")) return fail("new part|cad");
    if (!m_host->NewDocument(args[0] == "part" ? TRELKSYS_PART : TRELKSYS_CAD))
      return fail("the document cannot be made");
    return true;
  }
  if (verb == "open") {
    if (args.size() != 1) return fail("open FILE");
    return m_host->OpenDocument(path(args[0])) ? true : fail("the document cannot be opened");
  }
  if (verb == "documents") {
    for (CVDocument* d : m_host->App().GetAllDocuments())
      out << (d == active ? "* " : "  ") << svy::Cp932ToUtf8((const char*)d->GetTitle()) << " (system " << d->GetSysNo()
          << ")\n";
    return true;
  }
  if (!active) return fail(verb + ": no document is active");
  if (verb == "save") {
    if (args.size() != 1) return fail("save FILE");
    return m_host->SaveDocument(active, path(args[0])) ? true : fail("the document cannot be saved");
  }
  if (verb == "close-document") {
    m_host->CloseDocument(active);
    return true;
  }
  if (verb == "view-click") {
    if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "right"))
      return fail("view-click X Y [right]");
    char* e1 = nullptr;
    char* e2 = nullptr;
    long x = std::strtol(args[0].c_str(), &e1, 10), y = std::strtol(args[1].c_str(), &e2, 10);
    if (*e1 || *e2) return fail("view-click X Y [right]");
    // Three arguments can only mean "right" here, since the check above refused any other third
    // word.
    m_host->Click((int)x, (int)y, args.size() == 3);
    return true;
  }
  if (verb == "png" || verb == "pdf") {
    if (args.size() != 1) return fail(verb + " FILE");
    std::string mod = svy::FromOsPath(std::filesystem::absolute(args[0]).string());
    bool ok = verb == "png" ? m_host->DrawActiveView(mod) : m_host->PrintActiveDocument(mod);
    if (!ok) return fail(verb + ": " + args[0] + " cannot be written");
    out << verb << " " << args[0] << "\n";
    return true;
  }
  return fail("unknown verb " + verb);
}

}  // namespace svyhost

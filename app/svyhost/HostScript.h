// The host's verbs of scripts: a script that opens a binder runs the module's documents
// in the host (main frame, templates, binder data) and acts on them:
//   binder FOLDER [sample] open a binder folder (made when missing) in the host; with
//                          sample, filled first with the sample points, parts and documents
//   new part|cad           a new part (3) or CAD (4) document, made active
//   open FILE / save FILE  open a document file; save the active document
//   close-document         close the active document
//   view-click X Y [right] click the active view at a point of its window
//   png FILE / pdf FILE    draw the active view to an image; print the active document
//   documents              list the open documents, the active one marked
//   panes                  list the main frame's bars and panes and where they are
//   pane ID show|hide|float X Y|dock SIDE|dock back|tab|autohide|slide|close
//                          act on a bar or pane as the user would
//   restart-frame          save the layout, destroy the main frame and make it again
//   frame-png FILE         draw the main frame's bars and panes to an image
//   cabinet-add, cabinet-list, cabinet-delete, cabinet-messages  (svyhost/HostCabinet.h)
//   toolbars, toolbar-click, toolbar-menu, toolbar-reset, hover-button, expect-tip,
//   customize             the frame's tool bars (svyhost/HostToolBars.h)
//   launch, commands, launcher  (svyhost/HostLauncher.h)
//   dm-sample, filters  the frame's filter panes (svyhost/HostFilters.h)
// Files are operating-system paths; the host's main window gets the script's commands
// while the host runs.
#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

class CVFrameWnd;

namespace svyhost {

class Host;
class CabinetProgram;

class HostScript {
 public:
  HostScript();
  ~HostScript();
  HostScript(const HostScript&) = delete;
  HostScript& operator=(const HostScript&) = delete;

  bool Handles(const std::string& verb) const;
  // Does a verb; false with the reason in `why` when it failed.
  bool Do(const std::string& verb, const std::vector<std::string>& args, std::string& why, std::ostream& out);
  // The host's main window while the host runs (null before a binder was opened).
  HWND MainWnd() const;
  // Closes the documents and the binder and ends the host.
  void Stop();

 private:
  static void PrintPanes(CVFrameWnd& frame, std::ostream& out);
  static bool DoPane(CVFrameWnd& frame, const std::vector<std::string>& args, std::string& why);

  std::unique_ptr<Host> m_host;
  std::unique_ptr<CabinetProgram> m_cabinet;  // the suite's cabinet program beside the host
};

}  // namespace svyhost

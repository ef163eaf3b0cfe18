// The host as the suite runs it: the application object with its main frame, the
// command tables of the part and CAD systems, the document templates, the module, the
// binder with its part system data, and the documents. The demo and scripts drive the
// module through it; everything runs on this thread, and Pump hands out what was posted.
#pragma once
#include <memory>
#include <string>

#include "framelib/CVApp.h"
#include "framelib/CVFrameWnd.h"

class CVDocView;
class CVDocument;
class TrelkSysData;

namespace svyhost {

// The named library of the module and its start-up entry (called with the module's
// handle and DLL_PROCESS_ATTACH, answering non-zero when the module started).
#define SVYHOST_MODULE_LIBRARY "tamrel.dll"
#define SVYHOST_MODULE_ENTRY "DllMain"

// The document cabinet the host works in (the application's current cabinet): the suite's first.
constexpr int kHostCabinetNo = 1;

class Host {
 public:
  // moduleLibrary: the named library of the module (tests give their own).
  explicit Host(const char* moduleLibrary = SVYHOST_MODULE_LIBRARY);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host();

  // Makes the main frame, the command tables and the templates, and starts the module
  // (its start-up entry, when the module has one); false when the frame cannot be made.
  // Starts the module and makes the frame; a binder given is set first, so that the frame
  // finds the binder's settings.
  bool Start(const CString& binderPath = CString());
  // Whether the module's start-up entry was there and answered.
  bool ModuleStarted() const { return m_moduleStarted; }

  // Saves the frame's layout, destroys the frame and makes it again (which loads the
  // layout); false while documents are open or when the frame cannot be made.
  bool RestartFrame();

  // Opens a binder (a module path) with the part system data of the part system.
  bool OpenBinder(const CString& binderPath);
  void CloseBinder();
  TrelkSysData* GetPartSysData() const;

  // Documents of the part (3) and CAD (4) systems.
  CVDocument* NewDocument(UINT sysNo);
  CVDocument* OpenDocument(const CString& path);
  bool SaveDocument(CVDocument* doc, const CString& path);
  void CloseDocument(CVDocument* doc);
  CVDocument* ActiveDocument() const;
  CVDocView* ActiveView() const;
  // The frame's filter panes and the classic menu bar follow the active document, as the
  // documents' activation will tell them: the DM filter is bound to it, the display filter
  // refilled, the menu bar's tabs rebuilt.
  void BindFilterPanes();

  // A command as chosen from a menu (posted to the main window, then pumped), a click of
  // the active view at a window point.
  void Command(UINT id);
  void Click(int x, int y, bool right = false);
  void Pump();

  // The active view as an image, the active document on paper.
  bool DrawActiveView(const std::string& pngModulePath);
  bool PrintActiveDocument(const std::string& pdfModulePath);

  CVApp& App() { return *m_app; }
  CVFrameWnd* Frame() const { return m_frame; }

 private:
  bool MakeFrame();

  std::unique_ptr<CVApp> m_app;
  CVFrameWnd* m_frame = nullptr;  // deletes itself with its window
  std::string m_moduleLibrary;
  bool m_moduleStarted = false;
};

// Loads the module's library and, on its first load, runs its start-up entry; true when
// the module runs (the load is kept until StopModule).
bool StartModule(const char* library);
// Gives up the load that StartModule kept; the last one runs the entry's detach.
void StopModule(const char* library);

// The part system data the host makes for a binder: the module's survey system data,
// through its exported constructor.
TrelkSysData* CreatePartSysData();

}  // namespace svyhost

#include "svyhost/HostScript.h"

#include <cstdlib>
#include <filesystem>

#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/CVFrameWnd.h"
#include "suite/TrelkIni.h"
#include "svyhost/Host.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace svyhost {

HostScript::HostScript() = default;

HostScript::~HostScript() { Stop(); }

bool HostScript::Handles(const std::string& verb) const {
  static const char* kVerbs[] = {"binder", "new", "open", "save", "close-document", "view-click", "png", "pdf",
                                 "documents"};
  for (const char* v : kVerbs)
    if (verb == v) return true;
  return false;
}

HWND HostScript::MainWnd() const { return m_host && m_host->Frame() ? m_host->Frame()->GetSafeHwnd() : nullptr; }

void HostScript::Stop() { m_host.reset(); }

bool HostScript::Do(const std::string& verb, const std::vector<std::string>& args, std::string& why,
                    std::ostream& out) {
  auto fail = [&](const std::string& w) {
    why = w;
    return false;
  };
  if (verb == "binder") {
    if (args.size() != 1) return fail("binder FOLDER");
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(args[0], ec);
    if (ec) return fail("binder FOLDER: " + ec.message());
    if (!m_host) {
      m_host = std::make_unique<Host>();
      if (!m_host->Start()) {
        m_host.reset();
        return fail("the host cannot be started");
      }
    }
    CString binder(svy::FromOsPath(folder.string()));
    TrelkIni::CreateBinderFolders(binder, {3, 4});
    if (!m_host->OpenBinder(binder)) return fail("the binder cannot be opened");
    out << "binder " << folder.string() << "\n";
    return true;
  }
  if (!m_host) return fail(verb + ": no binder is open (binder FOLDER first)");
  CVDocument* active = m_host->ActiveDocument();
  auto path = [&](const std::string& os) { return CString(svy::FromOsPath(std::filesystem::absolute(os).string())); };
  if (verb == "new") {
    if (args.size() != 1 || (args[0] != "part" && args[0] != "cad")) return fail("new part|cad");
    if (!m_host->NewDocument(args[0] == "part" ? TRELKSYS_PART : TRELKSYS_CAD)) return fail("the document cannot be made");
    return true;
  }
  if (verb == "open") {
    if (args.size() != 1) return fail("open FILE");
    return m_host->OpenDocument(path(args[0])) ? true : fail("the document cannot be opened");
  }
  if (verb == "documents") {
    for (CVDocument* d : m_host->App().GetAllDocuments())
      out << (d == active ? "* " : "  ") << svy::Cp932ToUtf8((const char*)d->GetTitle()) << " (system "
          << d->GetSysNo() << ")\n";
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
    if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "right")) return fail("view-click X Y [right]");
    char* e1 = nullptr;
    char* e2 = nullptr;
    long x = std::strtol(args[0].c_str(), &e1, 10), y = std::strtol(args[1].c_str(), &e2, 10);
    if (*e1 || *e2) return fail("view-click X Y [right]");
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

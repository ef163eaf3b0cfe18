/*
 * Carries out the cabinet verbs of a script, writing results to out and the reason for a refusal
 * to why. The two verbs about the cabinet program only read the messages it recorded and return
 * before a cabinet is opened. The others parse the cabinet number, open that cabinet and work
 * through its document table. Titles and atom texts are CP932 inside and UTF-8 in the script, so
 * they are converted on the way in and out.
 */
#include "svyhost/HostCabinet.h"

#include <filesystem>

#include "suite/PelorinDocExDLL.h"
#include "svyhost/CabinetProgram.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace svyhost {

namespace {

// Base 0 lets the prefix choose the base: "16", "0x10" and "020" all give 16. The whole string
// must be used up, so "12a" fails, and a leading minus is refused because strtoul would wrap it to
// a large positive value. v may be changed even when the answer is false.
bool Number(const std::string& s, unsigned long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtoul(s.c_str(), &end, 0);
  return end && *end == 0 && s[0] != '-';
}

}  // namespace

// Keep this list in step with the branches of DoCabinetVerb.
bool IsCabinetVerb(const std::string& verb) {
  return verb == "cabinet-add" || verb == "cabinet-list" || verb == "cabinet-delete" || verb == "cabinet-messages" ||
         verb == "cabinet-log";
}

bool DoCabinetVerb(const std::string& verb, const std::vector<std::string>& args, CabinetProgram* program,
                   std::string& why, std::ostream& out) {
  auto fail = [&](const std::string& w) {
    why = w;
    return false;
  };
  if (verb == "cabinet-messages") {
    if (!args.empty()) return fail("cabinet-messages");
    if (!program) return fail("the cabinet program is not running");
    out << "cabinet-messages " << program->Messages().size() << "\n";
    for (const auto& m : program->Messages()) {
      out << "  code " << m.code;
      // Without an atom text, lParam is shown just as "window" or 0, so a handle value that
      // differs between runs stays out of the output.
      if (!m.atomText.empty()) out << " \"" << svy::Cp932ToUtf8(m.atomText) << "\"";
      else out << " lParam " << (m.lParam ? "window" : "0");
      out << "\n";
    }
    return true;
  }
  if (verb == "cabinet-log") {
    if (!args.empty()) return fail("cabinet-log");
    if (!program) return fail("the cabinet program is not running");
    for (const auto& m : program->Messages()) {
      out << m.code;
      if (!m.atomText.empty()) out << " " << svy::Cp932ToUtf8(m.atomText);
      out << "\n";
    }
    return true;
  }
  unsigned long cab = 0;
  // The range is checked before the cast to int: 0 and 100000 are both refused.
  if (args.empty() || !Number(args[0], cab) || cab == 0 || cab > 99999)
    return fail(verb + ": CAB is a cabinet number 1-99999");
  PelorinDocExDLL dll((int)cab);
  if (dll.IsError()) return fail(verb + ": cabinet " + args[0] + " cannot be read");
  PelorinDocTable* t = dll;
  if (verb == "cabinet-add") {
    if (args.size() < 2 || args.size() > 4) return fail("cabinet-add CAB FILE [TITLE] [STATE]");
    unsigned long state = DOCSTATE_READY;
    // STATE is read by position, so it can only be given together with a TITLE.
    if (args.size() == 4 && !Number(args[3], state)) return fail("cabinet-add: STATE is a number");
    std::error_code ec;
    std::string file = svy::FromOsPath(std::filesystem::absolute(args[1], ec).string());
    std::string title = args.size() >= 3 ? svy::Utf8ToCp932(args[2]) : std::string();
    DWORD no = t->AddDoc(file.c_str(), title.c_str(), (DWORD)state);
    if (!no) return fail("cabinet-add: " + args[1] + " cannot be registered");
    out << "cabinet-add " << cab << " " << no << "\n";
    return true;
  }
  if (verb == "cabinet-list") {
    if (args.size() != 1) return fail("cabinet-list CAB");
    std::vector<DWORD> nos;
    t->GetDocNoList(COleVariant((LONG)cab), nos);
    out << "cabinet " << cab << ": " << nos.size() << " documents\n";
    for (DWORD no : nos) {
      VDocTable::INFO info;
      COleVariant key((LONG)no);
      // An entry whose details cannot be read is skipped, so fewer lines may follow than the
      // heading counts.
      if (!t->ReadDocInfo(key, info)) continue;
      char bits[16];
      std::snprintf(bits, sizeof bits, "0x%02X", t->GetDocFileState(key));
      out << "  " << no << " \"" << svy::Cp932ToUtf8((const char*)info.strTitle) << "\" "
          << svy::Cp932ToUtf8((const char*)info.strFileName) << " " << bits << "\n";
    }
    return true;
  }
  if (verb == "cabinet-delete") {
    unsigned long no = 0;
    if (args.size() != 2 || !Number(args[1], no)) return fail("cabinet-delete CAB NO");
    CString path;
    // The path is fetched before the delete, while the document can still be looked up; it also
    // serves as the test that the document exists.
    if (!t->GetDataFilePath(COleVariant((LONG)no), path)) return fail("cabinet-delete: no document " + args[1]);
    const std::vector<DWORD> list{(DWORD)no};
    if (!t->BeginAction(DOCACTION_DELETE, list)) return fail("cabinet-delete: the cabinet refuses");
    bool ok = t->DoAction(DOCACTION_DELETE, list);
    // Once BeginAction has agreed, EndAction runs even if DoAction failed, which is why ok is
    // tested only afterwards.
    t->EndAction(DOCACTION_DELETE, list);
    std::error_code ec;
    bool gone = !std::filesystem::exists(svy::ToOsPath(path), ec);
    if (!ok) return fail("cabinet-delete: document " + args[1] + " cannot be deleted");
    out << "cabinet-delete " << cab << " " << no << (gone ? " (file gone)" : " (file still there)") << "\n";
    return true;
  }
  return fail("unknown verb " + verb);
}

}  // namespace svyhost

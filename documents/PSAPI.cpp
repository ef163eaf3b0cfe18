/*
 * Answers whether a program is running, in two independent ways. IsModulePathRunning lists the
 * process ids, opens each process and compares the full path of every module it can read.
 * FindProcessByExeName walks a system snapshot and compares bare executable names, which needs no
 * access to the processes themselves.
 */
#include "documents/PSAPI.h"

#include <vector>

#include "documents/SvyCompanion.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/Process.h"

namespace {

typedef BOOL (*PFN_ENUMPROCESSES)(DWORD*, DWORD, DWORD*);
typedef BOOL (*PFN_ENUMPROCESSMODULES)(HANDLE, HMODULE*, DWORD, DWORD*);
typedef DWORD (*PFN_GETMODULEFILENAMEEXA)(HANDLE, HMODULE, LPSTR, DWORD);

template <class F>
F Entry(HMODULE lib, const char* name) {
  // A library that failed to load gives a null entry, which each caller tests before the call.
  return lib ? reinterpret_cast<F>(GetProcAddress(lib, name)) : nullptr;
}

}  // namespace

PSAPI::PSAPI() : m_hPsapi(LoadLibrary("PSAPI.DLL")) {}

PSAPI::~PSAPI() {
  if (m_hPsapi) FreeLibrary(m_hPsapi);
}

int PSAPI::GetProcessIds(CDWordArray& ids) {
  ids.RemoveAll();
  auto enumProcesses = Entry<PFN_ENUMPROCESSES>(m_hPsapi, "EnumProcesses");
  if (!enumProcesses) return 0;
  std::vector<DWORD> buf;
  DWORD bytes = 0;
  // EnumProcesses does not say when the buffer was too small, so a completely filled one is taken
  // as possibly cut short and doubled. With 40 processes, 16 and 32 places come back full, and 64
  // places return 40.
  for (size_t cap = 16;; cap *= 2) {
    buf.assign(cap, 0);
    if (!enumProcesses(buf.data(), (DWORD)(cap * sizeof(DWORD)), &bytes)) return 0;
    if (bytes / sizeof(DWORD) != cap) break;  // room to spare: that was all of them
  }
  for (size_t i = 0; i < bytes / sizeof(DWORD); ++i) ids.Add(buf[i]);
  return (int)ids.GetSize();
}

HANDLE PSAPI::OpenProcess(DWORD id) {
  // reading the module list needs no more than these
  return ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
}

int PSAPI::GetProcessModules(HANDLE process, CPtrArray& modules) {
  modules.RemoveAll();
  auto enumModules = Entry<PFN_ENUMPROCESSMODULES>(m_hPsapi, "EnumProcessModules");
  DWORD needed = 0;
  // The first call passes no buffer and only asks for the size in bytes.
  if (!enumModules || !enumModules(process, nullptr, 0, &needed)) return 0;
  std::vector<HMODULE> buf(needed / sizeof(HMODULE));
  DWORD filled = 0;
  if (buf.empty() || !enumModules(process, buf.data(), (DWORD)(buf.size() * sizeof(HMODULE)), &filled)) return 0;
  // a module loaded between the calls is left for the next look
  for (size_t i = 0; i < buf.size() && i < filled / sizeof(HMODULE); ++i) modules.Add(buf[i]);
  return (int)modules.GetSize();
}

int PSAPI::GetModuleFileName(HANDLE process, HMODULE module, CString& name) {
  auto getName = Entry<PFN_GETMODULEFILENAMEEXA>(m_hPsapi, "GetModuleFileNameExA");
  char buf[MAX_PATH + 1] = {};
  if (!getName || !getName(process, module, buf, sizeof buf)) return 0;
  name = buf;
  return 1;
}

void PSAPI::CloseProcess(HANDLE process) {
  if (process) ::CloseHandle(process);
}

int IsModulePathRunning(const char* path) {
  CString want(path ? path : "");
  // Both sides are put in upper case, so the comparison ignores case but needs the whole path to
  // agree. A null path is treated as an empty string.
  want.MakeUpper();
  PSAPI psapi;
  CDWordArray ids;
  psapi.GetProcessIds(ids);
  int found = 0;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    HANDLE process = psapi.OpenProcess(ids[i]);
    if (!process) continue;  // another user's, or gone
    CPtrArray modules;
    psapi.GetProcessModules(process, modules);
    for (INT_PTR m = 0; m < modules.GetSize(); ++m) {
      CString name;
      if (!psapi.GetModuleFileName(process, (HMODULE)modules[m], name)) continue;
      name.MakeUpper();
      // The loop runs on after a match, so every opened process reaches CloseProcess.
      if (name == want) found = 1;
    }
    psapi.CloseProcess(process);
  }
  return found;
}

CString& MakeDocCadExePath(CString& path) {
  path = TrelkIni().GetTrelkPath(TRELKPATH_PROGRAM) + "\\" + SVY_DOCCAD_EXE;
  return path;
}

bool FindProcessByExeName(const char* name, unsigned long* id) {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  // A failed snapshot is reported as INVALID_HANDLE_VALUE and not as null.
  if (snap == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32 entry;
  for (BOOL more = Process32First(snap, &entry); more; more = Process32Next(snap, &entry)) {
    // The first match wins. The snapshot is closed on this way out as well as after the loop.
    if (lstrcmpi(entry.szExeFile, name ? name : "") == 0) {
      if (id) *id = entry.th32ProcessID;
      CloseHandle(snap);
      return true;
    }
  }
  CloseHandle(snap);
  return false;
}

bool IsCompanionCadRunning() { return FindProcessByExeName(SVY_COMPANION_CAD_EXE, nullptr); }

#include "win32/Process.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>

#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/WinError.h"

namespace {

svy::ProcessTableOverride* g_table = nullptr;
std::mutex g_tableLock;

// What an open process handle keeps: its modules as they were when it was opened.
struct ProcessObject : svy::KernelObject {
  DWORD id = 0;
  std::vector<std::string> modules;
};

struct SnapshotObject : svy::KernelObject {
  std::vector<std::pair<DWORD, std::string>> entries;  // id, bare executable name
  size_t next = 0;
};

// An operating-system path as a module path, or "" when it is no CP932 text.
std::string ModulePathOf(const std::string& osPath) {
  if (svy::Cp932ToUtf8(svy::Utf8ToCp932(osPath)) != osPath) return std::string();
  return svy::FromOsPath(osPath);
}

std::vector<DWORD> ProcIds() {
  std::vector<DWORD> ids;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.size() > 9 || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    ids.push_back((DWORD)std::stoul(name));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::string ReadLink(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink(path, ec);
  return ec ? std::string() : p.string();
}

// The executable and every file mapped into the process, once each, in that order;
// false when the process is gone or its maps may not be read.
bool ProcModules(DWORD id, std::vector<std::string>& out) {
  const std::string dir = "/proc/" + std::to_string(id);
  std::ifstream maps(dir + "/maps");
  if (!maps) return false;
  std::set<std::string> seen;
  auto add = [&](const std::string& os) {
    if (os.empty() || os[0] != '/' || !seen.insert(os).second) return;
    std::string m = ModulePathOf(os);
    if (!m.empty()) out.push_back(m);  // a name the module could not spell is left out
  };
  add(ReadLink(dir + "/exe"));
  std::string line;
  while (std::getline(maps, line)) {
    size_t at = line.find('/');
    if (at == std::string::npos) continue;
    std::string path = line.substr(at);
    if (path.size() > 10 && path.ends_with(" (deleted)")) continue;
    add(path);
  }
  return true;
}

std::string ProcExeName(DWORD id) {
  const std::string dir = "/proc/" + std::to_string(id);
  std::string exe = ReadLink(dir + "/exe");
  if (!exe.empty()) return std::filesystem::path(exe).filename().string();
  std::ifstream comm(dir + "/comm");  // another user's process: the kernel's short name
  std::string name;
  std::getline(comm, name);
  return name;
}

BOOL EnumProcessesImpl(DWORD* lpidProcess, DWORD cb, DWORD* lpcbNeeded) {
  std::vector<DWORD> ids;
  bool installed = false;
  {
    std::lock_guard<std::mutex> g(g_tableLock);
    if ((installed = g_table != nullptr)) {
      g_table->enumCapacities.push_back(cb / sizeof(DWORD));
      if (g_table->enumFailures > 0) {
        --g_table->enumFailures;
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
      }
      for (const svy::ProcessRecord& p : g_table->processes) ids.push_back(p.id);
    }
  }
  if (!installed) ids = ProcIds();
  if (!lpidProcess || !lpcbNeeded) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  size_t n = std::min<size_t>(ids.size(), cb / sizeof(DWORD));
  std::copy_n(ids.begin(), n, lpidProcess);
  *lpcbNeeded = (DWORD)(n * sizeof(DWORD));
  return TRUE;
}

// A module of a process is named by its place in the process's list, from 1.
HMODULE ModuleHandle(size_t index) { return reinterpret_cast<HMODULE>((uintptr_t)(index + 1) << 16); }

BOOL EnumProcessModulesImpl(HANDLE hProcess, HMODULE* lphModule, DWORD cb, DWORD* lpcbNeeded) {
  auto p = svy::LookupHandleAs<ProcessObject>(hProcess);
  if (!p || !lpcbNeeded) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *lpcbNeeded = (DWORD)(p->modules.size() * sizeof(HMODULE));
  if (lphModule)
    for (size_t i = 0; i < p->modules.size() && (i + 1) * sizeof(HMODULE) <= cb; ++i) lphModule[i] = ModuleHandle(i);
  return TRUE;
}

DWORD GetModuleFileNameExAImpl(HANDLE hProcess, HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  auto p = svy::LookupHandleAs<ProcessObject>(hProcess);
  uintptr_t index = (reinterpret_cast<uintptr_t>(hModule) >> 16) - 1;
  if (!p || !lpFilename || nSize == 0 || reinterpret_cast<uintptr_t>(hModule) & 0xFFFF || index >= p->modules.size()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const std::string& m = p->modules[index];
  size_t n = std::min<size_t>(m.size(), nSize - 1);  // cut short as Windows does
  std::memcpy(lpFilename, m.data(), n);
  lpFilename[n] = 0;
  return (DWORD)n;
}

const bool s_psapi = svy::RegisterNamedLibrary("PSAPI.DLL", {{"EnumProcesses", &EnumProcessesImpl},
                                                             {"EnumProcessModules", &EnumProcessModulesImpl},
                                                             {"GetModuleFileNameExA", &GetModuleFileNameExAImpl}});

bool FillEntry(HANDLE hSnapshot, PROCESSENTRY32* lppe, bool first) {
  auto s = svy::LookupHandleAs<SnapshotObject>(hSnapshot);
  if (!s || !lppe) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (first) s->next = 0;
  if (s->next >= s->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  const auto& [id, name] = s->entries[s->next++];
  lppe->th32ProcessID = id;
  size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
  std::memcpy(lppe->szExeFile, name.data(), n);
  lppe->szExeFile[n] = 0;
  return true;
}

}  // namespace

HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL, DWORD dwProcessId) {
  auto p = std::make_shared<ProcessObject>();
  p->id = dwProcessId;
  {
    std::lock_guard<std::mutex> g(g_tableLock);
    if (g_table) {
      g_table->openAccess.push_back(dwDesiredAccess);
      auto it = std::find_if(g_table->processes.begin(), g_table->processes.end(),
                             [&](const svy::ProcessRecord& r) { return r.id == dwProcessId; });
      if (it == g_table->processes.end() || !it->openable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
      }
      p->modules = it->modules;
      return svy::InsertHandle(p);
    }
  }
  if (!ProcModules(dwProcessId, p->modules)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return svy::InsertHandle(p);
}

DWORD GetCurrentProcessId() { return (DWORD)::getpid(); }

HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD) {
  if (!(dwFlags & TH32CS_SNAPPROCESS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto s = std::make_shared<SnapshotObject>();
  {
    std::lock_guard<std::mutex> g(g_tableLock);
    if (g_table) {
      for (const svy::ProcessRecord& r : g_table->processes) s->entries.emplace_back(r.id, r.exeName);
      return svy::InsertHandle(s);
    }
  }
  for (DWORD id : ProcIds()) {
    // left out: a process gone meanwhile, a name the module could not spell
    const std::string os = ProcExeName(id);
    std::string name = svy::Utf8ToCp932(os);
    if (!os.empty() && svy::Cp932ToUtf8(name) == os) s->entries.emplace_back(id, name);
  }
  return svy::InsertHandle(s);
}

BOOL Process32First(HANDLE hSnapshot, PROCESSENTRY32* lppe) { return FillEntry(hSnapshot, lppe, true); }
BOOL Process32Next(HANDLE hSnapshot, PROCESSENTRY32* lppe) { return FillEntry(hSnapshot, lppe, false); }

namespace svy {

ProcessTableOverride::ProcessTableOverride(std::vector<ProcessRecord> table) : processes(std::move(table)) {
  std::lock_guard<std::mutex> g(g_tableLock);
  g_table = this;
}

ProcessTableOverride::~ProcessTableOverride() {
  std::lock_guard<std::mutex> g(g_tableLock);
  g_table = nullptr;
}

}  // namespace svy

// Processes of the system: the tool-help snapshot, OpenProcess, and the process-status
// library "PSAPI.DLL" (EnumProcesses, EnumProcessModules, GetModuleFileNameExA), which
// callers reach by name as on Windows. The processes are those of /proc (a process's
// modules are its executable and the files it has mapped, as module paths); a test may
// install a process table of its own instead.
#pragma once
#include <string>
#include <vector>

#include "win32/KernelObject.h"
#include "win32/WinTypes.h"

#define PROCESS_VM_READ 0x0010
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_ALL_ACCESS 0x1F0FFF
#define TH32CS_SNAPPROCESS 0x00000002

struct PROCESSENTRY32 {
  DWORD dwSize = sizeof(PROCESSENTRY32);
  DWORD cntUsage = 0;
  DWORD th32ProcessID = 0;
  ULONG_PTR th32DefaultHeapID = 0;
  DWORD th32ModuleID = 0;
  DWORD cntThreads = 0;
  DWORD th32ParentProcessID = 0;
  LONG pcPriClassBase = 0;
  DWORD dwFlags = 0;
  CHAR szExeFile[MAX_PATH] = {};
};

// Null when the process is gone or may not be opened with those rights.
HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwProcessId);
DWORD GetCurrentProcessId();
// A picture of the processes as they are now; INVALID_HANDLE_VALUE for other kinds.
HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD th32ProcessID);
BOOL Process32First(HANDLE hSnapshot, PROCESSENTRY32* lppe);
BOOL Process32Next(HANDLE hSnapshot, PROCESSENTRY32* lppe);

namespace svy {

// One process of an installed table: its executable's bare name, its modules' full
// paths (code page 932), and whether OpenProcess may open it.
struct ProcessRecord {
  DWORD id = 0;
  std::string exeName;
  std::vector<std::string> modules;
  bool openable = true;
};

// For its life the processes are these, and what callers asked is kept.
class ProcessTableOverride {
 public:
  explicit ProcessTableOverride(std::vector<ProcessRecord> processes);
  ~ProcessTableOverride();
  ProcessTableOverride(const ProcessTableOverride&) = delete;
  ProcessTableOverride& operator=(const ProcessTableOverride&) = delete;

  std::vector<ProcessRecord> processes;
  std::vector<DWORD> enumCapacities;  // ids each EnumProcesses call had room for
  std::vector<DWORD> openAccess;      // rights each OpenProcess call asked for
  int enumFailures = 0;               // the next calls of EnumProcesses that fail
};

}  // namespace svy

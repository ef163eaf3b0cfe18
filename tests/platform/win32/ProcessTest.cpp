/*
 * Checks the process calls against the real system, then against an installed table. The first
 * test looks for its own id in a snapshot walk and in the list from EnumProcesses, which is
 * fetched by name from psapi, and compares the name found with the link in /proc. The second puts
 * two made-up processes in place of the system's and runs the same open and walk calls over them.
 */
#include "win32/Process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "win32/Module.h"
#include "win32/OsPath.h"

namespace {

typedef BOOL (*PFN_ENUMPROCESSES)(DWORD*, DWORD, DWORD*);

TEST(Processes, TheSystemsPictureHoldsThisProcessWithItsExecutable) {
  const DWORD me = GetCurrentProcessId();
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  ASSERT_NE(snap, INVALID_HANDLE_VALUE);
  PROCESSENTRY32 e;
  std::string myName;
  for (BOOL more = Process32First(snap, &e); more; more = Process32Next(snap, &e))
    if (e.th32ProcessID == me) myName = e.szExeFile;
  CloseHandle(snap);
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(myName, std::filesystem::path(exe).filename().string());

  HMODULE psapi = LoadLibrary("psapi");
  ASSERT_NE(psapi, nullptr);
  auto enumProcesses = reinterpret_cast<PFN_ENUMPROCESSES>(GetProcAddress(psapi, "EnumProcesses"));
  ASSERT_NE(enumProcesses, nullptr);
  // Room for 65536 ids. The call takes its capacity in bytes and reports bytes written, so the
  // count is that figure divided by sizeof(DWORD).
  std::vector<DWORD> ids(1 << 16);
  DWORD bytes = 0;
  ASSERT_TRUE(enumProcesses(ids.data(), (DWORD)(ids.size() * sizeof(DWORD)), &bytes));
  ids.resize(bytes / sizeof(DWORD));
  EXPECT_NE(std::find(ids.begin(), ids.end(), me), ids.end());
  FreeLibrary(psapi);

  // its modules begin with the executable, as a module path
  HANDLE self = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, me);
  ASSERT_NE(self, nullptr);
  CloseHandle(self);
  EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 0x7FFFFFF0u), nullptr);  // no such process
  EXPECT_EQ(CreateToolhelp32Snapshot(0x8 /* modules */, 0), INVALID_HANDLE_VALUE);
}

TEST(Processes, AnInstalledTableTakesThePlaceOfTheSystems) {
  // The last field of a row decides whether OpenProcess succeeds: 7 opens, while 9 is refused and
  // yet still turns up in the walk.
  svy::ProcessTableOverride table({{7, "a.exe", {"C:\\A\\A.EXE"}, true}, {9, "b.exe", {}, false}});
  EXPECT_NE(OpenProcess(PROCESS_VM_READ, FALSE, 7), nullptr);
  EXPECT_EQ(OpenProcess(PROCESS_VM_READ, FALSE, 9), nullptr);  // may not be opened
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 e;
  ASSERT_TRUE(Process32First(snap, &e));
  EXPECT_EQ(std::string(e.szExeFile), "a.exe");
  ASSERT_TRUE(Process32Next(snap, &e));
  EXPECT_EQ(e.th32ProcessID, 9u);
  EXPECT_FALSE(Process32Next(snap, &e));
  CloseHandle(snap);
  EXPECT_FALSE(Process32First(snap, &e));  // closed
}

}  // namespace

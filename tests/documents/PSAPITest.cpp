/*
 * Checks how running programs are found by process id, by full module path and by bare executable
 * name. Except in the last test, a scripted process table takes the system's place, recording the
 * buffer sizes and access rights it was asked for, so that the tests judge both the answers and
 * the way they were obtained. The last test runs against the real system, where the test program
 * must find itself.
 */
#include "documents/PSAPI.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "documents/SvyCompanion.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/Process.h"

namespace {

// Record i gets the id 100 + i, so p2.exe is 102; later expectations rely on this numbering.
std::vector<svy::ProcessRecord> Processes(int n) {
  std::vector<svy::ProcessRecord> t;
  for (int i = 0; i < n; ++i)
    t.push_back({DWORD(100 + i), "p" + std::to_string(i) + ".exe", {"C:\\P\\P" + std::to_string(i) + ".EXE"}, true});
  return t;
}

TEST(CompanionPrograms, TheIdListGrowsItsBufferUntilItHasRoomToSpare) {
  // A completely filled buffer may have cut the list short, so the ids are asked for again with
  // twice the room. Fifteen processes fit in 16 entries, exactly 16 need a second call with 32,
  // and 64 pass through 16, 32, 64 and 128.
  struct Case {
    int processes;
    std::vector<DWORD> buffers;
  } cases[] = {{0, {16}}, {15, {16}}, {16, {16, 32}}, {40, {16, 32, 64}}, {64, {16, 32, 64, 128}}};
  for (const Case& c : cases) {
    svy::ProcessTableOverride table(Processes(c.processes));
    PSAPI psapi;
    CDWordArray ids;
    EXPECT_EQ(psapi.GetProcessIds(ids), c.processes);
    EXPECT_EQ(table.enumCapacities, c.buffers) << c.processes;
    ASSERT_EQ(ids.GetSize(), c.processes);
    for (int i = 0; i < c.processes; ++i) EXPECT_EQ(ids[i], DWORD(100 + i));
  }
  svy::ProcessTableOverride failing(Processes(40));
  failing.enumFailures = 1;
  PSAPI psapi;
  CDWordArray ids;
  ids.Add(5);
  EXPECT_EQ(psapi.GetProcessIds(ids), 0);  // a failed call: nothing, not what was there
  EXPECT_EQ(ids.GetSize(), 0);
}

TEST(CompanionPrograms, AModulePathIsFoundWhateverItsCaseAndUnopenableProcessesAreSkipped) {
  auto t = Processes(40);
  t[3].modules.push_back("C:\\Suite\\Program\\SvyDocCad.exe");
  t[5].openable = false;
  t[5].modules.push_back("C:\\Hidden\\X.EXE");
  svy::ProcessTableOverride table(t);
  struct Case {
    const char* path;
    int found;
  } cases[] = {
      {"c:\\suite\\program\\svydoccad.exe", 1},  // both sides upper-cased
      {"C:\\SUITE\\PROGRAM\\SVYDOCCAD.EXE", 1},
      {"C:/Suite/Program/SvyDocCad.exe", 0},       // other separators
      {"Program\\SvyDocCad.exe", 0},               // relative
      {"C:\\SUITE~1\\PROGRAM\\SVYDOCCAD.EXE", 0},  // short name
      {"C:\\Hidden\\X.EXE", 0},                    // its process may not be opened
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(IsModulePathRunning(c.path), c.found) << c.path;
  // opened to read only, never with every right
  for (DWORD a : table.openAccess) EXPECT_EQ(a, DWORD(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ));
  {
    svy::NamedLibraryMissing gone("PSAPI.DLL");
    EXPECT_EQ(IsModulePathRunning("C:\\SUITE\\PROGRAM\\SVYDOCCAD.EXE"), 0);
  }
  {
    svy::NamedLibraryMissing gone("PSAPI.DLL", "EnumProcessModules");
    EXPECT_EQ(IsModulePathRunning("C:\\SUITE\\PROGRAM\\SVYDOCCAD.EXE"), 0);
  }
  // No load of the library may stay outstanding, even after the lookup that lacked one function.
  EXPECT_EQ(svy::NamedLibraryLoadCount("PSAPI.DLL"), 0);
}

TEST(CompanionPrograms, AnExecutableNameIsComparedBareAndWithoutCase) {
  auto t = Processes(3);
  t[1].exeName = SVY_COMPANION_CAD_EXE;
  t.push_back({77, SJIS("Ｓｖｙ.exe"), {}, true});  // double-byte names are not folded
  svy::ProcessTableOverride table(t);
  std::string upper = SVY_COMPANION_CAD_EXE;
  // The cast matters because toupper is undefined for negative values other than EOF, which a
  // signed char can yield.
  for (char& ch : upper) ch = (char)toupper((unsigned char)ch);
  struct Case {
    std::string name;
    bool found;
    unsigned long id;
  } cases[] = {{SVY_COMPANION_CAD_EXE, true, 101},
               {upper, true, 101},
               {std::string("C:\\P\\") + SVY_COMPANION_CAD_EXE, false, 0},  // the bare name only
               {"p2.EXE", true, 102},
               {"nothing.exe", false, 0},
               {SJIS("Ｓｖｙ.exe"), true, 77},
               {SJIS("ｓｖｙ.exe"), false, 0}};
  for (const Case& c : cases) {
    // Starting from 0 makes a miss show 0 whether the id is cleared or left alone.
    unsigned long id = 0;
    EXPECT_EQ(FindProcessByExeName(c.name.c_str(), &id), c.found) << c.name;
    EXPECT_EQ(id, c.id) << c.name;
  }
  EXPECT_TRUE(FindProcessByExeName("P0.exe", nullptr));  // only answers
  EXPECT_TRUE(IsCompanionCadRunning());
  // Entry 1 is the one renamed to the companion, so removing it must turn the answer round.
  table.processes.erase(table.processes.begin() + 1);
  EXPECT_FALSE(IsCompanionCadRunning());
}

TEST(CompanionPrograms, OnTheSystemThisProcessFindsItself) {
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(IsModulePathRunning(svy::FromOsPath(exe).c_str()), 1);
  unsigned long id = 0;
  EXPECT_TRUE(FindProcessByExeName(std::filesystem::path(exe).filename().c_str(), &id));
  EXPECT_GT(id, 0u);
}

}  // namespace

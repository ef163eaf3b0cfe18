/*
 * Tests libraries that are registered by name with a table of functions, and the tick counter.
 * LoadLibrary finds a registered library, GetProcAddress looks up an entry in its table,
 * FreeLibrary gives back one load, and GetLastError tells which step failed.
 */
#include <gtest/gtest.h>

#include "win32/Clock.h"
#include "win32/FileApi.h"
#include "win32/Module.h"
#include "win32/OsPath.h"

namespace {

int AddOne(int v) { return v + 1; }
double Half(double v) { return v / 2; }

TEST(NamedLibrary, LoadsByNameAsWindowsMatchesIt) {
  svy::RegisterNamedLibrary("RoadKz.dll", {{"ROADKZCREATE", &AddOne}, {"ROADKZFREE", &Half}});
  for (const char* name : {"RoadKz.dll", "ROADKZ.DLL", "roadkz", "C:\\Prog\\RoadKz.dll"}) {
    HMODULE h = LoadLibrary(name);
    ASSERT_NE(h, nullptr) << name;
    // The pointer must be cast back to the type of the registered function, here AddOne's
    // int(int), before it is called.
    auto create = reinterpret_cast<int (*)(int)>(GetProcAddress(h, "ROADKZCREATE"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create(41), 42);
    EXPECT_EQ(GetProcAddress(h, "roadkzcreate"), nullptr);  // entry names are exact
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PROC_NOT_FOUND);
    EXPECT_TRUE(FreeLibrary(h));
  }
  // Each of the four spellings was loaded and freed once, so they share one count and it is back
  // to 0.
  EXPECT_EQ(svy::NamedLibraryLoadCount("RoadKz.dll"), 0);
  EXPECT_EQ(LoadLibrary("RoadKz2.dll"), nullptr);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
}

TEST(NamedLibrary, TestsMakeALibraryOrEntryMissingInOneLine) {
  svy::RegisterNamedLibrary("Paper.dll", {{"SvyCreateSimplyEntry", &AddOne}});
  {
    // Works until the end of its block. With one argument the whole library cannot be loaded; with
    // an entry name the library loads and only that entry is not found.
    svy::NamedLibraryMissing gone("paper.dll");
    EXPECT_EQ(LoadLibrary("Paper.dll"), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_MOD_NOT_FOUND);
  }
  {
    svy::NamedLibraryMissing gone("Paper.dll", "SvyCreateSimplyEntry");
    HMODULE h = LoadLibrary("Paper.dll");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetProcAddress(h, "SvyCreateSimplyEntry"), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PROC_NOT_FOUND);
    FreeLibrary(h);
  }
  HMODULE h = LoadLibrary("Paper.dll");
  ASSERT_NE(h, nullptr);
  EXPECT_NE(GetProcAddress(h, "SvyCreateSimplyEntry"), nullptr);
  char path[MAX_PATH];
  ASSERT_GT(GetModuleFileName(h, path, sizeof path), 0u);
  EXPECT_EQ(svy::ModulePathFileName(path), "Paper.dll");
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_FALSE(FreeLibrary(h));  // freed more often than loaded
  EXPECT_EQ(GetProcAddress(h, "SvyCreateSimplyEntry"), nullptr);
}

TEST(Clock, TickCountNeverGoesBack) {
  DWORD a = GetTickCount();
  Sleep(0);
  Sleep(2);
  DWORD b = GetTickCount();
  // Unsigned subtraction holds across a wrap: from 0xFFFFFFFF to 1 is 2. A small step back would
  // give a huge difference, which the second check catches.
  EXPECT_GE(b - a, 2u);
  EXPECT_LT(b - a, 0x80000000u);
}

}  // namespace

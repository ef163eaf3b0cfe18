/*
 * Checks a loader that builds a library name from a program number, loads that library, calls its
 * entry to create a program object, and lets both go on close. Fake libraries are registered by
 * name with a factory function as their entry. The count of live objects and the registry's load
 * count together show whether a step left something behind.
 */
#include <gtest/gtest.h>

#include "framelib/CVPartPrg.h"
#include "framelib/CVPartPrgLoader.h"
#include "win32/Module.h"

namespace {

int g_live = 0;

class CountingPrg : public CVPartPrg {
 public:
  CountingPrg(CVDocument* d, WORD p) : CVPartPrg(d, p) { ++g_live; }
  ~CountingPrg() override { --g_live; }
  int Calc(ULONG rec, int mode, void*) override { return rec == 5 && mode == PARTPRG_CALC_DRAW; }
};

CVPartPrg* Create(CVDocument* d, WORD p) { return new CountingPrg(d, p); }
// An entry that is found and runs but makes no program.
CVPartPrg* Refuse(CVDocument*, WORD) { return nullptr; }

TEST(PartProgramLoader, LoadsByProgramNumberAndFreesOnClose) {
  svy::RegisterNamedLibrary("PartPrg00101.dll", {{PARTPRG_ENTRY, &Create}});
  {
    CVPartPrgLoader l;
    ASSERT_EQ(l.Load(nullptr, 101), 1);
    ASSERT_NE(l.PartPrgPtr(), nullptr);
    EXPECT_EQ(l.PartPrgPtr()->GetPrgNo(), 101);
    EXPECT_EQ(l.PartPrgPtr()->Calc(5, PARTPRG_CALC_DRAW, nullptr), 1);
    EXPECT_EQ(svy::NamedLibraryLoadCount("PartPrg00101.dll"), 1);
    EXPECT_EQ(g_live, 1);
    ASSERT_EQ(l.Load(nullptr, 101), 1);  // a second load closes the first
    EXPECT_EQ(svy::NamedLibraryLoadCount("PartPrg00101.dll"), 1);
    EXPECT_EQ(g_live, 1);
    l.Close();
    EXPECT_EQ(l.PartPrgPtr(), nullptr);
    EXPECT_EQ(svy::NamedLibraryLoadCount("PartPrg00101.dll"), 0);
    EXPECT_EQ(g_live, 0);
    ASSERT_EQ(l.Load(nullptr, 101), 1);
  }  // the destructor closes
  EXPECT_EQ(svy::NamedLibraryLoadCount("PartPrg00101.dll"), 0);
  EXPECT_EQ(g_live, 0);
  svy::UnregisterNamedLibrary("PartPrg00101.dll");
}

TEST(PartProgramLoader, MissingLibraryEntryOrProgramGivesZero) {
  svy::RegisterNamedLibrary("PartPrg00102.dll", {{PARTPRG_ENTRY, &Refuse}});
  // This library has no PARTPRG_ENTRY, so the load itself succeeds and its count must fall back to
  // 0 afterwards.
  svy::RegisterNamedLibrary("PartPrg00103.dll", {{"Other", &Refuse}});
  CVPartPrgLoader l;
  EXPECT_EQ(l.Load(nullptr, 0), 0);
  EXPECT_EQ(l.Load(nullptr, 999), 0);
  EXPECT_EQ(l.Load(nullptr, 102), 0);
  EXPECT_EQ(l.Load(nullptr, 103), 0);
  EXPECT_EQ(l.PartPrgPtr(), nullptr);
  EXPECT_EQ(svy::NamedLibraryLoadCount("PartPrg00102.dll"), 0);
  EXPECT_EQ(svy::NamedLibraryLoadCount("PartPrg00103.dll"), 0);
  // The number is padded to five digits: 7 gives 00007, as 101 gives 00101.
  EXPECT_EQ(std::string(CVPartPrgLoader::LibraryName(7)), "PartPrg00007.dll");
  svy::UnregisterNamedLibrary("PartPrg00102.dll");
  svy::UnregisterNamedLibrary("PartPrg00103.dll");
}

}  // namespace

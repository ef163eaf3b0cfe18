/*
 * Checks how the bars save and load their layout in the settings store, and that the module
 * registers its bar classes. SvyLoadBarState reads a section's Version and decides from it whether
 * to run the base load passed in; SvySaveBarState runs the base save and writes version 1. The
 * first tests use these functions directly, then real bars go through SaveState and LoadState,
 * each with its own section key. The last test follows the runtime classes from before the module
 * starts until after it is released.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/SvyModule.h"
#include "frame/CVSvyAskBar.h"
#include "frame/CVSvyCategoryMenuToolBar.h"
#include "frame/CVSvyCmdPain.h"
#include "frame/CVSvyDBSheetBar.h"
#include "frame/CVSvyMainBar.h"
#include "frame/CVSvySnapToolBar.h"
#include "frame/SvyBarClasses.h"
#include "frame/SvyBarState.h"
#include "mfc/CSettingsStore.h"
#include "platform/win32/Win32TestUtil.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Module.h"

namespace {

class SvyBarState : public ::testing::Test {
 protected:
  svytest::TempFolder tmp;  // the settings of this test alone
};

// Answers 0xDEAD both when the section cannot be opened and when it has no readable Version, so a
// comparison with 1 fails in either case. The store belongs to sp, so the reference is good only
// while sp lives.
DWORD VersionOf(LPCTSTR section) {
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, TRUE);
  DWORD v = 0xDEAD;
  if (!store.Open(section) || !store.Read("Version", v)) return 0xDEAD;
  return v;
}

// The ASSERT ends this helper and not the calling test: the failure is recorded, fill is skipped
// and the test carries on.
void WriteSection(LPCTSTR section, const std::function<void(CSettingsStore&)>& fill) {
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, FALSE);
  ASSERT_TRUE(store.CreateKey(section));
  fill(store);
}

// The limit lies at 0x10000. At 0xFFFF the base state is still loaded; at 0x10000 it is skipped,
// yet the answer is TRUE. A section without a Version counts as old and is loaded, and so is the
// text "65536", although as a number it would equal the limit. Only an absent section gives FALSE
// without asking the base.
TEST_F(SvyBarState, TheVersionDecidesWhetherTheBaseStateIsLoaded) {
  struct Case {
    const char* name;
    std::function<void(CSettingsStore&)> fill;  // null: no section
    BOOL result;
    bool baseLoaded;
  } cases[] = {
      {"no section", nullptr, FALSE, false},
      {"version 1", [](CSettingsStore& s) { s.Write("Version", (DWORD)1); }, TRUE, true},
      {"version 0xFFFF", [](CSettingsStore& s) { s.Write("Version", (DWORD)0xFFFF); }, TRUE, true},
      {"a later version", [](CSettingsStore& s) { s.Write("Version", (DWORD)0x10000); }, TRUE, false},
      {"no version: an older layout", [](CSettingsStore& s) { s.Write("Other", (DWORD)3); }, TRUE, true},
      {"a version of text", [](CSettingsStore& s) { s.Write("Version", "65536"); }, TRUE, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    CString section;
    // A new section for each row, WorkspaceGate-0 and on, so no value from an earlier row can be
    // found.
    section.Format("WorkspaceGate-%d", n++);
    if (c.fill) WriteSection(section, c.fill);
    bool loaded = false;
    // The comma expression notes that the base was asked and then answers TRUE.
    EXPECT_EQ(SvyLoadBarState(section, [&] { return loaded = true, TRUE; }), c.result) << c.name;
    EXPECT_EQ(loaded, c.baseLoaded) << c.name;
  }
  // what the base answers is the answer
  WriteSection("WorkspaceGate-base", [](CSettingsStore& s) { s.Write("Version", (DWORD)1); });
  EXPECT_FALSE(SvyLoadBarState("WorkspaceGate-base", [] { return FALSE; }));
}

// The answer is that of the base save, but the version is written either way.
TEST_F(SvyBarState, SavingWritesVersionOneEvenWhenTheBaseSaveFails) {
  EXPECT_FALSE(SvySaveBarState("WorkspaceSave-0", [] { return FALSE; }));
  EXPECT_EQ(VersionOf("WorkspaceSave-0"), 1u);
  EXPECT_TRUE(SvySaveBarState("WorkspaceSave-1", [] { return TRUE; }));
  EXPECT_EQ(VersionOf("WorkspaceSave-1"), 1u);
}

TEST_F(SvyBarState, EachBarKeepsItsSectionUnderItsOwnKey) {
  struct Case {
    std::unique_ptr<CBasePane> bar;
    const char* key;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<CVSvyCmdPain>(), "SvyCmdPain"});
  cases.push_back({std::make_unique<CVSvyAskBar>(), "VSvyAskBar"});
  cases.push_back({std::make_unique<CVSvyDBSheetBar>(), "VSvyDBSheetBar"});
  cases.push_back({std::make_unique<CVSvyMainBar>(), "VSvyMainBar"});
  cases.push_back({std::make_unique<CVSvySnapToolBar>(), "SvySnapToolBar"});
  cases.push_back({std::make_unique<CVSvyCategoryMenuToolBar>(), "VSvyCategoryMenuToolBar"});
  for (Case& c : cases) {
    // Built from the same profile name, index and id as the SaveState call below, plus the key. A
    // bar that saved under another key would leave this section without a version, and VersionOf
    // would give 0xDEAD.
    CString section = CBasePane::MakeProfileSection("Workspace", 0, 4200, c.key);
    // Has to come before SaveState, since FALSE is expected only while the section does not exist.
    EXPECT_FALSE(c.bar->LoadState("Workspace", 0, 4200)) << c.key;  // nothing saved yet
    c.bar->SaveState("Workspace", 0, 4200);
    EXPECT_EQ(VersionOf(section), 1u) << c.key;
    // a layout of a later version is left alone, and that is no failure
    WriteSection(section, [](CSettingsStore& s) { s.Write("Version", (DWORD)0x20001); });
    EXPECT_TRUE(c.bar->LoadState("Workspace", 0, 4200)) << c.key;
  }
}

TEST_F(SvyBarState, TheModuleRegistersItsBarClassesWhileItIsLoaded) {
  const std::vector<std::string> names = {"CVSvyCmdPain",
                                          "CVSvyAskBar",
                                          "CVSvyDBSheetBar",
                                          "CSvyImportMenuButton",
                                          "CSvyExportMenuButton",
                                          "CCadImportMenuButton",
                                          "CCadExportMenuButton",
                                          "CVAlignMenuButton",
                                          "CHAlignMenuButton",
                                          "CVSvyMainBar",
                                          "CVSvyCategoryMenuToolBar",
                                          "CVSvyLinkMenuToolBar",
                                          "CSnapSubMenuButton",
                                          "CVSvySnapToolBar",
                                          "CNoNameModeMenuButton",
                                          "CPartzuDispModeMenuButton",
                                          "CVSvyBar",
                                          "CVSvyClassicBar",
                                          "CVSvyDataBar",
                                          "CVSvyDbBar",
                                          "CExtractMenuButton",
                                          "CVSvyKktToolBar",
                                          "CVDmFilterBar"};
  int n = 0;
  CRuntimeClass* const* classes = GetSvyBarClasses(&n);
  // An ASSERT because the loop below uses n to index names; a larger n would read past its end.
  ASSERT_EQ((size_t)n, names.size());
  for (int i = 0; i < n; ++i) EXPECT_EQ(classes[i]->m_lpszClassName, names[(size_t)i]);  // in this order
  // Shows that the names are not registered beforehand, so finding them below is due to the
  // module's start.
  for (const std::string& name : names) EXPECT_EQ(CRuntimeClass::FromName(name.c_str()), nullptr) << name;

  auto module = std::make_unique<svytest::ModuleStart>();
  ASSERT_TRUE(module->Attached());
  for (const std::string& name : names) {
    CRuntimeClass* rc = CRuntimeClass::FromName(name.c_str());
    ASSERT_NE(rc, nullptr) << name;
    EXPECT_EQ(rc->m_wSchema, 1u) << name;
    // Creates the object by name alone, as a stored layout would need. Comparing its runtime class
    // with rc then catches a class that makes or reports its base instead.
    std::unique_ptr<CObject> made(rc->CreateObject());
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->GetRuntimeClass(), rc) << name;
  }
  // Releasing the module must take the classes out of the lookup again. The objects made from them
  // are already gone, each deleted at the end of its turn in the loop.
  module.reset();
  for (const std::string& name : names) EXPECT_EQ(CRuntimeClass::FromName(name.c_str()), nullptr) << name;
}

}  // namespace

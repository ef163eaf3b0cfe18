// The suite's libraries loaded by name, as the module's callers reach them.
#include "svyhost/SuiteLibraries.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../../platform/ScratchFolder.h"
#include "suite/SuiteLibraries.h"
#include "suite/VTriVeiw64Mng.h"
#include "mfc/CWnd.h"
#include "win32/AtomicFile.h"
#include "win32/Module.h"

namespace {

// How a caller uses a library for one call: its own answer when the library or entry is
// missing, and the library freed again either way.
template <class Fn, class... A>
int CallByName(const char* lib, const char* entry, int missing, A&&... args) {
  // A failed load returns before there is a handle, so FreeLibrary is reached only with one that
  // needs releasing.
  HMODULE h = LoadLibrary(lib);
  if (!h) return missing;
  auto fn = reinterpret_cast<Fn>(GetProcAddress(h, entry));
  // A missing entry takes the same default as a missing library, but falls through to FreeLibrary
  // so the load stays balanced.
  int r = fn ? fn(std::forward<A>(args)...) : missing;
  FreeLibrary(h);
  return r;
}

TEST(SuiteLibraries, EntriesAnswerAsSetAndMissingOnesGiveTheCallersAnswer) {
  svyhost::RegisterSuiteLibraries();
  // Held by reference, so the checks below see what the library entries write into the shared
  // state.
  auto& s = svyhost::SuiteLibraries();
  svytest::ScratchFolder dir("suitelibs");
  s.partListPdf = dir.File("parts.pdf");
  s.jisanAnswer = 0x10000;  // high bits only: the caller goes on
  CDWordArray parts;
  parts.Add(0x30001);
  parts.Add(0x30002);
  LPARAM param = 7;
  const RECT rc{1, 2, 3, 4};
  EXPECT_EQ(
      CallByName<PFN_OutputPartListPrinter>(VCONDFORM_LIBNAME, "OutputPartListPrinter", -1, nullptr, &param, parts), 1);
  EXPECT_EQ(s.printedParts, (std::vector<DWORD>{0x30001, 0x30002}));
  std::string pdf;
  // Asserted rather than expected, since the header check below needs the file's bytes.
  ASSERT_TRUE(svy::ReadWholeFile(s.partListPdf, pdf));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(CallByName<PFN_SetMenuBoxParamMulti>(SVYMENUBOX_LIBNAME, "SetMenuBoxParamMulti", 0, parts, &rc), 1);
  EXPECT_EQ(s.menuBoxItems.size(), 2u);
  EXPECT_EQ(s.menuBoxRect.right, 3);
  // The single-item call replaces the two items left by the multi call: the list becomes just
  // 33600, not three entries.
  EXPECT_EQ(CallByName<PFN_SetMenuBoxParam>(SVYMENUBOX_LIBNAME, "SetMenuBoxParam", 0, 33600u, &rc), 1);
  EXPECT_EQ(s.menuBoxItems, (std::vector<DWORD>{33600}));
  EXPECT_EQ(CallByName<PFN_XJiSan>(XJISAN_LIBNAME, "_XJiSan", -1, 0x30001u, 4), 0x10000);
  EXPECT_EQ(s.jisanCalls.size(), 1u);

  // A row takes away either the whole library or one entry in it; both must look the same to the
  // caller.
  struct Case {
    const char* lib;
    const char* entry;
    bool libraryGone;
  } gone[] = {{XJISAN_LIBNAME, "_XJiSan", true},
              {XJISAN_LIBNAME, "_XJiSan", false},
              {VCONDFORM_LIBNAME, "OutputPartListPrinter", true},
              {SVYMENUBOX_LIBNAME, "SetMenuBoxParam", false}};
  for (const auto& c : gone) {
    if (c.libraryGone) svy::SetNamedLibraryMissing(c.lib, true);
    else svy::SetNamedEntryMissing(c.lib, c.entry, true);
    // Every row is cast to the _XJiSan signature, even for the other libraries. That works because
    // the pointer is null in each row and is not called; a row whose entry resolved would be
    // called with the wrong arguments.
    EXPECT_EQ(CallByName<PFN_XJiSan>(c.lib, c.entry, -5, 1u, 4), -5) << c.lib << " " << c.entry;
    // A zero count also covers the rows where the library did load but the entry was absent, so it
    // proves the free on that path.
    EXPECT_EQ(svy::NamedLibraryLoadCount(c.lib), 0) << c.lib;
    // Both switches are cleared whichever one was set, because the next row may use the same
    // library: the second row needs XJISAN_LIBNAME to load again.
    svy::SetNamedLibraryMissing(c.lib, false);
    svy::SetNamedEntryMissing(c.lib, c.entry, false);
  }
  EXPECT_EQ(s.jisanCalls.size(), 1u);  // nothing reached the library while it was gone
}

TEST(SuiteLibraries, TheThreeDViewManagerTakesMessagesOnlyWithItsFrame) {
  CWnd frame;
  VTriVeiw64Mng mng(&frame);
  EXPECT_EQ(mng.Proc(3, 9), 1);
  ASSERT_EQ(mng.GetCalls().size(), 1u);
  EXPECT_EQ(mng.GetCalls()[0].lParam, 9);
  // Without a frame the message is answered with 0 and is not recorded either.
  VTriVeiw64Mng none(nullptr);
  EXPECT_EQ(none.Proc(3, 9), 0);
  EXPECT_TRUE(none.GetCalls().empty());
}

}  // namespace

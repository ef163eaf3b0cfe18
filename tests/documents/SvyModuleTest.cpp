/*
 * Loads the survey module by name, calls its entry point by hand and follows what that does to the
 * resource chain, then exercises the functions it offers: the help table, the menu bar types in
 * the property file, the call into the menu bar library and the replacement of a folder. Attach
 * has to come after LoadLibrary and detach before FreeLibrary, since the entry point is given the
 * library's handle. The chain, the load counts and the environment belong to the whole process, so
 * the tests undo their changes to them.
 */
#include "documents/SvyModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/framelib/FrameTestUtil.h"
#include "framelib/CVFolderItem.h"
#include "mfc/CDynLinkLibrary.h"
#include "suite/TrelkIni.h"
#include "suite/VMenuBarCtrl.h"
#include "win32/Dialogs.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/Profile.h"
#include "win32/Resources.h"

namespace {

using SvyModule = svytest::FrameFolders;

TEST_F(SvyModule, StartUpPutsTheModuleOnTheResourceChainUnderItsOwnHandleAndDetachTakesItOff) {
  const std::vector<HINSTANCE> before = AfxResourceChain();
  HMODULE h = LoadLibrary(SVY_MODULE_FILENAME);
  ASSERT_NE(h, nullptr);
  auto entry = reinterpret_cast<int (*)(HINSTANCE, DWORD, LPVOID)>(GetProcAddress(h, SVY_MODULE_ENTRY));
  // The exported entry is the same function as the linked DllMain, so the next test can call
  // DllMain directly.
  ASSERT_EQ(entry, &DllMain);
  ASSERT_EQ(entry((HINSTANCE)h, DLL_PROCESS_ATTACH, nullptr), 1);
  EXPECT_EQ(GetSvyModuleInstance(), (HINSTANCE)h);
  std::vector<HINSTANCE> chain = AfxResourceChain();
  ASSERT_EQ(chain.size(), before.size() + 1);
  EXPECT_EQ(chain.back(), (HINSTANCE)h);  // the library's handle is its resources' too
  EXPECT_NE(svy::FindDialogTemplate((HINSTANCE)h, MAKEINTRESOURCE(240)), nullptr);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(240), RT_DIALOG), (HINSTANCE)h);
  // Thread notices report success but change neither the chain nor the module's instance.
  for (DWORD reason : {DLL_THREAD_ATTACH, DLL_THREAD_DETACH}) {
    EXPECT_EQ(entry((HINSTANCE)h, reason, nullptr), 1);
    EXPECT_EQ(AfxResourceChain(), chain);
    EXPECT_EQ(GetSvyModuleInstance(), (HINSTANCE)h);
  }
  EXPECT_EQ(entry((HINSTANCE)h, DLL_PROCESS_DETACH, nullptr), 1);
  EXPECT_EQ(AfxResourceChain(), before);
  FreeLibrary(h);
  EXPECT_EQ(svy::NamedLibraryLoadCount(SVY_MODULE_FILENAME), 0);
}

TEST_F(SvyModule, ResourcesThatDoNotReadFailTheStartAndLeaveTheChainAlone) {
  std::filesystem::create_directories(tmp.Os("bad"));
  std::ofstream(tmp.Os("bad/x.txt")) << "DIALOG what\n";
  // Has to be set before the attach, which reads the resources, and is unset afterwards so that
  // later tests find the usual ones.
  setenv("SVY_RESOURCES", tmp.Os("bad").c_str(), 1);
  const std::vector<HINSTANCE> before = AfxResourceChain();
  HMODULE h = LoadLibrary(SVY_MODULE_FILENAME);
  EXPECT_EQ(DllMain((HINSTANCE)h, DLL_PROCESS_ATTACH, nullptr), 0);
  EXPECT_EQ(AfxResourceChain(), before);
  unsetenv("SVY_RESOURCES");
  DllMain((HINSTANCE)h, DLL_PROCESS_DETACH, nullptr);
  FreeLibrary(h);
}

TEST_F(SvyModule, TheHelpTableHasTwoEntriesAndNothingOutsideIt) {
  EXPECT_EQ(__TRELKHELP_NUM(), 2);
  struct Case {
    unsigned n;
    const char* title;
  } cases[] = {{0, SJIS("Tamrel(ｼｽﾃﾑ)-ﾒｲﾝﾍﾙﾌﾟ")}, {1, SJIS("Tamrel(ｼｽﾃﾑ)-No名称ディフォルト設定")}};
  for (const Case& c : cases) {
    TTrelkHelpContext out;
    __TRELKHELP_CONTEXT(c.n, out);
    EXPECT_EQ(out.GetKind(), 3);
    EXPECT_EQ(std::string(out.GetModuleFile()), SVY_MODULE_FILENAME);
    EXPECT_EQ(out.GetIndex(), (int)c.n);
    EXPECT_EQ(std::string(out.GetTitle()), c.title);
    // MakeSvyHelpContext constructs the object in memory the caller supplies, so the buffer needs
    // the type's size and alignment, and the destructor is called by hand. After a false result
    // there is no object to destroy.
    alignas(TTrelkHelpContext) unsigned char raw[sizeof(TTrelkHelpContext)];
    ASSERT_TRUE(MakeSvyHelpContext(raw, c.n));
    auto* made = reinterpret_cast<TTrelkHelpContext*>(raw);
    EXPECT_EQ(std::string(made->GetTitle()), c.title);
    made->~TTrelkHelpContext();
  }
  TTrelkHelpContext kept(7, "x.dll", 9, "kept");
  // 2 is the first index past the end; 0xFFFFFFFF taken as a signed number would be -1 and pass a
  // check for less than 2.
  for (unsigned n : {2u, 3u, 0xFFFFFFFFu}) {
    __TRELKHELP_CONTEXT(n, kept);
    EXPECT_EQ(std::string(kept.GetTitle()), "kept") << n;
    alignas(TTrelkHelpContext) unsigned char raw[sizeof(TTrelkHelpContext)];
    EXPECT_FALSE(MakeSvyHelpContext(raw, n));
  }
}

TEST_F(SvyModule, MenuBarTypesAreThePropertyFilesTwoKeys) {
  EXPECT_EQ(GetSvyMenuBarType(1), 0);  // no file yet
  EXPECT_EQ(GetSvyMenuBarType(0), 0);
  // Part 0 goes to TYPE2 and the other part numbers tried here share TYPE1, so the 2 stored under
  // 5 is read back for 1, 5 and -1.
  SetSvyMenuBarType(5, 2);
  SetSvyMenuBarType(0, -3);
  const std::string ini = svy::ToOsPath(GetSvyPropertyIniPath());
  std::ifstream f(ini, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(text, "[SVYMENUBAR]\r\nTYPE1=2\r\nTYPE2=-3\r\n");
  struct Case {
    int part;
    int value;
  } cases[] = {{1, 2}, {5, 2}, {-1, 2}, {0, -3}};
  for (const Case& c : cases) EXPECT_EQ(GetSvyMenuBarType(c.part), c.value) << c.part;
  WritePrivateProfileString("SVYMENUBAR", "TYPE1", "abc", GetSvyPropertyIniPath());
  EXPECT_EQ(GetSvyMenuBarType(1), 0);  // not a number: the default
}

TEST_F(SvyModule, TheMenuBarFileSettingsGoThroughTheNamedLibrary) {
  int frameObject = 0;
  svy::MenuBarCtrl() = {};
  svy::MenuBarCtrl().fileSettingAnswer = 4;
  EXPECT_EQ(RunMenuBarFileSetting(&frameObject), 4);
  ASSERT_EQ(svy::MenuBarCtrl().fileSettingArgs.size(), 1u);
  EXPECT_EQ(svy::MenuBarCtrl().fileSettingArgs[0], &frameObject);
  EXPECT_EQ(svy::NamedLibraryLoadCount(VMENUBARCTRL_LIBRARY), 0);
  {
    // Here the library is present but lacks the entry, and no load of it may be left over; below,
    // the whole library is gone. Both cases give 0.
    svy::NamedLibraryMissing gone(VMENUBARCTRL_LIBRARY, VMENUBARCTRL_FILESETTING);
    EXPECT_EQ(RunMenuBarFileSetting(&frameObject), 0);
    EXPECT_EQ(svy::NamedLibraryLoadCount(VMENUBARCTRL_LIBRARY), 0);
  }
  svy::NamedLibraryMissing gone(VMENUBARCTRL_LIBRARY);
  EXPECT_EQ(RunMenuBarFileSetting(&frameObject), 0);
  // Still the one call from the start: neither failing case got through to the library.
  EXPECT_EQ(svy::MenuBarCtrl().fileSettingArgs.size(), 1u);
}

struct Folder : CVFolderItem {
  explicit Folder(std::string p) : path(std::move(p)) {}
  CString GetFolderPath() const override { return CString(path.c_str()); }
  std::string path;
};

// Turns a folder into a map from relative path to file bytes, or to a marker for a subfolder, so
// that == compares whole trees. A folder that is not there sets ec and gives an empty map.
std::map<std::string, std::string> Tree(const std::string& os) {
  std::map<std::string, std::string> t;
  std::error_code ec;
  for (auto& e : std::filesystem::recursive_directory_iterator(os, ec)) {
    std::string rel = std::filesystem::relative(e.path(), os).string();
    t[rel] = e.is_regular_file() ? svytest::ReadBytes(e.path().string()) : "<dir>";
  }
  return t;
}

TEST_F(SvyModule, TheFolderReplacementSwapsInACompleteCopyOnly) {
  std::filesystem::create_directories(tmp.Os("target/old"));
  svytest::WriteBytes(tmp.Os("target/a.txt"), "old a");
  svytest::WriteBytes(tmp.Os("target/old/b.txt"), "old b");
  std::filesystem::create_directories(tmp.Os("source/sub"));
  svytest::WriteBytes(tmp.Os("source/a.txt"), "new a");
  svytest::WriteBytes(tmp.Os("source/sub/c.txt"), "new c");
  Folder target(tmp.Mod("target")), source(tmp.Mod("source"));

  EXPECT_NE(TAMREL_GOUSEI(nullptr, &target, &source), 0u);
  // Equal trees mean a replacement and not a merge: old/b.txt, which the source lacks, has to be
  // gone.
  EXPECT_EQ(Tree(tmp.Os("target")), Tree(tmp.Os("source")));
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("target~new")));
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("target~old")));

  // a file of the source that cannot be read stops the copy half way
  const auto kept = Tree(tmp.Os("target"));
  svytest::WriteBytes(tmp.Os("source/b.txt"), "new b");
  // The link points at nothing, so it is listed but cannot be opened. The readable b.txt beside it
  // would show up in the target if the copy were made in place.
  std::filesystem::create_symlink(tmp.Os("nowhere"), tmp.Os("source/z.txt"));
  EXPECT_EQ(TAMREL_GOUSEI(nullptr, &target, &source), 0u);
  EXPECT_EQ(Tree(tmp.Os("target")), kept);
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("target~new")));

  Folder missing(tmp.Mod("nothing")), fresh(tmp.Mod("fresh"));
  EXPECT_EQ(TAMREL_GOUSEI(nullptr, &target, &missing), 0u);
  EXPECT_EQ(Tree(tmp.Os("target")), kept);
  std::filesystem::remove(tmp.Os("source/z.txt"));
  EXPECT_NE(TAMREL_GOUSEI(nullptr, &fresh, &source), 0u);  // a target not there yet
  EXPECT_EQ(Tree(tmp.Os("fresh")), Tree(tmp.Os("source")));
  EXPECT_EQ(TAMREL_GOUSEI(nullptr, nullptr, &source), 0u);
}

}  // namespace

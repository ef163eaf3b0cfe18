// A product folder and a binder in a fresh temporary folder, the path settings pointed
// at them, and a host application that opens the binder with its survey data.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "datamodel/TrelkSvySysData.h"
#include "framelib/CVApp.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "platform/win32/Win32TestUtil.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"

namespace svytest {

// UTF-8 text as the system writes its text files: CP932 with CRLF line ends.
inline std::string Cp932Crlf(const std::string& utf8) {
  std::string s = svy::Utf8ToCp932(utf8), out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

class BinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SVY_PRODUCT_ROOT", tmp.Os("product").c_str(), 1);
    TrelkIni::CreateProductFolders({3, 4});
    binder = tmp.Mod("binder");
    TrelkIni::CreateBinderFolders(binder.c_str(), {3, 4});
    app = std::make_unique<CVApp>("svytest");
  }
  void TearDown() override {
    app.reset();
    TrelkIni::SetBinderPath(nullptr);
    unsetenv("SVY_PRODUCT_ROOT");
  }

  // A part program of the command table, made a part database of the binder when it opens.
  void AddProgram(WORD prg, const char* utf8Name, const char* utf8Group) {
    app->GetCmdManager(3, true)->AddPrgInf(
        new VCmdInf(0, svy::Utf8ToCp932(utf8Name).c_str(), "", prg, svy::Utf8ToCp932(utf8Group).c_str()));
  }
  // Opens the binder with a new survey data; null when InitEx failed.
  TrelkSvySysData* Open() {
    if (!app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData)) return nullptr;
    return static_cast<TrelkSvySysData*>(app->GetPartSysData(3));
  }
  void Close() { app->CloseBinder(); }

  // Operating-system paths of the system's and the binder's definition data.
  std::string SysDef(const std::string& file) const { return tmp.Os("product/Sys00003/DefData/" + file); }
  std::string BinderDef(const std::string& file) const { return tmp.Os("binder/Sys00003/DefData/" + file); }
  std::string BinderSys(const std::string& file) const { return tmp.Os("binder/Sys00003/" + file); }
  static bool Exists(const std::string& os) { return std::filesystem::exists(os); }

  TempFolder tmp;
  std::string binder;  // module path
  std::unique_ptr<CVApp> app;
};

}  // namespace svytest

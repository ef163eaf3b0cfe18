// The INI reader and rewriter on arbitrary file bytes: every lookup, list and write
// must stay inside its buffers, whatever the file holds.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/FuzzScratch.h"
#include "win32/OsPath.h"
#include "win32/Profile.h"

namespace {
std::string Folder() { return fuzz::ScratchFolder("svyfuzzini"); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string os = Folder() + "/f.ini";
  if (!fuzz::WriteInput(os, data, size)) return 0;
  std::string ini = svy::FromOsPath(os);
  // the first bytes pick a section and key out of the file's own text
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string sec = text.substr(0, size > 4 ? 4 : size);
  std::string key = text.substr(size > 4 ? 4 : size, 3);
  sec = sec.c_str();
  key = key.c_str();
  char small[7];
  char big[512];
  for (DWORD n : {1u, 2u, 3u, 7u}) {
    GetPrivateProfileString(nullptr, nullptr, "", small, n, ini.c_str());
    GetPrivateProfileString(sec.c_str(), nullptr, "", small, n, ini.c_str());
    GetPrivateProfileString(sec.c_str(), key.c_str(), "default", small, n, ini.c_str());
    GetPrivateProfileSection(sec.c_str(), small, n, ini.c_str());
  }
  GetPrivateProfileString(nullptr, nullptr, "", big, sizeof big, ini.c_str());
  GetPrivateProfileSection(sec.c_str(), big, sizeof big, ini.c_str());
  GetPrivateProfileInt(sec.c_str(), key.c_str(), 5, ini.c_str());
  WritePrivateProfileString(sec.c_str(), key.c_str(), "v", ini.c_str());
  WritePrivateProfileString(sec.c_str(), key.c_str(), nullptr, ini.c_str());
  WritePrivateProfileString(sec.c_str(), nullptr, nullptr, ini.c_str());
  return 0;
}

/*
 * Finds the settings, user data, product data and documents folders by trying sources in a fixed
 * order. Env gives an empty variable the same result as an unset one, so both fall through to the
 * next source. The getters only work out paths; creating folders is left to MakeOsDirs.
 */
#include "win32/UserFolders.h"

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "win32/AtomicFile.h"
#include "win32/OsPath.h"

namespace svy {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Home() {
  std::string h = Env("HOME");
  if (!h.empty()) return h;
  if (const passwd* pw = getpwuid(getuid())) {
    if (pw->pw_dir) return pw->pw_dir;
  }
  return "/tmp";
}

}  // namespace

std::string GetSettingsDir() {
  std::string d = Env("SVY_SETTINGS_DIR");
  if (!d.empty()) return d;
  d = Env("XDG_CONFIG_HOME");
  if (!d.empty()) return d + "/svydoc";
  return Home() + "/.config/svydoc";
}

std::string GetUserDataDir() {
  std::string d = Env("XDG_DATA_HOME");
  if (!d.empty()) return d + "/svydoc";
  return Home() + "/.local/share/svydoc";
}

namespace {

bool IsDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

// The product data beside the library: where it lies does not change while it is loaded.
std::string BesideLibrary() {
  Dl_info info{};
  // dladdr tells which loaded file holds this function; canonical then follows symbolic links, so
  // the search starts at the library's real folder. A library in /opt/x/lib leads to
  // /opt/x/share/svydoc, unless the marker names an existing folder.
  if (dladdr(reinterpret_cast<void*>(&GetProductDataDir), &info) && info.dli_fname) {
    std::error_code ec;
    std::filesystem::path lib = std::filesystem::canonical(info.dli_fname, ec);
    if (!ec) {
      std::filesystem::path dir = lib.parent_path();
      std::string marked;
      if (ReadWholeFile((dir / "svy-product-data").string(), marked)) {
        while (!marked.empty() && (marked.back() == '\n' || marked.back() == '\r')) marked.pop_back();
        if (IsDir(marked)) return marked;
      }
      std::filesystem::path installed = dir.parent_path() / "share" / "svydoc";
      if (IsDir(installed)) return installed.string();
    }
  }
  return std::string();
}

}  // namespace

std::string GetProductDataDir() {
  std::string d = Env("SVY_PRODUCT_DATA");
  if (!d.empty()) return d;
  // Looked up once, on the first call that gets this far, and kept even when empty; the variables
  // are read afresh on each call.
  static const std::string beside = BesideLibrary();
  if (!beside.empty()) return beside;
  d = Env("SVY_PRODUCT_ROOT");
  if (!d.empty() && IsDir(std::filesystem::path(d) / "resources")) return d;
  return std::string();
}

std::string GetProductDataPath(const std::string& rel) {
  std::string dir = GetProductDataDir();
  return dir.empty() ? rel : dir + "/" + rel;
}

bool MakeOsDirs(const std::string& osPath) {
  if (osPath.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(osPath, ec);
  // create_directories returns false for a folder that already exists, so the answer comes from
  // looking at the path afterwards.
  return std::filesystem::is_directory(osPath, ec);
}

}  // namespace svy

BOOL SHGetSpecialFolderPath(HWND, LPSTR pszPath, int csidl, BOOL fCreate) {
  if (!pszPath) return FALSE;
  pszPath[0] = 0;
  // Only the low byte names the folder; flag bits above it are ignored: 0x8005 & 0xFF is 5.
  if ((csidl & 0xFF) != CSIDL_PERSONAL) return FALSE;
  std::string d = svy::Env("SVY_DOCUMENTS_DIR");
  if (d.empty()) d = svy::Env("XDG_DOCUMENTS_DIR");
  if (d.empty()) d = svy::Home() + "/Documents";
  std::error_code ec;
  if (!std::filesystem::is_directory(d, ec) && !(fCreate && svy::MakeOsDirs(d))) return FALSE;
  std::string mod = svy::FromOsPath(d);
  while (mod.size() > 3 && mod.back() == '\\') mod.pop_back();
  // The terminator needs a place too: with MAX_PATH at 260 the longest path is 259 bytes.
  if (mod.size() >= MAX_PATH) return FALSE;
  std::memcpy(pszPath, mod.c_str(), mod.size() + 1);
  return TRUE;
}

/*
 * Builds the folder paths of the product, its systems, the user's data and the current binder, and
 * creates those folders on disk. Nearly all paths grow from GetProductRootPath, which reads the
 * environment on each call, so a TrelkIni object holds no state of its own. The one shared state
 * is the binder path, kept for the whole process behind a mutex: SetBinderPath stores it and the
 * binder getters read it. The two Create functions lay out folders and report the new ones, and
 * the product one also copies in shipped files that are missing.
 */
#include "suite/TrelkIni.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "win32/AtomicFile.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/UserFolders.h"

namespace {

// Function-local statics are built on first use, so the lock and the path below are ready even for
// a call made during static initialization. Hold this lock around every use of Binder().
std::mutex& BinderLock() {
  static std::mutex m;
  return m;
}

std::string& Binder() {
  static std::string s;
  return s;
}

CString Sys(const CString& base, UINT sysNo) {
  CString s;
  // Pads to five digits: system 3 under a base gives base\Sys00003.
  s.Format("%s\\Sys%05u", base.GetString(), sysNo);
  return s;
}

// TRELKPATH_USERSETTING has no entry because its folder lies under the user data root;
// GetTrelkPath answers it before asking here.
const char* ProductFolderName(UINT code) {
  switch (code) {
    case TRELKPATH_PROGRAM: return "Program";
    case TRELKPATH_JKN: return "Jkn";
    case TRELKPATH_SETTING: return "Setting";
    case TRELKPATH_BITMAP: return "Bitmap";
    case TRELKPATH_MSGDLG: return "MsgDlg";
    case TRELKPATH_STDJKN: return "StdJkn";
    case TRELKPATH_PARTS: return "Parts";
    default: return nullptr;
  }
}

// A code added here needs a path in GetTrelkPath too; an unknown one gives an empty path, which
// CreateDir refuses, so no folder would be made.
const UINT kProductCodes[] = {TRELKPATH_PROGRAM, TRELKPATH_JKN,    TRELKPATH_SETTING,     TRELKPATH_BITMAP,
                              TRELKPATH_MSGDLG,  TRELKPATH_STDJKN, TRELKPATH_USERSETTING, TRELKPATH_PARTS};

// Makes one folder chain, noting the ones that were not there before.
void MakeNoting(const CString& folder, std::vector<CString>& made) {
  // Only the folder asked for is noted, not parents made along with it, so callers who want a
  // parent listed must pass it first.
  if (GetFileAttributes(folder) != INVALID_FILE_ATTRIBUTES) return;
  if (TrelkIni::CreateDir(folder)) made.push_back(folder);
}

// Copies the files of a shipped folder (below the product data) into a product folder, each only where it is missing,
// so that the user's own changes stay. Folders inside come along (the bitmap folder has one a tool bar).
void InstallShipped(const std::string& shippedRel, const CString& folder) {
  std::filesystem::path src = svy::GetProductDataPath(shippedRel);
  std::error_code ec;
  if (!std::filesystem::is_directory(src, ec)) return;
  std::string target = svy::ToOsPath(folder);
  for (const auto& e : std::filesystem::recursive_directory_iterator(src, ec)) {
    if (!e.is_regular_file(ec)) continue;
    // The path relative to the source keeps the subfolders: src/a/b.bmp lands in target/a/b.bmp.
    std::filesystem::path to = std::filesystem::path(target) / std::filesystem::relative(e.path(), src, ec);
    // This test is what protects a file the user has changed when the folders are laid out again.
    if (std::filesystem::exists(to, ec)) continue;
    std::filesystem::create_directories(to.parent_path(), ec);
    std::string bytes;
    if (svy::ReadWholeFile(e.path().string(), bytes)) svy::WriteWholeFile(to.string(), bytes);
  }
}

// The data files the program ships for a system (resources/system/Sys%05u/DefData) go
// into the system's definition folder.
void InstallShippedSystemData(UINT sysNo, const CString& defFolder) {
  char name[16];
  // The longest name, Sys4294967295, takes 14 bytes with its terminator, so it fits.
  std::snprintf(name, sizeof name, "Sys%05u", sysNo);
  InstallShipped(std::string("resources/system/") + name + "/DefData", defFolder);
}

}  // namespace

CString TrelkIni::GetProductRootPath() {
  const char* env = std::getenv("SVY_PRODUCT_ROOT");
  // A variable that is set but empty counts as not set.
  std::string os = (env && *env) ? std::string(env) : svy::GetUserDataDir() + "/product";
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  return CString(svy::FromOsPath(os));
}

CString TrelkIni::GetTrelkPath(UINT pathCode) const {
  if (pathCode == TRELKPATH_USERSETTING) return GetTrelkUserDataRootPath() + "\\Setting";
  const char* name = ProductFolderName(pathCode);
  if (!name) return CString();
  return GetProductRootPath() + "\\" + name;
}

CString TrelkIni::GetTrelkHelpPath() const { return GetProductRootPath() + "\\Help"; }

CString TrelkIni::GetSystemPath(UINT sysNo, int) const { return Sys(GetProductRootPath(), sysNo); }

CString TrelkIni::GetSystemDefDataPath(UINT sysNo, int, int) const {
  return Sys(GetProductRootPath(), sysNo) + "\\DefData";
}

CString TrelkIni::GetSystemTempPath(UINT sysNo) const {
  CString folder = Sys(GetTrelkUserDataRootPath() + "\\Temp", sysNo);
  // CreateDir makes the missing parents as well, so Temp need not exist beforehand.
  CreateDir(folder);
  return folder;
}

CString TrelkIni::GetTrelkUserDataRootPath() const { return GetProductRootPath() + "\\UserData"; }

CString TrelkIni::GetAppDataPath(int) const { return GetTrelkUserDataRootPath() + "\\AppData"; }

CString TrelkIni::GetBinderPath() const {
  {
    // The path is copied while the lock is held, so a SetBinderPath on another thread cannot
    // change it halfway through the read.
    std::lock_guard<std::mutex> g(BinderLock());
    if (!Binder().empty()) return CString(Binder());
  }
  return GetTrelkUserDataRootPath() + "\\NoBinder";
}

BOOL TrelkIni::HasBinder() {
  std::lock_guard<std::mutex> g(BinderLock());
  return Binder().empty() ? FALSE : TRUE;
}

CString TrelkIni::GetBinderSystemDefDataPath(UINT sysNo) const { return Sys(GetBinderPath(), sysNo) + "\\DefData"; }

CString TrelkIni::GetDocFilePath(const char* binderPath, UINT sysNo) const {
  return Sys(CString(binderPath ? binderPath : ""), sysNo) + "\\DocFile";
}

CString TrelkIni::GetBackFilePath(const char* dataFilePath) const {
  std::string path = dataFilePath ? dataFilePath : "";
  // the file's own path, without its drive or root, keeps backups of equal names apart
  if (path.size() >= 2 && path[1] == ':') path = path.substr(2);
  // With the drive gone, the leading separators go too, so the rest is relative: "C:\Data\a.dat"
  // becomes "Data\a.dat" and lands under UserData\Backup. A bare "C:\" has nothing left and gives
  // an empty text.
  size_t start = path.find_first_not_of("\\/");
  if (start == std::string::npos) return CString();
  std::string out;
  if (!svy::JoinUnder(GetTrelkUserDataRootPath() + "\\Backup", path.substr(start).c_str(), out)) return CString();
  // A result no longer than the Backup folder's own path names no file inside it.
  if ((int)out.size() <= (GetTrelkUserDataRootPath() + "\\Backup").GetLength()) return CString();
  return CString(out);
}

BOOL TrelkIni::CreateDir(const char* folderPath) {
  if (!folderPath || !*folderPath) return FALSE;
  return svy::MakeOsDirs(svy::ToOsPath(folderPath)) ? TRUE : FALSE;
}

void TrelkIni::SetBinderPath(const char* binderPath) {
  // NULL becomes the empty text, which HasBinder and GetBinderPath take as no binder.
  std::string b = binderPath ? binderPath : "";
  // a separator at the end (never the trail byte of a double-byte character) goes
  while (b.size() > 1 && svy::ModulePathFileName(b.c_str()).empty()) b.pop_back();
  std::lock_guard<std::mutex> g(BinderLock());
  Binder() = b;
}

std::vector<CString> TrelkIni::CreateProductFolders(std::initializer_list<UINT> sysNos) {
  TrelkIni ini;
  std::vector<CString> made;
  // The root comes first so that it is listed itself; otherwise making Program would create it
  // unnoted.
  MakeNoting(GetProductRootPath(), made);
  for (UINT code : kProductCodes) MakeNoting(ini.GetTrelkPath(code), made);
  // the standard settings as installed (the menu condition files)
  InstallShipped("resources/system/StdJkn", ini.GetTrelkPath(TRELKPATH_STDJKN));
  // the pictures the product's bars and the CAD palette's buttons load from files
  InstallShipped("resources/system/Bitmap", ini.GetTrelkPath(TRELKPATH_BITMAP));
  MakeNoting(ini.GetTrelkHelpPath(), made);
  MakeNoting(ini.GetAppDataPath(0), made);
  for (UINT sysNo : sysNos) {
    MakeNoting(ini.GetSystemDefDataPath(sysNo, 0, 0), made);
    MakeNoting(JGetPath(sysNo, JPATH_ZUMENKIND), made);
    // Runs after the DefData folder is made, since copying creates missing folders without adding
    // them to the list.
    InstallShippedSystemData(sysNo, ini.GetSystemDefDataPath(sysNo, 0, 0));
  }
  return made;
}

std::vector<CString> TrelkIni::CreateBinderFolders(const char* binderPath, std::initializer_list<UINT> sysNos) {
  TrelkIni ini;
  std::vector<CString> made;
  CString binder(binderPath ? binderPath : "");
  // Without this, Sys would build paths such as \Sys00003 that belong to no binder.
  if (binder.IsEmpty()) return made;
  MakeNoting(binder, made);
  for (UINT sysNo : sysNos) {
    MakeNoting(Sys(binder, sysNo) + "\\DefData", made);
    MakeNoting(ini.GetDocFilePath(binder, sysNo), made);
  }
  return made;
}

CString JGetPath(UINT sysNo, UINT pathCode) {
  if (pathCode != JPATH_ZUMENKIND) return CString();
  return Sys(TrelkIni::GetProductRootPath(), sysNo) + "\\ZumenKind";
}

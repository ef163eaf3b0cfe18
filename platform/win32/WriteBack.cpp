/*
 * Keeps one table, by normalised path, of how the reading of each file went. Readers fill it
 * through NoteFileRead; writers ask MayWriteBack and SameAsRead before they replace a file and
 * call NoteFileWritten afterwards, until ForgetFileReads empties it. One mutex guards the shared
 * state, and file contents are read and the user is told outside it.
 */
#include "win32/WriteBack.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"
#include "win32/WinUser.h"

namespace svy {

namespace {

// With both flags false the file was missing or has been written since: it may be written, and
// SameAsRead finds nothing to compare.
struct Entry {
  bool kept = false;       // not read: left as it is
  bool haveImage = false;  // `image` holds the content as read
  std::string image;       // line ends made LF
};

std::mutex g_mutex;
std::map<std::string, Entry> g_files;
std::set<std::string> g_told;
bool g_active = false;  // a reader noted a file since the last binder closed

// Works on the text of the path, so the file need not exist: "a/./b/../c" and "a/c" share an
// entry, but a symbolic link and its target do not.
std::string Key(const std::string& osPath) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(osPath, ec);
  return (ec ? std::filesystem::path(osPath) : p).lexically_normal().string();
}

std::string LfOnly(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // CR LF and a lone CR each give one LF: "a\r\nb\rc" becomes "a\nb\nc".
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

bool NoteFileRead(const std::string& osPath, bool parsed, const char* whyUtf8) {
  std::string key = Key(osPath);
  std::string bytes;
  const char* fault = nullptr;
  struct stat st;
  if (::stat(osPath.c_str(), &st) != 0 && errno == ENOENT) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_active = true;
    g_files[key] = Entry();  // not there: the writer may make it
    return true;
  }
  // The first fault found wins, so `whyUtf8` is used only when the bytes themselves pass.
  if (!ReadWholeFile(osPath, bytes)) fault = "ファイルを読めません";
  else if (bytes.empty()) fault = "ファイルが空です";
  else if (!IsCp932Text(bytes, true)) fault = "文字として読めないバイトがあります";
  else if (!parsed) fault = whyUtf8 ? whyUtf8 : "内容を読み取れません";
  bool tell = false;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_active = true;
    Entry& e = g_files[key];
    e.kept = fault != nullptr;
    e.haveImage = !fault;
    e.image = fault ? std::string() : LfOnly(bytes);
    if (fault) tell = g_told.insert(key).second;
  }
  // The box runs a message loop whose handlers may call in here again; holding the non-recursive
  // mutex would deadlock.
  if (tell) {
    std::string text =
        Utf8ToCp932(osPath) + "\r\n" +
        Utf8ToCp932(std::string("このファイルは読めないため使わず、書き換えずに残します (") + fault + ")");
    ::MessageBox(::GetActiveWindow(), text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
  }
  return fault == nullptr;
}

bool MayWriteBack(const std::string& osPath) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_files.find(Key(osPath));
    if (it != g_files.end()) return !it->second.kept;
  }
  // never read: only a file that is not there may be made
  struct stat st;
  // lstat does not follow links, so a dangling link counts as present and is refused.
  return ::lstat(osPath.c_str(), &st) != 0 && errno == ENOENT;
}

void NoteFileWritten(const std::string& osPath) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_active) return;  // no binder's files are being read: nothing to keep track of
  g_files[Key(osPath)] = Entry();
}

bool IsFileKept(const std::string& osPath) {
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_files.find(Key(osPath));
  return it != g_files.end() && it->second.kept;
}

bool SameAsRead(const std::string& osPath, const std::string& tempOsPath) {
  std::string image;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_files.empty()) return false;
    auto it = g_files.find(Key(osPath));
    if (it == g_files.end() || !it->second.haveImage) return false;
    image = it->second.image;
  }
  std::string now, written;
  // If the file on disk no longer matches the image, the write must not be skipped.
  if (!ReadWholeFile(osPath, now) || LfOnly(now) != image) return false;  // changed since
  return ReadWholeFile(tempOsPath, written) && LfOnly(written) == image;
}

void ForgetFileReads() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_files.clear();
  g_told.clear();
  g_active = false;
}

}  // namespace svy

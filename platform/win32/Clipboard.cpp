/*
 * Keeps one clipboard for the process in a single Board, guarded by one recursive mutex. A copy
 * runs OpenClipboard, EmptyClipboard, SetClipboardData, CloseClipboard: the open flag admits one
 * user at a time, and emptying is what makes the opener the owner. Changing, fetching and
 * enumerating data need the open flag, while the availability, count and owner queries and
 * ClipboardText do not. SetClipboardText goes through the same public calls, so the emptied
 * listener hears of it too.
 */
#include "win32/Clipboard.h"

#include <cstring>
#include <map>
#include <mutex>

#include "win32/GlobalMemory.h"
#include "win32/WinError.h"

namespace {

struct Board {
  std::recursive_mutex mutex;
  bool open = false;
  HWND opener = nullptr;
  HWND owner = nullptr;
  std::map<UINT, HANDLE> data;  // in the order of their formats
  std::map<std::string, UINT> registered;
  svy::ClipboardEmptied emptied = nullptr;
};
Board& B() {
  // Made on first use and not destroyed, so calls made while the program shuts down still find it.
  static Board* b = new Board;
  return *b;
}

void FreeAll(Board& b) {
  for (auto& [fmt, h] : b.data) GlobalFree(h);
  b.data.clear();
}

}  // namespace

BOOL OpenClipboard(HWND hWndNewOwner) {
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  // The flag belongs to no thread or window: a second open fails until CloseClipboard, even from
  // the same caller.
  if (b.open) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  b.open = true;
  b.opener = hWndNewOwner;
  return TRUE;
}

BOOL CloseClipboard() {
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  if (!b.open) return FALSE;
  b.open = false;
  b.opener = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  Board& b = B();
  svy::ClipboardEmptied emptied;
  {
    std::lock_guard<std::recursive_mutex> lk(b.mutex);
    if (!b.open) return FALSE;
    FreeAll(b);
    b.owner = b.opener;
    // The listener is copied under the lock and called after it is released, so it may use the
    // clipboard, or wait for a thread that does, without a deadlock. The clipboard is still open
    // at that moment.
    emptied = b.emptied;
  }
  if (emptied) emptied();
  return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  // The block changes hands only on success. After a null answer the caller still owns it and has
  // to free it.
  if (!b.open || uFormat == 0 || !hMem || GlobalSize(hMem) == 0) return nullptr;
  auto it = b.data.find(uFormat);
  // Setting the same handle again must not free it, or the map would keep a dead block.
  if (it != b.data.end() && it->second != hMem) GlobalFree(it->second);
  b.data[uFormat] = hMem;
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  if (!b.open) return nullptr;
  auto it = b.data.find(uFormat);
  // The block stays the clipboard's: the caller must not free it, and it lasts only until the
  // format is replaced or the clipboard emptied.
  return it == b.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  return b.data.count(format) ? TRUE : FALSE;
}

int CountClipboardFormats() {
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  return (int)b.data.size();
}

UINT EnumClipboardFormats(UINT format) {
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  if (!b.open) return 0;
  // Finds the first format above the given one, so a walk starts with 0. With formats 1 and 8
  // present it goes 0, 1, 8 and then 0 for the end.
  auto it = b.data.upper_bound(format);
  return it == b.data.end() ? 0 : it->first;
}

HWND GetClipboardOwner() {
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  return b.owner;
}

UINT RegisterClipboardFormat(LPCSTR lpszFormat) {
  if (!lpszFormat || !*lpszFormat) return 0;
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  // A new name gets 0xC000 plus the number of names so far: the first 0xC000, the second 0xC001.
  // For a known name emplace adds nothing and the old number comes back.
  auto [it, added] = b.registered.emplace(lpszFormat, 0xC000 + (UINT)b.registered.size());
  (void)added;
  return it->second;
}

namespace svy {

void SetClipboardEmptiedListener(ClipboardEmptied listener) {
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  b.emptied = listener;
}

bool ClipboardText(std::string* text) {
  Board& b = B();
  std::lock_guard<std::recursive_mutex> lk(b.mutex);
  auto it = b.data.find(CF_TEXT);
  if (it == b.data.end()) return false;
  SIZE_T n = GlobalSize(it->second);
  const char* p = static_cast<const char*>(GlobalLock(it->second));
  if (!p) return false;
  // The length is bounded by the block's size, so a text without a zero byte is not read past its
  // end.
  text->assign(p, strnlen(p, n));
  GlobalUnlock(it->second);
  return true;
}

bool SetClipboardText(const std::string& text) {
  // The block is filled before the clipboard is opened, so a failed allocation leaves the old
  // contents alone.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, text.size() + 1);
  if (!h) return false;
  char* p = static_cast<char*>(GlobalLock(h));
  std::memcpy(p, text.c_str(), text.size() + 1);
  GlobalUnlock(h);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(h);
    return false;
  }
  // Opened with a null window, so emptying also leaves the clipboard without an owner.
  EmptyClipboard();
  bool ok = SetClipboardData(CF_TEXT, h) != nullptr;
  if (!ok) GlobalFree(h);
  CloseClipboard();
  return ok;
}

}  // namespace svy

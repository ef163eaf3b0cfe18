// The clipboard, in-process: the blocks put on it are owned by it and freed when it is
// emptied or a format is replaced. It must be open (OpenClipboard) to be changed or read.
#pragma once
#include <string>

#include "win32/WinTypes.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
typedef WORD CLIPFORMAT;

BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
UINT EnumClipboardFormats(UINT format);
HWND GetClipboardOwner();
UINT RegisterClipboardFormat(LPCSTR lpszFormat);
#define RegisterClipboardFormatA RegisterClipboardFormat

namespace svy {
// Told when the clipboard is emptied (the data source that filled it lets go).
using ClipboardEmptied = void (*)();
void SetClipboardEmptiedListener(ClipboardEmptied listener);
// The CF_TEXT block up to its first zero byte; false when there is none.
bool ClipboardText(std::string* text);
// Puts the text (and a zero byte) on the clipboard as CF_TEXT, as a user's copy would.
bool SetClipboardText(const std::string& text);
}  // namespace svy

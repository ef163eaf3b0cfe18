// The HTML Help viewer. Headless: the viewer opens nothing, but every request is kept, so
// that callers can be checked for the file and topic they asked for.
#pragma once
#include <string>
#include <vector>

#include "win32/WinTypes.h"

#define HH_DISPLAY_TOPIC 0x0000

// For HH_DISPLAY_TOPIC, dwData is the topic (a text) or 0 for the file's default topic.
HWND HtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);

namespace svy {
struct HtmlHelpCall {
  HWND owner;
  std::string file;
  UINT command;
  std::string topic;
};
std::vector<HtmlHelpCall>& HtmlHelpCalls();
}  // namespace svy

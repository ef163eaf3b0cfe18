/*
 * Records each help request in a shared list and returns null, reading dwData as text only for a
 * nonzero HH_DISPLAY_TOPIC request.
 */
#include "win32/HtmlHelp.h"

namespace svy {
std::vector<HtmlHelpCall>& HtmlHelpCalls() {
  static std::vector<HtmlHelpCall> s;
  return s;
}
}  // namespace svy

HWND HtmlHelp(HWND hwndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData) {
  const char* topic = uCommand == HH_DISPLAY_TOPIC && dwData ? reinterpret_cast<const char*>(dwData) : "";
  svy::HtmlHelpCalls().push_back({hwndCaller, pszFile ? pszFile : "", uCommand, topic});
  return nullptr;
}

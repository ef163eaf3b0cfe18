/*
 * Keeps tip texts in one process-wide map keyed by window and tool id; setting a tool again
 * replaces its texts.
 */
#include "framelib/CTooltipManager.h"

#include <map>
#include <utility>

namespace {
struct Texts {
  CString text, descr;
};
std::map<std::pair<HWND, UINT_PTR>, Texts>& Tools() {
  static std::map<std::pair<HWND, UINT_PTR>, Texts> tools;
  return tools;
}
}  // namespace

void CTooltipManager::SetTooltipText(TOOLINFO* pTI, CToolTipCtrl*, UINT, const CString& strText, LPCTSTR lpszDescr) {
  if (!pTI) return;
  Tools()[{pTI->hwnd, pTI->uId}] = {strText, CString(lpszDescr ? lpszDescr : "")};
  pTI->lpszText = LPSTR_TEXTCALLBACK;
}

BOOL CTooltipManager::GetTooltipText(HWND hWnd, UINT_PTR uId, CString& strText, CString& strDescr) {
  auto it = Tools().find({hWnd, uId});
  if (it == Tools().end()) return FALSE;
  strText = it->second.text;
  strDescr = it->second.descr;
  return TRUE;
}

void CTooltipManager::RemoveTools(HWND hWnd) {
  // Windows can reuse a window handle, so entries left behind could answer for a later window's
  // tool with the same id.
  std::erase_if(Tools(), [&](const auto& kv) { return kv.first.first == hWnd; });
}

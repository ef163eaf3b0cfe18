// A combo box's history from arbitrary texts (one a line, as a condition keeps them from an
// earlier run): never more than the history holds, no empty entry, the newest first.
#include <cstdint>
#include <string>

#include "mfc/CComboBox.h"
#include "mfc/CStringArray.h"
#include "suite/VfxUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWnd* host = [] {
    auto* w = new CWnd;
    w->CreateEx(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr);
    return w;
  }();
  CStringArray history;
  std::string text(reinterpret_cast<const char*>(data), size), line;
  for (char c : text) {
    if (c == '\n') {
      history.Add(CString(line.c_str()));
      line.clear();
    } else if (c) {
      line += c;
    }
  }
  CComboBox box;
  if (!box.Create(WS_CHILD | CBS_DROPDOWN, CRect(0, 0, 200, 100), host, 2)) return 0;
  VfxSetComboBoxMRU(&box, history);
  if (!line.empty()) VfxUpdateComboBoxMRU(&box, size % 2, (int)(size % 7), line.c_str());
  CStringArray back;
  VfxGetComboBoxMRU(&box, back);
  if (back.GetSize() > kVfxMaxComboMRU) __builtin_trap();
  for (INT_PTR i = 0; i < back.GetSize(); ++i)
    if (back[i].IsEmpty()) __builtin_trap();
  if (!line.empty() && back.GetSize() > 0 && back[0] != CString(line.c_str())) __builtin_trap();
  box.DestroyWindow();
  return 0;
}

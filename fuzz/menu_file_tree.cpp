// The classic command menu's file on arbitrary bytes: each line becomes at most one node of
// the tree, at the level its kind belongs to (tabs, buttons, commands), or is skipped.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frame/CXMenuObj.h"
#include "suite/CSVCLASS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CSVCLASS csv = CSVCLASS::FromBytes(bytes, 32, 1024, ',');
  CXMenuObj root(XMENU_ROOT, "", 0);
  if (root.LoadMenuLines(csv) != 1) std::abort();
  size_t lines = 1, nodes = 0;
  for (char c : bytes) lines += c == '\n';
  for (int t = 0; t < root.GetCount(); ++t) {
    const CXMenuObj* tab = root.GetAt(t);
    if (tab->m_nKind != XMENU_TAB) std::abort();
    ++nodes;
    for (int b = 0; b < tab->GetCount(); ++b) {
      const CXMenuObj* button = tab->GetAt(b);
      if (button->m_nKind < XMENU_LIST || button->m_nKind > XMENU_COMMAND) std::abort();
      ++nodes;
      for (int k = 0; k < button->GetCount(); ++k) {
        const CXMenuObj* cmd = button->GetAt(k);
        if (cmd->m_nKind != XMENU_LISTCMD || cmd->GetCount() != 0) std::abort();
        ++nodes;
      }
    }
  }
  if (nodes > lines) std::abort();
  // a tab is only a tab: a second reading into a non-root reads nothing
  CXMenuObj tab(XMENU_TAB, "", 0);
  CSVCLASS again = CSVCLASS::FromBytes(bytes, 32, 1024, ',');
  if (tab.LoadMenuLines(again) != 0 || tab.GetCount() != 0) std::abort();
  return 0;
}

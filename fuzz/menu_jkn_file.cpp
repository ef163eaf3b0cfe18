// The menu condition file's readers on arbitrary bytes: every line that fits is kept, the
// rest passed over, and the tree stays within its kinds; the editor's lines come back as
// they were, and a renamed item keeps its kind and command.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framelib/CVMenuObj.h"
#include "suite/VMenuBarFileDlg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CVMenuObj menu;
  menu.LoadBytes(3, bytes, TRUE);
  int n = 0;
  for (int i = 0; i < menu.GetCnt(); ++i)
    for (int k = 0; k < menu.GetData(i)->GetCnt(); ++k) n += menu.GetData(i)->GetData(k)->GetCnt();

  auto lines = VMenuBarFileDlg::ParseLines(bytes);
  auto again = VMenuBarFileDlg::ParseLines(VMenuBarFileDlg::JoinLines(lines));
  if (again.size() != lines.size()) std::abort();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (again[i].raw != lines[i].raw || again[i].item != lines[i].item) std::abort();
    if (!lines[i].item) continue;
    auto renamed = VMenuBarFileDlg::ParseLines(VMenuBarFileDlg::Renamed(lines[i].raw, "x"));
    // (a line the longer name would push past the reader's limit keeps its old name)
    if (renamed.size() != 1 || !renamed[0].item || renamed[0].kind != lines[i].kind ||
        renamed[0].value != lines[i].value)
      std::abort();
  }
  return n < 0;
}

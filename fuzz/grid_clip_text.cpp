// Fuzz target of the launcher grids' clipboard text: the block's text, its row and column
// counts and every field stay within the block, and the counts agree with the walk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "launcher/GridClipText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = svy::ClipBlockText((const char*)data, size);
  if (text.size() > size) abort();
  const svy::ClipTextShape shape = svy::MeasureClipText(text);
  if (shape.rows < 1 || (size_t)shape.rows > text.size() + 1 || shape.cols < 0 || (size_t)shape.cols > text.size())
    abort();
  int rows = 0, cols = 0;
  svy::ForEachClipLine(text, [&](int line, std::string_view l) {
    if (line != rows++ || l.data() < text.data() || l.data() + l.size() > text.data() + text.size()) abort();
    int n = 0;
    svy::ForEachClipField(l, [&](int field, std::string_view f) {
      if (field != n++ || f.data() < l.data() || f.data() + f.size() > l.data() + l.size()) abort();
      if (f.find_first_of("\t,\n") != std::string_view::npos) abort();
      return true;
    });
    if (n > cols) cols = n;
    return true;
  });
  if (rows != shape.rows || cols != shape.cols) abort();
  return 0;
}

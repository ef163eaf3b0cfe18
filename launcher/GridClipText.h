// The launcher grids' outside texts: the clipboard text of their cells (a tab or a comma
// between fields, a line feed between lines) and the stored column order ("2,0,1").
// Nothing here allocates beyond the size of the text it reads.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace svy {

// The text of a clipboard block: up to its first zero byte, or its end when it has none.
std::string_view ClipBlockText(const char* data, size_t size);

// Rows: the lines (a text ending in a line feed has one more, empty, line); columns: the
// most fields of any line (a trailing separator adds no field, an empty line has none).
struct ClipTextShape {
  int rows = 0;
  int cols = 0;
};
ClipTextShape MeasureClipText(std::string_view text);

// Each field of each line with its line and field index, in order; false from the
// visitor stops the walk.
void ForEachClipLine(std::string_view text, const std::function<bool(int line, std::string_view)>& visit);
void ForEachClipField(std::string_view line, const std::function<bool(int field, std::string_view)>& visit);

// A stored column order: column numbers in decimal joined by commas, each below nColumns
// and none twice. False for anything else; `order` then holds what was read before it.
bool ReadColumnOrder(std::string_view text, int nColumns, std::vector<int>& order);

}  // namespace svy

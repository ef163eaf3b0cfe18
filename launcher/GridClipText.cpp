/*
 * Cuts clipboard text and stored column orders into pieces without copying them. The two walkers
 * pass the visitor views into the caller's buffer, so that buffer has to outlive any piece that is
 * kept. MeasureClipText counts through the same walkers, so its shape agrees with what a later
 * walk visits.
 */
#include "launcher/GridClipText.h"

#include <climits>
#include <cstring>

namespace svy {

std::string_view ClipBlockText(const char* data, size_t size) {
  if (!data) return {};
  const void* z = std::memchr(data, 0, size);
  return std::string_view(data, z ? (size_t)((const char*)z - data) : size);
}

void ForEachClipLine(std::string_view text, const std::function<bool(int, std::string_view)>& visit) {
  int line = 0;
  for (;;) {
    size_t lf = text.find('\n');
    // Without a line feed lf is npos, and substr then yields the whole rest as the last line.
    if (!visit(line++, text.substr(0, lf))) return;
    if (lf == std::string_view::npos) return;
    text.remove_prefix(lf + 1);
  }
}

void ForEachClipField(std::string_view line, const std::function<bool(int, std::string_view)>& visit) {
  int field = 0;
  while (!line.empty()) {
    size_t sep = line.find_first_of("\t,");
    if (!visit(field++, line.substr(0, sep))) return;
    if (sep == std::string_view::npos) return;
    line.remove_prefix(sep + 1);  // a separator at the end leaves nothing: no further field
  }
}

ClipTextShape MeasureClipText(std::string_view text) {
  ClipTextShape s;
  ForEachClipLine(text, [&](int, std::string_view line) {
    ++s.rows;
    int n = 0;
    ForEachClipField(line, [&](int, std::string_view) { return ++n, true; });
    if (n > s.cols) s.cols = n;
    return true;
  });
  return s;
}

namespace {

// A whole piece in decimal that fits an int: an optional sign and at least one digit.
bool ReadDecimal(std::string_view piece, long long& value) {
  size_t i = 0;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
  if (i == piece.size()) return false;
  long long v = 0;
  for (; i < piece.size(); ++i) {
    if (piece[i] < '0' || piece[i] > '9') return false;
    v = v * 10 + (piece[i] - '0');
    // Checked at each digit, so v cannot overflow however long the piece is. One past INT_MAX is
    // let through for "-2147483648"; the range test below refuses the same digits without the
    // minus.
    if (v > (long long)INT_MAX + 1) return false;
  }
  value = negative ? -v : v;
  return value >= INT_MIN && value <= INT_MAX;
}

}  // namespace

bool ReadColumnOrder(std::string_view text, int nColumns, std::vector<int>& order) {
  order.clear();
  for (;;) {
    size_t comma = text.find(',');
    long long n = 0;
    // An empty piece has no digit and fails here, so "" and "2,0," are both refused.
    if (!ReadDecimal(text.substr(0, comma), n) || n < 0 || n >= nColumns) return false;
    for (int seen : order)
      if (seen == n) return false;
    order.push_back((int)n);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace svy

/*
 * Turns a tool bar's buttons into a byte block and back. The block is an 8-byte tag, a button
 * count, then the button records, each with its texts and item list. Numbers are 32-bit and texts
 * carry a 16-bit length. Both directions must read and write the fields in the same order, since
 * nothing in the block names them.
 */
#include "framelib/ToolBarState.h"

#include <algorithm>
#include <cstring>

namespace {
const char kTag[] = "SVYTBAR1";

void Put32(std::string& s, uint32_t v) {
  // Lowest byte first, whatever the machine's own order: 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i) s += (char)(v >> (8 * i) & 0xFF);
}
// The length field holds at most 65535, so callers cut their texts first.
void PutText(std::string& s, const std::string& t) {
  s += (char)(t.size() & 0xFF);
  s += (char)(t.size() >> 8 & 0xFF);
  s += t;
}

// Once a read fails, `ok` stays false, so a whole record can be read before testing it. `pos`
// moves only after a length check and so never passes the end, which keeps the unsigned
// subtractions from wrapping.
struct Reader {
  const std::string& b;
  size_t pos = 0;
  bool ok = true;
  uint32_t U32() {
    if (b.size() - pos < 4) return ok = false, 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= (uint32_t)(uint8_t)b[pos + i] << (8 * i);
    pos += 4;
    return v;
  }
  std::string Text(UINT max) {
    if (b.size() - pos < 2) return ok = false, std::string();
    size_t n = (uint8_t)b[pos] | (size_t)(uint8_t)b[pos + 1] << 8;
    pos += 2;
    if (n > max || b.size() - pos < n) return ok = false, std::string();
    std::string t = b.substr(pos, n);
    pos += n;
    return t;
  }
};
}  // namespace

std::string EncodeToolBarButtons(const std::vector<ToolBarButtonRec>& buttons) {
  std::string s(kTag, 8);
  Put32(s, (uint32_t)buttons.size());
  for (const ToolBarButtonRec& r : buttons) {
    Put32(s, r.nID);
    Put32(s, r.nStyle);
    Put32(s, (uint32_t)r.iImage);
    Put32(s, r.nFlags);
    // Texts and item lists are cut to the limits that decoding enforces; a longer one would make
    // the whole block unreadable.
    PutText(s, r.text.substr(0, kToolBarMaxText));
    PutText(s, r.className.substr(0, kToolBarMaxClass));
    size_t n = std::min<size_t>(r.items.size(), kToolBarMaxItems);
    Put32(s, (uint32_t)n);
    for (size_t i = 0; i < n; ++i) {
      Put32(s, r.items[i].nID);
      Put32(s, r.items[i].nFlags);
      PutText(s, r.items[i].text.substr(0, kToolBarMaxText));
    }
  }
  return s;
}

BOOL DecodeToolBarButtons(const std::string& bytes, std::vector<ToolBarButtonRec>& out) {
  // 12 bytes is the tag plus the button count, the size of a block with no buttons.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), kTag, 8) != 0) return FALSE;
  Reader r{bytes, 8};
  uint32_t n = r.U32();
  if (n > kToolBarMaxButtons) return FALSE;
  std::vector<ToolBarButtonRec> list;
  for (uint32_t k = 0; k < n && r.ok; ++k) {
    ToolBarButtonRec b;
    b.nID = r.U32();
    b.nStyle = r.U32();
    b.iImage = (int)r.U32();
    b.nFlags = r.U32();
    b.text = r.Text(kToolBarMaxText);
    b.className = r.Text(kToolBarMaxClass);
    uint32_t items = r.U32();
    if (items > kToolBarMaxItems) return FALSE;
    for (uint32_t i = 0; i < items && r.ok; ++i) {
      ToolBarButtonRec::Item it;
      it.nID = r.U32();
      it.nFlags = r.U32();
      it.text = r.Text(kToolBarMaxText);
      b.items.push_back(std::move(it));
    }
    if (!r.ok) break;
    // a command button needs a command; images below -1 mean none
    bool separator = (b.nStyle & 0x1) != 0;
    // Skipping is possible only here, after the full record was read, so the reader already stands
    // at the next one. Style bit 0x1 marks a separator, which may have id 0.
    if (!separator && (b.nID == 0 || b.nID > 0xFFFF)) continue;
    if (b.iImage < -1) b.iImage = -1;
    list.push_back(std::move(b));
  }
  if (!r.ok || r.pos != bytes.size()) return FALSE;
  // `out` is assigned only after every check has passed.
  out = std::move(list);
  return TRUE;
}

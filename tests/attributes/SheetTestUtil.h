// Expected bytes of the sheet records of a drawing kind, built from their layouts.
#pragma once
#include <string>
#include <utility>

#include "win32/Mbcs.h"
#include "ZskTestUtil.h"

namespace zsktest {

// The element and text conditions as a loader of the given schema expects them.
inline Bytes DrawJknAt(unsigned schema, unsigned color = 0) {
  B b;
  b.u8(color).u8(0).u8(0).u32(1).zeros(NameLen(schema));
  // Schemas from 120 add a four-byte word and those from 130 one more byte, so a record for schema
  // 125 ends with the word alone and a record for 189 has both.
  if (schema >= 120) b.u32(0);
  if (schema >= 130) b.u8(0);
  return b;
}
inline Bytes DrawJkn() { return DrawJknAt(189); }
inline Bytes CadJknStrAt(unsigned schema) {
  B b;
  b.u16(189).i32(1).u8(0).u8(0).u32(1).zeros(NameLen(schema));
  if (schema >= 120) b.u32(0);
  if (schema >= 130) b.u8(0);
  return b.raw(DefaultFont());
}

// Appends to the caller's builder and returns the same one, so a caller can chain further fields
// onto it.
inline B& PlcBody(B& b, const std::string& paper, unsigned schema) {
  // The length takes a single byte, so a paper name can have at most 255 bytes.
  b.u8((unsigned)paper.size());
  for (char c : paper) b.u8((uint8_t)c);
  b.f64(1000.0).f64(1000.0).u32(0);
  b.f64(20.0).f64(20.0).f64(20.0).f64(20.0).f64(5.0).u32(1).u32(1);
  b.f64(15.0).f64(15.0).f64(15.0).f64(15.0).u32(0).zeros(260);
  // Five text conditions from schema 107 on, three before it.
  for (int i = 0; i < (schema >= 107 ? 5 : 3); i++) b.raw(DrawJknAt(schema));
  return b;
}

inline B& HoganBody(B& b, unsigned schema) {
  b.u32(1).u32(0).u32(1).f64(20.0).f64(6.0).f64(5.0).u32(1).u32(5).u32(0).u32(0).u32(1).f64(3.0);
  // Each gate adds a field in the middle or at the end: a double from 106, a second element
  // condition from 120.
  if (schema >= 106) b.f64(10.0);
  b.raw(CadJknStrAt(schema)).raw(DrawJknAt(schema, 4));
  if (schema >= 120) b.raw(DrawJknAt(schema));
  return b;
}

inline Bytes ZwkStrBytes(unsigned schema, std::initializer_list<std::pair<unsigned, std::string>> cells) {
  B b;
  // The cell count comes before the cells, and each cell carries its own length byte, so the texts
  // need no terminator.
  b.u16(schema).u32(1).i32((int)cells.size());
  for (auto& c : cells) {
    b.u16(c.first).u8((unsigned)c.second.size());
    for (char ch : c.second) b.u8((uint8_t)ch);
  }
  b.raw(DrawJknAt(schema, 3)).raw(DrawJknAt(schema)).raw(DrawJknAt(schema));
  if (schema >= 120) b.raw(DrawJknAt(schema));
  return b;
}

inline Bytes DefaultDivLn() {
  return B().u16(189).u8(1).f64(5.0).f64(2.0).raw(DefaultLnAttr()).raw(DefaultCadJknStr());
}

inline Bytes DefaultSinse() {
  B b;
  b.u16(189);
  b.u16(189).u8(1).u32(1).text(SJIS("全 図"), 64).raw(DefaultCadJknStr()).raw(DefaultCadJknStr());
  b.raw(DefaultDivLn());
  b.u32(1).u8(0).u32(0).u32(1);
  b.u8(0).f64(1.0).raw(DrawJkn());
  b.zeros(260).raw(DrawJkn()).raw(DrawJkn()).raw(DrawJkn());
  b.u16(189).u32(1).i32(0).raw(DrawJkn()).raw(DrawJkn()).raw(DrawJkn()).raw(DrawJkn());
  return b;
}

}  // namespace zsktest

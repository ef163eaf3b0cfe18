/*
 * Picks installed fonts for Windows face names by substring matching, and converts code page 932
 * text to UTF-8. The two jobs are independent: FontFamilyFor converts through svy::Cp932ToUtf8,
 * while Cp932ToUtf8Into uses its own iconv converter and turns to that function only when iconv
 * cannot open one.
 */
#include "gdi/FontMapper.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "win32/Mbcs.h"

namespace svy::gdi {

namespace {

bool HasAny(const std::string& s, std::initializer_list<const char*> parts) {
  for (const char* p : parts)
    if (s.find(p) != std::string::npos) return true;
  return false;
}

}  // namespace

// The mincho test runs before the gothic one and the first match decides. "MS PGothic" folds to
// "ms pgothic", matches "ms p" and then "gothic", and gives IPAPGothic.
std::string FontFamilyFor(std::string_view faceCp932) {
  std::string face = svy::Cp932ToUtf8(faceCp932);
  std::string folded = face;
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  // full-width letters of the ＭＳ faces compare as they are
  bool proportional =
      HasAny(face, {"Ｐ", "ＭＳ Ｐ"}) || HasAny(folded, {"ms p", "mspgothic", "mspmincho", "ui gothic"});
  if (HasAny(face, {"明朝"}) || HasAny(folded, {"mincho", "times", "century"}))
    return proportional ? "IPAPMincho" : "IPAMincho";
  if (HasAny(face, {"ゴシック", "メイリオ", "游"}) ||
      HasAny(folded,
             {"gothic", "meiryo", "system", "terminal", "courier", "sans", "shell dlg", "arial", "tahoma", "segoe"}) ||
      face.empty())
    return proportional ? "IPAPGothic" : "IPAGothic";
  // A comma separates families in the result, so an unknown name is cut at its first one.
  if (face.find(',') != std::string::npos) face.erase(face.find(','));
  return face + ",IPAGothic";
}

namespace {

struct Converter {
  iconv_t cd = (iconv_t)-1;
  Converter() { cd = iconv_open("UTF-8", "CP932"); }
  ~Converter() {
    if (cd != (iconv_t)-1) iconv_close(cd);
  }
};

}  // namespace

// `in` must not view `out`, which is emptied before `in` is read.
void Cp932ToUtf8Into(std::string_view in, std::string& out) {
  out.clear();
  bool ascii = true;
  for (char c : in)
    if ((unsigned char)c >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) {
    out.assign(in);
    return;
  }
  thread_local Converter conv;
  if (conv.cd == (iconv_t)-1) {
    out = svy::Cp932ToUtf8(in);
    return;
  }
  // A one-byte half-width katakana becomes three bytes, the most that one input byte needs.
  out.resize(in.size() * 3 + 8);
  char* inp = const_cast<char*>(in.data());
  size_t inLeft = in.size();
  char* outp = out.data();
  size_t outLeft = out.size();
  iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    size_t r = iconv(conv.cd, &inp, &inLeft, &outp, &outLeft);
    if (r != (size_t)-1) break;
    if (errno == E2BIG) {
      // resize may move the buffer, so the write position is carried over as an offset.
      size_t used = outp - out.data();
      out.resize(out.size() * 2);
      outp = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // a byte that is not CP932 (or a lead byte cut off at the end)
    ++inp;
    // Only one byte is dropped, so the byte after a bad lead byte is tried again on its own.
    --inLeft;
    if (outLeft < 3) {
      size_t used = outp - out.data();
      out.resize(out.size() + 16);
      outp = out.data() + used;
      outLeft = out.size() - used;
    }
    memcpy(outp, "\xEF\xBF\xBD", 3);
    outp += 3;
    outLeft -= 3;
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(outp - out.data());
}

}  // namespace svy::gdi

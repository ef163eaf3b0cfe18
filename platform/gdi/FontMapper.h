// The edge between Windows fonts and the renderer: Windows face names (CP932) to the installed
// Japanese fonts that fontconfig knows, and CP932 text to UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace svy::gdi {

// The fontconfig family list for a Windows face name given in code page 932: the gothic faces,
// Meiryo and every face we do not know fall back to IPAGothic, the mincho faces to IPAMincho,
// the proportional ＭＳ Ｐ faces to their IPA P counterparts.
std::string FontFamilyFor(std::string_view faceCp932);

// Code page 932 to UTF-8 into `out` (replaced, not appended); a byte that does not convert
// becomes U+FFFD. Keeps one converter per thread, as text is converted for every label drawn.
void Cp932ToUtf8Into(std::string_view cp932, std::string& out);

}  // namespace svy::gdi

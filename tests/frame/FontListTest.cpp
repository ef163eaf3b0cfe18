/*
 * Checks which font faces a FontList gathers on construction and in what order, against a made-up
 * face table that stands in for the installed fonts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/FontList.h"
#include "gdi/WinGdi.h"
#include "win32/Mbcs.h"

namespace {

using svy::gdi::FontFace;

std::vector<std::string> Names(const FontList& list) {
  std::vector<std::string> out;
  for (POSITION pos = list.m_FontList.GetHeadPosition(); pos;) out.push_back(list.m_FontList.GetNext(pos).Utf8());
  return out;
}

// Must be built before the FontList that is to see the faces. It hands over a pointer, so the
// vector has to outlive it; the destructor takes the table away again.
struct FaceTable {
  explicit FaceTable(const std::vector<FontFace>& faces) { svy::gdi::SetFontFacesForTest(&faces); }
  ~FaceTable() { svy::gdi::SetFontFacesForTest(nullptr); }
};

TEST(FontList, OnlyShiftJisTrueTypeFacesInTheReverseOrder) {
  std::vector<FontFace> faces = {
      {SJIS("ＭＳ ゴシック"), SHIFTJIS_CHARSET, TRUETYPE_FONTTYPE},
      {"Arial", ANSI_CHARSET, TRUETYPE_FONTTYPE},
      {SJIS("ＭＳ 明朝"), SHIFTJIS_CHARSET, TRUETYPE_FONTTYPE},
      {"Terminal", SHIFTJIS_CHARSET, RASTER_FONTTYPE},
      {"Modern", SHIFTJIS_CHARSET, 0},  // a vector font
      {"Symbol", SYMBOL_CHARSET, TRUETYPE_FONTTYPE},
      {SJIS("メイリオ"), SHIFTJIS_CHARSET, TRUETYPE_FONTTYPE | DEVICE_FONTTYPE},
  };
  FaceTable table(faces);
  FontList list;
  // Entries 6, 2 and 0 of the table, last first. The added DEVICE_FONTTYPE bit does not shut out
  // entry 6.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"メイリオ", "ＭＳ 明朝", "ＭＳ ゴシック"}));
  EXPECT_EQ(list.m_FontList.GetCount(), 3);
}

TEST(FontList, NoShiftJisTrueTypeFaceGivesAnEmptyList) {
  // In the second table Arial fails on its charset and Terminal on its type.
  for (const std::vector<FontFace>& faces :
       {std::vector<FontFace>{}, std::vector<FontFace>{{"Arial", ANSI_CHARSET, TRUETYPE_FONTTYPE},
                                                       {"Terminal", SHIFTJIS_CHARSET, RASTER_FONTTYPE}}}) {
    FaceTable table(faces);
    FontList list;
    EXPECT_TRUE(list.m_FontList.IsEmpty());
  }
}

}  // namespace

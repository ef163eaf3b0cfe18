// Turning a cabinet document's image a quarter turn.
#include "suite/RotateDocImageFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/win32/Win32TestUtil.h"
#include "tests/platform/suite/CabinetFolders.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/TrelkIni.h"
#include "win32/AtomicFile.h"

namespace {

// Reads four bytes, low byte first. The cast to BYTE keeps a char of 0x80 or more from spreading
// its sign into the higher bytes. The caller must make sure that at + 3 lies inside the string.
DWORD Get(const std::string& b, size_t at) {
  return DWORD(BYTE(b[at])) | DWORD(BYTE(b[at + 1])) << 8 | DWORD(BYTE(b[at + 2])) << 16 | DWORD(BYTE(b[at + 3])) << 24;
}

// A BMP of w x h pixels of `bpp` bits built from the file layout; pixel (x, y), y from the
// top, has the bytes pix(x, y, i).
std::string Bmp(int w, int h, int bpp, bool topDown, std::function<char(int, int, int)> pix, DWORD xppm = 2835,
                DWORD yppm = 2000) {
  const int px = bpp / 8;
  // Rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes and are stored
  // in 12.
  const int stride = (w * px + 3) & ~3;
  const int palette = bpp == 8 ? 1024 : 0;
  std::string b;
  auto u16 = [&](unsigned v) { b += char(v & 0xFF), b += char(v >> 8); };
  auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  const unsigned size = (unsigned)(stride * h);
  b += "BM";
  // 54 is the 14-byte file header plus the 40-byte info header. An 8-bit image has 256 palette
  // entries of 4 bytes in between, so its pixels start at 1078.
  u32(54 + palette + size), u16(0), u16(0), u32(54 + palette);
  u32(40), u32((unsigned)w), u32((unsigned)(topDown ? -h : h)), u16(1), u16((unsigned)bpp), u32(0), u32(size);
  u32(xppm), u32(yppm), u32(0), u32(0);
  for (int i = 0; i < palette; ++i) b += char(i & 0xFF);
  for (int row = 0; row < h; ++row) {
    // A positive height means the bottom row is stored first, so stored row 0 is y = h - 1. A
    // negative height marks rows stored from the top.
    const int y = topDown ? row : h - 1 - row;
    for (int x = 0; x < w; ++x)
      for (int i = 0; i < px; ++i) b += pix(x, y, i);
    // The padding is zero, and the byte-for-byte comparisons hold the rotated rows to that as
    // well.
    b.append((size_t)(stride - w * px), '\0');
  }
  return b;
}

TEST(RotateBmp, ClockwiseAndBackByteForByte) {
  struct Case {
    int w, h, bpp;
    // The sizes make the row padding change with the turn: 3 x 2 at 24 bits goes from 3 padding
    // bytes a row to 2. The cases also cover a palette, rows stored from the top and a single
    // pixel.
    bool topDown;
  } cases[] = {{3, 2, 24, false}, {5, 1, 8, false}, {2, 3, 32, true}, {1, 1, 24, false}};
  for (const auto& c : cases) {
    auto pix = [](int x, int y, int i) { return char(x * 16 + y * 3 + i * 101 + 1); };
    const std::string in = Bmp(c.w, c.h, c.bpp, c.topDown, pix);
    // turned clockwise: new (x', y') is old (y', h-1-x')
    const std::string want = Bmp(
        c.h, c.w, c.bpp, c.topDown, [&](int x, int y, int i) { return pix(y, c.h - 1 - x, i); }, 2000, 2835);
    std::string cw, back;
    ASSERT_TRUE(RotateBmpBytes(in, true, cw)) << c.w << "x" << c.h;
    EXPECT_EQ(cw, want) << c.w << "x" << c.h << " " << c.bpp;
    ASSERT_TRUE(RotateBmpBytes(cw, false, back));
    EXPECT_EQ(back, in) << c.w << "x" << c.h << " " << c.bpp;
  }
}

TEST(RotateBmp, BytesItDoesNotTakeAreLeftAlone) {
  const std::string good = Bmp(2, 2, 24, false, [](int, int, int) { return 'x'; });
  // Patches a header field in place. The offsets used below are 10 for the start of the pixels, 14
  // for the header size, 18 for the width, 22 for the height, 28 for the bits and 30 for the
  // compression.
  auto with = [&](size_t at, const std::string& b) {
    std::string s = good;
    s.replace(at, b.size(), b);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not BM", with(0, "XX")},
      {"truncated pixels", good.substr(0, good.size() - 1)},
      {"compressed", with(30, std::string("\1\0\0\0", 4))},
      {"16 bits", with(28, std::string("\x10\0", 2))},
      {"core header", with(14, std::string("\x0C\0\0\0", 4))},
      {"zero width", with(18, std::string("\0\0\0\0", 4))},
      {"huge height", with(22, std::string("\0\0\x01\0", 4))},
      {"offset past the end", with(10, std::string("\xFF\0\0\0", 4))},
  };
  for (const auto& c : cases) {
    // The output starts with a known text to prove that a refusal leaves the caller's string
    // untouched. The huge height asks for 65536 rows and the bad offset is 255, while the file has
    // 70 bytes.
    std::string out = "kept";
    EXPECT_FALSE(RotateBmpBytes(c.bytes, true, out)) << c.what;
    EXPECT_EQ(out, "kept") << c.what;
  }
}

TEST(RotateBmp, ACabinetDocumentsImageIsTurnedInPlace) {
  svytest::CabinetFolders folders;
  const svytest::TempFolder& tmp = folders.tmp;
  const std::string in = Bmp(4, 2, 24, false, [](int x, int y, int i) { return char(x + 10 * y + 50 * i); });
  std::ofstream(tmp.Os("pic.bmp"), std::ios::binary) << in;
  std::ofstream(tmp.Os("note.txt"), std::ios::binary) << "text";
  DWORD pic, note;
  {
    PelorinDocExDLL cab(DOCIMAGE_CABINET);
    ASSERT_FALSE(cab.IsError());
    pic = cab.GetTable()->AddDoc(tmp.Mod("pic.bmp").c_str(), "pic");
    note = cab.GetTable()->AddDoc(tmp.Mod("note.txt").c_str(), "note");
  }
  ASSERT_TRUE(RotateDocImageFile(COleVariant((LONG)pic), DOCIMAGE_ROTATE_CW));
  CString path;
  PelorinDocExDLL cab(DOCIMAGE_CABINET);
  ASSERT_TRUE(cab.GetTable()->GetDataFilePath(COleVariant((LONG)pic), path));
  std::string now;
  ASSERT_TRUE(svy::ReadWholeFile(svy::ToOsPath(path), now));
  // Offsets 18 and 22 hold the width and height, so the 4 x 2 picture now reads 2 x 4.
  EXPECT_EQ(Get(now, 18), 2u);  // width and height swapped
  EXPECT_EQ(Get(now, 22), 4u);
  ASSERT_TRUE(RotateDocImageFile(COleVariant((LONG)pic), DOCIMAGE_ROTATE_CCW));
  ASSERT_TRUE(svy::ReadWholeFile(svy::ToOsPath(path), now));
  // A turn and its opposite give back the exact file, not just the same picture.
  EXPECT_EQ(now, in);
  // Refused in turn: a document that is no image, a value that is neither direction, and a number
  // the cabinet does not hold.
  EXPECT_FALSE(RotateDocImageFile(COleVariant((LONG)note), DOCIMAGE_ROTATE_CW));
  EXPECT_FALSE(RotateDocImageFile(COleVariant((LONG)pic), 1));
  EXPECT_FALSE(RotateDocImageFile(COleVariant((LONG)99), DOCIMAGE_ROTATE_CW));
}

}  // namespace

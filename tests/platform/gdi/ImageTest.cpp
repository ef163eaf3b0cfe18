// Bitmaps, icons and image lists: the readers against files built here from the formats'
// layouts, loading from resources and files, drawing (a reference image, and the blits the
// recording lists), and the refusal of bad files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GdiTestUtil.h"
#include "PngCompare.h"
#include "gdi/CDrawingManager.h"
#include "gdi/CImageList.h"
#include "gdi/DibImage.h"
#include "gdi/RecordingBackend.h"
#include "gdi/PaintRecording.h"
#include "win32/OsPath.h"
#include "win32/Resources.h"

using svytest::TestDC;

namespace {

using Bytes = std::string;
// Appends the low byte first, as the formats store numbers, and drops bits above the 16th: 0x1234
// becomes 34 12.
void Put16(Bytes& b, unsigned v) {
  b += (char)(v & 0xFF);
  b += (char)((v >> 8) & 0xFF);
}
// The low half goes first, again for little-endian order. A negative height cast to uint32_t keeps
// its two's complement form, so -5 is stored as FB FF FF FF.
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Both the colour table that MakeBmp writes and the colours the tests expect. Channels are 0 or
// 255, the two ends of the scale, so the tests can ask for exact colours even from 5- and 6-bit
// fields.
const COLORREF kPalette[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
// The test pattern: the palette's colours in diagonal stripes (only two for one bit per pixel).
int Index(int x, int y, int bits) { return (x + 2 * y) % (bits == 1 ? 2 : 4); }
// Pixel (3, 1) has index (3 + 2) % 4 = 1, green. At one bit 2 * y drops out of the modulo, so the
// stripes there run straight down.
COLORREF Expected(int x, int y, int bits) { return kPalette[Index(x, y, bits)]; }

// One way to lay out a .bmp file. MakeBmp writes the masks only for BI_BITFIELDS, in the order
// red, green, blue. Encode does not read them but has the shifts built in, so a new set of masks
// needs a matching branch there.
struct BmpLayout {
  int bits;
  bool topDown;
  uint32_t compression = 0;  // BI_RGB or BI_BITFIELDS
  uint32_t masks[3] = {0, 0, 0};
};

// The bits of one pixel of the pattern as the layout stores them.
uint32_t Encode(COLORREF c, const BmpLayout& s) {
  // Used for depths above 8; the lower ones store palette indices instead.
  uint32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  if (s.bits == 16) {
    // Matches the masks F800, 07E0 and 001F in kSpecs: full red is 31 << 11 = 0xF800. Without bit
    // fields, 16 bits mean five per channel, and red is 31 << 10 = 0x7C00.
    if (s.compression == BI_BITFIELDS) return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);  // 5-6-5
    return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);                                     // 5-5-5
  }
  // Matches the masks 0000FF00, 00FF0000 and FF000000 in kSpecs.
  if (s.compression == BI_BITFIELDS) return (b << 24) | (g << 16) | (r << 8);  // fields in unusual places
  // Serves 24 and 32 bits alike. MakeBmp writes the low byte first, so the file holds blue, green,
  // red.
  return (r << 16) | (g << 8) | b;
}

// A .bmp file: 14-byte file header, 40-byte info header, masks, colours, padded rows.
Bytes MakeBmp(int w, int h, const BmpLayout& s) {
  int colors = s.bits <= 8 ? (1 << s.bits) : 0;
  if (colors > 4) colors = 4;  // fewer colours than the depth allows, given by biClrUsed
  // Rows are padded to a multiple of 4 bytes: 7 pixels of 24 bits take 21 bytes, and (168 + 31) /
  // 32 * 4 gives 24.
  size_t stride = ((size_t)w * s.bits + 31) / 32 * 4;
  Bytes info;
  // BadFilesAreRefusedWhole spoils fields by their place in the file. With the 14 bytes in front,
  // the width is at 18, the height at 22, the planes at 26, the depth at 28, the compression at 30
  // and the colour count at 46.
  Put32(info, 40);
  Put32(info, (uint32_t)w);
  // A negative height is how the format marks rows stored from the top down.
  Put32(info, (uint32_t)(s.topDown ? -h : h));
  Put16(info, 1);
  Put16(info, (unsigned)s.bits);
  Put32(info, s.compression);
  Put32(info, (uint32_t)(stride * h));
  Put32(info, 2835);
  Put32(info, 2835);
  Put32(info, (uint32_t)colors);
  Put32(info, 0);
  if (s.compression == BI_BITFIELDS)
    for (uint32_t m : s.masks) Put32(info, m);
  for (int i = 0; i < colors; ++i) {
    // A table entry is blue, green, red and a zero byte, the reverse of RGB's argument order.
    info += (char)GetBValue(kPalette[i]);
    info += (char)GetGValue(kPalette[i]);
    info += (char)GetRValue(kPalette[i]);
    info += '\0';
  }
  // Zeroed first, because pixels narrower than a byte are ORed in below and the padding has to
  // hold something defined.
  Bytes bits(stride * h, '\0');
  for (int row = 0; row < h; ++row) {
    // In a bottom-up file the first stored row is the picture's last: with h = 5, row 0 holds y =
    // 4.
    int y = s.topDown ? row : h - 1 - row;
    char* r = &bits[stride * row];
    for (int x = 0; x < w; ++x) {
      if (s.bits <= 8) {
        int v = Index(x, y, s.bits);
        int bitPos = x * s.bits;
        // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 1 starts at bit 4
        // and is shifted by 8 - 4 - 4 = 0, into the low half.
        r[bitPos / 8] = (char)(r[bitPos / 8] | (v << (8 - s.bits - bitPos % 8)));
      } else {
        uint32_t v = Encode(Expected(x, y, s.bits), s);
        for (int k = 0; k < s.bits / 8; ++k) r[x * (s.bits / 8) + k] = (char)((v >> (8 * k)) & 0xFF);
      }
    }
  }
  Bytes file = "BM";
  Put32(file, (uint32_t)(14 + info.size() + bits.size()));
  Put32(file, 0);
  // Where the pixel rows begin. An 8-bit file with its four colours gives 14 + 40 + 16 = 70.
  Put32(file, (uint32_t)(14 + info.size()));
  return file + info + bits;
}

// An .ico file with one 16 x 16 image of 4 bits per pixel: a blue diamond with a white
// border; the AND mask makes the corners transparent.
bool InDiamond(int x, int y) { return std::abs(x - 8) + std::abs(y - 8) <= 7; }
// The shape is defined on a 16 x 16 grid and other sizes sample that grid, so MakeIcon(32) doubles
// each pixel. The directory holds the size in one byte, so size must stay below 256.
Bytes MakeIcon(int size = 16) {
  int w = size, h = size;
  // Colour rows and mask rows are padded to 4 bytes separately: at 16 pixels, 8 bytes for the
  // colours and 4 for the mask.
  size_t stride = ((size_t)w * 4 + 31) / 32 * 4, mstride = ((size_t)w + 31) / 32 * 4;
  Bytes dib;
  Put32(dib, 40);
  Put32(dib, (uint32_t)w);
  // An icon's header counts the colour rows and the mask rows together, hence twice the height.
  Put32(dib, (uint32_t)(2 * h));
  Put16(dib, 1);
  Put16(dib, 4);
  Put32(dib, 0);
  Put32(dib, (uint32_t)((stride + mstride) * h));
  Put32(dib, 0);
  Put32(dib, 0);
  Put32(dib, 16);
  Put32(dib, 0);
  for (int i = 0; i < 16; ++i) {  // 0 black, 1 blue, 15 white
    uint8_t q[4] = {0, 0, 0, 0};
    if (i == 1) q[0] = 255;
    if (i == 15) q[0] = q[1] = q[2] = 255;
    dib.append((const char*)q, 4);
  }
  Bytes xorBits(stride * h, '\0'), andBits(mstride * h, '\0');
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = x * 16 / w, sy = y * 16 / h;
      size_t row = (size_t)(h - 1 - y);
      // Outside the shape the colour must be 0, black: the mask keeps the ground there and XOR
      // with black leaves it unchanged. Distance 7 from the centre is the white rim, and less than
      // that is blue.
      int v = !InDiamond(sx, sy) ? 0 : (std::abs(sx - 8) + std::abs(sy - 8) == 7 ? 15 : 1);
      // Two pixels share a byte, the even x in the high half.
      xorBits[row * stride + x / 2] = (char)(xorBits[row * stride + x / 2] | (v << (x % 2 ? 0 : 4)));
      // A set mask bit means transparent, with the leftmost pixel in the highest bit: x = 3 sets
      // 0x10.
      if (!InDiamond(sx, sy))
        andBits[row * mstride + x / 8] = (char)(andBits[row * mstride + x / 8] | (0x80 >> (x % 8)));
    }
  // The mask comes last. At 16 pixels it is 4 * 16 = 64 bytes, so the case that cuts 32 bytes off
  // the file loses half of it.
  dib += xorBits + andBits;
  Bytes f;
  // Six bytes of directory header (reserved, type 1 for icons, one image), then a 16-byte entry
  // that ends with the image's size and its offset, 6 + 16 = 22. The spoiled icons change the
  // count at byte 4 and the offset at byte 18.
  Put16(f, 0);
  Put16(f, 1);
  Put16(f, 1);
  f += (char)w;
  f += (char)h;
  f += (char)16;
  f += '\0';
  Put16(f, 1);
  Put16(f, 4);
  Put32(f, (uint32_t)dib.size());
  Put32(f, 6 + 16);
  return f + dib;
}

const uint8_t* U8(const Bytes& b) { return reinterpret_cast<const uint8_t*>(b.data()); }

// A folder for one test's files, removed with the object. The folder's name is the same throughout
// a process and TempDir empties it first, so a second Scratch made while one is alive would wipe
// the first one's files.
struct Scratch {
  std::filesystem::path dir = svytest::TempDir("images");
  ~Scratch() { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const Bytes& b) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is handed out.
    std::ofstream((dir / name).string(), std::ios::binary) << b;
    return svy::FromOsPath((dir / name).string());
  }
};

// TheRecordingListsTheSameBlits expects one copy for each of these ten entries, and DrawPictures
// gives each 10 pixels of width. A new entry changes both, and the reference picture too.
const BmpLayout kSpecs[] = {
    {1, false},  {4, false},
    {8, false},  {8, true},
    {16, false}, {16, true, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
    {24, false}, {24, true},
    {32, false}, {32, true, BI_BITFIELDS, {0x0000FF00, 0x00FF0000, 0xFF000000}},
};
std::string Name(const BmpLayout& s) {
  return std::to_string(s.bits) + (s.topDown ? " top-down" : " bottom-up") + (s.compression ? " bit fields" : "");
}

TEST(Images, EveryDepthAndRowOrderReadsThePattern) {
  Scratch tmp;
  for (const BmpLayout& s : kSpecs) {
    // Seven pixels leave padding at the end of the row at each depth below 32 bits, so a reader
    // that ignores the stride goes wrong.
    std::string path = tmp.Write("p.bmp", MakeBmp(7, 5, s));
    // Sizes of 0 without LR_DEFAULTSIZE keep the file's own size.
    HBITMAP b = (HBITMAP)LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_TRUE(b) << Name(s);
    BITMAP bm{};
    ASSERT_TRUE(GetObject(b, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 7) << Name(s);
    EXPECT_EQ(bm.bmHeight, 5) << Name(s);
    TestDC dc(svy::CreateRasterDC(20, 20));
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    HGDIOBJ old = SelectObject(mem, b);
    dc.BitBlt(0, 0, 7, 5, &mem, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is selected into a device context, so the old one goes
    // back before DeleteObject.
    SelectObject(mem, old);
    int wrong = 0;
    // Mismatches are summed so that a broken depth gives one message, not up to 35.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) wrong += dc.GetPixel(x, y) != Expected(x, y, s.bits);
    EXPECT_EQ(wrong, 0) << Name(s);
    DeleteObject(b);
  }
}

TEST(Images, AStretchedLoadAndTheReadBackRowsKeepThePattern) {
  Scratch tmp;
  std::string path = tmp.Write("p.bmp", MakeBmp(4, 2, BmpLayout{24, false}));
  HBITMAP b = (HBITMAP)LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 8, 6, LR_LOADFROMFILE);
  ASSERT_TRUE(b);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With no buffer and a bit count of 0, GetDIBits just fills in the header.
  ASSERT_TRUE(GetDIBits(nullptr, b, 0, 0, nullptr, &bi, DIB_RGB_COLORS));
  EXPECT_EQ(bi.bmiHeader.biWidth, 8);
  EXPECT_EQ(bi.bmiHeader.biHeight, 6);
  // 24 bits bottom-up: each row padded to 24 bytes, the last row of the picture first
  bi.bmiHeader.biBitCount = 24;
  std::vector<uint8_t> rows(24 * 6);
  ASSERT_EQ(GetDIBits(nullptr, b, 0, 6, rows.data(), &bi, DIB_RGB_COLORS), 6);
  auto at = [&](int x, int y) {
    // Picture row y lies at 5 - y in the buffer, and the bytes there are blue, green, red.
    const uint8_t* p = &rows[(size_t)(5 - y) * 24 + (size_t)x * 3];
    return RGB(p[2], p[1], p[0]);
  };
  // Loading 4 x 2 as 8 x 6 makes each source pixel 2 wide and 3 high. Pixel (5, 4) comes from (2,
  // 1), whose index is 4 % 4 = 0, red.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(at(x, y), Expected(x / 2, y / 3, 24)) << x << "," << y;
  DeleteObject(b);
}

TEST(Images, StretchDIBitsCountsABottomUpSourceFromTheBottom) {
  Bytes file = MakeBmp(4, 4, BmpLayout{32, false});
  // the header and bits as a caller holds them: aligned, apart from the file header
  std::vector<uint32_t> infoWords(sizeof(BITMAPINFO) / 4), bitWords(16);
  // The 40-byte header follows the 14-byte file header. At 32 bits there is no colour table, so
  // the 4 * 4 * 4 = 64 bytes of pixels start right after it.
  std::memcpy(infoWords.data(), file.data() + 14, 40);
  std::memcpy(bitWords.data(), file.data() + 14 + 40, 64);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(infoWords.data());
  const void* bits = bitWords.data();
  TestDC dc(svy::CreateRasterDC(10, 10));
  // the source's two bottom-most rows are rows 0 and 1 of a bottom-up DIB
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 2, 0, 0, 4, 2, bits, info, DIB_RGB_COLORS, SRCCOPY), 2);
  // The lower half of the picture arrives upright: y = 0 shows picture row 2 and y = 1 shows row
  // 3. At x = 1 that is (1 + 4) % 4 = 1, green, above (1 + 6) % 4 = 3, white.
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(dc.GetPixel(x, 0), Expected(x, 2, 32));
    EXPECT_EQ(dc.GetPixel(x, 1), Expected(x, 3, 32));
  }
  BITMAPINFO top = *info;
  // A negative height asks for a top-down section, so px points at the picture's top row.
  top.bmiHeader.biHeight = -4;
  void* px = nullptr;
  HBITMAP section = CreateDIBSection(dc, &top, DIB_RGB_COLORS, &px, nullptr, 0);
  ASSERT_TRUE(section && px);
  // Written through the pointer and read back through the device context below, which shows that
  // both use the same memory. The word is 0x00RRGGBB, while a COLORREF has red in its low byte.
  static_cast<uint32_t*>(px)[1] = 0x00123456;  // row 0, pixel 1: the bitmap's own pixels
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  HGDIOBJ old = SelectObject(mem, section);
  EXPECT_EQ(mem.GetPixel(1, 0), RGB(0x12, 0x34, 0x56));
  SelectObject(mem, old);
  DeleteObject(section);
  top.bmiHeader.biHeight = 4;
  EXPECT_FALSE(CreateDIBSection(dc, &top, DIB_RGB_COLORS, &px, nullptr, 0));  // bottom-up sections are not given out
  // px still held the first section's pointer before this call, so null here shows that the failed
  // call cleared it.
  EXPECT_EQ(px, nullptr);
}

TEST(Images, BadFilesAreRefusedWhole) {
  Bytes good = MakeBmp(4, 4, BmpLayout{8, false});
  Bytes icon = MakeIcon();
  // One way to damage a good file. isIcon chooses both the file that is copied and the reader that
  // must refuse it.
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
    bool isIcon = false;
  } cases[] = {
      {"cut in the rows", [](Bytes& b) { b.resize(b.size() - 3); }},
      {"cut in the header", [](Bytes& b) { b.resize(20); }},
      {"no magic", [](Bytes& b) { b[0] = 'X'; }},
      {"bits past the end",
       [](Bytes& b) {
         // Bytes 10 to 13 hold the offset of the pixel rows. It becomes 0xFFF0 = 65520 in a file
         // of 86 bytes.
         b[10] = (char)0xF0;
         b[11] = (char)0xFF;
       }},
      {"a width of 2^31 - 1",
       [](Bytes& b) {
         b[18] = b[19] = b[20] = (char)0xFF;
         b[21] = 0x7F;
       }},
      {"a width times height past the limit",
       [](Bytes& b) {
         // Width and height both become 0x3000 = 12288, together 150,994,944 pixels.
         b[18] = 0;
         b[19] = 0x30;
         b[22] = 0;
         b[23] = 0x30;
       }},
      {"more colours than the depth has",
       [](Bytes& b) {
         // 0x0200 = 512 colours, where 8 bits can index 256.
         b[46] = 0x00;
         b[47] = 0x02;
       }},
      {"two planes", [](Bytes& b) { b[26] = 2; }},
      {"a depth of 7", [](Bytes& b) { b[28] = 7; }},
      {"run-length bits", [](Bytes& b) { b[30] = 1; }},
      {"an icon count past the file", [](Bytes& b) { b[4] = (char)0xFF; }, true},
      {"an icon image past the file", [](Bytes& b) { b[18] = (char)0xFF; }, true},
      {"an icon without its mask", [](Bytes& b) { b.resize(b.size() - 32); }, true},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so the damage does not add up.
    Bytes b = c.isIcon ? icon : good;
    c.spoil(b);
    svy::gdi::DibImage img;
    bool ok =
        c.isIcon ? svy::gdi::ReadIconFile(U8(b), b.size(), 16, 16, &img) : svy::gdi::ReadBmpFile(U8(b), b.size(), &img);
    EXPECT_FALSE(ok) << c.what;
    // A refused file must also leave the image empty, with no size or rows from a half-finished
    // read.
    EXPECT_TRUE(img.pixels.empty() && img.width == 0) << c.what;
  }
  svy::gdi::DibImage img;
  // The undamaged files are accepted, so the refusals above come from the damage and not from the
  // files as built.
  EXPECT_TRUE(svy::gdi::ReadBmpFile(U8(good), good.size(), &img));
  EXPECT_TRUE(svy::gdi::ReadIconFile(U8(icon), icon.size(), 16, 16, &img));
  Scratch tmp;
  EXPECT_FALSE(LoadImage(nullptr, tmp.Write("none.bmp", "").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  // Write returns the path of the file x, so this asks for "xmissing.bmp" in the same folder,
  // which was not created.
  EXPECT_FALSE(LoadImage(nullptr, (tmp.Write("x", "") + "missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

// The resources of a module with a bitmap and an icon beside its text file.
class PictureResources : public ::testing::Test {
 protected:
  // Writes the two pictures before parsing, because the statements read their files while they are
  // parsed. The module's set is replaced by an empty one first, so that nothing from an earlier
  // test stays in it.
  void SetUp() override {
    tmp.Write("stripes.bmp", MakeBmp(8, 4, BmpLayout{24, false}));
    tmp.Write("diamond.ico", MakeIcon());
    std::string err;
    hInst = svy::RegisterModule("pictures-test.dll");
    svy::ResourceSet* rs = svy::ModuleResources(hInst);
    *rs = svy::ResourceSet();
    ASSERT_TRUE(rs->Parse("BITMAP 700 \"stripes.bmp\"\nICON 701 \"diamond.ico\"\n", "p.txt", &err, tmp.dir.string()))
        << err;
  }
  Scratch tmp;
  HINSTANCE hInst = nullptr;
};

TEST_F(PictureResources, StatementsNameFilesBesideTheTextAndRefuseMissingOnes) {
  svy::ResourceSet rs;
  std::string err;
  EXPECT_FALSE(rs.Parse("; pictures\nBITMAP 5 \"none.bmp\"\n", "q.txt", &err, tmp.dir.string()));
  EXPECT_EQ(err, "q.txt:2: the picture file none.bmp cannot be read");
  EXPECT_FALSE(rs.Parse("ICON 5 \"../diamond.ico\"\n", "q.txt", &err, tmp.dir.string()));
  // rfind with position 0 matches only at the start, so this tests a prefix and leaves the rest of
  // the message free.
  EXPECT_EQ(err.rfind("q.txt:1: a picture file is named inside the resource folder", 0), 0u) << err;
  EXPECT_FALSE(rs.Parse("BITMAP 5\n", "q.txt", &err, tmp.dir.string()));
  EXPECT_EQ(err.rfind("q.txt:1:", 0), 0u) << err;
  EXPECT_TRUE(rs.bitmaps.empty() && rs.icons.empty());
  // Both resources come from the text parsed in SetUp. The ICON statement is looked up as
  // RT_GROUP_ICON, the type under which Windows finds whole icons.
  EXPECT_TRUE(FindResource(hInst, MAKEINTRESOURCE(700), RT_BITMAP));
  EXPECT_TRUE(FindResource(hInst, MAKEINTRESOURCE(701), RT_GROUP_ICON));
}

TEST_F(PictureResources, SharedLoadsGiveOneHandleAndIconsKeepTheirMask) {
  HBITMAP b = LoadBitmap(hInst, MAKEINTRESOURCE(700));
  ASSERT_TRUE(b);
  EXPECT_FALSE(LoadBitmap(hInst, MAKEINTRESOURCE(799)));
  HANDLE s1 = LoadImage(hInst, MAKEINTRESOURCE(700), IMAGE_BITMAP, 16, 8, LR_SHARED);
  // The same resource at the same size gives the same shared handle. Another size, as in the next
  // check, must give a different one.
  EXPECT_EQ(LoadImage(hInst, MAKEINTRESOURCE(700), IMAGE_BITMAP, 16, 8, LR_SHARED), s1);
  EXPECT_NE(LoadImage(hInst, MAKEINTRESOURCE(700), IMAGE_BITMAP, 8, 4, LR_SHARED), s1);
  DeleteObject(b);

  // Taken before the shared icon is loaded. The later live + 1 covers just the test's own icon, so
  // the shared one must not be counted.
  size_t live = svy::gdi::LiveIconCount();
  HICON shared = LoadIcon(hInst, MAKEINTRESOURCE(701));
  ASSERT_TRUE(shared);
  EXPECT_EQ(svy::gdi::IconSize(shared).cx, 32);  // the system's icon size
  EXPECT_EQ(LoadIcon(hInst, MAKEINTRESOURCE(701)), shared);
  // Destroying a shared icon reports success but leaves the handle valid.
  EXPECT_TRUE(DestroyIcon(shared));
  EXPECT_TRUE(svy::gdi::IsIcon(shared));  // a shared icon is never destroyed
  HICON own = (HICON)LoadImage(hInst, MAKEINTRESOURCE(701), IMAGE_ICON, 16, 16, 0);
  ASSERT_TRUE(own);
  EXPECT_EQ(svy::gdi::LiveIconCount(), live + 1);

  // over a yellow ground: the corners stay yellow, the diamond is blue with a white rim
  TestDC dc(svy::CreateRasterDC(40, 20, RGB(255, 255, 0)));
  // Width and height 0 without DI_DEFAULTSIZE draw the icon at its own size, 16 x 16.
  ASSERT_TRUE(DrawIconEx(dc, 0, 0, own, 0, 0, 0, nullptr, DI_NORMAL));
  // Distances from the centre (8, 8) decide the colour: (0, 0) is 16 away and transparent, (8, 8)
  // is inside, and (8, 1) is 7 away, on the rim.
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 0));
  EXPECT_EQ(dc.GetPixel(8, 8), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(8, 1), RGB(255, 255, 255));
  // disabled: the shape embossed in the 3-D colours, nothing of the blue
  ASSERT_TRUE(dc.DrawState(CPoint(20, 0), CSize(16, 16), own, DSS_DISABLED));
  // The icon now starts at x = 20, so this is its transparent corner and (28, 8) is its centre.
  EXPECT_EQ(dc.GetPixel(20, 0), RGB(255, 255, 0));
  EXPECT_NE(dc.GetPixel(28, 8), RGB(0, 0, 255));
  EXPECT_TRUE(DestroyIcon(own));
  EXPECT_FALSE(DestroyIcon(own));
  EXPECT_EQ(svy::gdi::LiveIconCount(), live);
}

TEST_F(PictureResources, IconButtonsAndStaticsPaintTheirIcon) {
  HICON icon = (HICON)LoadImage(hInst, MAKEINTRESOURCE(701), IMAGE_ICON, 16, 16, 0);
  ASSERT_TRUE(icon);
  HWND parent =
      CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  HWND button = CreateWindowEx(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, 0, 0, 40, 30, parent,
                               (HMENU)5, nullptr, nullptr);
  HWND label = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_ICON, 50, 0, 32, 32, parent, (HMENU)6,
                              nullptr, nullptr);
  SendMessage(button, BM_SETIMAGE, IMAGE_ICON, (LPARAM)icon);
  SendMessage(label, STM_SETICON, (WPARAM)icon, 0);
  for (HWND h : {button, label}) {
    UpdateWindow(h);
    // The recording of the window's last paint. It lets the test check which blits were made and
    // where, without comparing pixels.
    auto rec = svy::LastPaintOf(h);
    ASSERT_TRUE(rec);
    std::vector<std::pair<DWORD, RECT>> blts;
    for (const auto& r : rec->Records())
      if (r.op == svy::gdi::Op::Blt) blts.push_back({r.rop3, r.box});
    // An icon is drawn in two steps: SRCAND with the mask blackens the shape's area and SRCINVERT
    // then puts the colours in. Their order matters.
    ASSERT_EQ(blts.size(), 2u);
    EXPECT_EQ(blts[0].first, (DWORD)SRCAND);
    EXPECT_EQ(blts[1].first, (DWORD)SRCINVERT);
    // the button centres its icon, the static puts it at its top-left
    EXPECT_EQ(blts[0].second.left, h == button ? 12 : 0);
    // Centring a 16-pixel icon in the 40 x 30 button gives (40 - 16) / 2 = 12 from the left and
    // (30 - 16) / 2 = 7 from the top.
    EXPECT_EQ(blts[0].second.top, h == button ? 7 : 0);
  }
  // The parent takes both controls with it, so the icon is destroyed once no window uses it.
  DestroyWindow(parent);
  DestroyIcon(icon);
}

// ---- the reference picture

const int kW = 200, kH = 120;

// Draws the whole scene for both ImagesReference tests, on a raster and on a recording. File names
// are appended straight to folderModulePath, so it must end with a separator. The order of the
// drawing calls is part of the contract, as the recording test compares the blits in sequence.
void DrawPictures(CDC& dc, const std::string& folderModulePath) {
  dc.FillSolidRect(0, 0, kW, kH, RGB(240, 240, 240));
  // each depth plain, and the 24-bit one stretched
  int x = 4;
  for (const BmpLayout& s : kSpecs) {
    std::string path = folderModulePath + "d" + std::to_string(x) + ".bmp";
    // The stream needs the system's form of the path, while LoadImage is given the path as it
    // stands.
    std::ofstream(svy::ToOsPath(path.c_str()), std::ios::binary) << MakeBmp(7, 5, s);
    HBITMAP b = (HBITMAP)LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    HGDIOBJ old = SelectObject(mem, b);
    dc.BitBlt(x, 4, 7, 5, &mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(b);
    // The ten pictures start at x = 4 to 94. The last ends at 101, clear of the stretched one at
    // 110.
    x += 10;
  }
  {
    std::string path = folderModulePath + "s.bmp";
    std::ofstream(svy::ToOsPath(path.c_str()), std::ios::binary) << MakeBmp(4, 3, BmpLayout{24, true});
    // 4 x 3 pixels become 28 x 15, so each source pixel is a block 7 wide and 5 high.
    HBITMAP b = (HBITMAP)LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 28, 15, LR_LOADFROMFILE);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    HGDIOBJ old = SelectObject(mem, b);
    dc.BitBlt(110, 4, 28, 15, &mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(b);
  }
  // an icon with its mask over a checked pattern
  CBrush checks(HS_DIAGCROSS, RGB(200, 0, 0));
  CRect pattern(4, 24, 60, 60);
  dc.FillRect(&pattern, &checks);
  std::string ico = folderModulePath + "i.ico";
  std::ofstream(svy::ToOsPath(ico.c_str()), std::ios::binary) << MakeIcon(32);
  HICON icon = (HICON)LoadImage(nullptr, ico.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE);
  // The icon covers (16, 26) to (48, 58), inside the pattern, so the pattern shows through around
  // the diamond.
  DrawIconEx(dc, 16, 26, icon, 32, 32, 0, nullptr, DI_NORMAL);
  // an image list of two 16 x 16 images (green is the mask colour), drawn normal and transparent
  std::vector<uint8_t> bgra(32 * 16 * 4);
  for (int yy = 0; yy < 16; ++yy)
    for (int xx = 0; xx < 32; ++xx) {
      uint8_t* p = &bgra[(size_t)(yy * 32 + xx) * 4];
      // Image 0 is a cross with bars 7 pixels thick, 5 to 11 in each direction. Image 1 has
      // diagonal stripes, two pixels of ink in every five.
      bool ink = xx < 16 ? std::abs(xx - 8) < 4 || std::abs(yy - 8) < 4 : (xx - 16 + yy) % 5 < 2;
      p[1] = ink ? 0 : 255;  // green where transparent
      p[2] = ink ? 128 : 0;  // dark red ink
      // Blue is 128 as well as red, so the ink is RGB(128, 0, 128), the colour the reference test
      // checks at (82, 38).
      p[0] = ink ? 128 : 0;
    }
  CBitmap strip;
  strip.CreateBitmap(32, 16, 1, 32, bgra.data());
  CImageList list;
  list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2);
  // The 32-pixel strip is cut into two 16-pixel images, and its green pixels become their masks.
  list.Add(&strip, RGB(0, 255, 0));
  dc.FillRect(CRect(70, 24, 160, 60), &checks);
  // With a background colour set, ILD_NORMAL fills the masked pixels with it, while
  // ILD_TRANSPARENT leaves the pattern visible there.
  list.SetBkColor(RGB(255, 255, 255));
  list.Draw(&dc, 0, CPoint(74, 30), ILD_NORMAL);
  list.Draw(&dc, 1, CPoint(94, 30), ILD_NORMAL);
  list.Draw(&dc, 0, CPoint(118, 30), ILD_TRANSPARENT);
  list.Draw(&dc, 1, CPoint(138, 30), ILD_TRANSPARENT);
  DestroyIcon(icon);
  // a gradient with its highlight band one pixel below the top
  CDrawingManager dm(dc);
  CRect g(4, 70, 196, 116);
  dm.FillGradient(g, RGB(0, 64, 160), RGB(200, 220, 255), TRUE);
  dm.HighlightRect(CRect(g.left, g.top + 1, g.right, g.top + 2), 15, (COLORREF)-1, 0, RGB(255, 255, 255));
}

TEST(ImagesReference, PicturesMatchTheReferenceExactly) {
  Scratch tmp;
  std::string folder = tmp.Write("x", "");
  // Write returned the path of the file x. Dropping its last character leaves the folder with its
  // separator, the form DrawPictures needs.
  folder.resize(folder.size() - 1);
  TestDC dc(svy::CreateRasterDC(kW, kH));
  DrawPictures(dc, folder);
  // A few pixels are checked by hand, so a wrong drawing also fails when the reference is being
  // renewed. (74, 30) is the first list image's corner, (82, 38) its centre, and (32, 42) the
  // icon's centre.
  EXPECT_EQ(dc.GetPixel(74, 30), RGB(255, 255, 255));  // drawn normal: the list's background
  EXPECT_EQ(dc.GetPixel(82, 38), RGB(128, 0, 128));    // the ink
  EXPECT_EQ(dc.GetPixel(32, 42), RGB(0, 0, 255));      // the icon's inside
  std::string out = (tmp.dir / "images.png").string();
  ASSERT_TRUE(svy::SavePng(dc, out));
  std::filesystem::path ref = svytest::FixtureDir() / "images.png";
  if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
    std::filesystem::copy_file(out, SVY_SOURCE_DIR "/tests/fixtures/gdi/images.png",
                               std::filesystem::copy_options::overwrite_existing);
    // The comparison is skipped, since the reference has just been copied from this very picture.
    GTEST_SKIP() << "reference written";
  }
  svytest::PngImage want = svytest::LoadPng(ref.string()), got = svytest::LoadPng(out);
  ASSERT_TRUE(want.ok) << ref;
  ASSERT_TRUE(got.ok);
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  // no text: every pixel is ours
  EXPECT_EQ(svytest::DifferingPixels(got, want, 0), 0) << "pixels that differ from " << ref;
}

TEST(ImagesReference, TheRecordingListsTheSameBlits) {
  Scratch tmp;
  std::string folder = tmp.Write("x", "");
  folder.resize(folder.size() - 1);
  TestDC dc(svy::CreateRecordingDC(kW, kH));
  DrawPictures(dc, folder);
  auto rec = svy::GetRecording(dc);
  ASSERT_TRUE(rec);
  std::vector<DWORD> rops;
  // Only blits are collected; records of other kinds are passed over.
  for (const auto& r : rec->Records())
    if (r.op == svy::gdi::Op::Blt) rops.push_back(r.rop3);
  std::vector<DWORD> want(11, SRCCOPY);                   // ten depths and the stretched one
  for (DWORD r : {SRCAND, SRCINVERT}) want.push_back(r);  // the icon
  // The two ILD_NORMAL images are one copy each, and the two ILD_TRANSPARENT ones are a mask and
  // colour pair each.
  for (DWORD r : {SRCCOPY, SRCCOPY, SRCAND, SRCINVERT, SRCAND, SRCINVERT}) want.push_back(r);  // the list
  // The vectors are compared whole, so a missing, extra or reordered blit fails the test.
  EXPECT_EQ(rops, want);
}

}  // namespace

// Thumbnails of cabinet documents, the bitmap library's DIB painting and the file-type icons.
#include "suite/DocThumbnail.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "gdi/WinGdi.h"
#include "platform/win32/Win32TestUtil.h"
#include "tests/platform/suite/CabinetFolders.h"
#include "suite/CDib.h"
#include "suite/CPelrImageList.h"
#include "suite/JpegCodec.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/TrelkIni.h"

namespace {

// Attach hands the raw DC to the CDC, which in MFC deletes it on destruction, so the tests do not
// delete it themselves.
class OwnedDC : public CDC {
 public:
  explicit OwnedDC(HDC h) { Attach(h); }
};

// A 24-bit bottom-up BMP file, left half red and right half blue, built from the file layout.
std::string HalfBmp(int w, int h) {
  // BMP rows are padded to a multiple of 4 bytes: 10 pixels take 30 bytes, and (30 + 3) & ~3 gives
  // 32, so two zero bytes follow each row.
  const int stride = (w * 3 + 3) & ~3;
  std::string b;
  auto u16 = [&](unsigned v) { b += char(v & 0xFF), b += char(v >> 8); };
  auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
  b += "BM";
  // The pixels start at 54, after the 14-byte file header and the 40-byte info header.
  u32(54 + stride * h), u32(0), u32(54);
  u32(40), u32(w), u32(h), u16(1), u16(24), u32(0), u32(stride * h), u32(2835), u32(2835), u32(0), u32(0);
  for (int row = 0; row < h; row++) {
    for (int x = 0; x < w; x++) {
      const bool left = x < w / 2;  // B, G, R
      b += char(left ? 0 : 255), b += char(0), b += char(left ? 255 : 0);
    }
    b.append((size_t)(stride - 3 * w), '\0');
  }
  return b;
}

// The header and one pixel (x, y from the top) of a packed 24-bit bottom-up DIB.
struct Packed {
  BITMAPINFOHEADER h{};
  std::vector<BYTE> bytes;
  // Copies the whole block, so the object stays usable after the handle is freed; freeing the
  // handle remains the caller's task. The size comes from GlobalSize, which the exact size check
  // on thumbnails depends on.
  explicit Packed(HGLOBAL g) {
    const BYTE* p = (const BYTE*)GlobalLock(g);
    bytes.assign(p, p + GlobalSize(g));
    GlobalUnlock(g);
    std::memcpy(&h, bytes.data(), sizeof h);
  }
  COLORREF At(int x, int y) const {
    // The rows run from the bottom up, so y is turned round. In a 10 x 6 picture the stride is 32,
    // and pixel (0, 0) lies at 40 + 32 * 5 = 200. The bytes there are blue, green, red.
    const size_t stride = ((size_t)h.biWidth * 3 + 3) & ~size_t(3);
    const BYTE* px = bytes.data() + 40 + stride * (size_t)(h.biHeight - 1 - y) + 3 * (size_t)x;
    return RGB(px[2], px[1], px[0]);
  }
};

TEST(DocThumbnail, APictureIsScaledIntoTheBoxAsAPackedDib) {
  svytest::TempFolder tmp;
  struct Case {
    // The source size is followed by the expected one. The first is halved to meet the width of
    // 144, the second quartered to meet the height of 124, and the last already fits and is not
    // enlarged.
    int w, h, tw, th;
  } cases[] = {{288, 124, 144, 62}, {100, 496, 25, 124}, {10, 6, 10, 6}};
  for (const Case& c : cases) {
    std::ofstream(tmp.Os("pic.bmp"), std::ios::binary | std::ios::trunc) << HalfBmp(c.w, c.h);
    HGLOBAL g = MakeDocThumbnail(tmp.Os("pic.bmp"));
    ASSERT_NE(g, nullptr) << c.w;
    const Packed p(g);
    EXPECT_EQ(p.h.biSize, 40u);
    EXPECT_EQ(p.h.biWidth, c.tw);
    EXPECT_EQ(p.h.biHeight, c.th);  // bottom-up
    EXPECT_EQ(p.h.biBitCount, 24);
    EXPECT_EQ(p.h.biCompression, (DWORD)BI_RGB);
    EXPECT_EQ(p.bytes.size(), 40 + (((size_t)c.tw * 3 + 3) & ~size_t(3)) * (size_t)c.th);
    EXPECT_EQ(p.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(p.At(c.tw - 1, c.th - 1), RGB(0, 0, 255));
    GlobalFree(g);
  }
}

TEST(DocThumbnail, AJpegHasOneAndOtherFilesNone) {
  svytest::TempFolder tmp;
  JpegPicture pic;
  pic.w = 300, pic.h = 100, pic.comps = 1, pic.space = 1;  // grey
  pic.px.assign(300 * 100, 200);
  std::string jpg;
  ASSERT_TRUE(EncodeJpeg(pic, jpg, 90));
  std::ofstream(tmp.Os("a.jpg"), std::ios::binary) << jpg;
  HGLOBAL g = MakeDocThumbnail(tmp.Os("a.jpg"));
  ASSERT_NE(g, nullptr);
  const Packed p(g);
  EXPECT_EQ(p.h.biWidth, 144);
  EXPECT_EQ(p.h.biHeight, 48);
  // JPEG is lossy, so the grey may differ a little from 200.
  EXPECT_NEAR(GetRValue(p.At(70, 20)), 200, 3);
  GlobalFree(g);
  const std::string bmp = HalfBmp(20, 20);
  // The cut BMP keeps its 54 header bytes but only 26 of its 1200 pixel bytes, so a valid header
  // alone must not yield a thumbnail.
  const std::pair<const char*, std::string> none[] = {
      {"text.txt", "plain text"}, {"cut.bmp", bmp.substr(0, 80)}, {"cut.jpg", jpg.substr(0, jpg.size() / 3)}};
  for (const auto& [name, bytes] : none) {
    std::ofstream(tmp.Os(name), std::ios::binary) << bytes;
    EXPECT_EQ(MakeDocThumbnail(tmp.Os(name)), nullptr) << name;
  }
  EXPECT_EQ(MakeDocThumbnail(tmp.Os("missing.bmp")), nullptr);
}

TEST(DocThumbnail, TheBitmapLibraryPaintsAThumbnailStretchedAndGivesItBack) {
  // These values are 0xRRGGBB, unlike a COLORREF, which has red in its low byte.
  const DWORD rows[] = {0xFF0000, 0x0000FF, 0x00FF00, 0xFFFFFF};  // 2 x 2, top-down
  HGLOBAL g = CDib::MakePackedDib(2, 2, rows);
  ASSERT_NE(g, nullptr);
  CDib dib;
  ASSERT_TRUE(dib.Attach(g));
  EXPECT_EQ(dib.GetWidth(), 2);
  EXPECT_EQ(dib.GetHeight(), 2);
  OwnedDC dc(svy::CreateRasterDC(40, 40));
  // Each source pixel covers a 20 x 20 square. The samples at 5 and 35 stay well away from the
  // seams, where HALFTONE may blend colours.
  ASSERT_TRUE(dib.PaintEx(&dc, RECT{0, 0, 40, 40}, SRCCOPY, HALFTONE));
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(35, 5), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(5, 35), RGB(0, 255, 0));
  // Detach returns the same handle and leaves the object empty, so the block is freed here by the
  // test.
  EXPECT_EQ(dib.Detach(), g);
  EXPECT_FALSE(dib.IsValid());
  GlobalFree(g);
  // a block that holds no DIB is not taken
  HGLOBAL junk = GlobalAlloc(GHND, 16);
  // 16 bytes cannot even hold the 40-byte info header. As the refused block is not taken over, the
  // test still frees it.
  EXPECT_FALSE(dib.Attach(junk));
  EXPECT_FALSE(dib.Attach(nullptr));
  GlobalFree(junk);
}

TEST(DocThumbnail, TheCabinetHandsOutTheThumbnailOfAPictureDocument) {
  // Must come before the cabinet, because its constructor sets the paths, and must outlive it,
  // because its destructor resets them and the temporary folder goes with it. The inner block
  // closes the cabinet first.
  svytest::CabinetFolders folders;
  const svytest::TempFolder& tmp = folders.tmp;
  std::ofstream(tmp.Os("pic.bmp"), std::ios::binary) << HalfBmp(40, 20);
  std::ofstream(tmp.Os("note.txt"), std::ios::binary) << "text";
  {
    PelorinDocExDLL cab(1);
    ASSERT_FALSE(cab.IsError());
    const DWORD pic = cab.GetTable()->AddDoc(tmp.Mod("pic.bmp").c_str(), "pic");
    const DWORD note = cab.GetTable()->AddDoc(tmp.Mod("note.txt").c_str(), "note");
    HGLOBAL g = cab.GetTable()->GetThumbnail(COleVariant((LONG)pic));
    ASSERT_NE(g, nullptr);
    // At 40 x 20 the picture is smaller than the box, so it keeps its width.
    EXPECT_EQ(Packed(g).h.biWidth, 40);
    GlobalFree(g);
    EXPECT_EQ(cab.GetTable()->GetThumbnail(COleVariant((LONG)note)), nullptr);
    EXPECT_EQ(cab.GetTable()->GetThumbnail(COleVariant((LONG)99)), nullptr);
  }
}

TEST(DocThumbnail, FileTypeIconsAreFoundByExtensionInAnyCase) {
  CPelrImageList icons;
  // -1 means no answer, as before Create or for an empty or null extension, while an unknown
  // extension gets the valid index 0.
  EXPECT_EQ(icons.GetImageIndex("bmp"), -1);  // not made yet
  ASSERT_TRUE(icons.Create(4, 3));
  EXPECT_EQ(icons.GetIconSize(), 32);
  EXPECT_GT(icons.GetImageCount(), 1);
  EXPECT_EQ(icons.GetImageIndex("JPG"), icons.GetImageIndex("bmp"));
  EXPECT_NE(icons.GetImageIndex("pdf"), icons.GetImageIndex("bmp"));
  EXPECT_GT(icons.GetImageIndex("pdf"), 0);
  EXPECT_EQ(icons.GetImageIndex("xyz"), 0);  // the plain sheet
  EXPECT_EQ(icons.GetImageIndex(""), -1);
  EXPECT_EQ(icons.GetImageIndex(nullptr), -1);
  // drawn with its mask: the corners keep what lies under them, the band is the type's colour
  OwnedDC dc(svy::CreateRasterDC(32, 32, RGB(0, 0, 0)));
  ASSERT_TRUE(icons.Draw(&dc, icons.GetImageIndex("pdf"), CPoint(0, 0), ILD_TRANSPARENT));
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(5, 17), RGB(208, 32, 32));
  EXPECT_EQ(dc.GetPixel(10, 4), RGB(255, 255, 255));
}

}  // namespace

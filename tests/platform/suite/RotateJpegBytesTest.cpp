// Turning a JPEG picture a quarter turn.
#include <gtest/gtest.h>
#include <stdlib.h>

// jpeglib.h needs stdio.h before it.
#include <cstdio>

#include <jpeglib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/win32/Win32TestUtil.h"
#include "tests/platform/suite/CabinetFolders.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/RotateDocImageFile.h"
#include "suite/TrelkIni.h"
#include "win32/AtomicFile.h"
#include "win32/OsPath.h"

namespace {

// A decoded picture with its rows packed from the top, without padding, and comps bytes for a
// pixel.
struct Rgb {
  int w = 0, h = 0, comps = 0;
  unsigned xd = 0, yd = 0;
  std::vector<unsigned char> px;
  // With w = 16 and three components, pixel (8, 4) starts at (4 * 16 + 8) * 3 = 216. The
  // coordinates are not checked.
  const unsigned char* At(int x, int y) const { return &px[((size_t)y * w + x) * comps]; }
};

// A w x h picture whose left half is red and right half blue (or dark and light in grey),
// coded by the library with densities 72 x 144 dots an inch.
std::string MakeJpeg(int w, int h, bool gray) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // The library's standard error handler ends the process on a fatal error, so this helper and
  // Decode are meant for well-formed pictures.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  // The library allocates the output buffer itself and sets mem and size. They are final after
  // jpeg_finish_compress, and the caller has to free the buffer.
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = gray ? 1 : 3;
  c.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that has to be set first. The densities come
  // after, because this call resets them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  c.density_unit = 1;
  c.X_density = 72;
  c.Y_density = 144;
  jpeg_start_compress(&c, TRUE);
  // The picture changes only from left to right, so one prepared row serves for every scanline.
  std::vector<unsigned char> row((size_t)w * c.input_components);
  for (int x = 0; x < w; ++x) {
    const bool left = x < w / 2;
    if (gray) row[x] = left ? 20 : 230;
    else {
      row[3 * x] = left ? 255 : 0;
      row[3 * x + 1] = 0;
      row[3 * x + 2] = left ? 0 : 255;
    }
  }
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // The bytes are copied into the string before the library's buffer is freed.
  std::string out((const char*)mem, size);
  jpeg_destroy_compress(&c);
  free(mem);
  return out;
}

Rgb Decode(const std::string& in) {
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  // The source reads straight from the string without copying it, so the string has to live until
  // decoding is finished.
  jpeg_mem_src(&d, (const unsigned char*)in.data(), in.size());
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  Rgb r;
  // The output sizes are settled by jpeg_start_decompress and must not be read before it.
  r.w = (int)d.output_width, r.h = (int)d.output_height, r.comps = d.output_components;
  r.xd = d.X_density, r.yd = d.Y_density;
  r.px.resize((size_t)r.w * r.h * r.comps);
  while (d.output_scanline < d.output_height) {
    // The library advances output_scanline as it reads, so the target row is worked out again on
    // every pass.
    JSAMPROW row = r.px.data() + (size_t)d.output_scanline * r.w * r.comps;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return r;
}

TEST(RotateJpeg, SidesSwapAndThePictureTurns) {
  for (bool gray : {false, true}) {
    const std::string in = MakeJpeg(32, 16, gray);
    std::string cw, back;
    ASSERT_TRUE(RotateJpegBytes(in, true, cw));
    const Rgb t = Decode(cw);
    ASSERT_EQ(t.w, 16);
    ASSERT_EQ(t.h, 32);
    EXPECT_EQ(t.comps, gray ? 1 : 3);
    EXPECT_EQ(t.xd, 144u);  // the densities turn with the picture
    EXPECT_EQ(t.yd, 72u);
    // Clockwise the left half comes to the top.
    if (gray) {
      // The samples lie well inside the two halves, at rows 4 and 28 of 32. JPEG coding is lossy,
      // so the grey levels 20 and 230 are tested with limits of 60 and 190 instead of exact
      // values.
      EXPECT_LT(t.At(8, 4)[0], 60);
      EXPECT_GT(t.At(8, 28)[0], 190);
    } else {
      EXPECT_GT(t.At(8, 4)[0], 200);
      EXPECT_LT(t.At(8, 4)[2], 60);
      EXPECT_GT(t.At(8, 28)[2], 200);
    }
    ASSERT_TRUE(RotateJpegBytes(cw, false, back));
    const Rgb b = Decode(back);
    ASSERT_EQ(b.w, 32);
    ASSERT_EQ(b.h, 16);
    // After turning back, the left half must be dark or red again, which a second turn in the same
    // direction would not give.
    EXPECT_EQ(gray ? b.At(4, 8)[0] < 60 : b.At(4, 8)[0] > 200, true);
    // The other way the left half goes to the bottom.
    std::string ccw;
    ASSERT_TRUE(RotateJpegBytes(in, false, ccw));
    const Rgb u = Decode(ccw);
    // Both directions give a 16 x 32 picture, so the size cannot tell them apart; the place of the
    // left half can.
    EXPECT_EQ(gray ? u.At(8, 28)[0] < 60 : u.At(8, 28)[0] > 200, true);
  }
}

TEST(RotateJpeg, RefusesWhatIsNoWholePicture) {
  const std::string good = MakeJpeg(16, 16, false);
  // From an empty string and a bare start marker up to a picture cut in half. A plain libjpeg
  // decode merely warns when data runs out and fills in the rest, so the half picture shows that
  // such input is refused too.
  const std::string cases[] = {"",
                               "\xFF\xD8",
                               "BM not a jpeg",
                               good.substr(0, 20),
                               good.substr(0, good.size() / 2),
                               std::string("\xFF\xD8\xFF\xE0") + std::string(40, '\xFF')};
  for (const auto& bytes : cases) {
    // As with bitmaps, a refusal must leave the output string as it was.
    std::string out = "kept";
    EXPECT_FALSE(RotateJpegBytes(bytes, true, out)) << bytes.size();
    EXPECT_EQ(out, "kept");
  }
}

TEST(RotateJpeg, ACabinetDocumentsJpegIsTurnedInPlace) {
  svytest::CabinetFolders folders;
  const svytest::TempFolder& tmp = folders.tmp;
  std::ofstream(tmp.Os("pic.jpg"), std::ios::binary) << MakeJpeg(24, 8, false);
  DWORD pic;
  {
    PelorinDocExDLL cab(DOCIMAGE_CABINET);
    ASSERT_FALSE(cab.IsError());
    pic = cab.GetTable()->AddDoc(tmp.Mod("pic.jpg").c_str(), "pic");
  }
  ASSERT_TRUE(RotateDocImageFile(COleVariant((LONG)pic), DOCIMAGE_ROTATE_CW));
  CString path;
  PelorinDocExDLL cab(DOCIMAGE_CABINET);
  // The bytes are read from the cabinet's own data file, so the 24 x 8 picture is seen to be
  // turned there, to 8 x 24.
  ASSERT_TRUE(cab.GetTable()->GetDataFilePath(COleVariant((LONG)pic), path));
  std::string now;
  ASSERT_TRUE(svy::ReadWholeFile(svy::ToOsPath(path), now));
  const Rgb t = Decode(now);
  EXPECT_EQ(t.w, 8);
  EXPECT_EQ(t.h, 24);
}

}  // namespace

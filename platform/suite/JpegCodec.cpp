// jpeglib.h needs stdio.h before it.
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "suite/JpegCodec.h"

namespace {

// Both limits are needed: 32768 by 32768 passes the side test but has far more pixels than
// kMaxPixels.
constexpr JDIMENSION kMaxSide = 32768;
constexpr size_t kMaxPixels = size_t(64) << 20;

// mgr must stay the first member, since OnError casts the library's pointer to it back to the
// whole struct.
struct ErrorJump {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

// The library does not expect error_exit to return, so control goes to the setjmp of the function
// that is running.
void OnError(j_common_ptr c) { longjmp(reinterpret_cast<ErrorJump*>(c->err)->jump, 1); }
void OnMessage(j_common_ptr) {}  // warnings of damaged pictures are not printed

}  // namespace

// Only plain C state lives in these frames between setjmp and the library's calls, so a jump
// skips nothing that needs destroying; what was read into the picture is dropped on failure.

bool DecodeJpeg(const std::string& in, JpegPicture& p) {
  jpeg_decompress_struct d;
  ErrorJump err;
  d.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnError;
  err.mgr.output_message = OnMessage;
  // Zero on the direct call; a later library error returns here with 1. It stands before the
  // library calls that can fail, so that the jump has a target.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&d);
    p = JpegPicture{};
    return false;
  }
  jpeg_create_decompress(&d);
  // The library reads straight from the string, which must stay unchanged until decoding ends.
  jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(in.data()), (unsigned long)in.size());
  if (jpeg_read_header(&d, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&d);
    return false;
  }
  const bool gray = d.jpeg_color_space == JCS_GRAYSCALE;
  // Set after the header, which fills in the defaults, and before decompression starts. Grey
  // pictures keep one component; others are requested as RGB.
  d.out_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  if (d.image_width == 0 || d.image_height == 0 || d.image_width > kMaxSide || d.image_height > kMaxSide ||
      (size_t)d.image_width * d.image_height > kMaxPixels) {
    jpeg_destroy_decompress(&d);
    return false;
  }
  jpeg_start_decompress(&d);
  // The output size and component count are settled by jpeg_start_decompress, so they are read
  // after it.
  p.w = d.output_width;
  p.h = d.output_height;
  p.comps = d.output_components;
  p.space = (int)d.out_color_space;
  p.densityUnit = d.density_unit;
  p.xDensity = d.X_density;
  p.yDensity = d.Y_density;
  p.px.resize((size_t)p.w * p.h * (size_t)p.comps);
  while (d.output_scanline < d.output_height) {
    // The library advances output_scanline as it delivers rows. Rows are packed without padding:
    // row 2 of an RGB picture 100 wide starts at byte 600.
    JSAMPROW row = p.px.data() + (size_t)d.output_scanline * p.w * (size_t)p.comps;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return true;
}

bool EncodeJpeg(const JpegPicture& p, std::string& out, int quality) {
  jpeg_compress_struct c;
  ErrorJump err;
  // Null and zero make jpeg_mem_dest allocate the buffer itself; it is released with free on both
  // ways out.
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  c.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = OnError;
  err.mgr.output_message = OnMessage;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    free(mem);
    return false;
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = p.w;
  c.image_height = p.h;
  c.input_components = p.comps;
  c.in_color_space = (J_COLOR_SPACE)p.space;
  // The defaults depend on the input colour space, so that comes first. Quality and density
  // follow, because this call resets them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  c.density_unit = p.densityUnit;
  c.X_density = p.xDensity;
  c.Y_density = p.yDensity;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(p.px.data()) + (size_t)c.next_scanline * p.w * (size_t)p.comps;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  // The buffer's final address and size are known only after jpeg_finish_compress, and the bytes
  // are copied before it is freed.
  out.assign(reinterpret_cast<const char*>(mem), size);
  jpeg_destroy_compress(&c);
  free(mem);
  return true;
}

bool IsJpegBytes(const std::string& in) {
  // Tests the start-of-image marker and the first byte of the next marker. The casts matter where
  // char is signed, as 0xFF would otherwise compare as -1.
  return in.size() >= 3 && BYTE(in[0]) == 0xFF && BYTE(in[1]) == 0xD8 && BYTE(in[2]) == 0xFF;
}

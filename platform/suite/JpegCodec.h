// JPEG pictures decoded into rows of pixels and coded again (libjpeg). Pictures wider or higher
// than 32768 pixels, or of more than 64 million pixels, are refused.
#pragma once
#include <string>
#include <vector>

#include "win32/WinTypes.h"

struct JpegPicture {
  unsigned w = 0, h = 0;
  int comps = 0;  // 1 grey, 3 RGB
  int space = 0;  // the library's colour space of the pixels
  BYTE densityUnit = 0;
  WORD xDensity = 1, yDensity = 1;
  std::vector<unsigned char> px;  // rows top-down, comps bytes a pixel
};

bool IsJpegBytes(const std::string& in);
// False for bytes that are no whole picture (a damaged one is never half taken).
bool DecodeJpeg(const std::string& in, JpegPicture& out);
bool EncodeJpeg(const JpegPicture& pic, std::string& out, int quality);

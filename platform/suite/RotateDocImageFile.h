// The document-image library: turning the image file of a cabinet document a quarter turn.
// Images are BMP files of 8, 24 or 32 bits a pixel, uncompressed, with a 40-byte information
// header (bottom-up or top-down, kept as it was), and JPEG files (grey or colour, coded again);
// other files are not turned.
#pragma once
#include <string>

#include "ole/OleAuto.h"
#include "win32/WinTypes.h"

inline constexpr int DOCIMAGE_ROTATE_CCW = 0;
inline constexpr int DOCIMAGE_ROTATE_CW = 2;
// The cabinet of the file documents whose images are turned.
inline constexpr int DOCIMAGE_CABINET = 998;

// Turns the image file of document `docNo` of cabinet 998 (code 2 clockwise, 0 the other
// way), written whole in place of the old one; TRUE when done.
BOOL RotateDocImageFile(const VARIANT& docNo, int nCode);
// The same on the bytes of a BMP file; false (out untouched) for bytes it does not take.
bool RotateBmpBytes(const std::string& in, bool clockwise, std::string& out);
// The same on the bytes of a JPEG file: decoded, turned and coded again, so the pixels are
// those of the picture up to the coding's loss; false (out untouched) for bytes it does not take.
bool RotateJpegBytes(const std::string& in, bool clockwise, std::string& out);

// The cabinet's thumbnails: a picture document's image (BMP or JPEG) made small enough for the
// launcher's document list, as a packed DIB in global memory that the caller owns. Other files
// have no thumbnail (the list shows their file type's icon).
#pragma once
#include <string>

#include "win32/GlobalMemory.h"

inline constexpr int DOCTHUMB_WIDTH = 144;
inline constexpr int DOCTHUMB_HEIGHT = 124;

// Null for a file that is missing, is no picture or does not read whole. A picture larger than
// the box is scaled down (each pixel the mean of those it covers), keeping its proportions.
HGLOBAL MakeDocThumbnail(const std::string& osPath, int maxW = DOCTHUMB_WIDTH, int maxH = DOCTHUMB_HEIGHT);

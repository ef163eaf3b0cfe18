// The cabinet image-list library: icons of document file types, looked up by file extension.
// The pictures are drawn by the library: a sheet with a folded corner, a band in the type's
// colour and the type's letters.
#pragma once
#include "gdi/CImageList.h"

class CPelrImageList : public CImageList {
 public:
  // Sizes of the icons by size type: 0 16, 1 24, 2 48, 3 32 pixels square.
  static int IconSize(int nSizeType);
  CPelrImageList() = default;
  // Makes the list of every type's icon; nGrow is how many images it grows by.
  BOOL Create(int nGrow, int nSizeType);
  // The icon of a file extension (without the dot, any letter case); the plain sheet for an
  // extension of no known type; -1 for none.
  int GetImageIndex(LPCSTR ext) const;
  int GetIconSize() const { return m_size; }

 private:
  int m_size = 0;
};

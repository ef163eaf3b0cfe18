// The work image collection the parcel tool bar builds its images in before it hands them
// to the bar's own list.
#pragma once
#include "framelib/CMFCToolBarImages.h"

class CLocalMFCToolBarImages : public CMFCToolBarImages {
 public:
  // Makes the collection's strip from the top-left image-sized corner of a bitmap of any
  // size (the bitmap is left as it is): image 0. -1 when the bitmap cannot be read.
  int SetFirstImage(HBITMAP hbmp);
};

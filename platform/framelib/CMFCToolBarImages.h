// The class library's tool-bar image list: images of one size kept as pixels, with one
// colour standing for transparent. A bar loads its bitmap strip into it (or into the
// shared list of every bar) and draws its buttons' images from it.
#pragma once
#include <cstdint>
#include <vector>

#include "gdi/CImageList.h"
#include "gdi/WinGdi.h"
#include "mfc/AtlTypes.h"

class CDC;

class CMFCToolBarImages {
 public:
  CMFCToolBarImages();
  ~CMFCToolBarImages();
  CMFCToolBarImages(const CMFCToolBarImages&) = delete;
  CMFCToolBarImages& operator=(const CMFCToolBarImages&) = delete;

  void SetImageSize(SIZE size) { m_size = size; }
  SIZE GetImageSize() const { return m_size; }
  int GetCount() const { return (int)m_images.size(); }
  BOOL IsValid() const { return !m_images.empty(); }
  // Appends the images of a bitmap resource (the strip cut at the image width); the
  // index of the first, -1 when the bitmap is not there or narrower than one image.
  int Load(UINT uiResID, HINSTANCE hinstRes = nullptr, BOOL bAdd = TRUE);
  // Appends the images of a bitmap; -1 when it has none.
  int AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel = FALSE);
  // Appends image iImage of another list (-1 when it has none); bDisabled greys it.
  int AddImage(const CMFCToolBarImages& src, int iImage, BOOL bDisabled = FALSE);
  BOOL CopyTo(CMFCToolBarImages& dest) const;
  void Clear();
  // The colour of pixels that do not show (CLR_NONE: every pixel shows).
  COLORREF SetTransparentColor(COLORREF clrTransparent);
  COLORREF GetTransparentColor() const { return m_clrTransparent; }
  // Makes the images 32 bits per pixel with an alpha channel: pixels of clrTransparent
  // (and, after SetTransparentColor, of the list's transparent colour) become clear.
  // -1 keeps every pixel as it is.
  BOOL ConvertTo32Bits(COLORREF clrTransparent = (COLORREF)-1);
  int GetBitsPerPixel() const { return m_nBitsPerPixel; }
  // The pixel (0x00RRGGBB, the top byte the alpha once converted) of an image.
  uint32_t GetPixel(int iImage, int x, int y) const;
  // Draws an image at a point: transparent pixels leave the background; bDisabled draws
  // it grey.
  BOOL Draw(CDC* pDC, int x, int y, int iImage, BOOL bDisabled = FALSE) const;

 private:
  struct Image {
    std::vector<uint32_t> px;  // 0xAARRGGBB, rows top down
  };
  bool Clear(const Image& im, size_t k) const;

  SIZE m_size = {16, 15};
  std::vector<Image> m_images;
  COLORREF m_clrTransparent = CLR_NONE;
  int m_nBitsPerPixel = 24;
};

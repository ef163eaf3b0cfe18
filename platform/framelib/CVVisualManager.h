// The frame library's visual manager: one of the frame's looks, each with the colour its
// bars and panes show (the face of a bar; the launcher takes it as its background).
#pragma once
#include "framelib/CMFCVisualManager.h"

// The frame's looks.
#define VLOOK_STANDARD 0
#define VLOOK_BLUE 1
#define VLOOK_SILVER 2
#define VLOOK_BLACK 3
#define VLOOK_AQUA 4
#define VLOOK_COUNT 5

class CVVisualManager : public CMFCVisualManager {
  DECLARE_DYNCREATE(CVVisualManager)

 public:
  CVVisualManager() = default;
  ~CVVisualManager() override = default;

  // Makes the frame library's manager current with a look (one outside the list is the
  // standard look) and redraws the bars; the manager now current.
  static CVVisualManager* SetTo(int nLook);
  int GetLook() const { return m_nLook; }
  // The colour of a look (of the current one without an argument).
  static COLORREF GetLookColor(int nLook);
  COLORREF GetLookColor() const { return GetLookColor(m_nLook); }
  COLORREF GetToolbarFaceColor() const override { return GetLookColor(); }

 private:
  int m_nLook = VLOOK_STANDARD;
};

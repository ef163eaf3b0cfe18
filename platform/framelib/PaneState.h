// The saved place of a pane or bar in the frame's layout, as its settings section and
// the layout file keep it (platform/framelib/README.md), with the one list of its fields
// that both use.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

class CSettingsStore;

struct PaneState {
  int nID = 0;
  int dwAlignment = 0;  // the side it is docked on (also in auto-hide mode); 0: none
  int nRow = -1;        // its row's number on that side, from the frame's edge
  int nRowPos = -1;     // its place in the row
  int nDockSize = 0;    // 0: keeps its own
  int bFloating = 0;
  int nFloatLeft = 0, nFloatTop = 0, nFloatRight = 0, nFloatBottom = 0;
  int bVisible = 0;
  int nTabGroup = 0;  // 0: in none; else the group's number in the frame
  int nTabIndex = -1;
  int bTabActive = 0;
  int bAutoHide = 0;

  RECT FloatRect() const { return RECT{nFloatLeft, nFloatTop, nFloatRight, nFloatBottom}; }
  bool operator==(const PaneState&) const = default;
};

struct PaneStateField {
  const char* name;
  int PaneState::*member;
};
// The fields in their stored order.
const std::vector<PaneStateField>& PaneStateFields();

// Reads the fields found in an open section (the others keep what they hold); FALSE when
// none was there.
BOOL ReadPaneState(CSettingsStore& store, PaneState& state);
BOOL WritePaneState(CSettingsStore& store, const PaneState& state);
// Drops what cannot be used: an unknown side, a size out of range, a floating rectangle
// that is empty, too large or off every monitor, a tab place out of range. A dropped
// place leaves the pane where it is.
void SanitizePaneState(PaneState& state);

// The frame's layout as a file holds it: every pane's state and the tool-bar switches
// per system (system number, bar id, shown).
struct LayoutInfo {
  std::vector<PaneState> panes;
  std::vector<std::array<uint32_t, 3>> switches;
};
std::string EncodeLayout(const LayoutInfo& info);
// FALSE for anything but a whole, well-formed file; `info` is then left as it was.
BOOL DecodeLayout(const std::string& bytes, LayoutInfo& info);

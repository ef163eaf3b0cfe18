/*
 * Stores pane places in two forms driven by one field table: named integers in a settings section,
 * and a byte image for the layout file. Neither reader checks the values themselves;
 * SanitizePaneState is a separate step that brings a state into range and has to be called for
 * that.
 */
#include "framelib/PaneState.h"

#include <cstring>

#include "framelib/CBasePane.h"
#include "mfc/CSettingsStore.h"
#include "win32/WinUser.h"

namespace {
const char kMagic[8] = {'S', 'V', 'Y', 'L', 'A', 'Y', 'T', '1'};
const uint32_t kMaxPanes = 4096, kMaxSwitches = 65536, kMaxFields = 256;
const int kMaxDockSize = 4096, kMaxFloatSize = 8192, kMaxTabIndex = 255;

// The low byte goes first whatever the machine's own order: 0x1234 is written as 34 12 00 00.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += (char)((v >> (8 * i)) & 0xFF);
}

bool GetU32(const std::string& in, size_t& at, uint32_t& v) {
  // The offset is compared first because the unsigned subtraction would wrap round if it lay past
  // the end.
  if (at > in.size() || in.size() - at < 4) return false;
  v = 0;
  // Without the unsigned char cast a byte of 0x80 or more could be sign-extended and spoil the
  // higher bits.
  for (int i = 0; i < 4; ++i) v |= (uint32_t)(unsigned char)in[at + i] << (8 * i);
  at += 4;
  return true;
}
}  // namespace

const std::vector<PaneStateField>& PaneStateFields() {
  // DecodeLayout matches fields by position, so a new field belongs at the end and the present
  // ones must keep their order. The names are the keys in the settings section.
  static const std::vector<PaneStateField> fields = {
      {"ID", &PaneState::nID},
      {"Alignment", &PaneState::dwAlignment},
      {"Row", &PaneState::nRow},
      {"RowPos", &PaneState::nRowPos},
      {"DockSize", &PaneState::nDockSize},
      {"Floating", &PaneState::bFloating},
      {"FloatLeft", &PaneState::nFloatLeft},
      {"FloatTop", &PaneState::nFloatTop},
      {"FloatRight", &PaneState::nFloatRight},
      {"FloatBottom", &PaneState::nFloatBottom},
      {"Visible", &PaneState::bVisible},
      {"TabGroup", &PaneState::nTabGroup},
      {"TabIndex", &PaneState::nTabIndex},
      {"TabActive", &PaneState::bTabActive},
      {"AutoHide", &PaneState::bAutoHide},
  };
  return fields;
}

BOOL ReadPaneState(CSettingsStore& store, PaneState& state) {
  BOOL any = FALSE;
  for (const PaneStateField& f : PaneStateFields()) {
    int v = 0;
    if (!store.Read(f.name, v)) continue;
    state.*f.member = v;
    any = TRUE;
  }
  return any;
}

BOOL WritePaneState(CSettingsStore& store, const PaneState& state) {
  // A failed write stops at once, and the fields written before it stay in the store.
  for (const PaneStateField& f : PaneStateFields())
    if (!store.Write(f.name, state.*f.member)) return FALSE;
  return TRUE;
}

void SanitizePaneState(PaneState& s) {
  const int sides[] = {0, CBRS_ALIGN_LEFT, CBRS_ALIGN_TOP, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
  bool side = false;
  for (int v : sides) side = side || s.dwAlignment == v;
  // Side, row and place stand or fall together: a left-docked pane with row 300 loses its side as
  // well.
  if (!side || s.nRow < -1 || s.nRow > 255 || s.nRowPos < -1 || s.nRowPos > 255) {
    s.dwAlignment = 0;
    s.nRow = s.nRowPos = -1;
  }
  if (s.nDockSize < 0 || s.nDockSize > kMaxDockSize) s.nDockSize = 0;
  s.bVisible = s.bVisible ? 1 : 0;
  s.bTabActive = s.bTabActive ? 1 : 0;
  // This relies on the side having been checked above, as a pane without a side cannot hide at
  // one.
  s.bAutoHide = s.bAutoHide && s.dwAlignment ? 1 : 0;
  if (s.bFloating) {
    RECT r = s.FloatRect();
    long w = (long)r.right - r.left, h = (long)r.bottom - r.top;
    bool ok = w > 0 && h > 0 && w <= kMaxFloatSize && h <= kMaxFloatSize &&
              MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
    if (!ok) s.nFloatLeft = s.nFloatTop = s.nFloatRight = s.nFloatBottom = 0;
    s.bFloating = ok ? 1 : 0;
  }
  // A floating pane keeps no tab place. The flag is tested after the rectangle check, so a pane
  // whose rectangle was refused counts as not floating and may keep its tab.
  if (s.nTabGroup < 0 || s.nTabGroup > (int)kMaxPanes || s.nTabIndex < 0 || s.nTabIndex > kMaxTabIndex || s.bFloating) {
    s.nTabGroup = 0;
    s.nTabIndex = -1;
    s.bTabActive = 0;
  }
  if (!s.nTabGroup) s.nTabIndex = -1;
}

// The image is the magic, the pane count, the field count, the panes, the switch count and the
// switches. One pane of 15 fields and one switch take 8 + 4 + 4 + 60 + 4 + 12 = 92 bytes.
std::string EncodeLayout(const LayoutInfo& info) {
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, (uint32_t)info.panes.size());
  PutU32(out, (uint32_t)PaneStateFields().size());
  for (const PaneState& s : info.panes)
    for (const PaneStateField& f : PaneStateFields()) PutU32(out, (uint32_t)(s.*f.member));
  PutU32(out, (uint32_t)info.switches.size());
  for (const auto& sw : info.switches)
    for (uint32_t v : sw) PutU32(out, v);
  return out;
}

BOOL DecodeLayout(const std::string& bytes, LayoutInfo& info) {
  if (bytes.size() < sizeof kMagic || memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return FALSE;
  size_t at = sizeof kMagic;
  uint32_t count = 0, fields = 0;
  if (!GetU32(bytes, at, count) || !GetU32(bytes, at, fields)) return FALSE;
  if (count > kMaxPanes || fields == 0 || fields > kMaxFields) return FALSE;
  // Dividing the remaining bytes, rather than multiplying the two counts, cannot overflow; fields
  // is known not to be zero by now.
  if ((bytes.size() - at) / 4 / fields < count) return FALSE;
  LayoutInfo out;
  const auto& known = PaneStateFields();
  for (uint32_t i = 0; i < count; ++i) {
    PaneState s;
    for (uint32_t k = 0; k < fields; ++k) {
      uint32_t v = 0;
      if (!GetU32(bytes, at, v)) return FALSE;
      // Fields beyond the known list are read and dropped, and known ones that the file lacks keep
      // their defaults, so images with more or fewer fields still load.
      if (k < known.size()) s.*known[k].member = (int)v;
    }
    out.panes.push_back(s);
  }
  uint32_t nsw = 0;
  if (!GetU32(bytes, at, nsw) || nsw > kMaxSwitches || (bytes.size() - at) / 12 < nsw) return FALSE;
  for (uint32_t i = 0; i < nsw; ++i) {
    std::array<uint32_t, 3> sw{};
    for (uint32_t& v : sw)
      if (!GetU32(bytes, at, v)) return FALSE;
    out.switches.push_back(sw);
  }
  // Bytes left over make the file invalid. The caller's layout is replaced only after this last
  // test.
  if (at != bytes.size()) return FALSE;
  info = std::move(out);
  return TRUE;
}

// The system colours and metrics, fixed: a Japanese desktop of 1920 x 1080 at 96 dots per
// inch with the standard colour scheme and a 40-pixel task bar. Dialog layouts that depend on
// them come out the same on every machine.
#include <map>
#include <mutex>

#include "gdi/GdiObject.h"
#include "gdi/WinGdi.h"

namespace {

// The position in the table is the COLOR_ number, so an entry inserted or removed would shift all
// that follow. Slot 25 has no constant and only holds its place.
const COLORREF kSysColors[31] = {
    RGB(200, 200, 200),  // COLOR_SCROLLBAR
    RGB(0, 0, 0),        // COLOR_BACKGROUND
    RGB(153, 180, 209),  // COLOR_ACTIVECAPTION
    RGB(191, 205, 219),  // COLOR_INACTIVECAPTION
    RGB(240, 240, 240),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(100, 100, 100),  // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(0, 0, 0),        // COLOR_CAPTIONTEXT
    RGB(180, 180, 180),  // COLOR_ACTIVEBORDER
    RGB(244, 247, 252),  // COLOR_INACTIVEBORDER
    RGB(171, 171, 171),  // COLOR_APPWORKSPACE
    RGB(0, 120, 215),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240),  // COLOR_BTNFACE
    RGB(160, 160, 160),  // COLOR_BTNSHADOW
    RGB(109, 109, 109),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105),  // COLOR_3DDKSHADOW
    RGB(227, 227, 227),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(0, 0, 0),        // (unused)
    RGB(0, 102, 204),    // COLOR_HOTLIGHT
    RGB(185, 209, 234),  // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 120, 215),    // COLOR_MENUHILIGHT
    RGB(240, 240, 240),  // COLOR_MENUBAR
};

struct Metric {
  int index;
  int value;
};

// Entries are searched by index, so their order is free, but some values depend on each other: the
// full-screen height 1017 is 1080 less the 40-pixel task bar and the 23-pixel caption.
const Metric kMetrics[] = {
    {SM_CXSCREEN, 1920},
    {SM_CYSCREEN, 1080},
    {SM_CXVSCROLL, 17},
    {SM_CYHSCROLL, 17},
    {SM_CYCAPTION, 23},
    {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},
    {SM_CXDLGFRAME, 3},
    {SM_CYDLGFRAME, 3},
    {SM_CYVTHUMB, 17},
    {SM_CXHTHUMB, 17},
    {SM_CXICON, 32},
    {SM_CYICON, 32},
    {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},
    {SM_CYMENU, 20},
    {SM_CXFULLSCREEN, 1920},
    {SM_CYFULLSCREEN, 1017},
    {SM_CYKANJIWINDOW, 0},
    {SM_MOUSEPRESENT, 1},
    {SM_CYVSCROLL, 17},
    {SM_CXHSCROLL, 17},
    {SM_DEBUG, 0},
    {SM_SWAPBUTTON, 0},
    {SM_CXMIN, 136},
    {SM_CYMIN, 39},
    {SM_CXSIZE, 36},
    {SM_CYSIZE, 22},
    {SM_CXFRAME, 4},
    {SM_CYFRAME, 4},
    {SM_CXMINTRACK, 136},
    {SM_CYMINTRACK, 39},
    {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},
    {SM_CXICONSPACING, 75},
    {SM_CYICONSPACING, 75},
    {SM_MENUDROPALIGNMENT, 0},
    {SM_PENWINDOWS, 0},
    {SM_DBCSENABLED, 1},
    {SM_CMOUSEBUTTONS, 3},
    {SM_SECURE, 0},
    {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},
    {SM_CXMINSPACING, 160},
    {SM_CYMINSPACING, 28},
    {SM_CXSMICON, 16},
    {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 23},
    {SM_CXSMSIZE, 22},
    {SM_CYSMSIZE, 22},
    {SM_CXMENUSIZE, 19},
    {SM_CYMENUSIZE, 19},
    {SM_ARRANGE, 8},
    {SM_CXMINIMIZED, 160},
    {SM_CYMINIMIZED, 28},
    {SM_CXMAXTRACK, 1940},
    {SM_CYMAXTRACK, 1100},
    {SM_CXMAXIMIZED, 1936},
    {SM_CYMAXIMIZED, 1056},
    {SM_NETWORK, 3},
    {SM_CLEANBOOT, 0},
    {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},
    {SM_SHOWSOUNDS, 0},
    {SM_CXMENUCHECK, 15},
    {SM_CYMENUCHECK, 15},
    {SM_SLOWMACHINE, 0},
    {SM_MIDEASTENABLED, 0},
    {SM_MOUSEWHEELPRESENT, 1},
    {SM_XVIRTUALSCREEN, 0},
    {SM_YVIRTUALSCREEN, 0},
    {SM_CXVIRTUALSCREEN, 1920},
    {SM_CYVIRTUALSCREEN, 1080},
    {SM_CMONITORS, 1},
    {SM_SAMEDISPLAYFORMAT, 1},
    {SM_IMMENABLED, 1},
    {SM_CXFOCUSBORDER, 1},
    {SM_CYFOCUSBORDER, 1},
    {SM_TABLETPC, 0},
    {SM_MEDIACENTER, 0},
    {SM_REMOTESESSION, 0},
};

}  // namespace

DWORD GetSysColor(int index) {
  // The bound comes from the table itself, so it follows the table's size. An index outside it
  // gives 0, which a caller can't tell from black.
  if (index < 0 || index >= (int)(sizeof kSysColors / sizeof kSysColors[0])) return 0;
  return kSysColors[index];
}

// A null result from SysColorBrush is passed on as a null handle.
HBRUSH GetSysColorBrush(int index) {
  auto b = svy::gdi::SysColorBrush(index);
  return b ? (HBRUSH)b->handle : nullptr;
}

namespace {
std::mutex g_metricMutex;
std::map<int, int>& MetricOverrides() {
  // The map is made on first use and never freed, so it can still be read while other static
  // objects are being destroyed. Both users hold g_metricMutex whenever they touch it.
  static auto* m = new std::map<int, int>;
  return *m;
}
}  // namespace

// Any negative value removes the override, so a metric can't be overridden with a negative number,
// while 0 is a real override. Nothing is derived: giving SM_CYCAPTION another value leaves
// SM_CYFULLSCREEN at 1017. Overrides last until removed, so a test that sets one has to clear it
// for the tests after it.
void svy::gdi::SetSystemMetricForTest(int index, int value) {
  std::lock_guard<std::mutex> lk(g_metricMutex);
  if (value < 0) MetricOverrides().erase(index);
  else MetricOverrides()[index] = value;
}

// An override wins over the fixed table, and may also supply an index that the table lacks.
int GetSystemMetrics(int index) {
  {
    // The lock covers only the map; the table is constant and is read without it.
    std::lock_guard<std::mutex> lk(g_metricMutex);
    auto it = MetricOverrides().find(index);
    if (it != MetricOverrides().end()) return it->second;
  }
  // A search rather than an array lookup, because the SM_ numbers have gaps and SM_REMOTESESSION
  // is 0x1000.
  for (const Metric& m : kMetrics)
    if (m.index == index) return m.value;
  // An unlisted index gives 0, the same answer as a listed metric whose value is 0, such as
  // SM_DEBUG.
  return 0;
}

// The status bar: parts side by side, each with its right edge (-1: to the bar's right
// end), a text and a border style; in simple mode one text over the whole bar.
#include <algorithm>
#include <cstring>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// Keeps the parts of a status bar and paints them, or one simple text in their place. Messages
// change the StatusState of the window and invalidate it, and Paint later reads the same state.
// PartRect works out the edges both for painting and for SB_GETRECT, so the two agree. The list of
// parts is never empty: it starts with one, and SB_SETPARTS refuses a count below one.
struct Part {
  int right = -1;
  std::string text;
  UINT type = 0;  // SBT_NOBORDERS, SBT_POPOUT, SBT_OWNERDRAW
};

struct StatusState : ControlState {
  std::vector<Part> parts{Part{}};
  bool simple = false;
  std::string simpleText;
  int minHeight = 0;
};

StatusState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<StatusState>();
  return dynamic_cast<StatusState*>(w->control.get());
}

// A part starts where the one before it ends. With a client width of 300 and right edges 100, 200
// and -1, the parts span 0-100, 100-200 and 200-300. The index must be valid.
RECT PartRect(HWND h, const StatusState* st, int i) {
  RECT c;
  GetClientRect(h, &c);
  int left = i > 0 ? st->parts[i - 1].right : 0;
  int right = st->parts[i].right < 0 ? c.right : st->parts[i].right;
  // The part before reaches the bar's end, so this one starts there and gets no width.
  if (left < 0) left = c.right;
  return RECT{left, c.top + 2, std::max(left, right), c.bottom};
}

// Length in the low word, type in the high word: five characters with type 0x0100 give 0x01000005.
LRESULT TextInfo(const std::string& text, UINT type) { return MAKELONG((WORD)text.size(), (WORD)type); }

// The message carries no buffer size, so the caller's buffer must hold the text and its
// terminating zero.
void CopyOut(const std::string& text, LPARAM lp) {
  if (!lp) return;
  std::memcpy((char*)lp, text.c_str(), text.size() + 1);
}

void Paint(HWND h, StatusState* st) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  PaintFill(dc, c, RGB(240, 240, 240));
  if (st->simple) {
    RECT r{c.left + 2, c.top + 2, c.right, c.bottom};
    PaintText(dc, r, st->simpleText.c_str(), RGB(0, 0, 0));
  } else {
    for (int i = 0; i < (int)st->parts.size(); ++i) {
      RECT r = PartRect(h, st, i);
      // Parts without width are skipped, as are those whose right edge lies left of their start.
      if (r.right <= r.left) continue;
      const Part& p = st->parts[i];
      if (!(p.type & SBT_NOBORDERS)) PaintEdge(dc, r, (p.type & SBT_POPOUT) != 0);
      RECT t{r.left + 3, r.top, r.right - 3, r.bottom};
      PaintText(dc, t, p.text.c_str(), RGB(0, 0, 0));
    }
  }
  EndPaintOf(h, &ps);
}

}  // namespace

LRESULT StatusBarWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  StatusState* st = State(h);
  if (!st) return 0;
  // Only the text and rectangle messages carry a part index in the low byte of wp; the others
  // ignore these two values.
  int i = (int)LOBYTE(wp);
  bool valid = i >= 0 && i < (int)st->parts.size();
  switch (msg) {
    case SB_SETPARTS: {
      int n = (int)wp;
      if (n <= 0 || n > 256 || !lp) return FALSE;
      // Parts that remain keep their text and type; added ones start empty.
      st->parts.resize(n);
      for (int k = 0; k < n; ++k) st->parts[k].right = ((const int*)lp)[k];
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETPARTS: {
      int n = (int)st->parts.size();
      if (lp)
        for (int k = 0; k < std::min(n, (int)wp); ++k) ((int*)lp)[k] = st->parts[k].right;
      // The result is the full count, even when wp allowed fewer edges to be copied.
      return n;
    }
    case SB_SETTEXTA: {
      std::string text = lp ? (const char*)lp : "";
      if (i == 255 || (st->simple && i == 0xFF)) {
        // Index 255 sets the simple text even while the bar shows its parts, so it can be ready
        // before SB_SIMPLE switches over.
        st->simpleText = text;
      } else {
        if (!valid) return FALSE;
        st->parts[i].text = text;
        // The type sits in the second byte of wp, above the part index, and is kept unshifted to
        // compare with the SBT_ flags.
        st->parts[i].type = (UINT)(wp & 0xFF00);
      }
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETTEXTA:
    case SB_GETTEXTLENGTHA: {
      if (!valid) return 0;
      const Part& p = st->parts[i];
      if (msg == SB_GETTEXTA) CopyOut(p.text, lp);
      return TextInfo(p.text, p.type);
    }
    case SB_GETRECT:
      if (!valid || !lp) return FALSE;
      *(RECT*)lp = PartRect(h, st, i);
      return TRUE;
    case SB_GETBORDERS:
      if (lp) {
        int* b = (int*)lp;
        b[0] = 0;  // horizontal border
        b[1] = 2;  // vertical border
        b[2] = 2;  // between parts
      }
      return TRUE;
    case SB_SETMINHEIGHT: st->minHeight = (int)wp; return 0;
    case SB_SIMPLE:
      st->simple = wp != 0;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(h, msg, wp, lp);
      // The window text doubles as the text of the first part.
      st->parts[0].text = lp ? (const char*)lp : "";
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_PAINT: Paint(h, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// Returns what the bar shows at present: the simple text alone in simple mode, otherwise one entry
// per part, empty ones included.
std::vector<std::string> StatusBarTexts(HWND h) {
  std::vector<std::string> out;
  if (KindOf(h) != ControlKind::StatusBar) return out;
  StatusState* st = State(h);
  if (st->simple) return {st->simpleText};
  for (const Part& p : st->parts) out.push_back(p.text);
  return out;
}

}  // namespace svy

// The edit control: single- and multi-line text in code page 932, with selection, text
// limit, read-only, number-only and case styles, one level of undo, and Windows'
// notifications (EN_UPDATE and EN_CHANGE for typing, EM_REPLACESEL and WM_SETTEXT alike).
#include <algorithm>
#include <cstring>

#include "win32/Clipboard.h"
#include "win32/Controls.h"
#include "win32/Mbcs.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

constexpr UINT kDefaultLimit = 32767;

// The text itself lives in WindowObject::text; the selection ends are byte offsets into it.
// selStart may be the larger one after selecting backwards, so code that needs a range takes the
// min and max first.
struct EditState : ControlState {
  int selStart = 0;  // the anchor
  int selEnd = 0;    // the caret
  UINT limit = kDefaultLimit;
  bool modified = false;
  char passwordChar = 0;
  unsigned char pendingLead = 0;  // the first byte of a double-byte character being typed
  bool canUndo = false;
  // A copy of the whole text before the change, not a difference; it and the two offsets below
  // mean something while canUndo is set.
  std::string undoText;
  int undoStart = 0, undoEnd = 0;
};

// Creates the state on first use, so no creation message is needed. The cast gives null when the
// window's control data belongs to another kind of control, and callers must check for that.
EditState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) {
    auto st = std::make_unique<EditState>();
    if (w->style & ES_PASSWORD) st->passwordChar = '*';
    w->control = std::move(st);
  }
  return dynamic_cast<EditState*>(w->control.get());
}

// A lead byte that is the last byte of the string counts as a single character, so stepping by two
// cannot run past the end.
bool LeadAt(const std::string& s, int i) { return i >= 0 && i + 1 < (int)s.size() && _ismbblead((unsigned char)s[i]); }
// The start of the character that holds byte i (scanning from the start, as a trail
// byte may look like a lead byte).
int CharStart(const std::string& s, int i) {
  int p = 0;
  while (p < (int)s.size()) {
    int n = LeadAt(s, p) ? 2 : 1;
    if (p + n > i) return p;
    p += n;
  }
  return (int)s.size();
}
// Clamps i into the text and moves an offset inside a double-byte character back to its first
// byte. With the bytes 82 A0 61, offset 1 becomes 0, while 2 and 3 stay. Offsets from outside go
// through here so that an edit cannot split a character.
int Snap(const std::string& s, int i) {
  i = std::clamp(i, 0, (int)s.size());
  return CharStart(s, i) == i || i == (int)s.size() ? i : CharStart(s, i);
}
// Looks up the character that holds the byte before i: with 82 A0 and i = 2, CharStart of 1 gives
// 0, so a step left crosses both bytes.
int PrevChar(const std::string& s, int i) { return i <= 0 ? 0 : CharStart(s, i - 1); }
int NextChar(const std::string& s, int i) {
  if (i >= (int)s.size()) return (int)s.size();
  return i + (LeadAt(s, i) ? 2 : 1);
}
// The longest head of t, cut at a character boundary, that is at most n bytes.
std::string HeadBytes(const std::string& t, size_t n) {
  size_t p = 0;
  while (p < t.size()) {
    size_t c = LeadAt(t, (int)p) ? 2 : 1;
    if (p + c > n) break;
    p += c;
  }
  return t.substr(0, p);
}

// The parent handles each notification before NotifyParent returns and may destroy the window
// during EN_UPDATE, hence the check before EN_CHANGE. After this call a caller should rely on h
// alone and not on a state, window or text reference fetched earlier.
void Changed(HWND h) {
  InvalidateRect(h, nullptr, TRUE);
  NotifyParent(h, EN_UPDATE);
  if (IsWindow(h)) NotifyParent(h, EN_CHANGE);
}

// Replaces the selection; `user` applies the typing rules. Returns false when nothing fit.
bool ReplaceSelection(HWND h, std::string s, bool user, bool undoable) {
  WindowObject* w = GetWindowObject(h);
  EditState* st = State(h);
  if (!w || !st) return false;
  std::string& text = w->text;
  int a = std::min(st->selStart, st->selEnd), b = std::max(st->selStart, st->selEnd);
  a = Snap(text, a);
  b = Snap(text, b);
  if (user) {
    if (w->style & ES_UPPERCASE) MbcsMakeUpper(s);
    if (w->style & ES_LOWERCASE) MbcsMakeLower(s);
  }
  if (!(w->style & ES_MULTILINE)) {
    // a single line holds no line breaks: the text stops at the first one
    size_t nl = s.find_first_of("\r\n");
    if (nl != std::string::npos) s.resize(nl);
  }
  // The selected bytes are about to go, so they count as free: limit 10, text 8 and selection 3
  // leave 5 bytes, and room is 5. Text already at or over the limit gives 0, because the unsigned
  // subtraction would otherwise wrap to a huge number.
  size_t room = text.size() - (b - a) >= st->limit ? 0 : st->limit - (text.size() - (b - a));
  bool truncated = false;
  if (s.size() > room) {
    s = HeadBytes(s, room);
    truncated = true;
  }
  // Nothing to insert and nothing to delete: the undo copy, the modified flag and the EN_CHANGE
  // pair are left alone, and the parent hears at most EN_MAXTEXT.
  if (s.empty() && a == b) {
    if (truncated) NotifyParent(h, EN_MAXTEXT);
    return false;
  }
  // Must be saved before the replace below, while text and selection still hold their old values.
  if (undoable) {
    st->undoText = text;
    st->undoStart = st->selStart;
    st->undoEnd = st->selEnd;
    st->canUndo = true;
  }
  text.replace(a, b - a, s);
  st->selStart = st->selEnd = a + (int)s.size();
  st->modified = true;
  Changed(h);
  if (truncated && IsWindow(h)) NotifyParent(h, EN_MAXTEXT);
  return true;
}

int LineStart(const std::string& t, int line) {
  int p = 0;
  for (int l = 0; l < line; ++l) {
    size_t nl = t.find("\r\n", p);
    if (nl == std::string::npos) return -1;
    p = (int)nl + 2;
  }
  return p;
}
int LineOf(const std::string& t, int ch) {
  int line = 0;
  size_t p = 0;
  for (;;) {
    size_t nl = t.find("\r\n", p);
    if (nl == std::string::npos || (int)nl >= ch) return line;
    p = nl + 2;
    ++line;
  }
}
int LineLength(const std::string& t, int start) {
  size_t nl = t.find("\r\n", start);
  return (int)((nl == std::string::npos ? t.size() : nl) - start);
}

// With extend the anchor stays put and the selection grows or shrinks towards the caret; without
// it both ends meet at the new place.
void MoveCaret(HWND h, int to, bool extend) {
  EditState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return;
  to = Snap(w->text, to);
  st->selEnd = to;
  if (!extend) st->selStart = to;
}

// Takes one byte per call, so a double-byte character arrives in two calls and is inserted on the
// second.
void Char(HWND h, unsigned ch) {
  WindowObject* w = GetWindowObject(h);
  EditState* st = State(h);
  if (!w || !st) return;
  bool readOnly = (w->style & ES_READONLY) != 0;
  // This comes before the other tests because a trail byte can have the value of an ordinary ASCII
  // character and must not be judged as one. The lead is cleared first, so it is used up even when
  // the pair is refused.
  if (st->pendingLead) {
    std::string s{(char)st->pendingLead, (char)ch};
    st->pendingLead = 0;
    if (!readOnly && !(w->style & ES_NUMBER)) ReplaceSelection(h, s, true, true);
    return;
  }
  if (ch == '\b') {
    if (readOnly) return;
    // With no selection, backspace selects the character before the caret and then deletes it like
    // any other selection; at offset 0 there is nothing to delete.
    if (st->selStart == st->selEnd) {
      if (st->selEnd == 0) return;
      st->selStart = PrevChar(w->text, st->selEnd);
    }
    ReplaceSelection(h, "", true, true);
    return;
  }
  if (ch == '\r') {
    if (!readOnly && (w->style & ES_MULTILINE)) ReplaceSelection(h, "\r\n", true, true);
    return;
  }
  if (ch == '\t') {
    if (!readOnly && (w->style & ES_MULTILINE)) ReplaceSelection(h, "\t", true, true);
    return;
  }
  if (ch < 0x20 || ch == 0x7F) return;
  if (readOnly) return;
  if (_ismbblead(ch)) {
    st->pendingLead = (unsigned char)ch;
    return;
  }
  if ((w->style & ES_NUMBER) && !(ch >= '0' && ch <= '9')) {
    MessageBeep(0);  // Windows shows a balloon tip here: only digits are accepted
    return;
  }
  ReplaceSelection(h, std::string(1, (char)ch), true, true);
}

}  // namespace

LRESULT EditWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  EditState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  std::string& text = w->text;
  bool multi = (w->style & ES_MULTILINE) != 0;
  switch (msg) {
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Asking for all keys lets Enter reach the edit as a line break instead of pressing the
      // dialog's default button.
      if (multi && (w->style & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_SETTEXT: {
      // The new text is stored without applying the limit; a null pointer clears it. Earlier undo
      // data and a half-typed character belong to the old text, so both are dropped.
      text = lp ? (const char*)lp : "";
      st->selStart = st->selEnd = 0;
      st->modified = false;
      st->canUndo = false;
      st->pendingLead = 0;
      Changed(h);
      return TRUE;
    }
    case WM_CHAR: Char(h, (unsigned)(wp & 0xFF)); return 0;
    case WM_KEYDOWN: {
      bool shift = GetKeyState(VK_SHIFT) < 0;
      switch (wp) {
        case VK_DELETE:
          if (w->style & ES_READONLY) return 0;
          if (st->selStart == st->selEnd) {
            if (st->selEnd >= (int)text.size()) return 0;
            st->selEnd = NextChar(text, st->selEnd);
          }
          ReplaceSelection(h, "", true, true);
          return 0;
        case VK_LEFT: MoveCaret(h, PrevChar(text, st->selEnd), shift); return 0;
        case VK_RIGHT: MoveCaret(h, NextChar(text, st->selEnd), shift); return 0;
        case VK_HOME: MoveCaret(h, multi ? LineStart(text, LineOf(text, st->selEnd)) : 0, shift); return 0;
        case VK_END: {
          int to = (int)text.size();
          if (multi) {
            int ls = LineStart(text, LineOf(text, st->selEnd));
            // The end lies before the line break: in "ab\r\ncd" with the caret at 1, the line
            // starts at 0, has length 2, and the caret goes to 2.
            to = ls + LineLength(text, ls);
          }
          MoveCaret(h, to, shift);
          return 0;
        }
      }
      return 0;
    }
    case EM_GETSEL: {
      DWORD a = (DWORD)std::min(st->selStart, st->selEnd), b = (DWORD)std::max(st->selStart, st->selEnd);
      if (wp) *(DWORD*)wp = a;
      if (lp) *(DWORD*)lp = b;
      // The return value packs two 16-bit offsets, so larger ones give -1; the pointers above
      // still receive the full values.
      return (a > 0xFFFF || b > 0xFFFF) ? -1 : MAKELONG(a, b);
    }
    case EM_SETSEL: {
      int a = (int)(LONG)wp, b = (int)(LONG)lp;
      if (a == -1) {
        st->selStart = st->selEnd;  // the selection goes, the caret stays
        return 0;
      }
      int n = (int)text.size();
      // Out-of-range ends become the text length, which is how 0 and -1 select everything. The
      // order of a and b is kept, so a larger start puts the caret before the anchor.
      if (a < -1 || a > n) a = n;
      if (b < 0 || b > n) b = n;
      st->selStart = Snap(text, a);
      st->selEnd = Snap(text, b);
      return 0;
    }
    case EM_REPLACESEL:
      if (!ReplaceSelection(h, lp ? (const char*)lp : "", false, wp != 0)) return 0;
      return 0;
    // Zero chooses the largest limit for the style. Text already longer is not cut; it just leaves
    // no room for more.
    case EM_LIMITTEXT: st->limit = wp ? (UINT)wp : (multi ? 0xFFFFFFFFu : 0x7FFFFFFEu); return 0;
    case EM_GETLIMITTEXT: return (LRESULT)st->limit;
    case EM_GETMODIFY: return st->modified ? TRUE : FALSE;
    case EM_SETMODIFY: st->modified = wp != 0; return 0;
    case EM_SETREADONLY:
      if (wp) w->style |= ES_READONLY;
      else w->style &= ~ES_READONLY;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case EM_SETPASSWORDCHAR:
      st->passwordChar = (char)wp;
      if (wp) w->style |= ES_PASSWORD;
      else w->style &= ~ES_PASSWORD;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR: return (unsigned char)st->passwordChar;
    case EM_CANUNDO: return st->canUndo ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO: {
      if (!st->canUndo) return FALSE;
      // Current and saved contents trade places, so a second undo acts as a redo: after "ab"
      // became "abc", one undo gives "ab" and the next gives "abc" again. canUndo therefore stays
      // set.
      std::string now = text;
      int s0 = st->selStart, s1 = st->selEnd;
      text = st->undoText;
      st->selStart = st->undoStart;
      st->selEnd = st->undoEnd;
      st->undoText = now;
      st->undoStart = s0;
      st->undoEnd = s1;
      st->modified = true;
      Changed(h);
      return TRUE;
    }
    case EM_EMPTYUNDOBUFFER: st->canUndo = false; return 0;
    case EM_GETLINECOUNT: {
      if (!multi) return 1;
      // A text has one more line than it has breaks, so empty text counts as 1 and "a\r\n" as 2.
      int n = 1;
      for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++n;
      return n;
    }
    case EM_LINEINDEX: {
      int line = (int)(LONG)wp;
      if (line == -1) line = LineOf(text, st->selEnd);
      return multi ? LineStart(text, line) : (line == 0 ? 0 : -1);
    }
    case EM_LINEFROMCHAR: {
      int ch = (int)(LONG)wp;
      if (ch == -1) ch = st->selEnd;
      return multi ? LineOf(text, ch) : 0;
    }
    case EM_LINELENGTH: {
      int ch = (int)(LONG)wp;
      if (!multi) return (LRESULT)text.size();
      if (ch == -1) ch = st->selEnd;
      return LineLength(text, LineStart(text, LineOf(text, ch)));
    }
    case EM_GETLINE: {
      char* buf = (char*)lp;
      if (!buf) return 0;
      WORD cap;
      // The caller passes the buffer's capacity in its first two bytes; it has to be read before
      // the line overwrites them. memcpy avoids assuming that the buffer is aligned.
      std::memcpy(&cap, buf, sizeof cap);
      int start = multi ? LineStart(text, (int)wp) : ((int)wp == 0 ? 0 : -1);
      if (start < 0) return 0;
      int len = std::min<int>(LineLength(text, start), cap);
      std::memcpy(buf, text.data() + start, len);  // not terminated, as Windows' is not
      return len;
    }
    case EM_SCROLLCARET: return TRUE;
    case EM_GETFIRSTVISIBLELINE: return 0;
    case WM_CUT:
    case WM_COPY:
      if (st->selStart != st->selEnd && !(w->style & ES_PASSWORD)) {
        int a = std::min(st->selStart, st->selEnd), b = std::max(st->selStart, st->selEnd);
        svy::SetClipboardText(text.substr(a, b - a));
      }
      if (msg == WM_COPY) return 0;
      [[fallthrough]];
    case WM_CLEAR:
      if (!(w->style & ES_READONLY) && st->selStart != st->selEnd) ReplaceSelection(h, "", false, true);
      return 0;
    case WM_PASTE: {
      std::string clip;
      if ((w->style & ES_READONLY) || !svy::ClipboardText(&clip)) return 0;
      if (!multi) clip = clip.substr(0, clip.find_first_of("\r\n"));  // one line takes the first line
      ReplaceSelection(h, clip, false, true);
      return 0;
    }
    case WM_SETFOCUS: NotifyParent(h, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
      // Otherwise a lead byte typed before the focus left would join with the first byte typed
      // after it returns.
      st->pendingLead = 0;
      NotifyParent(h, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN: SetFocus(h); return 0;
    case WM_LBUTTONDBLCLK:
      SetFocus(h);
      st->selStart = 0;
      st->selEnd = (int)text.size();
      return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

namespace {
// Posts one message per byte and returns before the control has handled them. A "\r\n" pair is
// sent as a single '\r', which Char turns back into a full break; a lone '\n' is sent as '\r' too.
// So "a\r\nb" posts three characters.
void TypeChars(HWND h, const std::string& text) {
  for (size_t i = 0; i < text.size() && IsWindow(h); ++i) {
    unsigned char c = (unsigned char)text[i];
    if (c == '\n' && i > 0 && text[i - 1] == '\r') continue;
    if (c == '\n') c = '\r';
    // a typed character comes through the queue, where the message loop's filters see it
    PostMessage(h, WM_CHAR, c, 1);
  }
}
// A combo box is typed into through its edit child; one without such a child, or another kind of
// control, gives null.
HWND EditOf(HWND h) {
  if (KindOf(h) == ControlKind::Edit) return h;
  if (KindOf(h) == ControlKind::ComboBox) {
    for (HWND c : ChildrenOf(h))
      if (KindOf(c) == ControlKind::Edit) return c;
  }
  return nullptr;
}
}  // namespace

bool UserReplaceText(HWND h, const std::string& text) {
  HWND e = EditOf(h);
  if (!e || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  SetFocus(e);
  if (!IsWindow(e)) return false;
  // Sent, not posted, so the whole text is selected before the first posted character arrives and
  // replaces it. For empty text a backspace deletes the selection instead.
  SendMessage(e, EM_SETSEL, 0, -1);
  if (text.empty()) {
    PostMessage(e, WM_CHAR, '\b', 1);
    return true;
  }
  TypeChars(e, text);
  return true;
}

// Types over the present selection or at the caret, without selecting everything first. True means
// the characters were posted, not that the control accepted them.
bool UserTypeText(HWND h, const std::string& text) {
  HWND e = EditOf(h);
  if (!e || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  if (GetFocus() != e) SetFocus(e);
  TypeChars(e, text);
  return true;
}

}  // namespace svy

// The reader of resource text files and the module table.
#include "win32/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/UserFolders.h"

namespace svy {
namespace {

// One lexical unit of a line. `text` holds the decoded characters of a string, the spelling of a
// number, or the word itself; `number` has a meaning only when `kind` is Number. Tokenize pushes
// no End token: the parser sees the end of a line from the token count.
struct Token {
  enum Kind { Word, Number, String, Comma, Bar, End } kind = End;
  std::string text;
  long long number = 0;
};

// A constant that a resource file may write by name wherever a number or a style flag is expected.
struct Symbol {
  const char* name;
  DWORD value;
};
// Names are matched exactly, case included, by a linear search. A name that is not in this table
// makes the line fail, so a resource file that needs another constant needs a new row here.
// IDC_STATIC is negative, hence its cast; Number turns it back with a cast to int.
const Symbol kSymbols[] = {
    {"WS_OVERLAPPED", WS_OVERLAPPED},
    {"WS_POPUP", WS_POPUP},
    {"WS_CHILD", WS_CHILD},
    {"WS_MINIMIZE", WS_MINIMIZE},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
    {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
    {"WS_MAXIMIZE", WS_MAXIMIZE},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_BORDER", WS_BORDER},
    {"WS_DLGFRAME", WS_DLGFRAME},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_HSCROLL", WS_HSCROLL},
    {"WS_SYSMENU", WS_SYSMENU},
    {"WS_THICKFRAME", WS_THICKFRAME},
    {"WS_GROUP", WS_GROUP},
    {"WS_TABSTOP", WS_TABSTOP},
    {"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
    {"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
    {"WS_OVERLAPPEDWINDOW", WS_OVERLAPPEDWINDOW},
    {"WS_POPUPWINDOW", WS_POPUPWINDOW},
    {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME},
    {"WS_EX_NOPARENTNOTIFY", WS_EX_NOPARENTNOTIFY},
    {"WS_EX_TOPMOST", WS_EX_TOPMOST},
    {"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT},
    {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW},
    {"WS_EX_WINDOWEDGE", WS_EX_WINDOWEDGE},
    {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
    {"WS_EX_CONTEXTHELP", WS_EX_CONTEXTHELP},
    {"WS_EX_RIGHT", WS_EX_RIGHT},
    {"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT},
    {"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
    {"WS_EX_APPWINDOW", WS_EX_APPWINDOW},
    {"DS_ABSALIGN", DS_ABSALIGN},
    {"DS_SYSMODAL", DS_SYSMODAL},
    {"DS_LOCALEDIT", DS_LOCALEDIT},
    {"DS_SETFONT", DS_SETFONT},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"DS_NOIDLEMSG", DS_NOIDLEMSG},
    {"DS_SETFOREGROUND", DS_SETFOREGROUND},
    {"DS_3DLOOK", DS_3DLOOK},
    {"DS_FIXEDSYS", DS_FIXEDSYS},
    {"DS_NOFAILCREATE", DS_NOFAILCREATE},
    {"DS_CONTROL", DS_CONTROL},
    {"DS_CENTER", DS_CENTER},
    {"DS_CENTERMOUSE", DS_CENTERMOUSE},
    {"DS_CONTEXTHELP", DS_CONTEXTHELP},
    {"DS_SHELLFONT", DS_SHELLFONT},
    {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    {"BS_CHECKBOX", BS_CHECKBOX},
    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_RADIOBUTTON", BS_RADIOBUTTON},
    {"BS_3STATE", BS_3STATE},
    {"BS_AUTO3STATE", BS_AUTO3STATE},
    {"BS_GROUPBOX", BS_GROUPBOX},
    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    {"BS_OWNERDRAW", BS_OWNERDRAW},
    {"BS_LEFTTEXT", BS_LEFTTEXT},
    {"BS_ICON", BS_ICON},
    {"BS_BITMAP", BS_BITMAP},
    {"BS_LEFT", BS_LEFT},
    {"BS_RIGHT", BS_RIGHT},
    {"BS_CENTER", BS_CENTER},
    {"BS_TOP", BS_TOP},
    {"BS_BOTTOM", BS_BOTTOM},
    {"BS_VCENTER", BS_VCENTER},
    {"BS_PUSHLIKE", BS_PUSHLIKE},
    {"BS_MULTILINE", BS_MULTILINE},
    {"BS_NOTIFY", BS_NOTIFY},
    {"BS_FLAT", BS_FLAT},
    {"ES_LEFT", ES_LEFT},
    {"ES_CENTER", ES_CENTER},
    {"ES_RIGHT", ES_RIGHT},
    {"ES_MULTILINE", ES_MULTILINE},
    {"ES_UPPERCASE", ES_UPPERCASE},
    {"ES_LOWERCASE", ES_LOWERCASE},
    {"ES_PASSWORD", ES_PASSWORD},
    {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"ES_NOHIDESEL", ES_NOHIDESEL},
    {"ES_OEMCONVERT", ES_OEMCONVERT},
    {"ES_READONLY", ES_READONLY},
    {"ES_WANTRETURN", ES_WANTRETURN},
    {"ES_NUMBER", ES_NUMBER},
    {"SS_LEFT", SS_LEFT},
    {"SS_CENTER", SS_CENTER},
    {"SS_RIGHT", SS_RIGHT},
    {"SS_ICON", SS_ICON},
    {"SS_BLACKRECT", SS_BLACKRECT},
    {"SS_GRAYRECT", SS_GRAYRECT},
    {"SS_WHITERECT", SS_WHITERECT},
    {"SS_BLACKFRAME", SS_BLACKFRAME},
    {"SS_GRAYFRAME", SS_GRAYFRAME},
    {"SS_WHITEFRAME", SS_WHITEFRAME},
    {"SS_SIMPLE", SS_SIMPLE},
    {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP},
    {"SS_OWNERDRAW", SS_OWNERDRAW},
    {"SS_BITMAP", SS_BITMAP},
    {"SS_ETCHEDHORZ", SS_ETCHEDHORZ},
    {"SS_ETCHEDVERT", SS_ETCHEDVERT},
    {"SS_ETCHEDFRAME", SS_ETCHEDFRAME},
    {"SS_NOPREFIX", SS_NOPREFIX},
    {"SS_NOTIFY", SS_NOTIFY},
    {"SS_CENTERIMAGE", SS_CENTERIMAGE},
    {"SS_SUNKEN", SS_SUNKEN},
    {"CBS_SIMPLE", CBS_SIMPLE},
    {"CBS_DROPDOWN", CBS_DROPDOWN},
    {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    {"CBS_OWNERDRAWFIXED", CBS_OWNERDRAWFIXED},
    {"CBS_OWNERDRAWVARIABLE", CBS_OWNERDRAWVARIABLE},
    {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL},
    {"CBS_OEMCONVERT", CBS_OEMCONVERT},
    {"CBS_SORT", CBS_SORT},
    {"CBS_HASSTRINGS", CBS_HASSTRINGS},
    {"CBS_NOINTEGRALHEIGHT", CBS_NOINTEGRALHEIGHT},
    {"CBS_DISABLENOSCROLL", CBS_DISABLENOSCROLL},
    {"CBS_UPPERCASE", CBS_UPPERCASE},
    {"CBS_LOWERCASE", CBS_LOWERCASE},
    {"LBS_NOTIFY", LBS_NOTIFY},
    {"LBS_SORT", LBS_SORT},
    {"LBS_NOREDRAW", LBS_NOREDRAW},
    {"LBS_MULTIPLESEL", LBS_MULTIPLESEL},
    {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
    {"LBS_OWNERDRAWVARIABLE", LBS_OWNERDRAWVARIABLE},
    {"LBS_HASSTRINGS", LBS_HASSTRINGS},
    {"LBS_USETABSTOPS", LBS_USETABSTOPS},
    {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
    {"LBS_MULTICOLUMN", LBS_MULTICOLUMN},
    {"LBS_WANTKEYBOARDINPUT", LBS_WANTKEYBOARDINPUT},
    {"LBS_EXTENDEDSEL", LBS_EXTENDEDSEL},
    {"LBS_DISABLENOSCROLL", LBS_DISABLENOSCROLL},
    {"LBS_NODATA", LBS_NODATA},
    {"LBS_NOSEL", LBS_NOSEL},
    {"LBS_STANDARD", LBS_STANDARD},
    {"IDOK", IDOK},
    {"IDCANCEL", IDCANCEL},
    {"IDABORT", IDABORT},
    {"IDRETRY", IDRETRY},
    {"IDIGNORE", IDIGNORE},
    {"IDYES", IDYES},
    {"IDNO", IDNO},
    {"IDCLOSE", IDCLOSE},
    {"IDHELP", IDHELP},
    {"IDC_STATIC", (DWORD)IDC_STATIC},
};

// Leaves *out untouched when the name is unknown, so callers may read it only after a true result.
bool LookupSymbol(const std::string& w, DWORD* out) {
  for (const Symbol& s : kSymbols)
    if (w == s.name) {
      *out = s.value;
      return true;
    }
  return false;
}

// Splits one line into tokens; strings keep double-byte characters whole, so that a
// trail byte 0x5C is never taken for an escape.
bool Tokenize(std::string_view line, std::vector<Token>* out, std::string* why) {
  size_t i = 0;
  while (i < line.size()) {
    // Unsigned, so that bytes from 0x80 up compare as positive values and may be passed to the
    // <cctype> functions.
    unsigned char c = (unsigned char)line[i];
    // Lines are split at \n only, so the \r of a CRLF file arrives here and is skipped as blank
    // space.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == ';' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/')) {
      break;  // the rest of the line is a comment
    } else if (c == ',') {
      out->push_back(Token{Token::Comma, ",", 0});
      ++i;
    } else if (c == '|') {
      out->push_back(Token{Token::Bar, "|", 0});
      ++i;
    } else if (c == '"') {
      std::string s;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        unsigned char d = (unsigned char)line[i];
        if (_ismbblead(d)) {
          // A lead byte at the very end of the line gets a trail of 0, which lies outside both
          // ranges below and so ends in the error instead of a read past the line.
          unsigned char t = i + 1 < line.size() ? (unsigned char)line[i + 1] : 0;
          if (!((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC))) {
            *why = "a double-byte character is cut off";
            return false;
          }
          // Both bytes are copied at once, so a trail byte that looks like a quote, a bar or a
          // backslash never reaches the tests below.
          s += line.substr(i, 2);
          i += 2;
          continue;
        }
        if (d == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {  // "" stands for one quote
            s += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        // Only the escapes listed here are accepted; any other is an error, so a path written with
        // single backslashes is usually refused rather than silently changed. \0 puts one zero
        // byte into the text, which std::string carries like any other character.
        if (d == '\\') {
          if (i + 1 >= line.size()) {
            *why = "a backslash ends the line";
            return false;
          }
          char e = line[i + 1];
          switch (e) {
            case 'n': s += '\n'; break;
            case 't': s += '\t'; break;
            case 'r': s += '\r'; break;
            case '\\': s += '\\'; break;
            case '"': s += '"'; break;
            case '0': s += '\0'; break;
            default: *why = std::string("unknown escape \\") + e; return false;
          }
          i += 2;
          continue;
        }
        s += (char)d;
        ++i;
      }
      if (!closed) {
        *why = "a text is not closed";
        return false;
      }
      out->push_back(Token{Token::String, s, 0});
    } else if ((c >= '0' && c <= '9') || c == '-') {
      // A minus sign is part of the number; the digits are gathered without it and the sign is
      // applied at the end.
      size_t j = i + (c == '-' ? 1 : 0);
      int base = 10;
      if (j + 1 < line.size() && line[j] == '0' && (line[j + 1] == 'x' || line[j + 1] == 'X')) {
        base = 16;
        j += 2;
      }
      size_t start = j;
      unsigned long long v = 0;
      // In base 10 a letter stops the loop even if it is a hex digit, and the check after the loop
      // then refuses it: 12ab is an error, not 12 followed by a word.
      while (j < line.size() && std::isxdigit((unsigned char)line[j]) &&
             (base == 16 || std::isdigit((unsigned char)line[j]))) {
        int d =
            std::isdigit((unsigned char)line[j]) ? line[j] - '0' : (std::tolower((unsigned char)line[j]) - 'a' + 10);
        // The limit is tested after every digit, so v is at most 0xFFFFFFFF before it is
        // multiplied and the 64-bit value cannot overflow. For 0x1F: v is 1, then 1 * 16 + 15 =
        // 31.
        v = v * base + d;
        if (v > 0xFFFFFFFFull) {
          *why = "a number is too large";
          return false;
        }
        ++j;
      }
      // Catches a lone minus sign and a bare 0x, where the loop above took nothing.
      if (j == start) {
        *why = "a number has no digits";
        return false;
      }
      if (j < line.size() && (std::isalpha((unsigned char)line[j]) || line[j] == '_')) {
        *why = "a number runs into a word";
        return false;
      }
      // Held as a signed 64-bit value, so both -1 and 0xFFFFFFFF are kept exactly; the narrower
      // range is checked where the number is used.
      long long n = (long long)v;
      if (c == '-') n = -n;
      out->push_back(Token{Token::Number, std::string(line.substr(i, j - i)), n});
      i = j;
    } else if (std::isalpha(c) || c == '_' || c == '{' || c == '}') {
      size_t j = i;
      // A brace is a token of its own whatever follows it, while a word runs on through letters,
      // digits and underscores.
      if (c == '{' || c == '}') {
        ++j;
      } else {
        while (j < line.size() && (std::isalnum((unsigned char)line[j]) || line[j] == '_')) ++j;
      }
      std::string w(line.substr(i, j - i));
      // Braces become the words BEGIN and END here, so the parser has to know one spelling only.
      if (w == "{") w = "BEGIN";
      if (w == "}") w = "END";
      out->push_back(Token{Token::Word, w, 0});
      i = j;
    } else {
      *why = "unexpected character";
      return false;
    }
  }
  return true;
}

// A single-pass, line-by-line parser. Each statement starts on its own line with a keyword;
// NextLine loads the tokens of a line, and the small readers (Number, Id, String, Flags, Comma)
// consume them from pos_ onwards. Every reader returns false to stop, and the reason travels in
// why_ up to Run, which reports it with the line reached.
class Parser {
 public:
  Parser(std::string_view text, const std::string& name, const std::string& folder) : name_(name), folder_(folder) {
    size_t p = 0;
    // The <= lets the last line in without a closing newline, and makes even an empty text give
    // one empty line, so lines_ is never empty. For "a\nb", p goes 0, 2, 4 and the lines are "a"
    // and "b".
    while (p <= text.size()) {
      size_t nl = text.find('\n', p);
      if (nl == std::string_view::npos) nl = text.size();
      lines_.push_back(text.substr(p, nl - p));
      p = nl + 1;
    }
  }

  // Stops at the first fault, and `out` may by then hold the blocks read before it; Parse
  // therefore hands in a set of its own and drops it on failure.
  bool Run(ResourceSet* out, std::string* error) {
    while (NextLine()) {
      // This refers into toks_, which a block replaces as soon as it moves to its next line. The
      // chain below reads it only before a block starts.
      const std::string& kw = Word(0);
      bool ok;
      if (kw == "DIALOG" || kw == "DIALOGEX") ok = DialogBlock(out);
      else if (kw == "STRINGTABLE") ok = StringBlock(out);
      else if (kw == "MENU" || kw == "MENUEX") ok = MenuBlock(out);
      else if (kw == "TOOLBAR") ok = ToolBarBlock(out);
      else if (kw == "BITMAP") ok = PictureLine(&out->bitmaps, "bitmap");
      else if (kw == "ICON") ok = PictureLine(&out->icons, "icon");
      else ok = Fail("unknown statement " + kw);
      if (!ok) return Report(error);
    }
    // NextLine returns false both at the end of the text and on a line that cannot be split; only
    // why_ tells the two apart.
    if (!why_.empty()) return Report(error);
    return true;
  }

 private:
  bool Report(std::string* error) {
    // a fault found at the end of the text is told at its last line
    long at = std::min<long>(line_, (long)lines_.size() - 1);
    if (error) *error = name_ + ":" + std::to_string(at + 1) + ": " + why_;
    return false;
  }
  // Moves to the next line with tokens; false at the end (or on a bad line, with why_).
  bool NextLine() {
    // Blank and comment-only lines are skipped, so they may stand anywhere, even inside a block.
    // Loading a line destroys the tokens of the last one, and with them any reference got from
    // Word.
    while (++line_ < (long)lines_.size()) {
      toks_.clear();
      pos_ = 0;
      if (!Tokenize(lines_[line_], &toks_, &why_)) return false;
      if (!toks_.empty()) return true;
    }
    return false;
  }
  // The first reason is kept. A caller can thus add a general message such as "DIALOG id, x, y,
  // cx, cy" after a failed reader: it shows only when nothing more exact, such as "a number is out
  // of range", was recorded, for instance after a missing comma.
  bool Fail(const std::string& why) {
    if (why_.empty()) why_ = why;
    return false;
  }
  // Gives an empty string when the token is absent or is not a word, so callers can compare with a
  // keyword without checking the line's length first.
  const std::string& Word(size_t i) {
    static const std::string empty;
    return i < toks_.size() && toks_[i].kind == Token::Word ? toks_[i].text : empty;
  }
  bool AtEnd() const { return pos_ >= toks_.size(); }
  // Takes a comma if one is next and otherwise leaves everything as it was. It records no reason,
  // because it also serves to ask whether an optional part follows.
  bool Comma() {
    if (!AtEnd() && toks_[pos_].kind == Token::Comma) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Reads a literal or a known name and checks it against lo and hi, both included. pos_ moves
  // only on success, but *v may already have been written when the range check fails.
  bool Number(long long* v, long long lo, long long hi) {
    if (AtEnd()) return Fail("a number is missing");
    const Token& t = toks_[pos_];
    if (t.kind == Token::Number) {
      *v = t.number;
    } else if (t.kind == Token::Word) {
      // The value is read back as a signed int, so the name IDC_STATIC comes out negative and is
      // accepted by Id. The literal 0xFFFFFFFF stays 4294967295 and is refused there.
      DWORD s;
      if (!LookupSymbol(t.text, &s)) return Fail("unknown name " + t.text);
      *v = (int)s;
    } else {
      return Fail("a number is missing");
    }
    if (*v < lo || *v > hi) return Fail("a number is out of range");
    ++pos_;
    return true;
  }
  // Accepts -1 to 65535, the -1 being for controls without an id of their own. Blocks that need a
  // real id test for that themselves.
  bool Id(int* id) {
    long long v;
    if (!Number(&v, -1, 0xFFFF)) return false;
    *id = (int)v;
    return true;
  }
  bool Short(short* s) {
    long long v;
    if (!Number(&v, -32768, 32767)) return false;
    *s = (short)v;
    return true;
  }
  bool String(std::string* s) {
    if (AtEnd() || toks_[pos_].kind != Token::String) return Fail("a text in double quotes is missing");
    *s = toks_[pos_++].text;
    return true;
  }
  // A style: flags joined by |, NOT before a flag takes it away from `base`.
  bool Flags(DWORD* inout) {
    // Flags to add and to take away are gathered apart and applied together at the end, so a flag
    // named both ways on one line is off whatever the order. With a base of WS_CHILD | WS_VISIBLE,
    // the text NOT WS_VISIBLE | WS_DISABLED gives WS_CHILD | WS_DISABLED.
    DWORD add = 0, remove = 0;
    bool any = false;
    for (;;) {
      // NOT covers just the one flag after it and has to be repeated for each flag to be removed.
      bool neg = false;
      if (!AtEnd() && toks_[pos_].kind == Token::Word && toks_[pos_].text == "NOT") {
        neg = true;
        ++pos_;
      }
      if (AtEnd()) return Fail("a style is missing");
      const Token& t = toks_[pos_];
      // For a name, LookupSymbol fills this inside the condition below, which is why that branch
      // has an empty body.
      DWORD v;
      if (t.kind == Token::Number) {
        v = (DWORD)t.number;
      } else if (t.kind == Token::Word && LookupSymbol(t.text, &v)) {
      } else {
        return Fail("unknown style " + t.text);
      }
      ++pos_;
      (neg ? remove : add) |= v;
      any = true;
      // Without a bar the style is over and the next token is left to the caller. After a bar
      // another flag must follow, or the check at the top of the loop fails.
      if (AtEnd() || toks_[pos_].kind != Token::Bar) break;
      ++pos_;
    }
    if (!any) return Fail("a style is missing");
    *inout = (*inout | add) & ~remove;
    return true;
  }
  // The && chain reads strictly from left to right and stops at the first failure, so the
  // coordinates after it are not written.
  bool Rect(short* x, short* y, short* cx, short* cy) {
    return Short(x) && Comma() && Short(y) && Comma() && Short(cx) && Comma() && Short(cy);
  }
  bool EndOfLine() { return AtEnd() || Fail("unexpected " + toks_[pos_].text); }
  // BEGIN (or an opening brace) must be alone on the line after the header; it cannot end the
  // header line itself.
  bool Begin() {
    if (!NextLine()) return Fail("BEGIN is missing");
    if (Word(0) != "BEGIN" || toks_.size() != 1) return Fail("BEGIN is missing");
    return true;
  }

  // Reads three parts in turn: the header line, the optional statements up to BEGIN, and one
  // control per line up to END. The dialog enters `out` only once END was found and its id proved
  // new.
  bool DialogBlock(ResourceSet* out) {
    DialogTemplate d;
    int id;
    // Token 0 is the keyword already looked at, so the arguments start at 1; the other blocks do
    // the same.
    pos_ = 1;
    if (!Id(&id) || id <= 0) return Fail("a dialog needs an id above 0");
    d.id = (UINT)id;
    if (!Comma() || !Rect(&d.x, &d.y, &d.cx, &d.cy) || !EndOfLine()) return Fail("DIALOG id, x, y, cx, cy");
    if (d.cx < 0 || d.cy < 0) return Fail("a dialog's size is negative");
    // The style a dialog has when no STYLE line is given. A STYLE line replaces it whole.
    d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    bool styled = false;
    for (;;) {
      if (!NextLine()) return Fail("BEGIN is missing");
      const std::string& kw = Word(0);
      pos_ = 1;
      if (kw == "BEGIN") break;
      if (kw == "CAPTION") {
        if (!String(&d.caption) || !EndOfLine()) return false;
        // A caption brings its title bar only while the default style is in use. After a STYLE
        // line the text is stored and the style is left as written there.
        if (!styled) d.style |= WS_CAPTION;
      } else if (kw == "STYLE") {
        DWORD s = 0;
        if (!Flags(&s) || !EndOfLine()) return false;
        d.style = s;
        styled = true;
      } else if (kw == "EXSTYLE") {
        if (!Flags(&d.exStyle) || !EndOfLine()) return false;
      } else if (kw == "FONT") {
        long long pt;
        // The size is limited to 1 to 72 points; the face name must follow it.
        if (!Number(&pt, 1, 72) || !Comma() || !String(&d.faceName)) return false;
        while (!AtEnd()) ++pos_;  // weight, italic and charset of a DIALOGEX font
        d.pointSize = (int)pt;
        d.style |= DS_SETFONT;
      } else if (kw == "CLASS") {
        if (!String(&d.className) || !EndOfLine()) return false;
      } else {
        return Fail("unknown dialog statement " + kw);
      }
    }
    for (;;) {
      if (!NextLine()) return Fail("END is missing");
      if (Word(0) == "END") break;
      DialogItemTemplate it;
      if (!Control(&it)) return false;
      // Ids must be unique within the dialog, except IDC_STATIC and 0, which any number of
      // controls may share.
      for (const auto& o : d.items)
        if (o.id == it.id && it.id != IDC_STATIC && it.id != 0)
          return Fail("control id " + std::to_string(it.id) + " twice");
      // The items keep the order of the file.
      d.items.push_back(std::move(it));
    }
    // This finds an id given twice in the same text; a clash with an earlier file is found in
    // ResourceSet::Parse.
    if (out->dialogs.count(d.id)) return Fail("dialog " + std::to_string(d.id) + " twice");
    out->dialogs[d.id] = std::move(d);
    return true;
  }

  // Reads one control line in either of two forms: the general CONTROL form, which names its
  // window class and style, or a short form whose class and starting style come from the table
  // below.
  bool Control(DialogItemTemplate* it) {
    const std::string kw = Word(0);
    pos_ = 1;
    struct Kind {
      const char* name;
      const char* cls;
      DWORD style;
      // Whether a quoted text comes before the id. EDITTEXT, COMBOBOX and LISTBOX have none and
      // start with the id.
      bool text;
    };
    static const Kind kKinds[] = {
        {"LTEXT", "Static", SS_LEFT | WS_GROUP, true},
        {"RTEXT", "Static", SS_RIGHT | WS_GROUP, true},
        {"CTEXT", "Static", SS_CENTER | WS_GROUP, true},
        {"ICON", "Static", SS_ICON, true},
        {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
        {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, true},
        {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
        {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, true},
        {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
        {"STATE3", "Button", BS_3STATE | WS_TABSTOP, true},
        {"AUTO3STATE", "Button", BS_AUTO3STATE | WS_TABSTOP, true},
        {"RADIOBUTTON", "Button", BS_RADIOBUTTON, true},
        {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON, true},
        {"GROUPBOX", "Button", BS_GROUPBOX, true},
        {"COMBOBOX", "ComboBox", CBS_SIMPLE | WS_TABSTOP, false},
        {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER, false},
    };
    // Set before any style is read, so that these two flags are on by default and NOT WS_VISIBLE
    // can take one away.
    it->style = WS_CHILD | WS_VISIBLE;
    if (kw == "CONTROL") {
      // CONTROL "text", id, "class", style, x, y, cx, cy [, exstyle]
      if (!String(&it->text) || !Comma() || !Id(&it->id) || !Comma() || !String(&it->className) || !Comma() ||
          !Flags(&it->style) || !Comma() || !Rect(&it->x, &it->y, &it->cx, &it->cy))
        return false;
      if (it->className.empty()) return Fail("a control needs a class");
      // In this form the style was required earlier, so the one optional field left is the
      // extended style.
      if (Comma() && !Flags(&it->exStyle)) return false;
      return EndOfLine();
    }
    for (const Kind& k : kKinds) {
      if (kw != k.name) continue;
      it->className = k.cls;
      // The starting style must be in place before Flags runs, since NOT works on what is already
      // there: EDITTEXT 101, 10, 10, 50, 12, NOT WS_BORDER keeps WS_TABSTOP and loses the border.
      it->style |= k.style;
      if (k.text && (!String(&it->text) || !Comma())) return false;
      if (!Id(&it->id) || !Comma() || !Rect(&it->x, &it->y, &it->cx, &it->cy)) return false;
      if (Comma() && !Flags(&it->style)) return false;
      // The optional fields go by position, so an extended style can be given only after a style.
      if (Comma() && !Flags(&it->exStyle)) return false;
      return EndOfLine();
    }
    return Fail("unknown control " + kw);
  }

  bool StringBlock(ResourceSet* out) {
    if (toks_.size() != 1) return Fail("STRINGTABLE stands alone on its line");
    if (!Begin()) return false;
    for (;;) {
      if (!NextLine()) return Fail("END is missing");
      if (Word(0) == "END") return true;
      // A string line has no keyword and begins with its id, so reading starts at token 0.
      pos_ = 0;
      int id;
      std::string s;
      // Unlike the other blocks, 0 is accepted here; only a negative id is refused.
      if (!Id(&id) || id < 0) return Fail("a string needs an id");
      // The comma between id and text is optional, so the result is ignored.
      Comma();
      if (!String(&s) || !EndOfLine()) return false;
      if (out->strings.count((UINT)id)) return Fail("string " + std::to_string(id) + " twice");
      out->strings[(UINT)id] = s;
    }
  }

  // Reads items up to the END of its own level, the caller having read the BEGIN. A POPUP calls
  // this again for its children, so each level consumes exactly one END.
  bool MenuItems(std::vector<MenuTemplateItem>* items, int depth) {
    // Bounds the recursion. The menu's own items are at depth 0, so 16 popups may nest inside one
    // another and a 17th is refused.
    if (depth > 16) return Fail("menus nest too deep");
    for (;;) {
      if (!NextLine()) return Fail("END is missing");
      const std::string kw = Word(0);
      if (kw == "END") return true;
      MenuTemplateItem it;
      pos_ = 1;
      if (kw == "MENUITEM") {
        // SEPARATOR is a bare word; a quoted "SEPARATOR" is an ordinary item with that caption,
        // because Word answers only for Word tokens.
        if (Word(1) == "SEPARATOR") {
          ++pos_;
          it.flags = MF_SEPARATOR;
          if (!EndOfLine()) return false;
        } else {
          int id;
          if (!String(&it.text) || !Comma() || !Id(&id)) return false;
          it.id = (UINT)id;
          while (Comma()) {
            // After a trailing comma this is an empty string, which matches no option and is
            // refused.
            const std::string& opt = Word(pos_);
            if (opt == "GRAYED") it.flags |= MF_GRAYED;
            else if (opt == "INACTIVE") it.flags |= MF_DISABLED;
            else if (opt == "CHECKED") it.flags |= MF_CHECKED;
            else if (opt == "MENUBREAK") it.flags |= MF_MENUBREAK;
            else if (opt == "MENUBARBREAK") it.flags |= MF_MENUBARBREAK;
            else if (opt == "HELP") it.flags |= MF_HELP;
            else return Fail("unknown menu option " + opt);
            ++pos_;
          }
          if (!EndOfLine()) return false;
        }
      } else if (kw == "POPUP") {
        if (!String(&it.text)) return false;
        // A popup carries no id in the file; it is known by its flag and its children.
        it.flags = MF_POPUP;
        while (Comma()) {
          const std::string& opt = Word(pos_);
          if (opt == "GRAYED") it.flags |= MF_GRAYED;
          else if (opt == "INACTIVE") it.flags |= MF_DISABLED;
          else return Fail("unknown menu option " + opt);
          ++pos_;
        }
        // The order matters: the rest of this line must be checked before Begin loads the next one
        // over it.
        if (!EndOfLine() || !Begin() || !MenuItems(&it.children, depth + 1)) return false;
      } else {
        return Fail("unknown menu statement " + kw);
      }
      // An item is added only when it is complete, a popup with all its children.
      items->push_back(std::move(it));
    }
  }

  bool MenuBlock(ResourceSet* out) {
    MenuTemplate m;
    int id;
    pos_ = 1;
    if (!Id(&id) || id <= 0 || !EndOfLine()) return Fail("MENU id");
    m.id = (UINT)id;
    if (!Begin() || !MenuItems(&m.items, 0)) return false;
    if (out->menus.count(m.id)) return Fail("menu " + std::to_string(m.id) + " twice");
    out->menus[m.id] = std::move(m);
    return true;
  }

  bool ToolBarBlock(ResourceSet* out) {
    ToolBarTemplate t;
    int id;
    long long cx, cy;
    pos_ = 1;
    // Width and height are each limited to 1 to 256. If one of the commas is missing, no other
    // reason exists and the usage text is what gets reported.
    if (!Id(&id) || id <= 0 || !Comma() || !Number(&cx, 1, 256) || !Comma() || !Number(&cy, 1, 256) || !EndOfLine())
      return Fail("TOOLBAR id, cx, cy");
    t.id = (UINT)id;
    t.width = (int)cx;
    t.height = (int)cy;
    if (!Begin()) return false;
    for (;;) {
      if (!NextLine()) return Fail("END is missing");
      const std::string kw = Word(0);
      if (kw == "END") break;
      pos_ = 1;
      if (kw == "SEPARATOR") {
        if (!EndOfLine()) return false;
        // A separator is stored as button 0. BUTTON accepts only ids above 0, so the two cannot be
        // confused.
        t.buttons.push_back(0);
      } else if (kw == "BUTTON") {
        int b;
        if (!Id(&b) || b <= 0 || !EndOfLine()) return Fail("BUTTON id");
        t.buttons.push_back((UINT)b);
      } else {
        return Fail("unknown tool-bar statement " + kw);
      }
    }
    if (out->toolBars.count(t.id)) return Fail("tool bar " + std::to_string(t.id) + " twice");
    out->toolBars[t.id] = std::move(t);
    return true;
  }

  // BITMAP id "file.bmp", ICON id "file.ico": the file beside the resource file, kept as bytes.
  bool PictureLine(std::map<UINT, std::string>* into, const char* what) {
    // Unlike in most statements, no comma stands between the id and the file name.
    int id;
    std::string file;
    pos_ = 1;
    if (!Id(&id) || id <= 0 || !String(&file) || !EndOfLine()) return Fail(std::string(what) + " id \"file\"");
    // The resource text is in code page 932, so the name is converted to UTF-8 before it becomes a
    // path.
    std::filesystem::path rel(Cp932ToUtf8(file));
    // Accepts a relative name with no ".." part anywhere: "img/a.bmp" passes, while "../a.bmp" and
    // "/a.bmp" are refused.
    bool plain = !file.empty() && rel.is_relative();
    for (const auto& part : rel)
      if (part == "..") plain = false;
    if (!plain) return Fail("a picture file is named inside the resource folder: " + file);
    // Without a folder, as when a text is parsed from memory, the name is taken from the current
    // directory.
    std::filesystem::path path = folder_.empty() ? rel : std::filesystem::path(folder_) / rel;
    std::ifstream f(path, std::ios::binary);
    std::ostringstream bytes;
    if (f) bytes << f.rdbuf();
    // An empty file counts as unreadable, so a stored picture has at least one byte.
    if (!f || f.bad() || bytes.str().empty()) return Fail("the picture file " + file + " cannot be read");
    if (into->count((UINT)id)) return Fail(std::string(what) + " " + std::to_string(id) + " twice");
    (*into)[(UINT)id] = bytes.str();
    return true;
  }

  std::string name_;
  std::string folder_;
  // Views into the text given to the constructor, not copies, so that text must outlive the
  // parser.
  std::vector<std::string_view> lines_;
  // Index of the current line; it starts before the first because NextLine steps forward before it
  // reads.
  long line_ = -1;
  std::vector<Token> toks_;
  // The next token to be consumed in toks_.
  size_t pos_ = 0;
  // The first fault found; empty as long as there is none.
  std::string why_;
};

// The module table, with both maps guarded by the mutex. Several names may lead to one handle,
// while each handle has one entry, which owns the resources and keeps the name it was first
// registered under.
struct Modules {
  std::mutex mutex;
  std::map<std::string, HINSTANCE> byName;
  std::map<HINSTANCE, std::pair<std::string, std::unique_ptr<ResourceSet>>> byHandle;
};
Modules& Mods() {
  // Allocated once and never freed, so the table can still be used while other static objects are
  // being destroyed at exit.
  static Modules* m = new Modules;
  return *m;
}

// Works on a copy, since the upper-casing changes its argument; both registering and finding go
// through this key, so case does not matter.
std::string ModuleKey(const std::string& name) {
  std::string k = name;
  MbcsMakeUpper(k);
  return k;
}

}  // namespace

// Adds a text to the set entirely or not at all: it is parsed into a separate set, every id is
// checked against those present, and only then is anything merged. Ids are separate for each kind,
// so dialog 100 and menu 100 can stand together.
bool ResourceSet::Parse(std::string_view text, const std::string& sourceName, std::string* error,
                        const std::string& folder) {
  ResourceSet fresh;
  Parser p(text, sourceName, folder);
  if (!p.Run(&fresh, error)) return false;
  for (auto& [id, d] : fresh.dialogs)
    if (dialogs.count(id)) {
      if (error) *error = sourceName + ": dialog " + std::to_string(id) + " is already defined";
      return false;
    }
  for (auto& [id, s] : fresh.strings)
    if (strings.count(id)) {
      if (error) *error = sourceName + ": string " + std::to_string(id) + " is already defined";
      return false;
    }
  for (auto& [id, m] : fresh.menus)
    if (menus.count(id)) {
      if (error) *error = sourceName + ": menu " + std::to_string(id) + " is already defined";
      return false;
    }
  for (auto& [id, t] : fresh.toolBars)
    if (toolBars.count(id)) {
      if (error) *error = sourceName + ": tool bar " + std::to_string(id) + " is already defined";
      return false;
    }
  // Bitmaps and icons have the same map type, so one loop checks both; the address of the target
  // map picks the word for the message.
  for (const auto& pair : {std::pair{&fresh.bitmaps, &bitmaps}, std::pair{&fresh.icons, &icons}})
    for (auto& [id, b] : *pair.first)
      if (pair.second->count(id)) {
        if (error)
          *error = sourceName + ": " + (pair.second == &bitmaps ? "bitmap " : "icon ") + std::to_string(id) +
                   " is already defined";
        return false;
      }
  // merge moves the map nodes over without copying, and would leave an id that already exists
  // behind without a word. The checks above make sure there is none.
  dialogs.merge(fresh.dialogs);
  strings.merge(fresh.strings);
  menus.merge(fresh.menus);
  toolBars.merge(fresh.toolBars);
  bitmaps.merge(fresh.bitmaps);
  icons.merge(fresh.icons);
  return true;
}

bool ResourceSet::LoadFile(const std::string& path, std::string* error) {
  // Binary mode keeps the bytes as they are; Tokenize deals with the carriage returns.
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = path + ": cannot be read";
    return false;
  }
  std::ostringstream ss;
  ss << f.rdbuf();
  std::filesystem::path fp(path);
  // The bare file name goes into the messages, and the parent folder is where BITMAP and ICON
  // files are looked for.
  return Parse(ss.str(), fp.filename().string(), error, fp.parent_path().string());
}

// Loads the files ending in exactly ".txt" that lie directly in the folder, without going into
// sub-folders. On a failure the files loaded before stay in the set; a folder without such files
// is a success.
bool ResourceSet::LoadFolder(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path().string());
  // A folder that cannot be opened gives an empty loop and sets ec, so the check comes after it.
  if (ec) {
    if (error) *error = folder + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified; sorting makes an id clash between two files be reported
  // against the same one each time.
  std::sort(files.begin(), files.end());
  for (const auto& f : files)
    if (!LoadFile(f, error)) return false;
  return true;
}

// Like the other Find functions, returns a pointer into the map, or null for an unknown id. Adding
// more resources leaves it valid; replacing the contents of the set does not.
const DialogTemplate* ResourceSet::FindDialog(UINT id) const {
  auto it = dialogs.find(id);
  return it == dialogs.end() ? nullptr : &it->second;
}
const std::string* ResourceSet::FindString(UINT id) const {
  auto it = strings.find(id);
  return it == strings.end() ? nullptr : &it->second;
}
const std::string* ResourceSet::FindBitmap(UINT id) const {
  auto it = bitmaps.find(id);
  return it == bitmaps.end() ? nullptr : &it->second;
}
const std::string* ResourceSet::FindIcon(UINT id) const {
  auto it = icons.find(id);
  return it == icons.end() ? nullptr : &it->second;
}
const MenuTemplate* ResourceSet::FindMenu(UINT id) const {
  auto it = menus.find(id);
  return it == menus.end() ? nullptr : &it->second;
}
const ToolBarTemplate* ResourceSet::FindToolBar(UINT id) const {
  auto it = toolBars.find(id);
  return it == toolBars.end() ? nullptr : &it->second;
}
// Windows groups strings in blocks of 16, numbered from 1: block 7 covers ids 96 to 111. Block 0
// is refused first because block - 1 would wrap around. One string anywhere in the range is
// enough.
bool ResourceSet::HasStringBlock(UINT block) const {
  if (block == 0) return false;
  auto it = strings.lower_bound((block - 1) * 16);
  return it != strings.end() && it->first < block * 16;
}

// Registering a name again returns the same handle and leaves the module's resources alone.
HINSTANCE RegisterModule(const std::string& name) {
  Modules& m = Mods();
  std::lock_guard<std::mutex> lk(m.mutex);
  auto it = m.byName.find(ModuleKey(name));
  if (it != m.byName.end()) return it->second;
  HINSTANCE h = (HINSTANCE)NamedLibraryHandle(name.c_str());
  // The name is recorded even when its handle is already known, so later look-ups by either
  // spelling succeed.
  m.byName[ModuleKey(name)] = h;
  // "tamrel" and "tamrel.dll" are one library, so one module
  if (!m.byHandle.count(h)) m.byHandle[h] = {name, std::make_unique<ResourceSet>()};
  return h;
}

// Finds only spellings that were registered: after "tamrel" alone, "tamrel.dll" gives null.
HINSTANCE FindModule(const std::string& name) {
  Modules& m = Mods();
  std::lock_guard<std::mutex> lk(m.mutex);
  auto it = m.byName.find(ModuleKey(name));
  return it == m.byName.end() ? nullptr : it->second;
}

std::string ModuleName(HINSTANCE h) {
  Modules& m = Mods();
  std::lock_guard<std::mutex> lk(m.mutex);
  auto it = m.byHandle.find(h);
  // Returns a copy, made while the lock is held; an unknown handle gives an empty string.
  return it == m.byHandle.end() ? std::string() : it->second.first;
}

// The lock covers the look-up alone. The set returned belongs to the table and is used after the
// lock is released.
ResourceSet* ModuleResources(HINSTANCE h) {
  Modules& m = Mods();
  std::lock_guard<std::mutex> lk(m.mutex);
  auto it = m.byHandle.find(h);
  return it == m.byHandle.end() ? nullptr : it->second.second.get();
}

HINSTANCE LoadResourceModule(const std::string& name, const std::string& folder, std::string* error) {
  ResourceSet loaded;
  // Loading comes first, into a set of its own, so a faulty folder neither registers the module
  // nor disturbs the resources it already has.
  if (!loaded.LoadFolder(folder, error)) return nullptr;
  HINSTANCE h = RegisterModule(name);
  // The assignment below replaces the contents of the set but keeps its address. Pointers that the
  // Find functions gave out earlier must be fetched again.
  ResourceSet* rs = ModuleResources(h);
  // a module loaded again takes the files as they are now
  *rs = std::move(loaded);
  return h;
}

std::string DefaultResourceFolder() {
  // The environment variable wins if it is set and not empty.
  if (const char* e = std::getenv("SVY_RESOURCES"); e && *e) return e;
  return svy::GetProductDataPath("resources");
}

std::string DefaultHostResourceFolder() {
  if (const char* e = std::getenv("SVY_HOST_RESOURCES"); e && *e) return e;
  return svy::GetProductDataPath("app/svyhost/resources");
}

// Turns a resource name into its number: either an id packed into the pointer or a text such as
// "#123". Anything else gives 0, which callers take as no resource.
UINT ResourceId(LPCSTR name) {
  if (!name) return 0;
  if (IS_INTRESOURCE(name)) return (UINT)(uintptr_t)name;
  if (name[0] != '#') return 0;
  unsigned long v = 0;
  for (const char* p = name + 1; *p; ++p) {
    if (*p < '0' || *p > '9') return 0;
    v = v * 10 + unsigned(*p - '0');
    // Checked after each digit, so v cannot overflow: "#65535" gives 65535 and "#65536" gives 0.
    if (v > 0xFFFF) return 0;
  }
  return (UINT)v;
}

}  // namespace svy

int LoadString(HINSTANCE h, UINT id, LPSTR buf, int n) {
  svy::ResourceSet* rs = svy::ModuleResources(h);
  const std::string* s = rs ? rs->FindString(id) : nullptr;
  if (!buf) return 0;
  // Here buf is really the address of a pointer, which the caller must have cast; the length is
  // returned because it is the only sign of where the text ends.
  if (n == 0) {
    // Windows hands out a pointer to the resource itself (not terminated) in this case
    *(const char**)buf = s ? s->c_str() : nullptr;
    return s ? (int)s->size() : 0;
  }
  if (n < 0) return 0;
  if (!s) {
    buf[0] = 0;
    return 0;
  }
  // Copies at most n - 1 characters and ends them with a zero: "Hello" with n = 4 leaves "Hel" and
  // returns 3. The length is taken from the buffer, so it counts what was stored, not the full
  // text.
  lstrcpyn(buf, s->c_str(), n);
  return lstrlen(buf);
}

HRSRC FindResource(HMODULE h, LPCSTR name, LPCSTR type) {
  svy::ResourceSet* rs = svy::ModuleResources(h);
  UINT id = svy::ResourceId(name);
  if (!rs || !id) return nullptr;
  // Types are compared by number, so the text form "#5" works the same as RT_DIALOG.
  UINT t = svy::ResourceId(type);
  // The handle is just a pointer whose real type depends on the kind asked for: a template for
  // dialogs, menus and tool bars, a std::string of file bytes for pictures, and the whole
  // ResourceSet for a string block. Whoever uses it must know which. For RT_STRING the name is a
  // block number: string 100 is in block 100 / 16 + 1 = 7. An unknown type gives null.
  const void* found = nullptr;
  if (t == (UINT)(uintptr_t)RT_DIALOG) found = rs->FindDialog(id);
  else if (t == (UINT)(uintptr_t)RT_MENU) found = rs->FindMenu(id);
  else if (t == (UINT)(uintptr_t)RT_TOOLBAR) found = rs->FindToolBar(id);
  else if (t == (UINT)(uintptr_t)RT_BITMAP) found = rs->FindBitmap(id);
  else if (t == (UINT)(uintptr_t)RT_GROUP_ICON || t == (UINT)(uintptr_t)RT_ICON) found = rs->FindIcon(id);
  else if (t == (UINT)(uintptr_t)RT_STRING) found = rs->HasStringBlock(id) ? rs : nullptr;
  return (HRSRC)found;
}

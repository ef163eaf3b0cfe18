#include "zadb/SvyZaDbBase.h"

#include <cstring>
#include <string>

#include "win32/Mbcs.h"
#include "win32/WinUser.h"
#include "zadb/SvyZaDbDef.h"

namespace {

// Half-width form of a full-width character whose lead byte is 0x81, by trail byte.
char FullWidthSign(unsigned char trail) {
  switch (trail) {
    case 0x40: return ' ';
    case 0x43: return ',';
    case 0x44: return '.';
    case 0x46: return ':';
    case 0x47: return ';';
    case 0x48: return '?';
    case 0x49: return '!';
    case 0x4D: return '`';
    case 0x4F: return '^';
    case 0x51: return '_';
    case 0x5E: return '/';
    case 0x5F: return '\\';
    case 0x60: return '~';
    case 0x62: return '|';
    case 0x69: return '(';
    case 0x6A: return ')';
    case 0x6D: return '[';
    case 0x6E: return ']';
    case 0x6F: return '{';
    case 0x70: return '}';
    case 0x7B: return '+';
    case 0x7C: return '-';
    case 0x81: return '=';
    case 0x83: return '<';
    case 0x84: return '>';
    case 0x90: return '$';
    case 0x93: return '%';
    case 0x94: return '#';
    case 0x95: return '&';
    case 0x96: return '*';
    case 0x97: return '@';
    default: return 0;
  }
}

// Half-width form of a full-width letter or digit (lead byte 0x82), or 0.
char FullWidthAlnum(unsigned char trail) {
  if (trail >= 0x4F && trail <= 0x58) return char('0' + (trail - 0x4F));
  if (trail >= 0x60 && trail <= 0x79) return char('A' + (trail - 0x60));
  if (trail >= 0x81 && trail <= 0x9A) return char('a' + (trail - 0x81));
  return 0;
}

// Turns full-width ASCII forms into half-width ones; other bytes are kept.
std::string HalfWidth(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    if (_ismbblead(c) && i + 1 < s.size()) {
      unsigned char t = (unsigned char)s[i + 1];
      char h = c == 0x81 ? FullWidthSign(t) : c == 0x82 ? FullWidthAlnum(t) : 0;
      if (h) {
        out += h;
      } else {
        out += (char)c;
        out += (char)t;
      }
      ++i;
    } else {
      out += (char)c;
    }
  }
  return out;
}

bool IsFullWidthSpace(std::string_view s, size_t i) {
  return i + 1 < s.size() && (unsigned char)s[i] == 0x81 && (unsigned char)s[i + 1] == 0x40;
}

// Blanks off both ends; a full-width space counts as a blank.
std::string_view TrimBlanks(std::string_view s) {
  size_t b = 0;
  while (b < s.size()) {
    if (s[b] == ' ' || s[b] == '\t') {
      ++b;
    } else if (IsFullWidthSpace(s, b)) {
      b += 2;
    } else {
      break;
    }
  }
  // find the end by walking characters, so that a trail byte 0x40 is never a blank
  size_t end = b, lastNonBlank = b;
  while (end < s.size()) {
    unsigned char c = (unsigned char)s[end];
    if (_ismbblead(c) && end + 1 < s.size()) {
      if (!IsFullWidthSpace(s, end)) lastNonBlank = end + 2;
      end += 2;
    } else {
      if (c != ' ' && c != '\t') lastNonBlank = end + 1;
      ++end;
    }
  }
  return s.substr(b, lastNonBlank - b);
}

// Decimal digits only, no sign; false for an empty text or an overflow of `limit`.
bool ParseDecimal(std::string_view s, unsigned long long limit, unsigned long long& value, bool& tooBig) {
  tooBig = false;
  if (s.empty()) return false;
  unsigned long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    if (!tooBig) {
      v = v * 10 + (unsigned)(c - '0');
      if (v > limit) tooBig = true;
    }
  }
  value = v;
  return !tooBig;
}

struct Parsed {
  DWORD address = SVYZA_NOADDR;
  DWORD number = 0;
  std::string name;
};

// Why a name cannot be used: nullptr when it can. `bad` receives a refused character.
const char* NameFault(std::string_view name, char& bad) {
  if (name.size() > (size_t)SvyZaDbBase::MAXINPUTNAME) return "long";
  if (!svy::IsCp932Text(name)) return "char";
  for (size_t i = 0; i < name.size(); ++i) {
    if (_ismbblead((unsigned char)name[i])) {
      ++i;
    } else if (name[i] == '#') {
      bad = '#';
      return "sign";
    }
  }
  return nullptr;
}

// Reads a number (half- or full-width digits); sets the refusal text on failure.
bool ReadNumber(std::string_view text, DWORD& number, std::string& why) {
  std::string half = HalfWidth(text);
  unsigned long long v = 0;
  bool tooBig = false;
  if (!ParseDecimal(half, SVYZA_MAXNO, v, tooBig)) {
    why = tooBig ? SJIS("点Noが大きすぎます。") : SJIS("点Noは数字で入力してください。");
    return false;
  }
  if (v == 0) {
    why = SJIS("点Noに 0 は許されません。");
    return false;
  }
  number = (DWORD)v;
  return true;
}

bool ReadName(std::string_view text, std::string& name, std::string& why) {
  char bad = 0;
  const char* fault = NameFault(text, bad);
  if (!fault) {
    name.assign(text);
    return true;
  }
  if (!std::strcmp(fault, "long")) {
    CString msg;
    msg.Format(SJIS("点名は%dバイト以内で入力してください。"), (int)SvyZaDbBase::MAXINPUTNAME);
    why = msg.str();
  } else if (!std::strcmp(fault, "sign")) {
    CString msg;
    msg.Format(SJIS("点名に%cは使用できません"), bad);
    why = msg.str();
  } else {
    why = SJIS("点名に使用できない文字が含まれています。");
  }
  return false;
}

bool IsDigitStart(std::string_view s) {
  if (s.empty()) return false;
  if (s[0] >= '0' && s[0] <= '9') return true;
  // a full-width digit
  return s.size() >= 2 && (unsigned char)s[0] == 0x82 && (unsigned char)s[1] >= 0x4F && (unsigned char)s[1] <= 0x58;
}

// Length of the leading run of (half- or full-width) digits, in bytes.
size_t DigitRun(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] >= '0' && s[i] <= '9') {
      ++i;
    } else if (i + 1 < s.size() && (unsigned char)s[i] == 0x82 && (unsigned char)s[i + 1] >= 0x4F &&
               (unsigned char)s[i + 1] <= 0x58) {
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

bool ParseInput(WORD mode, const char* textIn, Parsed& out, std::string& why) {
  out = Parsed();
  std::string_view text = TrimBlanks(textIn ? std::string_view(textIn) : std::string_view());
  if (text.empty()) return true;

  if (text[0] == '#') {
    DWORD addr = 0;
    std::string s(text);
    if (!SvyZaDbBase::IsAddr(s.c_str(), addr)) {
      why = SJIS("座標アドレスの書式が正しくありません。");
      return false;
    }
    out.address = addr;
    return true;
  }

  switch (mode) {
    case 1: return ReadNumber(text, out.number, why);
    case 2: return ReadName(text, out.name, why);
    default: {
      if (!IsDigitStart(text)) return ReadName(text, out.name, why);
      size_t run = DigitRun(text);
      std::string_view rest = text.substr(run);
      if (rest.empty()) return ReadNumber(text, out.number, why);
      std::string_view num = text.substr(0, run);
      std::string_view name;
      if (rest[0] == ':') {
        name = TrimBlanks(rest.substr(1));
      } else if (rest[0] == '(') {
        if (rest.size() < 2 || rest.back() != ')') {
          why = SJIS("点No名称の書式が正しくありません。");
          return false;
        }
        name = TrimBlanks(rest.substr(1, rest.size() - 2));
      } else {
        // digits followed by other text: the whole text is a name, such as "12A"
        return ReadName(text, out.name, why);
      }
      if (!ReadNumber(num, out.number, why)) return false;
      if (name.empty()) return true;
      return ReadName(name, out.name, why);
    }
  }
}

}  // namespace

BOOL SvyZaDbBase::IsAddr(const char* text, DWORD& address) {
  if (!text || text[0] != '#') return FALSE;
  unsigned long long v = 0;
  bool tooBig = false;
  if (!ParseDecimal(std::string_view(text + 1), 0xFFFFFFFEULL, v, tooBig)) return FALSE;
  if (v == 0) return FALSE;
  address = (DWORD)v;
  return TRUE;
}

BOOL SvyZaDbBase::CheckInputNoName(WORD mode, const char* text, CWnd* parent) {
  Parsed p;
  std::string why;
  if (ParseInput(mode, text, p, why)) return TRUE;
  Tell(parent, why.c_str());
  return FALSE;
}

BOOL SvyZaDbBase::SplitInputNoName(WORD mode, const char* text, DWORD& address, DWORD& number, CString& name) {
  Parsed p;
  std::string why;
  address = SVYZA_NOADDR;
  number = 0;
  name.Empty();
  if (!ParseInput(mode, text, p, why)) return FALSE;
  address = p.address;
  number = p.number;
  name = p.name.c_str();
  return TRUE;
}

CString SvyZaDbBase::MakeReportName(const char* name) {
  std::string half = HalfWidth(name ? std::string_view(name) : std::string_view());
  return CString(std::string(TrimBlanks(half)));
}

void SvyZaDbBase::Tell(CWnd* /*parent*/, const char* text) {
  // the box has no owner until the class library's windows give the parent's handle
  ::MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

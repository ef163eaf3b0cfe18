/*
 * Turns sequence numbers into labels and labels back into a kind and place, both through the same
 * alphabet strings. Kinds 0 and 1 use two-byte Shift_JIS characters, kinds 2 and 3 single bytes,
 * which decides how each is indexed.
 */
#include "partdrawing/TamrelFugo.h"

#include <climits>
#include <cstring>

#include "win32/Mbcs.h"

namespace {

const char* Alphabet(int kind) {
  switch (kind) {
    case 0:
      return SJIS("いろはにほへとちりぬるをわかよたれそつねならむうゐのおくやまけふこえてあさきゆめみしゑひもせす");
    case 1:
      return SJIS("イロハニホヘトチリヌルヲワカヨタレソツネナラムウヰノオクヤマケフコエテアサキユメミシヱヒモセス");
    case 2: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    default: return SJIS("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ");
  }
}

// Letters, not bytes, in each alphabet by kind; they set the cycle length and the search bounds,
// so they must match the strings.
constexpr int kLetters[4] = {47, 47, 26, 46};

void AddCycleMark(CString& s, int cycle) {
  if (cycle > 0) s += (cycle % 2) ? "'" : "\"";
}

// atoi, saturated to the int range less one at the bottom so that the place (value - 1) fits
int ReadNumber(const char* p) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool neg = false;
  if (*p == '+' || *p == '-') neg = *p++ == '-';
  long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    // Tested after each digit, so v cannot overflow; "-99999999999" yields -2147483647, whose
    // place -2147483648 still fits.
    if (v > (long long)INT_MAX) {
      v = INT_MAX;
      break;
    }
  }
  return neg ? (int)-v : (int)v;
}

}  // namespace

CString Tamrel_No2Fugo(int nNo, unsigned char bKind) {
  if (nNo < 0) return CString();
  if (bKind > 3) {
    CString s;
    s.Format("%lld", (long long)nNo + 1);
    return s;
  }
  const int letters = kLetters[bKind];
  int cycle = nNo / letters, letter = nNo % letters;
  const char* abc = Alphabet(bKind);
  CString s;
  if (bKind <= 1) {
    s = CString(abc + letter * 2, 2);
  } else if (bKind == 2) {
    char c = abc[letter];
    // With kind 2, 27 gives cycle 1, letter 1 and "B'"; 78 gives cycle 3, so "a" without a mark,
    // and 104 gives "a'".
    if (cycle >= 3) {
      c = (char)(c - 'A' + 'a');
      cycle %= 3;
    }
    s = CString(&c, 1);
  } else {
    s = CString(abc + letter, 1);
  }
  AddCycleMark(s, cycle);
  return s;
}

// Only the leading character counts, so "B'" answers kind 2, place 1, the same as "B"; "12"
// answers kind 4, place 11.
unsigned char Tamrel_Str2Fugo(const char* lpszStr, int* pPos) {
  auto answer = [&](unsigned char kind, int pos) {
    if (pPos) *pPos = pos;
    return kind;
  };
  if (!lpszStr) return answer(4, -1);
  const size_t len = std::strlen(lpszStr);
  if (len >= 2) {
    for (int kind = 0; kind <= 1; ++kind) {
      const char* abc = Alphabet(kind);
      for (int i = 0; i < kLetters[kind]; ++i)
        if (std::memcmp(lpszStr, abc + i * 2, 2) == 0) return answer((unsigned char)kind, i);
    }
  }
  if (len >= 1) {
    for (int kind = 2; kind <= 3; ++kind) {
      const char* abc = Alphabet(kind);
      for (int i = 0; i < kLetters[kind]; ++i)
        if (lpszStr[0] == abc[i]) return answer((unsigned char)kind, i);
    }
  }
  return answer(4, ReadNumber(lpszStr) - 1);
}

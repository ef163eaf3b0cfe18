/*
 * Reads and writes these files line by line and hides the difference between versions 1 and 2 from
 * the caller. Open has to consume the first line to learn the version; when that line turns out to
 * be data, it is parked in m_strPending and ReadItems hands it out before reading on. SplitLine
 * undoes what MakeLine builds, and both step by whole multibyte characters. WriteText uses a file
 * object of its own, so it does not disturb a file being read.
 */
#include "partdrawing/SvyPzJknFile.h"

#include "mfc/CFileException.h"
#include "partdrawing/SvyPzDefFile.h"
#include "win32/Mbcs.h"

namespace {

// A lead byte that ends the string counts as one byte, so stepping by this length never passes the
// end.
size_t CharLen(const std::string& s, size_t i) { return (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1; }

struct GnssName {
  const char* from;
  const char* to;
};

}  // namespace

SvyPzJknFile::~SvyPzJknFile() { Close(); }

BOOL SvyPzJknFile::Open(LPCSTR lpszPath) {
  Close();
  if (!lpszPath || !*lpszPath) return FALSE;
  CFileException e;
  if (!m_file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText, &e)) return FALSE;
  m_bOpen = true;
  m_nVersion = 2;
  m_bPending = false;
  CString first;
  // An empty file still opens, as version 2, and the first ReadItems then gives FALSE.
  if (NextLine(first)) {
    CStringArray items;
    SplitLine(first, items);
    if (items[0].Find("VER") >= 0) {
      int v = items.GetSize() > 1 ? SvyPzDefFile::ToInt(items[1]) : 0;
      m_nVersion = v == 0 ? 2 : v;
    } else {
      m_nVersion = 1;
      m_bPending = true;
      m_strPending = first;
    }
  }
  return TRUE;
}

void SvyPzJknFile::Close() {
  // Abort, unlike Close, does not throw, which matters because the destructor comes through here.
  if (m_bOpen) m_file.Abort();
  m_bOpen = false;
  m_bPending = false;
}

BOOL SvyPzJknFile::NextLine(CString& line) {
  if (!m_bOpen) return FALSE;
  // A read error is swallowed and looks to the caller like the end of the file.
  try {
    if (m_file.ReadString(line)) return TRUE;
  } catch (CException* e) {
    e->Delete();
  }
  return FALSE;
}

BOOL SvyPzJknFile::ReadItems(CStringArray& items) {
  items.RemoveAll();
  CString line;
  if (m_bPending) {
    line = m_strPending;
    m_bPending = false;
  } else if (!NextLine(line)) {
    return FALSE;
  }
  // The test also covers the parked line, so a file holding just "[END]" gives no items. An empty
  // line does not end the reading: it comes back as one empty item.
  if (IsEndLine(line)) return FALSE;
  SplitLine(line, items);
  if (m_nVersion == 1)
    for (INT_PTR i = 0; i < items.GetSize(); ++i) ReplaceGnss(items[i]);
  return TRUE;
}

CString SvyPzJknFile::MakeLine(const char* keyword, const CStringArray& items, const char* sep) {
  std::string out = "[";
  out += keyword ? keyword : "";
  out += "]";
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    if (i > 0) out += sep ? sep : "";
    const std::string& s = items[i].str();
    for (size_t j = 0; j < s.size();) {
      size_t l = CharLen(s, j);
      if (l == 1 && s[j] == ',') out += ',';  // a comma of the item is doubled
      out.append(s, j, l);
      j += l;
    }
  }
  out += "\n";
  return CString(std::move(out));
}

void SvyPzJknFile::SplitLine(const CString& line, CStringArray& items) {
  items.RemoveAll();
  int close = line.Find(']');
  if (close < 0) {
    items.Add(line);
    return;
  }
  items.Add(line.Left(close));
  const std::string& s = line.str();
  size_t i = (size_t)close + 1;
  if (i >= s.size()) return;
  std::string cur;
  auto flush = [&]() {
    size_t b = cur.find_first_not_of(' ');
    items.Add(CString(b == std::string::npos ? std::string() : cur.substr(b)));
    cur.clear();
  };
  // Example: "[REC]A, B,,C" gives "[REC", "A" and "B,C". A single comma at the very end leaves an
  // empty last item, added by the flush after the loop.
  while (i < s.size()) {
    size_t l = CharLen(s, i);
    if (l == 1 && s[i] == ',') {
      if (i + 1 < s.size() && s[i + 1] == ',') {
        cur += ',';
        i += 2;
        continue;
      }
      flush();
      ++i;
      continue;
    }
    cur.append(s, i, l);
    i += l;
  }
  flush();
}

// Matches a part of item 0, so a keyword contained in a longer one is found in both.
BOOL SvyPzJknFile::IsKeyword(const CStringArray& items, const char* keyword) {
  return items.GetSize() > 0 && items[0].Find(keyword) >= 0;
}

void SvyPzJknFile::ReplaceGnss(CString& item) {
  if (item.Find("GPS") < 0) return;
  static const GnssName kNames[] = {
      {SJIS("GPSﾃﾞｰﾀ"), SJIS("GNSSﾃﾞｰﾀ")},
      {SJIS("GPS座標（計画）"), SJIS("GNSS座標（計画）")},
      {SJIS("GPS基線（計画）"), SJIS("GNSS基線（計画）")},
      {SJIS("GPS基線"), SJIS("GNSS基線")},
      {SJIS("GPS座標"), SJIS("GNSS座標")},
      {SJIS("GPS環閉合"), SJIS("GNSS環閉合")},
      {SJIS("GPS電子基準点間"), SJIS("GNSS電子基準点間")},
      {SJIS("GPS仮定網平均"), SJIS("GNSS仮定網平均")},
      {SJIS("GPS実用網平均"), SJIS("GNSS実用網平均")},
      {SJIS("GPS既知点整合"), SJIS("GNSS既知点整合")},
      {SJIS("GPS点検測量"), SJIS("GNSS点検測量")},
  };
  for (const GnssName& n : kNames) {
    if (item.Find(n.from) >= 0) {
      item.Replace(n.from, n.to);
      return;
    }
  }
}

BOOL SvyPzJknFile::IsEndLine(const CString& line) { return line.CompareNoCase("[END]") == 0; }

CString SvyPzJknFile::VersionLine() {
  CString s;
  s.Format("[%s]%d\n", "VER", 2);
  return s;
}

CString SvyPzJknFile::EndLine() {
  CString s;
  s.Format("[%s]\n", "END");
  return s;
}

BOOL SvyPzJknFile::WriteText(LPCSTR lpszPath, const CString& text) {
  if (!lpszPath || !*lpszPath) return FALSE;
  CStdioFile f;
  CFileException e;
  // created anew: the old file is replaced whole, never overwritten in place
  if (!f.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &e)) return FALSE;
  try {
    f.WriteString(text);
    // Close belongs inside the try: buffered bytes may reach the disk only now, so a write failure
    // can first show here.
    f.Close();
  } catch (CException* ex) {
    ex->Delete();
    f.Abort();
    return FALSE;
  }
  return TRUE;
}

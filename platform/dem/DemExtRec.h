// Extension records of the drawing-element library that an element may carry in its
// extension tree: split data, leader line, balloon, extension name, continuation data, split
// auxiliary line and order data. Each is one block of system number 0 and its own code,
// little-endian, packed, nothing after the last field (PT = three f64 x, y, z; text = u16
// length and its CP932 bytes):
//
//   split data      (2001): kind u16, divisions u16, length f64, pitch f64
//   leader line     (2002): start PT, end PT, arrow u8
//   balloon         (2003): position PT, text, shape u8
//   extension name  (2004): name text
//   continuation    (2005): previous element u32, next element u32
//   split aux. line (2006): start PT, end PT
//   order data      (2007): order u32, sub-order u16
//
// Get reads the first such block of the element's tree (depth first) and fails, leaving the
// record as it was, when there is none or the block is not exactly one record. Set replaces
// that block's data, or appends a new block under the element's top when there is none.
#pragma once
#include <vector>

#include "dem/DemTypes.h"

class DEMELM;

inline constexpr ULONG DEMEXT_CODE_SUNPO = 2001;
inline constexpr ULONG DEMEXT_CODE_HIKILN = 2002;
inline constexpr ULONG DEMEXT_CODE_BALLOON = 2003;
inline constexpr ULONG DEMEXT_CODE_EXTNAME = 2004;
inline constexpr ULONG DEMEXT_CODE_CONT = 2005;
inline constexpr ULONG DEMEXT_CODE_SUNPOHOJO = 2006;
inline constexpr ULONG DEMEXT_CODE_ORDER = 2007;

struct DEM_SUNPODATA {
  WORD wKind = 0;
  WORD wDiv = 0;
  double dLen = 0.0;
  double dPitch = 0.0;
  template <class S>
  static auto Fields(S& s) {
    return std::tie(s.wKind, s.wDiv, s.dLen, s.dPitch);
  }
  friend bool operator==(const DEM_SUNPODATA&, const DEM_SUNPODATA&) = default;
};
DEM_FIELDS_COVER(DEM_SUNPODATA);

struct DEM_HIKILN {
  PT pt1;
  PT pt2;
  BYTE bArrow = 0;
  template <class S>
  static auto Fields(S& s) {
    return std::tie(s.pt1, s.pt2, s.bArrow);
  }
  friend bool operator==(const DEM_HIKILN& a, const DEM_HIKILN& b) { return Fields(a) == Fields(b); }
};
DEM_FIELDS_COVER(DEM_HIKILN);

struct DEM_BALLOON {
  PT pt;
  CString text;
  BYTE bShape = 0;
  template <class S>
  static auto Fields(S& s) {
    return std::tie(s.pt, s.text, s.bShape);
  }
  friend bool operator==(const DEM_BALLOON& a, const DEM_BALLOON& b) { return Fields(a) == Fields(b); }
};
DEM_FIELDS_COVER(DEM_BALLOON);

struct DEM_EXTNAME {
  CString name;
  template <class S>
  static auto Fields(S& s) {
    return std::tie(s.name);
  }
  friend bool operator==(const DEM_EXTNAME& a, const DEM_EXTNAME& b) { return a.name == b.name; }
};
DEM_FIELDS_COVER(DEM_EXTNAME);

struct DEM_CONTDATA {
  DWORD dwPrev = DEM_NONE;
  DWORD dwNext = DEM_NONE;
  template <class S>
  static auto Fields(S& s) {
    return std::tie(s.dwPrev, s.dwNext);
  }
  friend bool operator==(const DEM_CONTDATA&, const DEM_CONTDATA&) = default;
};
DEM_FIELDS_COVER(DEM_CONTDATA);

struct DEM_SUNPOHOJOLN {
  PT pt1;
  PT pt2;
  template <class S>
  static auto Fields(S& s) {
    return std::tie(s.pt1, s.pt2);
  }
  friend bool operator==(const DEM_SUNPOHOJOLN& a, const DEM_SUNPOHOJOLN& b) { return Fields(a) == Fields(b); }
};
DEM_FIELDS_COVER(DEM_SUNPOHOJOLN);

struct DEM_ORDERDATA {
  DWORD dwOrder = 0;
  WORD wSub = 0;
  template <class S>
  static auto Fields(S& s) {
    return std::tie(s.dwOrder, s.wSub);
  }
  friend bool operator==(const DEM_ORDERDATA&, const DEM_ORDERDATA&) = default;
};
DEM_FIELDS_COVER(DEM_ORDERDATA);

// The data of the first live block of that code (system number 0) in an element's tree;
// FALSE when there is none.
BOOL DemGetElmBlock(const DEMELM* elm, ULONG code, std::vector<BYTE>& out);
// Replaces that block's data, or appends a new one; FALSE when it cannot be written.
BOOL DemSetElmBlock(DEMELM* elm, ULONG code, const std::vector<BYTE>& data);

BOOL GetSunpoData(const DEMELM* elm, DEM_SUNPODATA& d);
BOOL SetSunpoData(DEMELM* elm, const DEM_SUNPODATA& d);
BOOL GetHikiLn(const DEMELM* elm, DEM_HIKILN& d);
BOOL SetHikiLn(DEMELM* elm, const DEM_HIKILN& d);
BOOL GetBalloon(const DEMELM* elm, DEM_BALLOON& d);
BOOL SetBalloon(DEMELM* elm, const DEM_BALLOON& d);
BOOL GetElmExtName(const DEMELM* elm, DEM_EXTNAME& d);
BOOL SetElmExtName(DEMELM* elm, const DEM_EXTNAME& d);
BOOL GetContData(const DEMELM* elm, DEM_CONTDATA& d);
BOOL SetContData(DEMELM* elm, const DEM_CONTDATA& d);
BOOL GetSunpoHojoLn(const DEMELM* elm, DEM_SUNPOHOJOLN& d);
BOOL SetSunpoHojoLn(DEMELM* elm, const DEM_SUNPOHOJOLN& d);
BOOL GetOrderData(const DEMELM* elm, DEM_ORDERDATA& d);
BOOL SetOrderData(DEMELM* elm, const DEM_ORDERDATA& d);

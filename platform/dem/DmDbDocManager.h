// The DM-database document manager of a CAD document (the DM-extension manager library):
// it holds the document's DM filter and keeps it in the document file beside the
// document's own streams.
//
// The stream "DmDbFilter" in the document's root storage, little-endian, packed:
//   tag u32 0x464C4D44 ("DMLF"), version u16 (1 or 2),
//   base count u16 (at most 256), per base kind: kind i32, draw u8, select u8, export u8;
//   code count u32, per DM code: code u16, sub-number u8, type class u8, draw u8,
//   select u8, export u8;
//   version 2 only: use-selector u8 (0 or 1), selector id i32 (-1: none).
// A switch byte is 0 or 1. Nothing follows the last field. A filter without selector
// state (not in use, none chosen) is written as version 1, so that such files stay as
// they were.
#pragma once
#include "dem/DmFilterManager.h"
#include "win32/WinTypes.h"

struct IStorage;
struct MTRX;
class CDC;
class DEM;

inline constexpr char DMDBFILTER_STREAM[] = "DmDbFilter";
inline constexpr DWORD DMDBFILTER_TAG = 0x464C4D44;
inline constexpr WORD DMDBFILTER_VERSION = 1;
inline constexpr WORD DMDBFILTER_VERSION_SELECTOR = 2;
inline constexpr WORD DMDBFILTER_MAXBASE = 256;

class DmDbDocManager {
 public:
  DmDbDocManager() = default;
  DmDbDocManager(const DmDbDocManager&) = delete;
  DmDbDocManager& operator=(const DmDbDocManager&) = delete;
  virtual ~DmDbDocManager() = default;

  DmFilterManager* GetDmFilterManager() { return &m_filter; }

  // Draws the sheet frames of the document's DM data on a page. There is no DM data in a
  // document yet, so nothing is drawn; the call is counted, and its page kept, for callers
  // that want to know it was asked.
  void DrawZukaku(DEM* pDem, CDC* pDC, WORD wPage, const MTRX& mtrx);
  int GetDrawZukakuCount() const { return m_nDrawZukaku; }
  WORD GetDrawZukakuPage() const { return m_wDrawZukakuPage; }

  // 1 when the stream was written whole and committed.
  int SaveDmFilter(IStorage* pStg) const;
  // 1 when the filter was read whole (the switches then replace the held ones) or the file
  // has none yet (the held ones stay); 0 for a stream that is not a whole filter, which
  // changes nothing.
  int LoadDmFilter(IStorage* pStg);
  // the same on the bytes of the stream
  int ParseDmFilter(const BYTE* p, size_t n);

 private:
  int m_nDrawZukaku = 0;
  WORD m_wDrawZukakuPage = 0;
  DmFilterManager m_filter;
};

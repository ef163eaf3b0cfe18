// The survey main frame's settings record: how survey documents draw part drawings and
// marks. The frame owns the one record and keeps it from its construction to its
// destruction.
#pragma once
#include "mfc/CString.h"
#include "win32/Mbcs.h"
#include "win32/WinTypes.h"

struct SvyFrameSettings {
  int nAreaMarkMode = 1;
  int nZukakuMarkMode = 1;
  int bShowDmFilterMode = 0;
  int bShowWinsInit = 0;
  int bShowHusenwnd = 1;
  BYTE nPzOrderPartDoc = 2;
  BYTE nPzOrderCadDoc = 2;
  BYTE nPzOrderPaint = 0;
  WORD bPzEmphasiseLn = 0;
  WORD bPzEmphasiseStr = 0;
  WORD bPzOpenfaceStr = 0;
  WORD bPzOpaqueStr = 0;
  double dPzAdjustStr = 0.1;
  BYTE bDrawTempImageMode = 0;
  BYTE bPzExFontSw = 0;
  CString strPzExFontName{SJIS("ＭＳ ゴシック")};
};

// The record's section, in the application profile and in the binder file.
inline constexpr char SVYFRAME_SECTION[] = "vframe\\SvyFrameWnd";

// The binder's "SvyframeData.ini" in the system-definition folder of the host's current
// system: the line and text emphasis and the adjust size follow the binder, the rest the
// user.
CString BuildFrameSettingsPath();
// Reads the record from the application profile and the binder file, each value with the
// record's current one (or the first-start default) when it is missing, and copies the
// part-drawing display values into their module-wide values.
void LoadFrameSettings(SvyFrameSettings* pSettings);
// Writes the record back; the first-start switch always as 0, so that only the first start
// hides the launcher panes.
void SaveFrameSettings(const SvyFrameSettings* pSettings);

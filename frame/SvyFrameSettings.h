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

// The survey frame's settings: the record's values in the application profile and, for the
// part-drawing emphasis and adjust size, in the binder's "SvyframeData.ini".
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "frame/CVSvyFrameWnd.h"
#include "frame/PzDispValues.h"
#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "mfc/CWinApp.h"
#include "suite/TrelkIni.h"
#include "suite/VUtility.h"
#include "win32/FileApi.h"
#include "win32/Profile.h"

namespace {
const char kSection[] = "vframe\\SvyFrameWnd";

// A whole number of a profile text; the default for anything else (empty, text, too large).
int ParseInt(const CString& s, int nDefault) {
  const char* p = s;
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return nDefault;
  errno = 0;
  char* end = nullptr;
  long v = strtol(p, &end, 10);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  if (errno || !end || *end || v < INT32_MIN || v > INT32_MAX) return nDefault;
  return (int)v;
}

int AppInt(LPCSTR key, int nDefault) {
  CWinApp* app = AfxGetApp();
  return app ? ParseInt(app->GetProfileString(kSection, key, ""), nDefault) : nDefault;
}

void AppWriteInt(LPCSTR key, int value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kSection, key, value);
}

int IniInt(const CString& path, LPCSTR key, int nDefault) {
  if (path.IsEmpty()) return nDefault;
  char buf[64] = "";
  GetPrivateProfileString(kSection, key, "", buf, sizeof buf, path);
  return ParseInt(buf, nDefault);
}
}  // namespace

CString CVSvyFrameWnd::BuildFrameSettingsPath() {
  CVApp* app = TlkGetApp();
  UINT sysNo = app ? app->GetCurSysNo() : 3;
  return TrelkIni().GetBinderSystemDefDataPath(sysNo) + "\\SvyframeData.ini";
}

void CVSvyFrameWnd::ReadFrameSettings() {
  SvyFrameSettings* s = m_pSettings.get();
  if (!s) return;
  s->nAreaMarkMode = AppInt("_AreaMarkMode", 1) ? 1 : 0;
  s->nZukakuMarkMode = AppInt("_ZukakuMarkMode", 1) ? 1 : 0;
  s->bShowDmFilterMode = AppInt("_bShowDmFilterMode", 0) ? 1 : 0;
  s->bShowWinsInit = AppInt("_bShowWinsInit@101", 1) ? 1 : 0;
  s->bShowHusenwnd = AppInt("_bShowHusenwnd", 1) ? 1 : 0;
  s->nPzOrderPartDoc = (BYTE)AppInt("_nPzOrder_PartDoc", s->nPzOrderPartDoc);
  s->nPzOrderCadDoc = (BYTE)AppInt("_nPzOrder_CadDoc", s->nPzOrderCadDoc);
  s->nPzOrderPaint = (BYTE)AppInt("_nPzOrder_Paint", s->nPzOrderPaint);
  // the binder's values come from the binder open now, and go back there at the end
  // without a binder they keep their defaults and are not written
  m_strSettingsPath = TrelkIni::IsBinderSet() ? BuildFrameSettingsPath() : CString();
  s->bPzEmphasiseLn = (WORD)IniInt(m_strSettingsPath, "_bPzOrder_Pzemphasise", s->bPzEmphasiseLn);
  s->bPzEmphasiseStr = (WORD)IniInt(m_strSettingsPath, "_bPzOrder_PzemphasiseStr", s->bPzEmphasiseStr);
  s->bPzOpenfaceStr = (WORD)IniInt(m_strSettingsPath, "_bPzOrder_PzopenfaceStr", s->bPzOpenfaceStr);
  s->bPzOpaqueStr = (WORD)IniInt(m_strSettingsPath, "_bPzOrder_PzopaqueStr", s->bPzOpaqueStr);
  if (!m_strSettingsPath.IsEmpty())
    s->dPzAdjustStr = V_GetProfileDouble(m_strSettingsPath, kSection, "_bPzOrder_PzadjustStr", s->dPzAdjustStr);
  PublishPzDispValues();
  s->bDrawTempImageMode = (BYTE)AppInt("_bDrawTempImageMode", s->bDrawTempImageMode);
  s->bPzExFontSw = (BYTE)AppInt("_PzExFontSw", s->bPzExFontSw);
  if (CWinApp* app = AfxGetApp())
    s->strPzExFontName = app->GetProfileString(kSection, "_PzExFontName", s->strPzExFontName);
}

void CVSvyFrameWnd::WriteFrameSettings() {
  const SvyFrameSettings* s = m_pSettings.get();
  if (!s) return;
  AppWriteInt("_AreaMarkMode", s->nAreaMarkMode ? 1 : 0);
  AppWriteInt("_ZukakuMarkMode", s->nZukakuMarkMode ? 1 : 0);
  AppWriteInt("_bShowDmFilterMode", s->bShowDmFilterMode ? 1 : 0);
  AppWriteInt("_bShowWinsInit@101", 0);  // the first start is over
  AppWriteInt("_bShowHusenwnd", s->bShowHusenwnd ? 1 : 0);
  AppWriteInt("_nPzOrder_PartDoc", s->nPzOrderPartDoc);
  AppWriteInt("_nPzOrder_CadDoc", s->nPzOrderCadDoc);
  AppWriteInt("_nPzOrder_Paint", s->nPzOrderPaint);
  // only into a binder that is there: without one the values are not the user's to keep
  CString folder = m_strSettingsPath.Left(m_strSettingsPath.ReverseFind('\\'));
  DWORD attr = folder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(folder);
  if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY)) {
    V_WriteProfileInt(m_strSettingsPath, kSection, "_bPzOrder_Pzemphasise", s->bPzEmphasiseLn);
    V_WriteProfileInt(m_strSettingsPath, kSection, "_bPzOrder_PzemphasiseStr", s->bPzEmphasiseStr);
    V_WriteProfileInt(m_strSettingsPath, kSection, "_bPzOrder_PzopenfaceStr", s->bPzOpenfaceStr);
    V_WriteProfileInt(m_strSettingsPath, kSection, "_bPzOrder_PzopaqueStr", s->bPzOpaqueStr);
    V_WriteProfileDouble(m_strSettingsPath, kSection, "_bPzOrder_PzadjustStr", s->dPzAdjustStr);
  }
  AppWriteInt("_bDrawTempImageMode", s->bDrawTempImageMode);
  AppWriteInt("_PzExFontSw", s->bPzExFontSw);
  if (CWinApp* app = AfxGetApp()) app->WriteProfileString(kSection, "_PzExFontName", s->strPzExFontName);
}

/*
 * Moves the settings record between memory and two stores: the application profile and an ini file
 * belonging to the open binder. Profile values are skipped when there is no application object,
 * binder values when no binder is open. Loading overwrites the record in place, so what it held
 * before serves as the default for most values. It also hands five drawing values on to
 * module-wide variables, which saving does not read back: it writes what the record holds.
 */
#include "frame/SvyFrameSettings.h"

#include "frame/PzDispValues.h"
#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "suite/TrelkIni.h"
#include "suite/VUtility.h"

namespace {

constexpr char kBinderFile[] = "SvyframeData.ini";

// Any non-zero number becomes 1. The default comes from the call and not from the record, so a
// missing key replaces the current value.
int Flag(CWinApp* app, LPCSTR key, int nDefault) { return app->GetProfileInt(SVYFRAME_SECTION, key, nDefault) ? 1 : 0; }
// Keeps the low 8 bits: a stored 258 loads as 2, and -1 as 255.
BYTE Byte(CWinApp* app, LPCSTR key, BYTE nDefault) {
  return (BYTE)(app->GetProfileInt(SVYFRAME_SECTION, key, nDefault) & 0xFF);
}
// Keeps the low 16 bits, so a stored 65537 loads as 1.
WORD Word(LPCSTR key, WORD nDefault) {
  // the path is built anew for each value, as the binder may change in between
  return (WORD)(V_GetProfileInt(BuildFrameSettingsPath(), SVYFRAME_SECTION, key, nDefault) & 0xFFFF);
}
// Without a binder there is no binder file: its values keep their defaults and are not
// written anywhere, so that they never leak into the next binder opened.
void WriteBinderInt(LPCSTR key, int n) {
  if (TrelkIni::HasBinder()) V_WriteProfileInt(BuildFrameSettingsPath(), SVYFRAME_SECTION, key, n);
}

}  // namespace

// The system number is asked for on each call, so the path can change between two calls. Without
// an application object it falls back on TRELKSYS_PART.
CString BuildFrameSettingsPath() {
  CVApp* app = TlkGetApp();
  const UINT sysNo = app ? app->GetCurSysNo() : TRELKSYS_PART;
  return TrelkIni().GetBinderSystemDefDataPath(sysNo) + "\\" + kBinderFile;
}

void LoadFrameSettings(SvyFrameSettings* p) {
  if (!p) return;
  if (CWinApp* app = AfxGetApp()) {
    p->nAreaMarkMode = Flag(app, "_AreaMarkMode", 1);
    p->nZukakuMarkMode = Flag(app, "_ZukakuMarkMode", 1);
    p->bShowDmFilterMode = Flag(app, "_bShowDmFilterMode", 0);
    // A missing key gives 1 although a new record holds 0. Saving writes 0, so 1 comes back only
    // until the first save.
    p->bShowWinsInit = Flag(app, "_bShowWinsInit@101", 1);
    p->bShowHusenwnd = Flag(app, "_bShowHusenwnd", 1);
    p->nPzOrderPartDoc = Byte(app, "_nPzOrder_PartDoc", p->nPzOrderPartDoc);
    p->nPzOrderCadDoc = Byte(app, "_nPzOrder_CadDoc", p->nPzOrderCadDoc);
    p->nPzOrderPaint = Byte(app, "_nPzOrder_Paint", p->nPzOrderPaint);
  }
  // Without a binder these five fields stay as they are; a new record then keeps 0 for the four
  // words and 0.1 for the adjust size.
  if (TrelkIni::HasBinder()) {
    p->bPzEmphasiseLn = Word("_bPzOrder_Pzemphasise", p->bPzEmphasiseLn);
    p->bPzEmphasiseStr = Word("_bPzOrder_PzemphasiseStr", p->bPzEmphasiseStr);
    p->bPzOpenfaceStr = Word("_bPzOrder_PzopenfaceStr", p->bPzOpenfaceStr);
    p->bPzOpaqueStr = Word("_bPzOrder_PzopaqueStr", p->bPzOpaqueStr);
    p->dPzAdjustStr =
        V_GetProfileDouble(BuildFrameSettingsPath(), SVYFRAME_SECTION, "_bPzOrder_PzadjustStr", p->dPzAdjustStr);
  }
  // Done outside the binder test, so the module-wide values match the record even when nothing was
  // read from a binder file.
  PzEmphasiseLn = p->bPzEmphasiseLn;
  PzEmphasiseStr = p->bPzEmphasiseStr;
  PzOpenfaceStr = p->bPzOpenfaceStr;
  PzOpaqueStr = p->bPzOpaqueStr;
  PzAdjustStr = p->dPzAdjustStr;
  if (CWinApp* app = AfxGetApp()) {
    p->bDrawTempImageMode = Byte(app, "_bDrawTempImageMode", p->bDrawTempImageMode);
    p->bPzExFontSw = Byte(app, "_PzExFontSw", p->bPzExFontSw);
    p->strPzExFontName = app->GetProfileString(SVYFRAME_SECTION, "_PzExFontName", p->strPzExFontName);
  }
}

void SaveFrameSettings(const SvyFrameSettings* p) {
  if (!p) return;
  CWinApp* app = AfxGetApp();
  if (app) {
    // The flags are reduced to 0 or 1 here too, so the profile holds the same number that Flag
    // returns on the next load.
    app->WriteProfileInt(SVYFRAME_SECTION, "_AreaMarkMode", p->nAreaMarkMode ? 1 : 0);
    app->WriteProfileInt(SVYFRAME_SECTION, "_ZukakuMarkMode", p->nZukakuMarkMode ? 1 : 0);
    app->WriteProfileInt(SVYFRAME_SECTION, "_bShowDmFilterMode", p->bShowDmFilterMode ? 1 : 0);
    app->WriteProfileInt(SVYFRAME_SECTION, "_bShowWinsInit@101", 0);
    app->WriteProfileInt(SVYFRAME_SECTION, "_bShowHusenwnd", p->bShowHusenwnd ? 1 : 0);
    app->WriteProfileInt(SVYFRAME_SECTION, "_nPzOrder_PartDoc", p->nPzOrderPartDoc);
    app->WriteProfileInt(SVYFRAME_SECTION, "_nPzOrder_CadDoc", p->nPzOrderCadDoc);
    app->WriteProfileInt(SVYFRAME_SECTION, "_nPzOrder_Paint", p->nPzOrderPaint);
  }
  // a binder file that cannot be written is left as it was
  WriteBinderInt("_bPzOrder_Pzemphasise", p->bPzEmphasiseLn);
  WriteBinderInt("_bPzOrder_PzemphasiseStr", p->bPzEmphasiseStr);
  WriteBinderInt("_bPzOrder_PzopenfaceStr", p->bPzOpenfaceStr);
  WriteBinderInt("_bPzOrder_PzopaqueStr", p->bPzOpaqueStr);
  // WriteBinderInt takes whole numbers only, so the adjust size needs its own writer and must
  // repeat the binder test.
  if (TrelkIni::HasBinder())
    V_WriteProfileDouble(BuildFrameSettingsPath(), SVYFRAME_SECTION, "_bPzOrder_PzadjustStr", p->dPzAdjustStr);
  if (app) {
    app->WriteProfileInt(SVYFRAME_SECTION, "_bDrawTempImageMode", p->bDrawTempImageMode);
    app->WriteProfileInt(SVYFRAME_SECTION, "_PzExFontSw", p->bPzExFontSw);
    app->WriteProfileString(SVYFRAME_SECTION, "_PzExFontName", p->strPzExFontName);
  }
}

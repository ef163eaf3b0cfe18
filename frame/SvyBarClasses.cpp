/*
 * Holds one fixed table of runtime-class records and walks it to add them to MFC's class list or
 * take them off. Both walks get the table and its length from GetSvyBarClasses, so a class entered
 * there is covered by both. Each walk runs from front to back, so removal follows the same order
 * as registration.
 */
#include "frame/SvyBarClasses.h"

#include "frame/CExtractMenuButton.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVSvyAskBar.h"
#include "frame/CVSvyBar.h"
#include "frame/CVSvyCategoryMenuToolBar.h"
#include "frame/CVSvyClassicBar.h"
#include "frame/CVSvyCmdPain.h"
#include "frame/CVSvyDBSheetBar.h"
#include "frame/CVSvyDataBar.h"
#include "frame/CVSvyDbBar.h"
#include "frame/CVSvyKktToolBar.h"
#include "frame/CVSvyLinkMenuToolBar.h"
#include "frame/CVSvyMainBar.h"
#include "frame/CVSvySnapToolBar.h"
#include "frame/SvyMenuButtons.h"

// The survey bars, panes and menu buttons in the order the module registers them.
CRuntimeClass* const* GetSvyBarClasses(int* pCount) {
  // Static, because callers keep using the returned pointer after the function has ended.
  static CRuntimeClass* const s_classes[] = {
      RUNTIME_CLASS(CVSvyCmdPain),
      RUNTIME_CLASS(CVSvyAskBar),
      RUNTIME_CLASS(CVSvyDBSheetBar),
      RUNTIME_CLASS(CSvyImportMenuButton),
      RUNTIME_CLASS(CSvyExportMenuButton),
      RUNTIME_CLASS(CCadImportMenuButton),
      RUNTIME_CLASS(CCadExportMenuButton),
      RUNTIME_CLASS(CVAlignMenuButton),
      RUNTIME_CLASS(CHAlignMenuButton),
      RUNTIME_CLASS(CVSvyMainBar),
      RUNTIME_CLASS(CVSvyCategoryMenuToolBar),
      RUNTIME_CLASS(CVSvyLinkMenuToolBar),
      RUNTIME_CLASS(CSnapSubMenuButton),
      RUNTIME_CLASS(CVSvySnapToolBar),
      RUNTIME_CLASS(CNoNameModeMenuButton),
      RUNTIME_CLASS(CPartzuDispModeMenuButton),
      RUNTIME_CLASS(CVSvyBar),
      RUNTIME_CLASS(CVSvyClassicBar),
      RUNTIME_CLASS(CVSvyDataBar),
      RUNTIME_CLASS(CVSvyDbBar),
      RUNTIME_CLASS(CExtractMenuButton),
      RUNTIME_CLASS(CVSvyKktToolBar),
      RUNTIME_CLASS(CVDmFilterBar),
  };
  // The count follows the table, 23 entries as it stands; a caller that wants only the pointer may
  // pass null.
  if (pCount) *pCount = (int)(sizeof s_classes / sizeof s_classes[0]);
  return s_classes;
}

// Pair each call with UnregisterSvyBarClasses: a record has a single link to the next one and can
// stand in the list only once.
void RegisterSvyBarClasses() {
  int n = 0;
  CRuntimeClass* const* classes = GetSvyBarClasses(&n);
  for (int i = 0; i < n; ++i) AfxClassInit(classes[i]);
}

void UnregisterSvyBarClasses() {
  int n = 0;
  CRuntimeClass* const* classes = GetSvyBarClasses(&n);
  for (int i = 0; i < n; ++i) AfxClassTerm(classes[i]);
}

/*
 * Registers the launcher's serialisable classes and builds its constant tables as the module
 * loads. A static object at the end calls each getter once, so the function-local statics exist
 * before the grids ask for them. The getters return pointers or references to that shared data,
 * which callers copy through MakeGridColumns before scaling widths.
 */
#include "launcher/WinsStartup.h"

#include "launcher/CWinsCmdGroup.h"
#include "launcher/CWinsCmdNote.h"
#include "launcher/CWinsCmdRec.h"
#include "launcher/CWinsCmdTbl.h"
#include "suite/CBcxGridCtrl.h"
#include "win32/Mbcs.h"

// The pane and CAD palette classes take their places in this list as they are built.
const CRuntimeClass* const* GetWinsStartupClasses(int* pCount) {
  static const CRuntimeClass* const s_classes[] = {
      RUNTIME_CLASS(CWinsCmdGroup),
      RUNTIME_CLASS(CWinsCmdNote),
      RUNTIME_CLASS(CWinsCmdRec),
      RUNTIME_CLASS(CWinsCmdTbl),
  };
  if (pCount) *pCount = (int)(sizeof s_classes / sizeof s_classes[0]);
  return s_classes;
}

void RegisterWinsClasses() {
  int n = 0;
  const CRuntimeClass* const* classes = GetWinsStartupClasses(&n);
  // The cast is needed because AfxClassInit takes a non-const class: it links each one into the
  // module's class list.
  for (int i = 0; i < n; ++i) AfxClassInit(const_cast<CRuntimeClass*>(classes[i]));
}

const GCOLINFO* GetWinsCmdColumns(int* pCount) {
  static const GCOLINFO s_cols[] = {
      {"", BGVCA_NOSORT | BGVCA_CENTER | BGVCA_TEXT, 5, 2},
      {SJIS("プログラム名"), BGVCA_ELLIPSIS | BGVCA_TEXT, 30, 1},
      {SJIS("プログラム名"), BGVCA_ELLIPSIS | BGVCA_TEXT, 30, 1},
  };
  // The count is written by hand here and in the two tables below, so a new column needs it
  // changed too.
  if (pCount) *pCount = 3;
  return s_cols;
}

const GCOLINFO* GetWinsPartColumns(int* pCount) {
  static const GCOLINFO s_cols[] = {
      {"", BGVCA_CENTER | BGVCA_TEXT, 5, 1},
      {"No", BGVCA_ELLIPSIS | BGVCA_RIGHT | BGVCA_TEXT, 8, 1},
      {SJIS("パート名"), BGVCA_ELLIPSIS | BGVCA_TEXT, 16, 1},
      {SJIS("プログラム名"), BGVCA_ELLIPSIS | BGVCA_TEXT, 16, 1},
      {SJIS("更新日"), BGVCA_ELLIPSIS | BGVCA_TEXT, 15, 1},
  };
  if (pCount) *pCount = 5;
  return s_cols;
}

// The position in the table is the column number that WinsGrid3::GetDocCellText tests, so new
// columns belong at the end.
const GCOLINFO* GetWinsDocColumns(int* pCount) {
  static const GCOLINFO s_cols[] = {
      {"", BGVCA_CENTER | BGVCA_TEXT, 5, 2},
      {SJIS("タイトル"), BGVCA_ELLIPSIS | BGVCA_TEXT, 45, 1},
      {SJIS("更新日"), BGVCA_ELLIPSIS | BGVCA_TEXT, 15, 1},
  };
  if (pCount) *pCount = 3;
  return s_cols;
}

// A null table gives an empty result. The title column's 45 characters at an average of 7 pixels
// become 315.
std::vector<GCOLINFO> MakeGridColumns(const GCOLINFO* pTable, int nCount, int nAveCharWidth) {
  std::vector<GCOLINFO> cols;
  for (int i = 0; pTable && i < nCount; ++i) {
    cols.push_back(pTable[i]);
    cols.back().nWidth = pTable[i].nWidth * nAveCharWidth;
  }
  return cols;
}

const COleVariant& GetWinsNoValue() {
  static const COleVariant s_none((LONG)0, VT_I4);
  return s_none;
}

namespace {

// Module load: the classes registered, the tables' titles and the variant made.
struct WinsStartup {
  WinsStartup() {
    RegisterWinsClasses();
    // Null counts are fine, as only the making of the statics is wanted.
    GetWinsCmdColumns(nullptr);
    GetWinsPartColumns(nullptr);
    GetWinsDocColumns(nullptr);
    GetWinsNoValue();
  }
} s_winsStartup;

}  // namespace

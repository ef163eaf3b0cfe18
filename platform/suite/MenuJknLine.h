// One line of a menu condition file: "kind, caption, value" in code page 932, read with
// the CSV reader. The caption may stand in double quotes with spaces around; the kind
// and the value are read as atoi reads them (a field that is no number gives 0). The
// frame library's menu object, the classic command menu and the menu-bar control
// library's editor read their files so.
#pragma once
#include "mfc/CString.h"

class CSVCLASS;

struct MenuJknLine {
  int nKind = 0;  // the low 8 bits of field 1
  CString strCaption;
  int nValue = 0;
};

// The next line with at least three fields that is not a comment (field 1 beginning
// with '/'); FALSE at the end of the file.
BOOL ReadMenuJknLine(CSVCLASS& csv, MenuJknLine& line);
// A field's number as atoi reads it (white space, a sign, digits; held at the int limits).
int MenuJknNumber(const char* p);

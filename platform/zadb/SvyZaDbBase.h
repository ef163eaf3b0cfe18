// The input helpers of the coordinate-point database: how a point identifier that
// the user typed is read in each id mode, and the report form of a point name.
//
// A typed identifier, after blanks (ASCII space, tab, full-width space) are trimmed
// from both ends, is one of:
//   address form   '#' and the decimal address, 1 .. 4294967294 ("#12"); every mode.
//   number         decimal digits, half- or full-width, 1 .. 2147483647.
//   name           1 .. 16 bytes of CP932 text with no control character, no '#'
//                  and no broken double-byte character.
// Id mode 1 (number entry) takes a number; id mode 2 (name entry) takes a name;
// id mode 3 (number and name entry, and mode 0, which the callers resolve to the
// binder's common mode, read the same way) takes a number, a number and a name
// written "12:T-1" or "12(T-1)", or else the whole text as a name.
// CheckInputNoName refuses anything else and tells the user why, in the system's
// own words; SplitInputNoName reads what CheckInputNoName accepts.
//
// The report form of a name (MakeReportName) is the name as reports print it: blanks
// trimmed from both ends and full-width ASCII letters, digits and signs turned into
// their half-width forms. Searching by a name that is not in report form compares
// report forms (SearchName with exact 0), so "Ｔ－１" finds "T-1".
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CWnd;

class SvyZaDbBase {
 public:
  static BOOL IsAddr(const char* text, DWORD& address);
  static BOOL CheckInputNoName(WORD mode, const char* text, CWnd* parent);
  // Fills what the text gives (address 0xFFFFFFFF, number 0 and an empty name for
  // the parts it does not give); FALSE when the text does not parse in the mode.
  static BOOL SplitInputNoName(WORD mode, const char* text, DWORD& address, DWORD& number, CString& name);
  static CString MakeReportName(const char* name);

  // The longest typed name, in bytes.
  enum { MAXINPUTNAME = 16 };

  // A refusal is told in a message box with the exclamation icon, OK and no caption.
 protected:
  static void Tell(CWnd* parent, const char* text);
};

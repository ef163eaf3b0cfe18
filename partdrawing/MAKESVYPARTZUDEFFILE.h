// The header of condition names: from a part-drawing definition file, a header of
// source code in which every named set, table, string set, record and block of the
// definition gets a preprocessor name (its DEFINE: value with a prefix by kind), so
// that program code does not spell the condition names itself. The part-condition
// tool of the suite calls it after the definition has been edited.
#pragma once

extern "C" {
// 1 when the header was written; 0 when the definition names nothing (no header is
// written then) or the header cannot be written (an older header stays as it was).
int MAKESVYPARTZUDEFFILE(const char* lpszDefPath, const char* lpszHeaderPath);
}

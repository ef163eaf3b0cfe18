// The survey form-output library: the forms (calculation sheets) that part programs print.
// The documents register the form programs to offer, start and end a form session, show the
// form selection and keep the four output conditions across a run. This stand-in keeps
// what it is told and answers the form selection as the host (or a test) set it.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

class VJyoken;

// A form session of the library.
class SvyFormG {
 public:
  SvyFormG(DWORD dwFlags, int nMode);
  ~SvyFormG();
  SvyFormG(const SvyFormG&) = delete;
  SvyFormG& operator=(const SvyFormG&) = delete;
  void SysFormGlobalStart();
  void SysFormGlobalEnd();
};

// The form programs offered by the next selection, in the order added.
void ProgNumAdd(WORD wPrgNo);
void ProgNumClr();
// Clears the base forms of the last output.
void BaseCsfClr();

// The multi-form table: part programs whose output is several forms, each with its form
// programs (key programs) in order.
class FormMlt {
 public:
  // Reads the table; 1.
  int MltIniMain();
  // The entry of a program, -1 when it has none.
  int GetKeyPos(WORD wPrgNo) const;
  int GetKeyCnt(int nPos) const;
  WORD GetKeyPrg(int nPos, int nIndex) const;
  // What the table holds (the product's table file stands outside this machine).
  static void SetTable(const std::vector<std::pair<WORD, std::vector<WORD>>>& table);

 private:
  std::vector<std::pair<WORD, std::vector<WORD>>> m_table;
};

// The form selection dialog, starting on a form program, over the print conditions; non-zero
// when the user chose to print.
int FormSelectDlgG(WORD wFirstPrgNo, VJyoken* pJyoken, int nMode);

// The four output conditions of the library (output kind, destination, copies, sorting).
void OutPutJyokenGet3(int& n1, int& n2, int& n3, int& n4);
void OutPutJyokenPut3(int n1, int n2, int n3, int n4, int nFlag);

// ---- what the library was told, for the host's scripts and tests
namespace svyform {
// Every call in order ("start", "end", "add 150", "clr", "base clr", "select 150", "get3",
// "put3 1 2 3 4", ...).
std::vector<std::string>& Log();
// the programs added since the last ProgNumClr
const std::vector<WORD>& Programs();
// the answer of the next form selections (0 until set)
void SetSelectAnswer(int nAnswer);
// Resets everything above, the table and the output conditions.
void Reset();
}  // namespace svyform

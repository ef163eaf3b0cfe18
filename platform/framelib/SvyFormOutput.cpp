/*
 * Records form-output calls as text lines in one shared state, which also holds the program
 * numbers, the key table, four condition values and the answer of the selection dialog. A caller
 * sets the answer and the table first, makes its calls, and then reads the log or the programs.
 */
#include "framelib/SvyFormOutput.h"

namespace {

struct FormState {
  std::vector<std::string> log;
  std::vector<WORD> programs;
  std::vector<std::pair<WORD, std::vector<WORD>>> table;
  int answer = 0;
  int cond[4] = {0, 0, 0, 0};
};

FormState& S() {
  static FormState s;
  return s;
}

void Note(const std::string& s) { S().log.push_back(s); }

}  // namespace

SvyFormG::SvyFormG(DWORD, int) {}
SvyFormG::~SvyFormG() = default;
void SvyFormG::SysFormGlobalStart() { Note("start"); }
void SvyFormG::SysFormGlobalEnd() { Note("end"); }

void ProgNumAdd(WORD wPrgNo) {
  S().programs.push_back(wPrgNo);
  Note("add " + std::to_string(wPrgNo));
}

void ProgNumClr() {
  S().programs.clear();
  Note("clr");
}

void BaseCsfClr() { Note("base clr"); }

int FormMlt::MltIniMain() {
  // The object works on its own copy, so a later SetTable reaches it only through another call of
  // MltIniMain.
  m_table = S().table;
  return 1;
}

int FormMlt::GetKeyPos(WORD wPrgNo) const {
  // If a program number occurs twice, the first entry wins.
  for (size_t i = 0; i < m_table.size(); ++i)
    if (m_table[i].first == wPrgNo) return (int)i;
  return -1;
}

int FormMlt::GetKeyCnt(int nPos) const {
  return nPos >= 0 && nPos < (int)m_table.size() ? (int)m_table[nPos].second.size() : 0;
}

WORD FormMlt::GetKeyPrg(int nPos, int nIndex) const {
  // GetKeyCnt gives 0 for a position out of range, so this test also guards the indexing by nPos
  // below.
  if (nIndex < 0 || nIndex >= GetKeyCnt(nPos)) return 0;
  return m_table[nPos].second[nIndex];
}

void FormMlt::SetTable(const std::vector<std::pair<WORD, std::vector<WORD>>>& table) { S().table = table; }

int FormSelectDlgG(WORD wFirstPrgNo, VJyoken*, int) {
  Note("select " + std::to_string(wFirstPrgNo));
  return S().answer;
}

void OutPutJyokenGet3(int& n1, int& n2, int& n3, int& n4) {
  n1 = S().cond[0], n2 = S().cond[1], n3 = S().cond[2], n4 = S().cond[3];
  Note("get3");
}

void OutPutJyokenPut3(int n1, int n2, int n3, int n4, int nFlag) {
  S().cond[0] = n1, S().cond[1] = n2, S().cond[2] = n3, S().cond[3] = n4;
  Note("put3 " + std::to_string(n1) + " " + std::to_string(n2) + " " + std::to_string(n3) + " " + std::to_string(n4) +
       " " + std::to_string(nFlag));
}

namespace svyform {
std::vector<std::string>& Log() { return S().log; }
const std::vector<WORD>& Programs() { return S().programs; }
void SetSelectAnswer(int nAnswer) { S().answer = nAnswer; }
// The state is assigned over, not replaced, so references from Log and Programs stay valid and
// show empty lists.
void Reset() { S() = FormState(); }
}  // namespace svyform

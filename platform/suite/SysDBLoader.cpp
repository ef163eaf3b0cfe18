/*
 * Builds the table class a database number calls for, loads it and holds it until the closes match
 * the opens.
 */
#include "suite/SysDBLoader.h"

#include "suite/CUDB00101.h"
#include "suite/CUDB00102.h"
#include "suite/CUDB00105.h"
#include "suite/CUDB00106.h"
#include "suite/CUDB00113.h"
#include "suite/CUDB00114.h"
#include "suite/CUDB00115.h"

std::unique_ptr<SysDBBase> CSysDBLoader::MakeTable(DWORD no) {
  // The higher bits do not affect the class: 0x200065 gives CUDB00101 just as 101 does.
  switch (no & 0xFFFF) {
    case 101: return std::make_unique<CUDB00101>();
    case 102: return std::make_unique<CUDB00102>();
    case 105: return std::make_unique<CUDB00105>();
    case 106: return std::make_unique<CUDB00106>();
    case 113: return std::make_unique<CUDB00113>();
    case 114: return std::make_unique<CUDB00114>();
    case 115: return std::make_unique<CUDB00115>();
    default: return std::make_unique<SysDBBase>();
  }
}

BOOL CSysDBLoader::Open(DWORD no, DWORD userflag) {
  if (m_db && m_no == no && m_userflag == userflag) {
    ++m_nOpen;
    return TRUE;
  }
  std::unique_ptr<SysDBBase> db = MakeTable(no);
  // Loading into a separate table first means a failed open leaves the held table, its number and
  // the count unchanged.
  if (!db->Load(no, userflag)) return FALSE;
  m_db = std::move(db);
  m_no = no;
  m_userflag = userflag;
  ++m_nOpen;
  return TRUE;
}

void CSysDBLoader::Close() {
  if (m_nOpen > 0) --m_nOpen;
  if (m_nOpen == 0) m_db.reset();
}

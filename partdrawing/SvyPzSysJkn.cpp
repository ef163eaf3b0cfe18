#include "partdrawing/SvyPzSysJkn.h"

int SvyPzSysJkn::LoadDefFile(LPCSTR) {
  m_nLoaded = 0;
  return 0;
}

int SvyPzSysJkn::SaveJkn(LPCSTR) const { return 0; }

/*
 * Fills one command table entry; null text pointers are stored as empty strings.
 */
#include "framelib/VCmdInf.h"

VCmdInf::VCmdInf(UINT nCmdID, const char* pszProName, const char* pszImage, WORD wPrgNo, const char* pszGroup)
    : m_nCmdID(nCmdID),
      m_strProName(pszProName ? pszProName : ""),
      m_strImage(pszImage ? pszImage : ""),
      m_wPrgNo(wPrgNo),
      m_strGroup(pszGroup ? pszGroup : "") {}

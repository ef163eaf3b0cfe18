/*
 * Builds the settings file name from two numbers, so 0 and 1 give "VCmd0_1.ini", and keeps the id
 * as a signed key number.
 */
#include "suite/VCmdIni.h"

VCmdIni::VCmdIni(int nKind, int nSub, UINT nID) : m_nKey((int)nID) { m_strFile.Format("VCmd%d_%d.ini", nKind, nSub); }

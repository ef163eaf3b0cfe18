/*
 * Answers the system number by asking its owner, or 0 without one, so the owner must outlive it.
 */
#include "framelib/TrelkSysDB.h"

#include "framelib/TrelkSysData.h"

IMPLEMENT_DYNAMIC(TrelkSysDB, CObject)

TrelkSysDB::TrelkSysDB(TrelkSysData* pOwner) : m_pSysData(pOwner) {}

TrelkSysDB::~TrelkSysDB() = default;

WORD TrelkSysDB::GetSysNo() { return m_pSysData ? m_pSysData->GetSysNo() : 0; }

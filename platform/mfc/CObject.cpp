/*
 * Defines the root class record, whose null base ends base-class walks.
 */
#include "mfc/CObject.h"

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr};

void CObject::Serialize(CArchive&) {}

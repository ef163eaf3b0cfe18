#include "documents/CVTamrelSubData.h"

IMPLEMENT_DYNAMIC(CVTamrelSubData, CVDocSubData)

CVSvyObjMap* CVTamrelSubData::GetObjMap(WORD, WORD) { return nullptr; }

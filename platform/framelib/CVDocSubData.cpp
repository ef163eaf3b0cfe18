/*
 * Gives sub-data defaults that report success without touching storage and draw nothing.
 */
#include "framelib/CVDocSubData.h"

IMPLEMENT_DYNAMIC(CVDocSubData, CObject)

int CVDocSubData::WriteToStorage(IStorage*) { return 1; }
int CVDocSubData::ReadFromStorage(IStorage*) { return 1; }
void CVDocSubData::DrawData(CDC*, WORD, CRect&, const MTRX&) {}

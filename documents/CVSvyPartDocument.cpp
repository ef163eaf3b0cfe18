#include "documents/CVSvyPartDocument.h"

#include "documents/CVTamrelSubData.h"

IMPLEMENT_DYNCREATE(CVSvyPartDocument, CVPartDocument)

CVDocSubData* CVSvyPartDocument::CreateSubData(HWND hWnd) { return new CVTamrelSubData(this, hWnd); }

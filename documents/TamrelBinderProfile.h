// The binder's own profile file (BinderProfile.ini in the binder folder), which the
// panes and the module keep per-binder values in, and the part-sheet-making flag there.
#pragma once
#include "mfc/CString.h"

class CVDocument;

CString GetBinderProfilePath();
unsigned Tamrel_GetBinderProfileInt(const char* section, const char* key, int def);
unsigned long Tamrel_GetBinderProfileString(const char* section, const char* key, const char* def, char* buffer,
                                            unsigned long size);
int Tamrel_WriteBinderProfileInt(const char* section, const char* key, unsigned value);
int Tamrel_WriteBinderProfileString(const char* section, const char* key, const char* text);

void Tamrel_SetPartMakeZumen(int on);
// 1 once after the flag was set: reading it clears it.
int Tamrel_GetPartMakeZumen();

// Brings the layer-division blocks of the document's conditions up to date with its
// element model and refreshes the frame's drawing-switch bar.
bool Tamrel_UpdateDivisionNameSw(CVDocument* pDoc);
bool VUpdateDivisionNameSw(CVDocument* pDoc);

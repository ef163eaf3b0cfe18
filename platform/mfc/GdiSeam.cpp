// Where the windows meet the drawing layer's classes (CDC, CFont).
#include "mfc/CWnd.h"

CDC* svy::DcFromHandle(HDC) { return nullptr; }
HFONT svy::FontHandleOf(const CFont*) { return nullptr; }
CFont* svy::FontFromHandle(HFONT) { return nullptr; }

#include "suite/CVfxDialog.h"

IMPLEMENT_DYNAMIC(CVfxDialog, CDialog)

BEGIN_MESSAGE_MAP(CVfxDialog, CDialog)
END_MESSAGE_MAP()

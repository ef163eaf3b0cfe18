/*
 * Supplies only the runtime class information; behaviour comes from CTreeCtrl.
 */
#include "suite/STreeCtrl.h"

IMPLEMENT_DYNAMIC(STreeCtrl, CTreeCtrl)

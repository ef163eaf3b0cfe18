/*
 * Supplies the runtime class and serialization support that CDWordArray declares.
 */
#include "mfc/CDWordArray.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)

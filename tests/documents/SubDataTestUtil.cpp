/*
 * Defines, once, the runtime class through which templates create CountingView.
 */
#include "documents/SubDataTestUtil.h"

namespace subdatatest {

IMPLEMENT_DYNCREATE(CountingView, CVDocView)

}  // namespace subdatatest

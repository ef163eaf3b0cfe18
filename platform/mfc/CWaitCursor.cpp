/*
 * Forwards the wait cursor calls of all CWaitCursor objects to one shared command target.
 */
#include "mfc/CWaitCursor.h"

namespace {
// Made on first use and never deleted, so it still works during static destruction.
CCmdTarget& Target() {
  static CCmdTarget* t = new CCmdTarget;
  return *t;
}
}  // namespace

CWaitCursor::CWaitCursor() { Target().BeginWaitCursor(); }
CWaitCursor::~CWaitCursor() { Target().EndWaitCursor(); }
void CWaitCursor::Restore() { Target().RestoreWaitCursor(); }

/*
 * Appends messages in the order they arrive; without a frame a message is refused and leaves no
 * record.
 */
#include "suite/VTriVeiw64Mng.h"

LRESULT VTriVeiw64Mng::Proc(WPARAM wParam, LPARAM lParam) {
  if (!m_pFrame) return 0;
  m_calls.push_back({wParam, lParam});
  return 1;
}

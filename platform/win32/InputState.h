// The state of the user's keyboard, mouse and screens as the host (or a test) sets it:
// what GetKeyState, GetCursorPos and the monitor functions report.
#pragma once
#include <vector>

#include "win32/WinTypes.h"

namespace svy {

// Presses or releases a key; pressing flips its toggle (Caps Lock, Num Lock).
void SetKeyDown(int vk, bool down);
// Releases every key and clears the toggles.
void ResetKeyboard();

struct MonitorSpec {
  RECT monitor;
  RECT work;
};
// The screens, the primary first. By default one screen of 1920 by 1080 pixels whose
// bottom 40 pixels are taken by the task bar.
void SetMonitors(const std::vector<MonitorSpec>& monitors);
std::vector<MonitorSpec> GetMonitors();

// How many times MessageBeep was called, and the type of the last beep.
int BeepCount();
UINT LastBeepType();

}  // namespace svy

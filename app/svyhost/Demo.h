#pragma once
#include <string>

namespace svyhost {
// Runs the module's main job on a sample binder laid out under `folder`; 0 on success.
int RunDemo(const std::string& folder);
}  // namespace svyhost

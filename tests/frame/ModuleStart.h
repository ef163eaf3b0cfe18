// The module started as the host starts it (loaded, attached) for the life of the object,
// detached and freed again at its end. Kept in a std::unique_ptr where a fixture must stop
// the module at a given step of its tear-down.
#pragma once
#include "documents/SvyModule.h"
#include "win32/Module.h"

namespace svytest {

class ModuleStart {
 public:
  ModuleStart()
      : h_(LoadLibrary(SVY_MODULE_FILENAME)), attached_(DllMain((HINSTANCE)h_, DLL_PROCESS_ATTACH, nullptr) == 1) {}
  ~ModuleStart() {
    DllMain((HINSTANCE)h_, DLL_PROCESS_DETACH, nullptr);
    FreeLibrary(h_);
  }
  ModuleStart(const ModuleStart&) = delete;
  ModuleStart& operator=(const ModuleStart&) = delete;
  // Whether the module's start-up entry succeeded.
  bool Attached() const { return attached_; }
  HMODULE Handle() const { return h_; }

 private:
  HMODULE h_;
  bool attached_;
};

}  // namespace svytest

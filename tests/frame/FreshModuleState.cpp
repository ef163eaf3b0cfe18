// Every test of the suite starts from the state a fresh start of the module on a fresh
// machine has, whichever tests ran before it in the same process or beside it: the part
// drawings' display values that the main frame sets, the plot values of the sheet drawings
// and the bars' shared images outlive the frame and its application, as they do until the
// application's end; and a test that names no settings folder of its own gets an empty one
// rather than the user's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "frame/PzDispValues.h"
#include "framelib/CMFCToolBar.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/SvyPartZu.h"

namespace {

// The module-wide values as the module's start leaves them, taken before any test runs.
struct ModuleValues {
  WORD emphasiseLn = PzEmphasiseLn, emphasiseStr = PzEmphasiseStr, openfaceStr = PzOpenfaceStr, opaqueStr = PzOpaqueStr,
       v3dDrawing = V3DViewDrawing;
  double adjustStr = PzAdjustStr, plotText = PlotTextSize, plotMark = PlotMarkSize;
  int plotHollow = PlotHollowSw;
  CString plotStyle = PlotStyleName;
  void PutBack() const {
    PzEmphasiseLn = emphasiseLn;
    PzEmphasiseStr = emphasiseStr;
    PzOpenfaceStr = openfaceStr;
    PzOpaqueStr = opaqueStr;
    PzAdjustStr = adjustStr;
    PlotTextSize = plotText;
    PlotMarkSize = plotMark;
    PlotHollowSw = plotHollow;
    PlotStyleName = plotStyle;
    V3DViewDrawing = v3dDrawing;
  }
};

class FreshModuleState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "svysettingsXXXXXX").string();
    if (mkdtemp(tmpl.data())) {
      m_settings = tmpl;
      setenv("SVY_SETTINGS_DIR", m_settings.c_str(), 1);
    }
  }
  void OnTestEnd(const testing::TestInfo&) override {
    m_first.PutBack();
    CMFCToolBar::CleanUpImages();
    unsetenv("SVY_SETTINGS_DIR");
    if (!m_settings.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(m_settings, ec);
      m_settings.clear();
    }
  }
  const ModuleValues m_first;
  std::string m_settings;
};

const bool kRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshModuleState);
  return true;
}();

}  // namespace

// Every test of the suite starts from the module-wide state a fresh start of the module has,
// whichever tests ran before it in the same process: the part drawings' display values that
// the main frame sets, the plot values of the sheet drawings and the bars' shared images
// outlive the frame and its application, as they do until the application's end.
#include <gtest/gtest.h>

#include "frame/PzDispValues.h"
#include "framelib/CMFCToolBar.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/SvyPartZu.h"

namespace {

class FreshModuleState : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    PzEmphasiseLn = 0;
    PzEmphasiseStr = 0;
    PzOpenfaceStr = 0;
    PzOpaqueStr = 0;
    PzAdjustStr = 0.1;
    PlotTextSize = 3.0;
    PlotMarkSize = 1.0;
    PlotHollowSw = 0;
    PlotStyleName = "Plot3";
    V3DViewDrawing = 0;
    CMFCToolBar::CleanUpImages();
  }
};

const bool kRegistered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshModuleState);
  return true;
}();

}  // namespace

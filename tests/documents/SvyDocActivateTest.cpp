// What the survey frame's panes are told when a survey document becomes active or inactive.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "frame/CVDmFilterBar.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/Tlk.h"
#include "tests/documents/SubDataTestUtil.h"
#include "tests/frame/ModuleResourceScope.h"

namespace {

// a survey frame that counts the coordinate-system commands it is sent
class ZkeiFrame : public subdatatest::CountingFrame {
 public:
  // The message still goes on to CountingFrame, so counting a command does not change how the
  // frame handles it.
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_COMMAND && LOWORD(w) == ID_SVY_UPDATE_ZKEI) ++zkei;
    return CountingFrame::WindowProc(msg, w, l);
  }
  int zkei = 0;
};

class Activation : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = new CVApp("svytest");
    frame = new ZkeiFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    // The second argument is the kind that the tests hand to NewDocument: 4 makes a CAD document
    // and 3 a part document.
    app->AddDocTemplate(new CVDocTemplate(129, 4, RUNTIME_CLASS(CVSvyCadDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    app->AddDocTemplate(new CVDocTemplate(130, 3, RUNTIME_CLASS(CVSvyPartDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData));
    resources = std::make_unique<svytest::ModuleResourceScope>();
    ASSERT_TRUE(flow.Init(frame));
    ASSERT_TRUE(road.Create(frame));
    dm = std::make_unique<CVDmFilterBar>();
    ASSERT_EQ(dm->CreateDmFilterBar(frame), 1);
    // The frame gets plain pointers while the fixture keeps ownership of the panes, so TearDown
    // has to take them back before the panes go.
    frame->SetSvyFlowBar(&flow);
    frame->SetRoadBar(&road);
    frame->SetDmFilterBar(dm.get());
  }
  // Order matters: the documents close while the panes are still attached, then the frame and the
  // module let go of the filter pane, and only then is dm destroyed. Resetting dm earlier would
  // leave both with a dangling pointer.
  void TearDown() override {
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    frame->SetSvyFlowBar(nullptr);
    frame->SetRoadBar(nullptr);
    frame->SetDmFilterBar(nullptr);
    SvySetCurDmFilterBar(nullptr);  // the activation made the pane the module's
    dm.reset();
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    app->m_pMainWnd = nullptr;
    delete app;
    resources.reset();
    FrameFolders::TearDown();
  }
  // the document's window made the active one
  void Activate(CVDocument* doc) {
    POSITION pos = nullptr;
    CVDocView* v = doc->_GetFirstView(pos);
    ASSERT_NE(v, nullptr);
    frame->MDIActivate(v->GetParent());
    ASSERT_EQ(TlkGetActiveDocument(), doc);
  }
  CVApp* app = nullptr;
  ZkeiFrame* frame = nullptr;
  std::unique_ptr<svytest::ModuleResourceScope> resources;
  CVSvyFlowBar flow;
  CVSvyRoadBar road;
  std::unique_ptr<CVDmFilterBar> dm;
};

TEST_F(Activation, EachDocumentTellsThePanesOfItsKind) {
  using Told = std::vector<std::pair<char, int>>;
  auto* part = dynamic_cast<CVSvyPartDocument*>(app->NewDocument(3));
  ASSERT_NE(part, nullptr);
  // Each pair is a document letter and 1 for activated or 0 for deactivated. NewDocument activates
  // what it creates, so Activate is not needed here.
  EXPECT_EQ(flow.GetActivations(), (Told{{'P', 1}}));
  EXPECT_EQ(road.GetActivatedDocs(), std::vector<CVDocument*>{part});
  EXPECT_EQ(frame->zkei, 1);
  EXPECT_EQ(dm->GetDocument(), nullptr);

  auto* cad = dynamic_cast<CVSvyCadDocument*>(app->NewDocument(4));
  ASSERT_NE(cad, nullptr);
  // The old document's 'P', 0 has to come before the new one's 'C', 1.
  EXPECT_EQ(flow.GetActivations(), (Told{{'P', 1}, {'P', 0}, {'C', 1}}));
  EXPECT_EQ(dm->GetDocument(), cad) << "the CAD document binds the DM filter";
  EXPECT_EQ(SvyGetCurDmFilterBar(), dm.get());
  EXPECT_EQ(frame->zkei, 2);
  const int redraws = frame->drawSwUpdates;

  Activate(part);
  EXPECT_EQ(dm->GetDocument(), nullptr) << "the part document has no DM filter";
  // The road pane hears of part documents alone: after part, CAD, part the list holds two entries
  // and none for the CAD document.
  EXPECT_EQ(road.GetActivatedDocs(), (std::vector<CVDocument*>{part, part}));
  EXPECT_GT(frame->drawSwUpdates, redraws);

  road.SetActive(TRUE);
  Activate(cad);
  EXPECT_EQ(dm->GetDocument(), nullptr) << "a road being worked on keeps the filter off";
  road.SetActive(FALSE);
  // One command per change of the active document: part created 1, CAD created 2, part again 3,
  // CAD again 4. The last one counts although the active road kept the filter unbound.
  EXPECT_EQ(frame->zkei, 4);
  // a second activation of the active document changes nothing: no coordinate-system news
  cad->OnMDIActivate(TRUE);
  EXPECT_EQ(frame->zkei, 4);
  EXPECT_EQ(dm->GetDocument(), cad);
}

// The remembered mode is applied when the pane goes from no document to a CAD document, and
// written when a bound document gives way to a part document. With the pane hidden and mode 1,
// coming from part shows it, while coming from cad2 leaves it hidden.
TEST_F(Activation, TheDmFilterPaneIsShownAsRememberedOnlyWhenNoDocumentWasBound) {
  frame->ShowWindow(SW_SHOW);  // a pane's window shows only in a shown frame
  CVDocument* part = app->NewDocument(3);
  CVDocument* cad = app->NewDocument(4);
  CVDocument* cad2 = app->NewDocument(4);
  ASSERT_TRUE(part && cad && cad2);
  struct Case {
    const char* what;
    CVDocument* from;  // active before; its activation bound the pane or not
    bool shown;        // the pane's state just before
    int mode;          // the frame's remembered visibility
    CVDocument* to;
    bool shownAfter;
    const CVDocument* bound;
    int modeAfter;
  } cases[] = {
      {"a part document remembers a shown pane and hides it", cad, true, 0, part, false, nullptr, 1},
      {"a part document remembers a hidden pane", cad, false, 1, part, false, nullptr, 0},
      {"a part document after a part document leaves the memory", part, false, 1, part, false, nullptr, 1},
      {"a CAD document after no bound one shows as remembered", part, false, 1, cad, true, cad, 1},
      {"a CAD document after no bound one hides as remembered", part, true, 0, cad, false, cad, 0},
      {"a CAD document after another keeps the pane hidden", cad2, false, 1, cad, false, cad, 1},
      {"a CAD document after another keeps the pane shown", cad2, true, 0, cad, true, cad, 0},
  };
  for (const Case& c : cases) {
    // For the part-to-part row the CAD document goes first, since part may still be active from
    // the row before and would then get no fresh activation.
    Activate(c.from == part && c.to == part ? cad : c.from);
    if (c.from == part && c.to == part) Activate(part);
    // Set after the starting document is active, because that activation can itself change both
    // the visibility and the mode.
    frame->ShowDmFilterBar(c.shown, FALSE);
    frame->SetShowDmFilterMode(c.mode);
    // MDIActivate on the window that is already active would bring no change, so the handler is
    // called directly.
    if (c.to == c.from) c.to->OnMDIActivate(TRUE);
    else Activate(c.to);
    EXPECT_EQ(frame->IsDmFilterBarVisible() != 0, c.shownAfter) << c.what;
    EXPECT_EQ(dm->GetDocument(), c.bound) << c.what;
    EXPECT_EQ(frame->GetShowDmFilterMode(), c.modeAfter) << c.what;
  }
}

}  // namespace

// A test host of the frame library: the application with a main frame, the templates
// of a CAD and a part document that record every virtual operation the frame library
// calls on them, and a binder opened with the part system data.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framelib/CVApp.h"
#include "framelib/CVCadDocument.h"
#include "framelib/CVDocSubData.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/CVPartDocument.h"
#include "framelib/TrelkSysData.h"
#include "ole/Storage.h"
#include "platform/framelib/FrameTestUtil.h"
#include "win32/Responder.h"

namespace svytest {

// What the frame library called, in order ("CAD CreateSubData", "part ~doc" ...).
std::vector<std::string>& CallLog();
// Entries are appended, so their order is the order of the calls across documents, sub-data and
// the frame, and a test can compare whole sequences. An entry is the tag, the operation and
// sometimes an argument: activating the CAD document gives "CAD OnMDIActivate 1".
inline void Log(const std::string& s) { CallLog().push_back(s); }

// A sub-data that keeps one number in its own stream "TestSub" (u32, little-endian).
class RecSubData : public CVDocSubData {
 public:
  // The tag comes from the document that made the sub-data, so entries of a CAD and a part
  // document's sub-data can be told apart.
  RecSubData(CVDocument* d, HWND h, const std::string& tag) : CVDocSubData(d, h), m_tag(tag) {}
  // Logged so that a test can check when the sub-data goes, compared with the "~doc" entry of its
  // document.
  ~RecSubData() override { Log(m_tag + " ~sub"); }
  // Replaces a "TestSub" stream that is already there, because it is created with STGM_CREATE.
  // Returns 1 only if all four bytes were written, and 0 if the stream could not be made or the
  // write fell short.
  int WriteToStorage(IStorage* stg) override;
  // Logs the call even when it is going to fail. Returns 0 if m_failRead is set, if the stream is
  // missing or if it holds fewer than four bytes. m_value changes only on success, so after a
  // failed read it still shows the earlier number.
  int ReadFromStorage(IStorage* stg) override;
  // Stays 0 until a test sets it or a read succeeds, so a nonzero value is needed to show that a
  // save and a load really carried it.
  DWORD m_value = 0;
  // Makes reads fail without damaging the storage; writing is not affected.
  BOOL m_failRead = FALSE;
  std::string m_tag;
};

// The operations every recording document logs, with the base's work done after.
#define SVYTEST_RECORDING_DOC(Name, Base, Tag)                                              \
  class Name : public Base {                                                                \
    DECLARE_DYNCREATE(Name)                                                                 \
   public:                                                                                  \
    Name() { Log(Tag " ctor"); }                                                            \
    ~Name() override { Log(Tag " ~doc"); }                                                  \
    CVDocSubData* CreateSubData(HWND h) override {                                          \
      Log(Tag " CreateSubData");                                                            \
      return GetPartSysData() ? new RecSubData(this, h, Tag) : nullptr;                     \
    }                                                                                       \
    int InitDocument(LPCTSTR p) override {                                                  \
      Log(Tag " InitDocument");                                                             \
      return Base::InitDocument(p);                                                         \
    }                                                                                       \
    void InitDemData() override {                                                           \
      Log(Tag " InitDemData");                                                              \
      Base::InitDemData();                                                                  \
    }                                                                                       \
    int CreateNewData() override {                                                          \
      Log(Tag " CreateNewData");                                                            \
      return Base::CreateNewData();                                                         \
    }                                                                                       \
    int AfterLoadData() override {                                                          \
      Log(Tag " AfterLoadData");                                                            \
      return Base::AfterLoadData();                                                         \
    }                                                                                       \
    int OnRepairDocument(int c, LPCTSTR p) override {                                       \
      Log(Tag " OnRepairDocument");                                                         \
      return Base::OnRepairDocument(c, p);                                                  \
    }                                                                                       \
    BOOL OnSaveDocument(LPCTSTR p) override {                                               \
      Log(Tag " OnSaveDocument");                                                           \
      return Base::OnSaveDocument(p);                                                       \
    }                                                                                       \
    void OnCloseDocument() override {                                                       \
      Log(Tag " OnCloseDocument");                                                          \
      Base::OnCloseDocument();                                                              \
    }                                                                                       \
    void OnMDIActivate(BOOL b) override {                                                   \
      Log(std::string(Tag " OnMDIActivate ") + (b ? "1" : "0"));                            \
      Base::OnMDIActivate(b);                                                               \
    }                                                                                       \
    int OnDocCmd(UINT id) override {                                                        \
      Log(Tag " OnDocCmd " + std::to_string(id));                                           \
      return Base::OnDocCmd(id);                                                            \
    }                                                                                       \
    int OnDocExCmd(UINT id) override {                                                      \
      Log(Tag " OnDocExCmd " + std::to_string(id));                                         \
      return Base::OnDocExCmd(id);                                                          \
    }                                                                                       \
    void OnUpdateUIDocEx(CCmdUI* ui) override {                                             \
      Log(Tag " OnUpdateUIDocEx");                                                          \
      Base::OnUpdateUIDocEx(ui);                                                            \
    }                                                                                       \
    int OnMouseMsg(CVDocView* v, UINT m, UINT f, CPoint pt) override {                      \
      Log(Tag " OnMouseMsg " + std::to_string(m));                                          \
      return m_eatMouse ? 1 : Base::OnMouseMsg(v, m, f, pt);                                \
    }                                                                                       \
    int Snap(CVDocView* v, WORD mode, CPoint p, PT& r, CVDocSnapResult* res) override {     \
      Log(Tag " Snap");                                                                     \
      return Base::Snap(v, mode, p, r, res);                                                \
    }                                                                                       \
    void DrawData(CDC* dc, WORD page, const CRect& rc, const MTRX& m, int print) override { \
      Log(Tag " DrawData " + std::to_string(print));                                        \
      Base::DrawData(dc, page, rc, m, print);                                               \
    }                                                                                       \
    int UndoStep(LPCTSTR n) override {                                                      \
      Log(Tag " UndoStep name");                                                            \
      return Base::UndoStep(n);                                                             \
    }                                                                                       \
    int UndoStep() override {                                                               \
      Log(Tag " UndoStep");                                                                 \
      return Base::UndoStep();                                                              \
    }                                                                                       \
    int RedoStep() override {                                                               \
      Log(Tag " RedoStep");                                                                 \
      return Base::RedoStep();                                                              \
    }                                                                                       \
    int DemObjFuncSystemCheck(WORD k, DEMOBJ* o, DemObjFuncData* d) override {              \
      return m_checkAnswer && Base::DemObjFuncSystemCheck(k, o, d);                         \
    }                                                                                       \
    RecSubData* Sub() const { return static_cast<RecSubData*>(GetSubData()); }              \
    BOOL m_eatMouse = FALSE;                                                                \
    int m_checkAnswer = 1;                                                                  \
  };

// These lines generate the two recording classes. Most overrides log first and then call the base,
// so an entry stands before those the base's work causes. CreateSubData does not call the base: it
// returns a RecSubData if part system data exists and null otherwise, which is why Sub() can cast
// the pointer. OnMouseMsg answers 1 without the base when m_eatMouse is set. DemObjFuncSystemCheck
// logs nothing, and answers 0 without the base when m_checkAnswer is 0. The tag must be a string
// literal, since it is joined to other literals.
SVYTEST_RECORDING_DOC(RecCadDoc, CVCadDocument, "CAD")
SVYTEST_RECORDING_DOC(RecPartDoc, CVPartDocument, "part")

// A main frame that records what the frame library asks of it.
class RecFrame : public CVFrameWnd {
 public:
  // Makes no tool bars and does not call the base, but reports success.
  BOOL CreateToolBars() override {
    Log("frame CreateToolBars");
    return TRUE;
  }
  // Makes no panes; the answer is whatever m_bPanesOk holds, so a test can play a frame whose
  // panes could not be created.
  BOOL CreatePanes() override {
    Log("frame CreatePanes");
    return m_bPanesOk;
  }
  // This override and DockPanes only log, since there are no bars or panes of this class to dock.
  void DockToolBars() override { Log("frame DockToolBars"); }
  void DockPanes() override { Log("frame DockPanes"); }
  // The name passed in is not recorded, so the log shows when the state is loaded but not which
  // one.
  void PreLoadState(LPCTSTR) override { Log("frame PreLoadState"); }
  void PostLoadState(LPCTSTR) override { Log("frame PostLoadState"); }
  // The pointer is neither kept nor logged; together with the entry for its destruction, this
  // shows when the part system data comes and goes relative to other calls.
  void OnCreatePartSysData(TrelkSysData*) override { Log("frame OnCreatePartSysData"); }
  void OnDestroyPartSysData(TrelkSysData*) override { Log("frame OnDestroyPartSysData"); }
  // The one override of this class that also runs the base's work. It logs first, so "frame
  // OnChangeSystem 3" stands before entries that the base's work adds.
  void OnChangeSystem(UINT n) override {
    Log("frame OnChangeSystem " + std::to_string(n));
    CVFrameWnd::OnChangeSystem(n);
  }
  // HostTest::SetUp loads its frame with the default TRUE. A test that wants the failure must set
  // FALSE on a frame of its own before that frame asks for its panes.
  BOOL m_bPanesOk = TRUE;
};

// A test starts with a visible main frame, an open binder and an empty call log; the fixture
// itself opens no document. The binder is opened with 3, the number the part document's template
// is registered under, while the CAD document's template has 4.
class HostTest : public FrameFolders {
 protected:
  // The order matters: folders before the application, the frame before the templates, and the
  // binder last. A failed assertion leaves the remaining steps undone.
  void SetUp() override;
  // Closes the documents, then the window, then deletes the application, and only then lets the
  // base clear the paths.
  void TearDown() override;
  // A document file path in the binder's document folder of a system.
  std::string DocPath(UINT sysNo, const char* name) const;
  // Handles the messages already waiting and returns. Work that was posted and not sent shows in
  // the log only after this call.
  void Pump();

  // Owned by the fixture: made in SetUp and deleted in TearDown.
  CVApp* app = nullptr;
  // Not deleted by the fixture, which only destroys its window if it still has one.
  RecFrame* frame = nullptr;
};

}  // namespace svytest

// Fixtures of the survey-data tests: a binder opened with its survey data, the survey main
// frame, the templates of the survey CAD and part documents, and byte builders for the
// expected stream layouts.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVMDIChildWnd.h"
#include "ole/Storage.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "datamodel/ObjMapTestUtil.h"

namespace subdatatest {

using objmaptest::B;
using objmaptest::Bytes;
using objmaptest::MemStream;

inline B& Pt(B& b, const PT& p) { return b.f64(p.x).f64(p.y).f64(p.z); }

// The bytes of a stream of a compound file; nullopt-like "missing" flag when there is none.
inline bool StreamOf(const std::string& modPath, const char* name, Bytes& out) {
  IStorage* stg = nullptr;
  if (FAILED(
          StgOpenStorage(svy::OleName(modPath.c_str()), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &stg)))
    return false;
  IStream* s = nullptr;
  bool ok = SUCCEEDED(stg->OpenStream(svy::OleName(name), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s));
  out.clear();
  if (ok) {
    BYTE buf[4096];
    ULONG got = 0;
    while (SUCCEEDED(s->Read(buf, sizeof buf, &got)) && got) out.insert(out.end(), buf, buf + got);
    s->Release();
  }
  stg->Release();
  return ok;
}

// what a writer of the stream form puts into a fresh stream
template <class F>
Bytes Written(F f) {
  MemStream m;
  f((IStream*)m);
  return m.All();
}

// A survey frame that counts the refreshes of its display-filter pane.
class CountingFrame : public CVSvyFrameWnd {
 public:
  // no bars or panes: the documents' tests look at what lies under them
  BOOL CreateToolBars() override { return TRUE; }
  BOOL CreatePanes() override { return TRUE; }
  void DockToolBars() override {}
  void DockPanes() override {}
  void UpdateSvyDrawSwBar() override { ++drawSwUpdates; }
  int drawSwUpdates = 0;
};

// A document view that counts its redraws.
class CountingView : public CVDocView {
  DECLARE_DYNCREATE(CountingView)

 public:
  void ReDraw() override {
    ++redraws;
    CVDocView::ReDraw();
  }
  int redraws = 0;
};

class SubDataTest : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = new CVApp("svytest");
    frame = new CountingFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    app->AddDocTemplate(new CVDocTemplate(129, 4, RUNTIME_CLASS(CVSvyCadDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CountingView)));
    app->AddDocTemplate(new CVDocTemplate(130, 3, RUNTIME_CLASS(CVSvyPartDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    BeforeOpen();
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData));
  }
  void TearDown() override {
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    app->m_pMainWnd = nullptr;
    delete app;
    app = nullptr;
    FrameFolders::TearDown();
  }
  // what a test puts into the binder before it is opened
  virtual void BeforeOpen() {}
  static CVTamrelSubData* Sub(CVDocument* d) { return d ? dynamic_cast<CVTamrelSubData*>(d->GetSubData()) : nullptr; }
  CVSvyCadDocument* NewCad() { return dynamic_cast<CVSvyCadDocument*>(app->NewDocument(4)); }
  CVSvyPartDocument* NewPart() { return dynamic_cast<CVSvyPartDocument*>(app->NewDocument(3)); }
  // a document file path in the binder's document folder of a system
  std::string DocPath(UINT sysNo, const char* name) const {
    CString folder = TrelkIni().GetDocFilePath(binder.c_str(), sysNo);
    TrelkIni::CreateDir(folder);
    return std::string(folder) + "\\" + name;
  }
  // a polygon area record on page 0
  static SVY_AREACREATEDATA PolyArea(double x0, double y0, double x1, double y1, SVY_AREATYPE type = SVY_AREATYPE_POLY,
                                     int kind = 1) {
    SVY_AREACREATEDATA r;
    r.nType = type;
    r.nKind = kind;
    r.poly = POLY(5);
    for (const PT& p : {PT(x0, y0), PT(x1, y0), PT(x1, y1), PT(x0, y1), PT(x0, y0)}) r.poly.Add(p);
    r.pt1 = r.poly[0];
    r.pt2 = r.poly[2];
    return r;
  }

  CVApp* app = nullptr;
  CountingFrame* frame = nullptr;
};

}  // namespace subdatatest

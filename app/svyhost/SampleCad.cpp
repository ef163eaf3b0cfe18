/*
 * Draws the sample binder's part drawings through a CAD document into a PNG and returns the number
 * of parts, or -1 on failure. SamplePartzu supplies the application, the system data and the
 * parts, and the CAD document made here borrows them. The areas of the parts are merged into one
 * site rectangle, taken through the matrix of the first area and fitted into the image.
 */
#include "svyhost/SampleCad.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "partdb/CPartDB.h"
#include "partdb/PartDbDef.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/TrelkIni.h"
#include "svyhost/SamplePartzu.h"
#include "svyhost/SampleParts.h"
#include "svyhost/SamplePrograms.h"

namespace svyhost {

namespace {

constexpr int kWidth = 1600, kHeight = 1200, kMargin = 60;

// Attach hands the device context over to CDC, whose destructor deletes it, so every return after
// this point frees it.
class OwnedDC : public CDC {
 public:
  explicit OwnedDC(HDC h) { Attach(h); }
};

// A CAD document of the sample's binder, made as the host's template makes one.
class SampleCadDoc : public CVSvyCadDocument {
 public:
  // Linking comes first and CreateNewData last, after the document has its DEM and its sub-data.
  bool Make(CVApp* app, TrelkSysData* data) {
    _Link(app, data, 2);
    InitDemData();
    if (!MakeDem(nullptr)) return false;
    _SetSubData(CreateSubData(nullptr));
    return CreateNewData() != 0;
  }
};

}  // namespace

long DrawSampleCad(const CString& binderPath, const std::string& utf8Path) {
  // Remembers the binder path before the sample is built and puts it back on every return. Being
  // declared before `sample`, it is destroyed after it.
  struct KeepBinder {
    CString path = TrelkIni().GetBinderPath();
    ~KeepBinder() { TrelkIni::SetBinderPath(path); }
  } keep;
  SamplePartzu sample;
  if (!sample.Build(binderPath)) {
    std::fprintf(stderr, "svyhost: the sample binder's part drawings cannot be built\n");
    return -1;
  }
  CVApp* app = sample.GetDocument()->GetApp();
  TrelkSvySysData* data = sample.GetSysData();
  auto cad = std::make_unique<SampleCadDoc>();
  if (!app || !cad->Make(app, data)) {
    std::fprintf(stderr, "svyhost: the sample's CAD document cannot be made\n");
    return -1;
  }
  auto* sub = dynamic_cast<CVTamrelSubData*>(cad->GetSubData());
  MTRX area;
  if (!sub || !sub->GetUPMtrx(0, area)) return -1;
  sub->PzDocJkn().SetAllBlkSw();
  // the whole site in the image through the first area's matrix, survey x (north) up
  TSvyPartzuDB* db = data->GetPartzuDB();
  RECTX site = RECTX::Empty();
  // Parts without an area are skipped. Without a drawing database none has one, so the site stays
  // empty and the function gives up below.
  for (WORD prg : {kSamplePrgKakuti, kSamplePrgTraverse, kSamplePrgRoad}) {
    CPartDB p(data->GetPartDBHandle(), prg);
    for (DWORD rec = p.GetTopRecNo(); rec != PARTDB_NOREC; rec = p.GetNextRecNo(rec))
      if (RECTX* e = db ? db->GetPartArea(rec) : nullptr) site |= *e;
  }
  if (site.IsEmpty()) return -1;
  // All four corners are transformed, since under a rotation two opposite ones would not give the
  // full extent.
  POLY corners(4);
  for (const PT& c : {PT(site.x1, site.y1), PT(site.x2, site.y1), PT(site.x2, site.y2), PT(site.x1, site.y2)})
    corners.Add(area.XY(c));
  const RECTX paper = corners.GetRectPlyln();
  // The smaller ratio wins so that both directions fit inside the margins: a paper of 740 by 270
  // allows 1480/740 = 2 and 1080/270 = 4, so s is 2. The 1.0 prevents a division by zero.
  const double s = std::min((kWidth - 2 * kMargin) / std::max(paper.Width(), 1.0),
                            (kHeight - 2 * kMargin) / std::max(paper.Height(), 1.0));
  MTRX view;
  // Moves the lower left corner to the origin, flips y because image rows grow downwards, then
  // shifts to the margin. With s = 2 that corner lands at 60,1140 and a point 100 above it at
  // 60,940.
  view.Move(-paper.x1, -paper.y1).Scale(s, -s).Move(kMargin, kHeight - kMargin);
  OwnedDC dc(svy::CreateRasterDC(kWidth, kHeight));
  if (!dc.GetSafeHdc()) return -1;
  cad->DrawData(&dc, 0, CRect(0, 0, kWidth, kHeight), view, 0);
  if (!svy::SavePng(dc.GetSafeHdc(), utf8Path)) {
    std::fprintf(stderr, "svyhost: the CAD document cannot be drawn into %s\n", utf8Path.c_str());
    return -1;
  }
  std::printf("survey CAD document: area %u of the binder's CAD document drawn with %ld parts into %s\n",
              (unsigned)sub->GetActiveAreaNo(), sample.GetPartCount(), utf8Path.c_str());
  // The document goes before `sample`, whose application and system data it uses.
  cad.reset();
  return sample.GetPartCount();
}

}  // namespace svyhost

/*
 * Opens a binder in an application object of its own, makes the drawings of its points and parts
 * in memory, and renders them to a PNG. Build has to succeed before DrawPng, which works on the
 * document, system data and stored drawings it leaves. Each part is drawn by the program
 * registered for its number, reached through the system data. DrawPng fits the joined areas of the
 * parts into the image and draws through two matrices, one from survey to paper and one from paper
 * to pixels.
 */
#include "svyhost/SamplePartzu.h"

#include <algorithm>
#include <cstdio>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DemDrawData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "framelib/CVPartPrg.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "partdb/CPartDB.h"
#include "partdb/PartDbDef.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPartZu.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/TrelkIni.h"
#include "svyhost/SampleParts.h"
#include "svyhost/SamplePrograms.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"

namespace svyhost {

namespace {

// Pixels left free on each side: an image 1600 wide has 1480 for the drawing.
constexpr int kMargin = 60;
constexpr BYTE kPaintPattern = 9;  // a quarter opaque

// The conditions a user sets for looking at the whole site on screen: texts and marks of a
// fixed size in pixels (sizes above 100), and the point blocks told apart by colour and mark
// (基準点, 境界点, 多角点, 引照点, 細部点, 計算点, その他の点).
void SetUpScreenConditions(SvyPzSysJkn& sys) {
  // The casts leave out a set that is missing or of another kind; its sizes then stay as they
  // were.
  if (auto* ksn = dynamic_cast<SvyPzJkn_LineSet*>(sys.GetAttrSet(SJIS("境界線設定")))) ksn->SetStrSize(114);
  if (auto* san = dynamic_cast<SvyPzJkn_LineSet*>(sys.GetAttrSet(SJIS("三斜線設定")))) san->SetStrSize(112);
  SvyPzJkn_PointSet* ps = sys.GetPointSet(nullptr);
  if (!ps) return;
  ps->SetPlotSize(108);
  ps->SetStrSize(111);
  static constexpr int kColors[7] = {1, 10, 3, 9, 13, 14, 0};
  static constexpr int kMarks[7] = {8, 2, 4, 9, 1, 3, 0};
  SvyPzJkn_Attr* byBlock = ps->GetSelectAttr();
  // The two tables have one entry for each of the seven point blocks, so a set with another number
  // of records keeps its colours and marks.
  if (!byBlock || byBlock->GetRecCnt() != 7) return;
  for (int i = 0; i < 7; ++i) {
    SvyPzJkn_AttrRec* r = byBlock->GetAttrRec(i);
    r->SetColorNo(kColors[i]);
    r->SetPaternNo(kMarks[i]);
  }
}

// Wraps a raw device context handle for DemDrawData, which is given a CDC.
class OwnedDC : public CDC {
 public:
  explicit OwnedDC(HDC h) { Attach(h); }
};

}  // namespace

// A survey part document made in memory, as a new document of the part system is made.
struct SamplePartzu::Doc : public CVSvyPartDocument {
  // The document is linked to the application and its data before anything is created in it, and
  // the sub data must be in place before CreateNewData runs.
  bool Make(CVApp* app, TrelkSysData* data) {
    _Link(app, data, 1);
    InitDemData();
    if (!MakeDem(nullptr)) return false;
    _SetSubData(CreateSubData(nullptr));
    return GetSubData() && CreateNewData();
  }
};

SamplePartzu::SamplePartzu() = default;

// The order matters: the application lets go of the document before it is destroyed, and the
// document goes before the binder whose data it is linked to. m_pApp is null when Build never ran.
SamplePartzu::~SamplePartzu() {
  if (m_pApp) m_pApp->SetCurPartDocument(nullptr);
  m_pDoc.reset();
  if (m_pApp) m_pApp->CloseBinder();
  m_pApp.reset();
}

CVSvyPartDocument* SamplePartzu::GetDocument() const { return m_pDoc.get(); }

bool SamplePartzu::Build(const CString& binderPath) {
  RegisterSamplePrograms();
  m_pApp = std::make_unique<CVApp>("svyhost");
  VCmdManager* cmds = m_pApp->GetCmdManager(3, true);
  cmds->AddPrgInf(new VCmdInf(0, SJIS("画地"), "", kSamplePrgKakuti, SJIS("土地")));
  cmds->AddPrgInf(new VCmdInf(0, SJIS("多角"), "", kSamplePrgTraverse, SJIS("測量")));
  cmds->AddPrgInf(new VCmdInf(0, SJIS("道路中心線"), "", kSamplePrgRoad, SJIS("道路")));
  if (!m_pApp->OpenBinder(binderPath, 3, new TrelkSvySysData)) return false;
  // The cast relies on the TrelkSvySysData handed to OpenBinder for the same system number, 3,
  // just above.
  m_pData = static_cast<TrelkSvySysData*>(m_pApp->GetPartSysData(3));
  m_pDoc = std::make_unique<Doc>();
  if (!m_pData || !m_pDoc->Make(m_pApp.get(), m_pData)) return false;
  m_pApp->SetCurPartDocument(m_pDoc.get());
  auto* sub = dynamic_cast<CVTamrelSubData*>(m_pDoc->GetSubData());
  CVSvyObjMap* zmap = sub ? sub->GetObjMap(0, SVYMAP_ZAHYOU) : nullptr;
  CVSvyObjMap* pmap = sub ? sub->GetObjMap(0, SVYMAP_PART) : nullptr;
  void* h = m_pData->GetPartDBHandle();
  if (!zmap || !pmap || !h || !m_pData->GetZaDBHandle()) return false;

  // the maps first, then the points, then the parts
  std::vector<DWORD> points;
  {
    CSvyZaDB za(m_pData->GetZaDBHandle());
    SVYZAFFBLK blk;
    while (za.FindNext(blk)) points.push_back(blk.dwAddr);
  }
  struct Part {
    WORD prg;
    DWORD rec;
  };
  // Gathered by program, so parcels are calculated first, then traverses, then roads.
  std::vector<Part> parts;
  for (WORD prg : {kSamplePrgKakuti, kSamplePrgTraverse, kSamplePrgRoad}) {
    CPartDB db(h, prg);
    for (DWORD rec = db.GetTopRecNo(); rec != PARTDB_NOREC; rec = db.GetNextRecNo(rec)) parts.push_back({prg, rec});
  }
  SetUpScreenConditions(m_pData->GetPzSysJkn());
  for (DWORD a : points) zmap->NewMap(a);
  for (const Part& p : parts) pmap->NewMap(p.rec);
  // The traverse program reads and changes the codes of its points, so the points are made before
  // any part program runs.
  for (DWORD a : points) SvyPartZu(m_pDoc.get()).MakeZahyou(a, 0);
  for (const Part& p : parts) {
    CVPartPrg* prg = m_pData->GetPartProgram(p.prg);
    // A result of 0 from one part fails the whole build, and the two counts then stay at 0.
    if (!prg || !prg->Calc(p.rec, PARTPRG_CALC_DRAW, nullptr)) return false;
  }
  m_nPoints = (long)points.size();
  m_nParts = (long)parts.size();
  return true;
}

// Returns false when Build has not supplied a document and system data, or when no part has an
// area to show.
bool SamplePartzu::DrawPng(const std::string& utf8Path, int nWidth, int nHeight, bool bPaint) {
  auto* sub = m_pDoc ? dynamic_cast<CVTamrelSubData*>(m_pDoc->GetSubData()) : nullptr;
  TSvyPartzuDB* db = m_pData ? m_pData->GetPartzuDB() : nullptr;
  if (!sub || !db) return false;
  SvyPzDocJkn& conditions = sub->PzDocJkn();
  SvyPzDocJkn_Blk& paint = conditions.GetSvyBlk(kSamplePrgKakuti, SJIS("面塗り潰し"));
  if (bPaint && paint.IsOk()) {
    paint.SetSw(1);
    if (SvyPzJkn_AttrSet* set = paint.GetAttrSet())
      if (SvyPzJkn_Attr* attr = set->GetSelectAttr())
        if (SvyPzJkn_AttrRec* rec = attr->GetAttrRec(0)) rec->SetPaternNo(kPaintPattern);
    // the paint is taken when the parcels are made
    CPartDB kk(m_pData->GetPartDBHandle(), kSamplePrgKakuti);
    for (DWORD rec = kk.GetTopRecNo(); rec != PARTDB_NOREC; rec = kk.GetNextRecNo(rec))
      if (CVPartPrg* prg = m_pData->GetPartProgram(kSamplePrgKakuti)) prg->Calc(rec, PARTPRG_CALC_DRAW, nullptr);
  }
  conditions.SetAllBlkSw();
  SVYPZJKN& jkn = sub->SvyPzJkn();
  if (bPaint) {
    jkn.SetPaintMode(0x03);
    jkn.SetPaintSw(1);
  }

  // the whole site in the image, survey x (north) up through the part area's matrix
  MTRX area;
  if (!sub->GetUPMtrx(0, area)) return false;
  // Only parts widen this rectangle; a point outside all of them does not enlarge the view.
  RECTX r = RECTX::Empty();
  for (WORD prg : {kSamplePrgKakuti, kSamplePrgTraverse, kSamplePrgRoad}) {
    CPartDB p(m_pData->GetPartDBHandle(), prg);
    for (DWORD rec = p.GetTopRecNo(); rec != PARTDB_NOREC; rec = p.GetNextRecNo(rec))
      if (RECTX* e = db->GetPartArea(rec)) r |= *e;
  }
  if (r.IsEmpty()) return false;
  POLY corners(4);
  // All four corners are transformed because the matrix may turn the rectangle, and two opposite
  // corners would then give too small a box.
  for (const PT& c : {PT(r.x1, r.y1), PT(r.x2, r.y1), PT(r.x2, r.y2), PT(r.x1, r.y2)}) corners.Add(area.XY(c));
  RECTX paper = corners.GetRectPlyln();
  // The smaller ratio makes both directions fit: paper 200 by 100 in an image of 1600 by 1200
  // gives min(1480 / 200, 1080 / 100) = 7.4. The lower bound of 1.0 avoids dividing by zero when
  // the parts lie on one line.
  const double s = std::min((nWidth - 2 * kMargin) / std::max(paper.Width(), 1.0),
                            (nHeight - 2 * kMargin) / std::max(paper.Height(), 1.0));
  MTRX view;
  // Moves the corner (x1, y1) to the origin, scales with y turned over because image rows run
  // downwards, then moves in by the margin. In the example above that corner lands on (60, 1140)
  // and the opposite one on (1540, 400).
  view.Move(-paper.x1, -paper.y1).Scale(s, -s).Move(kMargin, nHeight - kMargin);

  OwnedDC dc(svy::CreateRasterDC(nWidth, nHeight));
  if (!dc.GetSafeHdc()) return false;
  DemDrawData dd(&dc, m_pDoc->GetDem(), nullptr, 0, view, 0x2000);
  dd.SetMtrx(area);
  dd.SetDrawRect(RECTX(0, 0, nWidth, nHeight));
  // jkn belongs to the document's sub data, so the mode is put back after the two passes.
  const unsigned char mode = jkn.GetDispMode();
  for (unsigned char pass : {2, 1}) {
    jkn.SetDispMode(pass);
    sub->DrawPartzuData(&dd);
  }
  jkn.SetDispMode(mode);
  return svy::SavePng(dc.GetSafeHdc(), utf8Path);
}

long DrawSamplePartzu(const CString& binderPath, const std::string& utf8Path) {
  // the binder is closed again with the sample's application: the current binder stays
  struct KeepBinder {
    CString path = TrelkIni().GetBinderPath();
    ~KeepBinder() { TrelkIni::SetBinderPath(path); }
  } keep;
  // Declared after keep, so it is destroyed first: its destructor closes the binder, and only then
  // is the earlier path set again. This holds for the early returns as well.
  SamplePartzu sample;
  if (!sample.Build(binderPath)) {
    std::fprintf(stderr, "svyhost: the sample binder's part drawings cannot be built\n");
    return -1;
  }
  if (!sample.DrawPng(utf8Path, 1600, 1200, false)) {
    std::fprintf(stderr, "svyhost: the part drawings cannot be drawn into %s\n", utf8Path.c_str());
    return -1;
  }
  std::printf("part drawings: %ld points and %ld parts built through the part programs, drawn into %s\n",
              sample.GetPointCount(), sample.GetPartCount(), utf8Path.c_str());
  return sample.GetPartCount();
}

}  // namespace svyhost

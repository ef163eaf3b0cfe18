// A binder opened with its survey data (and so its store of part drawings), a current survey
// part document whose survey data gives in-memory point and part maps, points added to the
// binder's database and filed in the store, and draw data that logs what it is asked to draw.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/CVSvyObjMap.h"
#include "dem/DemDrawData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "gdi/GdiDevice.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/GENESTR.h"
#include "tests/datamodel/BinderFixture.h"
#include "tests/datamodel/ModelPartDoc.h"
#include "zadb/CSvyZaDB.h"

namespace pztest {

// The current part document with its survey data and its own area, whose point and part
// maps the store consults.
struct PartDocMaps {
  bool Make(CVApp* app) {
    doc = std::make_unique<svytest::ModelPartDoc>();
    if (!doc->NewModel()) return false;
    sub = new CVTamrelSubData(doc.get(), nullptr, 1);
    doc->_SetSubData(sub);
    if (sub->CreatePartArea(MTRX()) != 1) return false;
    zmap = sub->GetObjMap(0, 1);
    pmap = sub->GetObjMap(0, 2);
    app->SetCurPartDocument(doc.get());
    return zmap && pmap;
  }
  std::unique_ptr<svytest::ModelPartDoc> doc;
  CVTamrelSubData* sub = nullptr;
  CVSvyObjMap* zmap = nullptr;
  CVSvyObjMap* pmap = nullptr;
};

// What a drawing pass asked for: the call, the pen and fill words and the selection.
struct Drawn {
  std::string call;
  ULONG pen = 0, fill = 0, flag = 0;
  int sel = 0;
  PT at;
  std::string text;
};

class LoggingDrawData : public DemDrawData {
 public:
  using DemDrawData::DemDrawData;
  void DrawPt(const PT& p, BYTE m, double s, double a) override { Log("Pt", p), DemDrawData::DrawPt(p, m, s, a); }
  void DrawLine(const LN& l) override { Log("Line", l.sp), DemDrawData::DrawLine(l); }
  void DrawCrcl(const CRCL& c) override { Log("Crcl", c.cp), DemDrawData::DrawCrcl(c); }
  void DrawArc(const ARC3& a) override { Log("Arc", a.P1()), DemDrawData::DrawArc(a); }
  void DrawClothoid(const Clothoid& c) override { Log("Clo", PT()), DemDrawData::DrawClothoid(c); }
  void DrawPolyline(const POLY& p) override { Log("Polyline", p[0]), DemDrawData::DrawPolyline(p); }
  void DrawPolygon(const POLY& p) override { Log("Polygon", p[0]), DemDrawData::DrawPolygon(p); }
  void DrawStr(const GENESTR& s) override {
    Log("Str", s.GetPt());
    log.back().text = s.GetText().str();
    DemDrawData::DrawStr(s);
  }
  void DrawRgnPaint(HRGN r, COLORREF c, double o) override { Log("Rgn", PT(o, 0)), DemDrawData::DrawRgnPaint(r, c, o); }
  std::vector<std::string> Calls() const {
    std::vector<std::string> v;
    for (const Drawn& d : log) v.push_back(d.call);
    return v;
  }
  std::vector<Drawn> log;

 private:
  void Log(const char* call, const PT& at) {
    const DEMELMDATA& a = GetDrawAttr();
    log.push_back({call, a.ulPen, a.ulFill, a.ulFlag, GetSelect(), at, ""});
  }
};

class OwnedDC : public CDC {
 public:
  explicit OwnedDC(HDC h) { Attach(h); }
};

// Makes a map entry's flag word exactly `code` (the part document's own maps only add code
// bits, so the entry is made anew).
inline void SetFlag(CVSvyObjMap* map, DWORD no, DWORD code) {
  constexpr DWORD kSwitches = SVYMAP_SELECT | SVYMAP_NODRAW;
  if (map->IsMap(no)) map->RemoveMap(no);
  map->NewMap(no);
  if (code & ~kSwitches) map->SetCode(no, code & ~kSwitches);
  map->SetSelectSw(no, (code & SVYMAP_SELECT) ? 1 : 0);
  map->SetDrawSw(no, (code & SVYMAP_NODRAW) ? 0 : 1, 0);
}

class PzStore : public svytest::BinderTest {
 protected:
  void SetUp() override {
    svytest::BinderTest::SetUp();
    data = Open();
    ASSERT_NE(data, nullptr);
    db = data->GetPartzuDB();
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(maps.Make(app.get()));
    sub = &maps;
  }
  void TearDown() override {
    app->SetCurPartDocument(nullptr);
    maps.doc.reset();
    Close();
    svytest::BinderTest::TearDown();
  }
  // A point of the binder at (x, y) with that flag word in the point map, filed in the store.
  DWORD AddPoint(double x, double y, DWORD code = 0, bool file = true) {
    CSvyZaDB z(data->GetZaDBHandle());
    SvyZaRec r;
    r.No(++m_no);
    r.XY(x, y);
    DWORD addr = z.Append(r);
    EXPECT_NE(addr, 0xFFFFFFFFu);
    SetFlag(sub->zmap, addr, code);
    if (file) db->UpdateZa(addr);
    return addr;
  }
  // A part in the part map with that flag word.
  DWORD MapPart(DWORD part, DWORD code = 0) {
    SetFlag(sub->pmap, part, code);
    return part;
  }

  TrelkSvySysData* data = nullptr;
  TSvyPartzuDB* db = nullptr;
  PartDocMaps maps;
  PartDocMaps* sub = nullptr;

 private:
  DWORD m_no = 0;
};

}  // namespace pztest

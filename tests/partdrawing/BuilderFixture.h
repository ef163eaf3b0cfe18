// A binder with its survey data and parcel database, a current survey part document linked
// to it (its conditions read from the shipped definition), whose point and part maps the
// builder consults, and helpers that add points and parcels.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/CVSvyObjMap.h"
#include "documents/CVTamrelSubData.h"
#include "partdb/CSvyKkDB.h"
#include "partdrawing/SvyPartZu.h"
#include "partdrawing/TPartzuObject.h"
#include "partdrawing/TPartzuObjectSet.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "partdrawing/TZahyouMap.h"
#include "tests/datamodel/BinderFixture.h"
#include "tests/datamodel/ModelPartDoc.h"
#include "tests/partdrawing/PzStoreFixture.h"
#include "zadb/CSvyZaDB.h"

namespace pztest {

class Builder : public svytest::BinderTest {
 protected:
  void SetUp() override {
    svytest::BinderTest::SetUp();
    AddProgram(101, "画地", "画地");
    data = Open();
    ASSERT_NE(data, nullptr);
    db = data->GetPartzuDB();
    ASSERT_NE(db, nullptr);
    doc = std::make_unique<svytest::ModelPartDoc>();
    doc->_Link(app.get(), data, 1);
    ASSERT_TRUE(doc->NewModel());
    sub = new CVTamrelSubData(doc.get(), nullptr, 1);
    doc->_SetSubData(sub);
    ASSERT_EQ(sub->CreatePartArea(MTRX()), 1);
    zmap = sub->GetObjMap(0, 1);
    pmap = sub->GetObjMap(0, 2);
    ASSERT_TRUE(zmap && pmap);
    app->SetCurPartDocument(doc.get());
    PlotTextSize = 3.0, PlotMarkSize = 1.0, PlotHollowSw = 0;
  }
  void TearDown() override {
    app->SetCurPartDocument(nullptr);
    doc.reset();
    Close();
    svytest::BinderTest::TearDown();
  }
  DWORD AddPoint(double x, double y, const char* name = "P", bool xy = true) {
    CSvyZaDB z(data->GetZaDBHandle());
    SvyZaRec r;
    r.No(++m_no);
    r.Name(name);
    if (xy) r.XY(x, y);
    // put in behind the binder's back: the builder's own calls make the point's drawing
    app->SetCurPartDocument(nullptr);
    DWORD addr = z.Append(r);
    app->SetCurPartDocument(doc.get());
    EXPECT_NE(addr, 0xFFFFFFFFu);
    zmap->NewMap(addr);
    return addr;
  }
  // a parcel over the points (fanned triangles from the first when `fan`), in the part map
  DWORD AddParcel(const std::vector<DWORD>& pts, bool fan = true, DWORD no = 0, const char* name = "1") {
    SvyKkData k;
    k.SetCode(no ? no : ++m_parcelNo);
    k.SetName(name);
    for (DWORD a : pts) k.AppendKk(a);
    if (fan)
      for (size_t i = 1; i + 1 < pts.size(); ++i) k.AppendT3(pts[0], pts[i], pts[i + 1]);
    return AddParcel(k);
  }
  DWORD AddParcel(const SvyKkData& k) {
    CSvyKkDB kk(data->GetPartDBHandle());
    // behind the binder's back too: whatever part programs the process has registered, only
    // the builder under test draws the parcel
    app->SetCurPartDocument(nullptr);
    DWORD rec = kk.Append(k);
    app->SetCurPartDocument(doc.get());
    EXPECT_NE(rec, 0xFFFFFFFFu);
    pmap->NewMap(rec);
    return rec;
  }
  // the kinds of the part's stored objects, in order
  std::vector<int> Kinds(DWORD part) const {
    std::vector<int> v;
    if (TPartzuObjectSet* set = db->GetPartzuObjectSet(part))
      for (int i = 0; i < set->GetNum(); ++i) v.push_back(set->Get(i)->Type());
    return v;
  }
  TPartzuObject* Obj(DWORD part, int i) const {
    TPartzuObjectSet* set = db->GetPartzuObjectSet(part);
    return set && i < set->GetNum() ? set->Get(i) : nullptr;
  }
  CVSvyPartDocument* Doc() const { return doc.get(); }
  // whether the point is filed in the store's grid
  bool Filed(DWORD addr) const {
    DWORD key = 0;
    TZahyouMap* m = db->GetZahyouMap();
    if (!m->GetFiledKey(addr, key)) return false;
    for (const CDWordArray* l : {m->GetCell(key), &m->GetOutsideList()})
      for (INT_PTR i = 0; l && i < l->GetSize(); ++i)
        if ((*l)[i] == addr) return true;
    return false;
  }

  TrelkSvySysData* data = nullptr;
  TSvyPartzuDB* db = nullptr;
  std::unique_ptr<svytest::ModelPartDoc> doc;
  CVTamrelSubData* sub = nullptr;
  CVSvyObjMap* zmap = nullptr;
  CVSvyObjMap* pmap = nullptr;

 private:
  DWORD m_no = 0;
  DWORD m_parcelNo = 0;
};

}  // namespace pztest

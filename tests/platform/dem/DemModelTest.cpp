// The model's object rules: where objects may be appended, walks, lookups, removal and the
// free functions of extension data.
#include "DemTestUtil.h"
#include "dem/DemCopyData.h"

using namespace demtest;

namespace {

// Gives each test a model with one page and one division. The model is declared first because the
// page and division take its address, and it therefore also outlives them.
class DemModel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dem.Init(DemInitData{}));
    ASSERT_TRUE(page.Append());
    // The page has its number only once it is appended, so the division's parent is set here and
    // not at construction.
    div.SetParentNo(page.GetNo());
    div.SetId(2000001);
    ASSERT_TRUE(div.Append());
  }
  DEM dem;
  DEMPAGE page{&dem};
  DEMDIVISION div{&dem};
};

// Elements go into divisions or groups, and divisions into pages. A refused Append returns false
// and leaves the reason in the handle's status.
TEST_F(DemModel, ObjectsGoOnlyWhereTheirKindBelongs) {
  DELM_LN onPage(&dem, DEM_NONE, DEM_NONE, &page);
  EXPECT_FALSE(onPage.Append());
  EXPECT_EQ(onPage.GetStatus(), DEMSTAT_PARENT);
  DEMDIVISION onRoot(&dem, DEM_NONE, DEM_ROOTNO);
  EXPECT_FALSE(onRoot.Append());
  DELM_LN ln(&dem, DEM_NONE, DEM_NONE, &div);
  ASSERT_TRUE(ln.Append());
  DELM_PT underLine(&dem, DEM_NONE, DEM_NONE, &ln);
  EXPECT_FALSE(underLine.Append());  // only groups hold elements
  DELM_GRP grp(&dem, DEM_NONE, DEM_NONE, &div);
  ASSERT_TRUE(grp.Append());
  DELM_PT inGroup(&dem, DEM_NONE, DEM_NONE, &grp);
  ASSERT_TRUE(inGroup.Append());
  // The parent division is found by climbing past the group, so an element inside a group still
  // gives the division. The result is a new object owned by the caller.
  std::unique_ptr<DEMDIVISION> pd(inGroup.GetParentDivision());
  ASSERT_TRUE(pd);
  EXPECT_EQ(pd->GetNo(), div.GetNo());
  // removed parents take nothing new
  ASSERT_TRUE(grp.Remove());
  DELM_PT late(&dem, DEM_NONE, DEM_NONE, &grp);
  EXPECT_FALSE(late.Append());
  // This handle was opened before the group was removed, yet it reports the deletion: removing a
  // group takes its elements along, and the handle sees the model's state.
  EXPECT_TRUE(inGroup.IsDelete());
}

// A handle of the wrong class gets the status KIND, while a number that does not exist gets
// NOTFOUND, so a caller can tell the two apart. The general element class opens any kind of
// element.
TEST_F(DemModel, KindClassesOpenOnlyTheirKind) {
  DELM_LN ln(&dem, DEM_NONE, DEM_NONE, &div);
  ln.SetLn(LN(PT(0, 0), PT(3, 4)));
  ASSERT_TRUE(ln.Append());
  DELM_PT asPt(&dem, ln.GetNo());
  EXPECT_EQ(asPt.GetStatus(), DEMSTAT_KIND);
  DEMELM any(&dem, ln.GetNo());
  EXPECT_TRUE(any.IsValid());
  EXPECT_EQ(any.GetElmKind(), DELM_KIND_LN);
  // CreateObj picks the class from the stored element, here a line, and gives null when the object
  // is of another main kind than the one asked for.
  std::unique_ptr<DEMOBJ> made(dem.CreateObj(DEMOBJ_ELEMENT, ln.GetNo()));
  ASSERT_TRUE(dynamic_cast<DELM_LN*>(made.get()));
  EXPECT_EQ(dem.CreateObj(DEMOBJ_DIVISION, ln.GetNo()), nullptr);
  DEMDIVISION none(&dem, 12345);
  EXPECT_EQ(none.GetStatus(), DEMSTAT_NOTFOUND);
}

// Both handles stand on the same line. An edit stays private to its handle until Flush; after that
// the other one reads it without being opened again.
TEST_F(DemModel, HandlesReadInPlaceUntilChanged) {
  DELM_LN a(&dem, DEM_NONE, DEM_NONE, &div);
  ASSERT_TRUE(a.Append());
  DELM_LN b(&dem, a.GetNo());
  a.SetLn(LN(PT(1, 1), PT(2, 2)));
  EXPECT_EQ(b.GetLn().ep, PT());  // not flushed yet
  ASSERT_TRUE(a.Flush());
  EXPECT_EQ(b.GetLn().ep, PT(2, 2));
}

TEST_F(DemModel, WalksAndLookups) {
  DEMDIVISION d2(&dem, DEM_NONE, DEM_NONE, &page);
  d2.SetId(7);
  d2.SetDrawSw(0x02);
  ASSERT_TRUE(d2.Append());
  DEMDIVISION d3(&dem, DEM_NONE, DEM_NONE, &page);
  d3.SetId(8);
  // Append with a number inserts behind that sibling, so the walk gives 2000001, 8, 7 although 7
  // was appended earlier.
  ASSERT_TRUE(d3.Append(div.GetNo()));  // right after the first
  std::vector<ULONG> order;
  page.ResetChild();
  DEMDIVISION w(&dem);
  while (page.GetNextChild(w)) order.push_back(w.GetId());
  EXPECT_EQ(order, (std::vector<ULONG>{2000001, 8, 7}));
  // No ResetChild is needed before the next walk: one that has run to its end starts again at the
  // first child.
  order.clear();
  while (page.GetNextChild(w, DEMWALK_LIVE, 0x01)) order.push_back(w.GetId());
  EXPECT_EQ(order, (std::vector<ULONG>{2000001, 8}));  // d2 is drawn in pass 2 only
  std::unique_ptr<DEMDIVISION> byId(page.CreateDivisionFromID(7));
  ASSERT_TRUE(byId);
  EXPECT_EQ(byId->GetNo(), d2.GetNo());
  ASSERT_TRUE(d2.Remove());
  // A removed division is no longer found by its ID, although it still has its place among the
  // children.
  EXPECT_EQ(page.CreateDivisionFromID(7), nullptr);
  // deleted children still come in the walk of every child
  order.clear();
  page.ResetChild();
  // This form of the walk returns a new object for each child, which the caller must delete. The
  // flags 0, 0, 1 show the removed division still in last place.
  while (DEMOBJ* o = page.GetNextChild()) {
    order.push_back(o->IsDelete());
    delete o;
  }
  EXPECT_EQ(order, (std::vector<ULONG>{0, 0, 1}));
  DEMPAGE p2(&dem);
  ASSERT_TRUE(p2.Append());
  // Page order counts from 0 and skips removed pages, so the second page moves from 1 to 0 once
  // the first is gone.
  EXPECT_EQ(p2.GetPageOrderNo(), 1);
  EXPECT_EQ(DEM_GetPageNum(&dem), 2);
  ASSERT_TRUE(page.Remove());
  EXPECT_EQ(p2.GetPageOrderNo(), 0);
  std::unique_ptr<DEMPAGE> first(dem.CreatePageObjFromOrder(0));
  EXPECT_EQ(first->GetNo(), p2.GetNo());
  // The second argument 1 counts removed pages too, so order 0 is again the first page.
  std::unique_ptr<DEMPAGE> withDel(DEMROOT(&dem).CreatePageFromOrder(0, 1));
  EXPECT_EQ(withDel->GetNo(), page.GetNo());
}

TEST_F(DemModel, ExtensionDataOfObjects) {
  DELM_LN ln(&dem, DEM_NONE, DEM_NONE, &div);
  ASSERT_TRUE(ln.Append());
  EXPECT_EQ(CreateDemExtTop(&ln), nullptr);
  BYTE d[2] = {7, 8};
  // The two blocks differ in the second number of the head, 4 and 3, and share the third. The
  // search needs both to match, which is why 4 with 1000 finds nothing.
  ULONG a = AppendExtData(&ln, DEMEXT_HEAD{0, 4, 1100}, d, 2);
  ULONG b = AppendExtData(&ln, DEMEXT_HEAD{0, 3, 1100}, d, 1);
  ASSERT_NE(a, DEM_NONE);
  ASSERT_NE(b, DEM_NONE);
  ln.Open(ln.GetNo());
  EXPECT_TRUE(ln.IsExtMode());
  std::unique_ptr<DEMEXT> top(CreateDemExtTop(&ln));
  ASSERT_TRUE(top);
  // Both blocks hang under the same top; the second append does not make another one.
  EXPECT_EQ(top->GetChildCount(), 2u);
  EXPECT_EQ(SerchExtData(top.get(), 3, 1100), b);
  EXPECT_EQ(SerchExtData(top.get(), 4, 1100), a);
  EXPECT_EQ(SerchExtData(top.get(), 4, 1000), DEM_NONE);
  // the element's tree goes with it and is reclaimable
  ASSERT_TRUE(ln.Remove());
  DEMEXT xa(&dem, a);
  EXPECT_TRUE(xa.IsDelete());
  DEM_FREESPACE fs;
  ASSERT_TRUE(dem.CheckFreeSpace(DEM_FREE_ALL, 0, fs));
  EXPECT_EQ(fs.wStatus, 0);
  // The four reclaimable objects are the line, its extension top and the two blocks. Asked for
  // elements alone, the count is 1.
  EXPECT_EQ(fs.ulCount, 4u);
  ASSERT_TRUE(dem.CheckFreeSpace(DEM_FREE_ELEMENT, 0, fs));
  EXPECT_EQ(fs.ulCount, 1u);
  DEM_INFO info;
  ASSERT_TRUE(dem.GetDemInfo(info));
  EXPECT_EQ(info.ulDeleted, 4u);
  EXPECT_EQ(info.ulDivision, 1u);
  EXPECT_EQ(info.ulExt, 0u);
}

// Emptying a division marks its children deleted but leaves the division itself in use. The three
// points drop out of the live count and still appear in the count of all.
TEST_F(DemModel, RemoveAllChildEmptiesADivision) {
  for (int i = 0; i < 3; i++) {
    DELM_PT p(&dem, DEM_NONE, DEM_NONE, &div);
    ASSERT_TRUE(p.Append());
  }
  ASSERT_TRUE(div.RemoveAllChild());
  EXPECT_EQ(div.GetChildCount(DEMWALK_LIVE), 0u);
  EXPECT_EQ(div.GetChildCount(DEMWALK_ALL), 3u);
  EXPECT_FALSE(div.IsDelete());
}

// Copies a group holding a line and an element of two polylines into a second model. Children and
// extension data must come along, and the matrix must reach every point of the copies.
TEST_F(DemModel, CopyIntoAnotherModelTakesExtensionDataAndGroups) {
  DELM_GRP g(&dem, DEM_NONE, DEM_NONE, &div);
  ASSERT_TRUE(g.Append());
  DELM_LN ln(&dem, DEM_NONE, DEM_NONE, &g);
  ln.SetLn(LN(PT(0, 0), PT(1, 0)));
  ASSERT_TRUE(ln.Append());
  DELM_MPLN mp(&dem, DEM_NONE, DEM_NONE, &g);
  POLY a(2), b(1);
  a.Add(PT(0, 0));
  a.Add(PT(1, 1));
  b.Add(PT(5, 5, 2));
  ASSERT_TRUE(mp.AddPoly(a));
  ASSERT_TRUE(mp.AddPoly(b));
  ASSERT_TRUE(mp.Append());
  BYTE d[3] = {1, 2, 3};
  ASSERT_NE(AppendExtData(&g, DEMEXT_HEAD{0, 4, 1100}, d, 3), DEM_NONE);
  // The group's handle is opened again after the extension data was added and before it is copied.
  g.Open(g.GetNo());

  DEM other;
  ASSERT_TRUE(other.Init(DemInitData{}));
  DEMPAGE op(&other);
  ASSERT_TRUE(op.Append());
  DEMDIVISION od(&other, DEM_NONE, DEM_NONE, &op);
  ASSERT_TRUE(od.Append());
  MTRX m;
  // The shift is 10 in x, so each copied point should differ from its source in x alone.
  m.Move(10, 0);
  DemCopyData cd(&other, nullptr, 0, m, MTRX(), 0x4403);
  // The copy goes into a division of the other model, so the target has to be set before Copy is
  // called.
  cd.SetTargetDivision(&od);
  ULONG no = g.Copy(cd);
  ASSERT_NE(no, DEM_NONE);
  DELM_GRP cg(&other, no);
  EXPECT_EQ(cg.GetChildCount(), 2u);
  std::unique_ptr<DEMEXT> top(CreateDemExtTop(&cg));
  ASSERT_TRUE(top);
  ULONG blk = SerchExtData(top.get(), 4, 1100);
  ASSERT_NE(blk, DEM_NONE);
  // The block is looked up in the other model under its own new number; numbers of the source
  // model do not apply there.
  DEMEXT x(&other, blk);
  EXPECT_EQ(x.GetDataSize(), 3u);
  DELM_LN cl(&other, cg.GetFirstChildNo());
  EXPECT_EQ(cl.GetLn().sp, PT(10, 0));
  // every polyline of an element of several polylines is moved
  std::unique_ptr<DEMELM> next(cl.CreateNextElm());
  ASSERT_TRUE(next);
  DELM_MPLN cm(&other, next->GetNo());
  ASSERT_TRUE(cm.IsValid());
  ASSERT_EQ(cm.GetPolyCount(), 2);
  // The point (1, 1) becomes (11, 1). In the second polyline (5, 5, 2) becomes (15, 5, 2), with
  // the height kept.
  EXPECT_EQ(cm.GetPoly(0)[1], PT(11, 1));
  EXPECT_EQ(cm.GetPoly(1)[0], PT(15, 5, 2));
  EXPECT_EQ(mp.GetPoly(1)[0], PT(5, 5, 2));  // the source stays
}

// Limits and edges count as inside: a distance of exactly 5 passes a limit of 5.0, and (10, 5) on
// the square's side is in the polygon. The point (2, 2) lies about 2.83 from the centre, outside
// radius 2.
TEST(DemHelpers, PointsRectanglesAndPolygons) {
  double d = 0;
  EXPECT_TRUE(Dem_PtDst(PT(0, 0), 5.0, PT(3, 4), &d));
  EXPECT_DOUBLE_EQ(d, 5.0);
  EXPECT_FALSE(Dem_PtDst(PT(0, 0), 4.9, PT(3, 4), &d));
  POLY sq(4);
  sq.Add(PT(0, 0));
  sq.Add(PT(10, 0));
  sq.Add(PT(10, 10));
  sq.Add(PT(0, 10));
  EXPECT_TRUE(Dem_PtInPlygn(PT(5, 5), sq));
  EXPECT_TRUE(Dem_PtInPlygn(PT(10, 5), sq));
  EXPECT_FALSE(Dem_PtInPlygn(PT(11, 5), sq));
  EXPECT_TRUE(Dem_PtInCrcl(PT(1, 1), CRCL(PT(0, 0), 2)));
  EXPECT_FALSE(Dem_PtInCrcl(PT(2, 2), CRCL(PT(0, 0), 2)));
  RECTX r;
  // A freshly initialised rectangle counts as inactive until a first point is joined to it, so
  // callers can tell an empty extent from a real one.
  DemInitRectx(r);
  EXPECT_FALSE(DemRectxIsActive(r));
  r |= PT(1, 2);
  EXPECT_TRUE(DemRectxIsActive(r));
  // The sides are given in swapped order, 30 before 10 and 40 before 20; the conversion sorts them
  // into lower and upper corner.
  RECT s{30, 40, 10, 20};
  EXPECT_EQ(DemSRectToRectx(s), RECTX(10, 20, 30, 40));
}

}  // namespace

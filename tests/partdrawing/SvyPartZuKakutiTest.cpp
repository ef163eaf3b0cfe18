// Parcels through the builder: what each output mode makes of a parcel record, the attribute
// choice by the boundary table's name, attribute texts and areas, and outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "dem/SvyTuf.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/TPartzuObjectKA.h"
#include "partdrawing/TPartzuObjectLN.h"
#include "partdrawing/TPartzuObjectSTR.h"
#include "tests/partdrawing/BuilderFixture.h"
#include "win32/Mbcs.h"

namespace {

using Obj = TPartzuObject;

std::string U(const CString& s) { return svy::Cp932ToUtf8(std::string(s)); }

class Kakuti : public pztest::Builder {
 protected:
  void SetUp() override {
    pztest::Builder::SetUp();
    // a 10 x 10 square, counter-clockwise in (x, y)
    a = AddPoint(0, 0, "K-1"), b = AddPoint(10, 0, "K-2"), c = AddPoint(10, 10, "K-3"), d = AddPoint(0, 10, "K-4");
  }
  void Build(DWORD part, WORD mode, int idLabel, int t3, int noStore, ZokStrKA* zok, SvyTuf** tuf = nullptr) {
    builder = std::make_unique<SvyPartZu>(Doc(), mode, 0, 500, 0, nullptr, nullptr, "");
    builder->PartStart(part);
    builder->MakeKakuti(part, idLabel, t3, 0, noStore, zok);
    builder->PartEnd(1);
    if (tuf) *tuf = builder->GetSvyTuf();
  }
  TPartzuObjectKA* Ka(DWORD part) { return static_cast<TPartzuObjectKA*>(Obj(part, 0)); }
  SvyPzJkn_AttrSet* KsnSet() { return Doc() ? sub->PzDocJkn().GetSvyBlk(101, SJIS("境界線")).GetAttrSet() : nullptr; }

  DWORD a = 0, b = 0, c = 0, d = 0;
  std::unique_ptr<SvyPartZu> builder;
};

TEST_F(Kakuti, StoreModeMakesTheParcelThenTriangleLinesAndLabels) {
  const DWORD part = AddParcel({a, b, c, d});
  Build(part, 0, 1, 0, 0, nullptr);
  // the parcel, then per triangle its lines left by the side filter and its label: the
  // inner side a-c is drawn once, by the second triangle
  ASSERT_EQ(Kinds(part), (std::vector<int>{Obj::OBJ_KA, Obj::OBJ_STR, Obj::OBJ_LN, Obj::OBJ_STR}));
  TPartzuObjectKA* ka = Ka(part);
  EXPECT_EQ(ka->m_poly.m_bClosed, 1);
  ASSERT_EQ(ka->m_poly.m_poly.GetNum(), 5);  // the four points and the first again
  EXPECT_EQ(ka->m_poly.m_poly[4], ka->m_poly.m_poly[0]);
  EXPECT_EQ(U(ka->m_name.m_str.GetText()), "1");  // the shipped 地番表記 "画地No"
  EXPECT_EQ(ka->m_name.m_str.GetPlace() & 0x0F, 0x05);
  EXPECT_NEAR(ka->m_name.m_str.GetPt().x, 5, 1e-9);
  EXPECT_NEAR(ka->m_name.m_str.GetPt().y, 5, 1e-9);
  EXPECT_EQ(ka->m_poly.m_wColor, 2);  // the shipped "境界線" record
  EXPECT_EQ(ka->m_poly.m_bWidth, 2);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(ka->m_zok[i].m_str.GetText().IsEmpty());
  auto* t0 = static_cast<TPartzuObjectSTR*>(Obj(part, 1));
  auto* t1 = static_cast<TPartzuObjectSTR*>(Obj(part, 3));
  EXPECT_EQ(U(t0->m_str.GetText()), "い");
  EXPECT_EQ(U(t1->m_str.GetText()), "ろ");
  EXPECT_NEAR(t0->m_str.GetPt().x, 20.0 / 3, 1e-9);  // the centroid of a, b, c
  EXPECT_NEAR(t0->m_str.GetPt().y, 10.0 / 3, 1e-9);
  EXPECT_EQ(t0->m_str.GetFlag() & 0x87, 0x01);
  auto* ln = static_cast<TPartzuObjectLN*>(Obj(part, 2));
  EXPECT_EQ(ln->m_ln.sp, PT(0, 0, PT_NONE));
  EXPECT_EQ(ln->m_ln.ep, PT(10, 10, PT_NONE));
  EXPECT_EQ(ln->m_wColor, 4);  // the shipped "三斜線" record
  EXPECT_EQ(ln->m_bStyle, 2);
  for (DWORD p : {a, b, c, d}) EXPECT_EQ(builder->GetZahyouCode(p) & 0x400, 0x400u);
}

TEST_F(Kakuti, ExtentModeMeasuresOutlineIdLabelAndPointLabels) {
  const DWORD part = AddParcel({a, b, c, d}, false);
  SvyTuf* tuf = nullptr;
  Build(part, 1, 1, 0, 0, nullptr, &tuf);
  EXPECT_EQ(Kinds(part), (std::vector<int>{Obj::OBJ_KA}));
  const RECTX& r = tuf->GetMinMax();
  // the point labels of size 3.0 reach beyond the 10 x 10 outline
  EXPECT_LT(r.x1, -2.9);
  EXPECT_GT(r.y2, 12.9);
}

TEST_F(Kakuti, SheetModeGivesElementsAndNoParcelObject) {
  const DWORD part = AddParcel({a, b, c, d});
  JMENJKN men;
  men.bTriLabel = 2;
  Doc()->GetPrintJyoken().SetMenJkn(men, 1);
  data->SetCommonIdMode(1);
  SvyTuf* tuf = nullptr;
  Build(part, 2, 1, 1, 0, nullptr, &tuf);
  EXPECT_TRUE(Kinds(part).empty());
  std::vector<int> kinds;
  std::vector<std::string> texts;
  for (const SvyTufElm& e : tuf->GetElms()) {
    kinds.push_back(e.bKind);
    if (e.bKind == DELM_KIND_STR) texts.push_back(U(e.str.text));
  }
  // four points with their labels, the outline and its id label, then the triangles
  const std::vector<int> want = {DELM_KIND_PT,  DELM_KIND_STR, DELM_KIND_PT,  DELM_KIND_STR, DELM_KIND_PT,
                                 DELM_KIND_STR, DELM_KIND_PT,  DELM_KIND_STR, DELM_KIND_PLN, DELM_KIND_STR,
                                 DELM_KIND_STR, DELM_KIND_LN,  DELM_KIND_STR};
  EXPECT_EQ(kinds, want);
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[4], "[1]");
  EXPECT_EQ(texts[5], "A");  // the area conditions' kind 2
  EXPECT_EQ(texts[6], "B");
  // without the triangle switch no triangle is drawn on a sheet
  Build(part, 2, 0, 0, 0, nullptr, &tuf);
  EXPECT_EQ(tuf->GetElms().size(), 9u);
}

TEST_F(Kakuti, AParcelWithoutPositionsLeavesNoHalfParcel) {
  const DWORD none = AddPoint(0, 0, "X", false);
  SvyKkData k;
  k.SetCode(9);
  for (DWORD p : {a, b, none}) k.AppendKk(p);
  k.AppendT3(a, b, c);
  const DWORD part = AddParcel(k);
  Build(part, 0, 1, 0, 0, nullptr);
  // no outline, label or parcel; the triangle over points with positions still stands
  // (but for its side a-b on the boundary)
  EXPECT_EQ(Kinds(part), (std::vector<int>{Obj::OBJ_LN, Obj::OBJ_LN, Obj::OBJ_STR}));
  EXPECT_EQ(builder->GetZahyouCode(a) & 0x400, 0u);
  // a triangle vertex without a position: no triangle line at all
  SvyKkData t;
  for (DWORD p : {a, b, c}) t.AppendKk(p);
  t.AppendT3(a, b, c);
  t.AppendT3(a, c, none);
  const DWORD part2 = AddParcel(t);
  Build(part2, 0, 1, 0, 0, nullptr);
  EXPECT_EQ(Kinds(part2), (std::vector<int>{Obj::OBJ_KA}));
  // no record, or no part database record of a parcel: nothing
  Build(0x7FFF0000, 0, 1, 0, 0, nullptr);
  EXPECT_TRUE(Kinds(0x7FFF0000).empty());
}

TEST_F(Kakuti, OutlinesOpenClosedAndWithArcs) {
  struct Case {
    const char* name;
    int open;
    int arcSide;  // -1 none
    double r;
    int wantNum;  // vertices of the outline
    int wantArcs;
  } cases[] = {
      {"closed", 0, -1, 0, 5, 0},       {"open", 1, -1, 0, 4, 0},
      {"arc", 0, 1, 8, 7, 1},           {"reversed arc", 0, 1, -8, 7, 1},
      {"closing arc", 0, 3, 8, 7, 1},   {"open, last side an arc", 1, 3, 8, 4, 0},
      {"arc too short", 0, 1, 2, 5, 0}, {"not a number", 0, 1, std::nan(""), 5, 0},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    SvyKkData k;
    for (DWORD p : {a, b, c, d}) k.AppendKk(p);
    k.Set_Cls0Opn1(cs.open);
    if (cs.arcSide >= 0) {
      ASSERT_TRUE(k.SetKkArc(cs.arcSide, CSvyKkArc(cs.r, 0)));
    }
    SvyPartZu z(Doc());
    POLY poly;
    int closed = -1;
    ASSERT_TRUE(z.MakeKakutiPoly(k, poly, closed));
    EXPECT_EQ(closed, cs.open ? 0 : 1);
    EXPECT_EQ(poly.GetNum(), cs.wantNum);
    int arcs = 0;
    for (int i = 0; i < poly.GetNum(); ++i) arcs += POLY::IsArcMark(poly[i]);
    EXPECT_EQ(arcs, cs.wantArcs);
  }
  // the same arc either way round bulges to opposite sides of the side b-c
  auto mid = [&](double r) {
    SvyKkData k;
    for (DWORD p : {a, b, c, d}) k.AppendKk(p);
    k.SetKkArc(1, CSvyKkArc(r, 0));
    SvyPartZu z(Doc());
    POLY poly;
    int closed = 0;
    z.MakeKakutiPoly(k, poly, closed);
    return poly[3];
  };
  EXPECT_LT((mid(8).x - 10) * (mid(-8).x - 10), 0);
  // a parcel without boundary points has no outline; the plot form closes an open arc twice
  SvyKkData empty;
  SvyPartZu z(Doc());
  POLY poly;
  int closed = 0;
  EXPECT_FALSE(z.MakeKakutiPoly(empty, poly, closed));
  SvyKkData k;
  for (DWORD p : {a, b, c, d}) k.AppendKk(p);
  k.SetKkArc(3, CSvyKkArc(8, 0));
  ASSERT_TRUE(z.MakeKakutiPlotPoly(k, poly, closed));
  EXPECT_EQ(poly.GetNum(), 8);
  EXPECT_EQ(poly[6], poly[0]);
  EXPECT_EQ(poly[7], poly[0]);
}

TEST_F(Kakuti, OutlineRoomIsCountedInFullAndCapped) {
  // 21,846 points once wrapped a room of 3n + 1 in 16 bits; now the room is the points and
  // the closing point, and an outline beyond 65,535 vertices is refused like a missing point
  for (int n : {21846, 65534, 65535}) {
    SvyKkData k;
    for (int i = 0; i < n; ++i) k.AppendKk(i % 2 ? a : b);
    SvyPartZu z(Doc());
    POLY poly;
    int closed = 0;
    if (n < 65535) {
      ASSERT_TRUE(z.MakeKakutiPoly(k, poly, closed)) << n;
      EXPECT_EQ(poly.GetNum(), n + 1);
    } else {
      EXPECT_FALSE(z.MakeKakutiPoly(k, poly, closed));
    }
  }
}

TEST_F(Kakuti, AttributeRecordByTableName) {
  SvyPzJkn_AttrSet* set = KsnSet();
  ASSERT_NE(set, nullptr);
  struct Case {
    const char* table;
    WORD koboTimoku, genkyoTimoku, syoyuken;
    WORD wantColor;
    BYTE wantStyle;
  } cases[] = {
      {"すべて同じ設定にする", 0, 0, 0, 2, 0},   {"公簿地目に従う", 3, 0, 0, 1, 0}, {"公簿地目に従う", 9, 0, 0, 10, 0},
      {"公簿地目に従う", 77, 0, 0, 0, 0},  // no record of the code: the defaults
      {"現況地目に従う", 0, 2, 0, 6, 0},         {"所有権に従う", 0, 0, 1, 2, 0},   {"所有権に従う", 0, 0, 0, 5, 1},
      {"パートインデックス単位", 0, 0, 0, 0, 0},  // a part in no index
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(std::string(cs.table) + " " + std::to_string(cs.koboTimoku));
    ASSERT_TRUE(set->SetSelectAttr(svy::Utf8ToCp932(cs.table).c_str()));
    SvyKkData k;
    SVY_KKDB_ZOKUSEI z{};
    z.wKoboTimoku = cs.koboTimoku;
    z.wGenkyoTimoku = cs.genkyoTimoku;
    z.wSyoyuken = cs.syoyuken;
    ASSERT_TRUE(k.SetZoku(z));
    SvyPartZu b(Doc());
    WORD wset = 99, color = 99, textColor = 99;
    BYTE style = 99, width = 99;
    CString ref, text;
    b.GetKakutiLineAttr(k, wset, style, width, color, textColor, ref, text);
    EXPECT_EQ(color, cs.wantColor);
    EXPECT_EQ(textColor, cs.wantColor);
    EXPECT_EQ(style, cs.wantStyle);
    EXPECT_EQ(U(ref), "土地文字");
    EXPECT_EQ(U(text), cs.wantColor ? (cs.syoyuken ? "画地NO名称/所有者" : "画地NO名称") : "");
  }
}

TEST_F(Kakuti, AttributeTextsAndAreas) {
  SvyPzJkn_AttrSet* set = KsnSet();
  ASSERT_TRUE(set->SetSelectAttr(SJIS("すべて同じ設定にする")));
  SvyPzJkn_AttrRec* rec = set->GetSelectAttr()->GetAttrRec(0);
  rec->SetString(SJIS("画地NO名称/公簿面積/座標面積/三斜面積/不動産番号/所有者住所"));
  JMENJKN men;
  men.wDecimal = 2;
  Doc()->GetPrintJyoken().SetMenJkn(men, 1);
  SvyKkData k;
  k.SetCode(3);
  for (DWORD p : {a, b, c, d}) k.AppendKk(p);
  k.AppendT3(a, b, c);
  k.AppendT3(a, c, d);
  SVY_KKDB_ZOKUSEI z{};
  z.dKoboMen = 100.005;
  std::strcpy(z.szFudosanNo, "1234567890123");
  ASSERT_TRUE(k.SetZoku(z));
  const DWORD part = AddParcel(k);
  ZokStrKA given;
  for (int i = 0; i < 8; ++i) given.str[i] = ("g" + std::to_string(i)).c_str();
  Build(part, 0, 0, 0, 0, &given);
  TPartzuObjectKA* ka = Ka(part);
  ASSERT_NE(ka, nullptr);
  std::vector<std::string> got;
  for (int i = 0; i < 8; ++i) got.push_back(U(ka->m_zok[i].m_str.GetText()));
  // the owner address has no owner: it keeps the given text, as do the items not chosen
  const std::vector<std::string> want = {
      "g0", "g1", "g2", "g3", "公簿:100.01㎡", "座面:100.00㎡", "三面:100.00㎡", "不番:1234567890123"};
  EXPECT_EQ(got, want);
  // without texts given every line is empty, chosen or not
  Build(part, 0, 0, 0, 0, nullptr);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(Ka(part)->m_zok[i].m_str.GetText().IsEmpty());
  // an unloaded table leaves the defaults but the parcel is still drawn
  ASSERT_TRUE(set->SetSelectAttr(SJIS("パートインデックス単位")));
  Build(part, 0, 0, 0, 0, nullptr);
  ASSERT_NE(Ka(part), nullptr);
  EXPECT_EQ(Ka(part)->m_poly.m_wColor, 0);
  EXPECT_TRUE(Ka(part)->m_name.m_str.GetText().IsEmpty());
}

}  // namespace

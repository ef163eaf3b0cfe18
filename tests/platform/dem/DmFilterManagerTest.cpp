// The DM filter rule, the code records and the selectors.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DemTestUtil.h"
#include "dem/DmCommon.h"
#include "dem/DmDbDocManager.h"
#include "dem/DmExtElm.h"
#include "dem/DmFilterManager.h"
#include "dem/VDmExtAPI.h"
#include "ole/Storage.h"
#include "suite/CDMCodeRec.h"
#include "win32/AtomicFile.h"
#include "win32/ScriptedResponder.h"

namespace {

// Checks how the DM filter judges elements, and the data around it: element types and classes, DM
// records attached to elements, selectors, the code tree and the stored byte form. The fixture
// supplies a line on layer 5 and a circle on layer 6 in one division, and Judge sends them through
// the filter calls in the order that matters. The selector and code tests need no model and work
// on text, a scripted dialog or an in-memory storage.
class DmFilterRule : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dem.Init(DemInitData{}));
    ASSERT_TRUE(page.Append());
    // The page must be appended by now, because the division takes its number as parent; the
    // elements in turn are built on the appended division.
    div.SetParentNo(page.GetNo());
    div.SetId(2000001);
    ASSERT_TRUE(div.Append());
    ln = std::make_unique<DELM_LN>(&dem, DEM_NONE, DEM_NONE, &div);
    ln->SetLn(LN(PT(0, 0), PT(1, 1)));
    ln->Layer(5);
    ASSERT_TRUE(ln->Append());
    crl = std::make_unique<DELM_CRL>(&dem, DEM_NONE, DEM_NONE, &div);
    crl->SetCrcl(CRCL(PT(0, 0), 1));
    crl->Layer(6);
    ASSERT_TRUE(crl->Append());
  }
  // Declared first because page and div take its address when they are initialised; members are
  // destroyed in reverse order, so the model also outlives the handles on it.
  DEM dem;
  DEMPAGE page{&dem};
  DEMDIVISION div{&dem};
  std::unique_ptr<DELM_LN> ln;
  std::unique_ptr<DELM_CRL> crl;
};

// the call order of the filter pane: an element with a DM code by its code, one without
// by the selector and then the CAD kind
int Judge(const DmFilterManager& m, const DEMELM* e, bool dm, WORD code, BYTE sub, int mask) {
  // An element with a DM code goes straight to FilterCheck, so neither the selector nor the CAD
  // kind is asked about it.
  if (dm) return m.FilterCheck(e, code, sub, mask);
  // The selector comes first and takes no mask, so an element it holds back gives 0 even when the
  // mask is 0.
  return m.SelectorFilterCheck(e) ? m.BaseFilterCheck(e, mask) : 0;
}

TEST_F(DmFilterRule, ChecksFollowTheCodeTheDmKindAndTheClassKind) {
  const DMFILTER_SW off{0, 0, 0};
  struct Case {
    const char* what;
    std::function<void(DmFilterManager&)> set;
    // These two choose the element and its route: circle takes crl instead of ln, and dm decides
    // whether Judge goes by code and sub or by selector and CAD kind.
    bool circle, dm;
    WORD code;
    BYTE sub;
    int mask, result;
  } cases[] = {
      {"all on", [](auto&) {}, false, true, 1101, 0, DMFILTER_DRAW | DMFILTER_SELECT, 1},
      {"mask 0 passes whatever is off",
       [&](auto& m) {
         m.SetCodeSw(1101, 0, 0, off);
         m.SetBaseSw(1, off);
       },
       false, true, 1101, 0, 0, 1},
      {"code draw off", [](auto& m) { m.SetCodeSwBit(1101, 0, 0, DMFILTER_DRAW, FALSE); }, false, true, 1101, 0,
       DMFILTER_DRAW, 0},
      {"code draw off, select asked", [](auto& m) { m.SetCodeSwBit(1101, 0, 0, DMFILTER_DRAW, FALSE); }, false, true,
       1101, 0, DMFILTER_SELECT, 1},
      {"code of another class off", [](auto& m) { m.SetCodeSwBit(1101, 0, 2, DMFILTER_DRAW, FALSE); }, false, true,
       1101, 0, DMFILTER_DRAW, 1},
      {"same code on a circle off", [](auto& m) { m.SetCodeSwBit(1101, 0, 2, DMFILTER_DRAW, FALSE); }, true, true, 1101,
       0, DMFILTER_DRAW, 0},
      {"DM kind select off", [](auto& m) { m.SetBaseSwBit(1, DMFILTER_SELECT, FALSE); }, false, true, 1101, 0,
       DMFILTER_DRAW | DMFILTER_SELECT, 0},
      {"DM kind off leaves CAD",
       [](auto& m) {
         // Kind 1 is the kind of the DM line; without a DM code the line is judged by kind 0,
         // which is still on, so mask 7 passes.
         m.SetBaseSw(1, DMFILTER_SW{0, 0, 0});
       },
       false, false, 0, 0, 7, 1},
      {"face-and-line kind off", [](auto& m) { m.SetBaseDrawSw(3, FALSE); }, false, true, 1101, 0, DMFILTER_DRAW, 0},
      {"face-and-line kind off, circle", [](auto& m) { m.SetBaseDrawSw(3, FALSE); }, true, true, 1101, 0, DMFILTER_DRAW,
       1},
      {"face kind 2 is not a line's", [](auto& m) { m.SetBaseDrawSw(2, FALSE); }, false, true, 1101, 0, DMFILTER_DRAW,
       1},
      {"circle-and-arc kind off", [](auto& m) { m.SetBaseDrawSw(4, FALSE); }, true, true, 1101, 0, DMFILTER_DRAW, 0},
      {"other row off", [](auto& m) { m.SetCodeSwBit(0xFFFF, 0xFF, 0xFF, DMFILTER_EXPORT, FALSE); }, false, true,
       0xFFFF, 0xFF, DMFILTER_EXPORT, 0},
      {"other row off, a listed code", [](auto& m) { m.SetCodeSwBit(0xFFFF, 0xFF, 0xFF, DMFILTER_EXPORT, FALSE); },
       false, true, 1101, 0, DMFILTER_EXPORT, 1},
      {"no DM: CAD export off", [](auto& m) { m.SetBaseSwBit(0, DMFILTER_EXPORT, FALSE); }, false, false, 0, 0,
       DMFILTER_EXPORT, 0},
      {"no DM: CAD export off, draw asked", [](auto& m) { m.SetBaseSwBit(0, DMFILTER_EXPORT, FALSE); }, false, false, 0,
       0, DMFILTER_DRAW, 1},
      {"DM element ignores CAD kind",
       [](auto& m) {
         // The reverse of the case above with the DM kind off: kind 0 is fully off, but a line
         // with a DM code is not judged by it.
         m.SetBaseSw(0, DMFILTER_SW{0, 0, 0});
       },
       false, true, 1101, 0, 7, 1},
      {"selector on, layer in it",
       [](auto& m) {
         // Selector 0 lists layer 5, the line's own, so the line goes on to the CAD kind check.
         m.SetUseSelector(TRUE);
         m.SetSelector(0);
       },
       false, false, 0, 0, DMFILTER_DRAW, 1},
      {"selector on, layer outside",
       [](auto& m) {
         // The same selector asked about the circle, whose layer 6 is not in the list.
         m.SetUseSelector(TRUE);
         m.SetSelector(0);
       },
       true, false, 0, 0, DMFILTER_DRAW, 0},
      {"selector on holds back even with CAD on",
       [](auto& m) {
         // Selector 1 lists layers 7 and 8. The line on layer 5 is refused before the mask of 0
         // could let it pass.
         m.SetUseSelector(TRUE);
         m.SetSelector(1);
       },
       false, false, 0, 0, 0, 0},
      {"selector on, DM element not held",
       [](auto& m) {
         m.SetUseSelector(TRUE);
         m.SetSelector(1);
       },
       false, true, 1101, 0, DMFILTER_DRAW, 1},
      {"selector off", [](auto& m) { m.SetSelector(1); }, false, false, 0, 0, DMFILTER_DRAW, 1},
      {"selector on, id unknown",
       [](auto& m) {
         // No selector has id 9, so there is no layer list to hold the circle back, and it passes
         // although the selector is in use.
         m.SetUseSelector(TRUE);
         m.SetSelector(9);
       },
       true, false, 0, 0, DMFILTER_DRAW, 1},
  };
  for (const auto& c : cases) {
    // A new manager per case keeps switches turned off by one case from reaching the next.
    DmFilterManager m;
    m.SetSelectors({{0, "A", {5}}, {1, "B", {7, 8}}});
    c.set(m);
    // The two pointers have different types, so both are cast to DEMELM* to give the conditional
    // expression one type.
    EXPECT_EQ(Judge(m, c.circle ? (DEMELM*)crl.get() : (DEMELM*)ln.get(), c.dm, c.code, c.sub, c.mask), c.result)
        << c.what;
  }
}

TEST_F(DmFilterRule, ElementTypesAndClasses) {
  // Both elements of the pair get the same three points; ToPolygon alone makes the first a face of
  // type 1 and leaves the other a line of type 2. The DELM_MPLN pair further down works the same
  // way.
  DELM_PLN face(&dem, DEM_NONE, DEM_NONE, &div), open(&dem, DEM_NONE, DEM_NONE, &div);
  POLY poly(3);
  poly.Add(PT(0, 0));
  poly.Add(PT(1, 0));
  poly.Add(PT(1, 1));
  face.SetPoly(poly);
  face.ToPolygon();
  open.SetPoly(poly);
  ASSERT_TRUE(face.Append() && open.Append());
  DELM_PT pt(&dem, DEM_NONE, DEM_NONE, &div);
  pt.SetPt(PT(1, 1));
  ASSERT_TRUE(pt.Append());
  DELM_GRP grp(&dem, DEM_NONE, DEM_NONE, &div);
  ASSERT_TRUE(grp.Append());
  DELM_MPLN faces(&dem, DEM_NONE, DEM_NONE, &div), lines(&dem, DEM_NONE, DEM_NONE, &div);
  faces.AddPoly(poly);
  faces.ToPolygon();
  lines.AddPoly(poly);
  ASSERT_TRUE(faces.Append() && lines.Append());
  EXPECT_EQ(DmGetElmType(&faces), 1);
  EXPECT_EQ(DmGetElmType(&lines), 2);
  EXPECT_EQ(DmGetElmType(&face), 1);
  EXPECT_EQ(DmGetElmType(&open), 2);
  EXPECT_EQ(DmGetElmType(ln.get()), 2);
  EXPECT_EQ(DmGetElmType(crl.get()), 3);
  EXPECT_EQ(DmGetElmType(&pt), 5);
  EXPECT_EQ(DmGetElmType(&grp), 0);
  EXPECT_EQ(DmGetElmType(nullptr), 0);
  // Indexed by element type: 1 and 2 share class 0, 3 and 4 class 2, 5 and 6 class 1, and 7 has
  // class 3. Types 0 and 8 lie outside and give 0xFF. This is why the filter cases address the
  // line, type 2, with class 0 and the circle, type 3, with class 2.
  const BYTE classes[] = {0xFF, 0, 0, 2, 2, 1, 1, 3, 0xFF};
  for (int t = 0; t <= 8; ++t) EXPECT_EQ(DmElmTypeClass(t), classes[t]) << t;
}

TEST_F(DmFilterRule, DmInformationOfElementsAndTheCodesInUse) {
  auto rec = [](WORD code, BYTE sub) {
    CDMElementRec r;
    r.wDmCode = code;
    r.bSubNo = sub;
    r.bTypeClass = 9;  // as recorded; the code list goes by the element's own type
    return r;
  };
  ASSERT_TRUE(SetDM_ExtElm(crl.get(), rec(2110, 0)));
  DELM_GRP grp(&dem, DEM_NONE, DEM_NONE, &div);
  ASSERT_TRUE(grp.Append());
  CDMGrupRec g;
  g.wDmCode = 3001;
  ASSERT_TRUE(SetDM_ExtElm(&grp, g));
  // The group is the parent here, so the code list below has to look inside groups to find this
  // line.
  DELM_LN inGroup(&dem, DEM_NONE, DEM_NONE, &grp);
  inGroup.SetLn(LN(PT(0, 0), PT(2, 2)));
  ASSERT_TRUE(inGroup.Append());
  ASSERT_TRUE(SetDM_ExtElm(&inGroup, rec(1101, 2)));
  DELM_CRL again(&dem, DEM_NONE, DEM_NONE, &div);
  again.SetCrcl(CRCL(PT(5, 5), 1));
  ASSERT_TRUE(again.Append());
  ASSERT_TRUE(SetDM_ExtElm(&again, rec(2110, 0)));  // the same code again: listed once

  // Preset to values that no record here uses, so that a failed query can be seen to leave them
  // alone.
  WORD code = 0xFFFF;
  BYTE sub = 0xFF, third = 0;
  EXPECT_FALSE(VDmExtAPI_GetDmInfoSimple(ln.get(), &code, &sub, &third, 1));
  EXPECT_EQ(code, 0xFFFF);  // presets kept
  EXPECT_EQ(sub, 0xFF);
  ASSERT_TRUE(VDmExtAPI_GetDmInfoSimple(crl.get(), &code, &sub, &third, 1));
  EXPECT_EQ(code, 2110);
  // The query hands back the class as it was recorded, 9, and not class 2, which the circle's type
  // would give.
  EXPECT_EQ(third, 9);
  // With 0 as the last argument the group's own record is not reported, although it is there; with
  // 1 the same call finds code 3001.
  EXPECT_FALSE(VDmExtAPI_GetDmInfoSimple(&grp, &code, &sub, &third, 0));
  ASSERT_TRUE(VDmExtAPI_GetDmInfoSimple(&grp, &code, &sub, &third, 1));
  EXPECT_EQ(code, 3001);

  std::vector<DWORD> used;
  ASSERT_EQ(VDmExtAPI_GetUseDmInfoTable(&dem, 0, 0, used), 2);
  // An entry packs the code into the upper 16 bits, the sub number into bits 8 to 15 and the class
  // into the low byte. The circles give 0x083E0002, for 2110, 0 and 2; the line in the group gives
  // 0x044D0200, for 1101, 2 and 0. The list is not sorted by code, and the group's 3001 is not in
  // it.
  EXPECT_EQ(used, (std::vector<DWORD>{(2110u << 16) | 2u, (1101u << 16) | (2u << 8) | 0u}));
  // A null model gives 0 and also empties the vector, which still held the two entries of the call
  // before.
  EXPECT_EQ(VDmExtAPI_GetUseDmInfoTable(nullptr, 0, 0, used), 0);
  EXPECT_TRUE(used.empty());
}

TEST(DmSelector, ChooserAnswersThePickOrKeepsTheIdOnCancel) {
  DmFilterManager m;
  m.SetSelectors({{4, SJIS("境界"), {1}}, {7, SJIS("建物"), {2}}});
  {
    svy::ScriptedResponder user;
    // Index 1 is the second entry of the list, whose id is 7; the answer is the id and not the
    // index.
    user.Dialog().Select(1001, 1).Click(IDOK);
    // Declared after the responder, so the scope ends first and does not outlast the object it
    // points to.
    svy::ResponderScope scope(&user);
    EXPECT_EQ(m.SelectSelector(nullptr, 4), 7);
    EXPECT_TRUE(user.Problems().empty());
  }
  {
    svy::ScriptedResponder user;
    user.Dialog().Select(1001, 1).Click(IDCANCEL);
    svy::ResponderScope scope(&user);
    EXPECT_EQ(m.SelectSelector(nullptr, 4), 4);
  }
  EXPECT_EQ(m.SelectSelector(nullptr, 4), 4);  // no responder: the dialog is cancelled
  m.SetSelector(7);
  EXPECT_STREQ(m.GetSelectorName(), SJIS("建物"));
  // The return value tells whether the state changed: 1 on switching, 0 when the selector was
  // already in use.
  EXPECT_EQ(m.SetUseSelector(TRUE), 1);
  EXPECT_EQ(m.SetUseSelector(TRUE), 0);
  EXPECT_EQ(m.SetUseSelector(FALSE), 1);
  // A negative id is stored as -1, which stands for no selector and has an empty name.
  m.SetSelector(-5);
  EXPECT_EQ(m.GetSelectorID(), -1);
  EXPECT_STREQ(m.GetSelectorName(), "");
}

TEST(DmSelector, FileLinesToSelectors) {
  const std::string text = std::string("// comment\r\n") + "0,\"A\",1,3-5\r\n" + "1, \"B\" \r\n" +
                           "2,\"a\",9\r\n" +      // same name as A without case: skipped
                           "0,\"C\",9\r\n" +      // same id: skipped
                           "3,\"D\",70000\r\n" +  // layer out of range
                           "4,\"E\",5-3\r\n" +    // range backwards
                           "5,\"F\",x\r\n" +      // not a number
                           "-1,\"G\",1\r\n" +     // negative id
                           "6,\"\",1\r\n" +       // no name
                           "7,\"" + SJIS("境界線") + "\",1\r\n" + "8,\"" + SJIS("境各線") + "\",2\r\n";
  auto s = ReadDmSelectors(text);
  // Of eleven entry lines four remain, ids 0, 1, 7 and 8. A bad line is dropped alone and reading
  // goes on after it.
  ASSERT_EQ(s.size(), 4u);
  // The range 3-5 is spread out into single layers, giving 1, 3, 4, 5.
  EXPECT_EQ(s[0], (DMSELECTOR{0, "A", {1, 3, 4, 5}}));
  EXPECT_EQ(s[1], (DMSELECTOR{1, "B", {}}));
  EXPECT_EQ(s[2].nID, 7);
  // In Shift_JIS the differing characters are 8A 45 and 8A 65, whose second bytes are the letters
  // E and e. Folding case byte by byte would take the two names for one and drop this selector.
  EXPECT_EQ(s[3].nID, 8);  // differs in a double-byte character: not the same name
}

TEST(DmCodeRec, TreeFromTheFileAndSearchByAllThreeKeys) {
  // A line starting with 1 opens a group, 2 adds a code with its sub number, class, mark and name,
  // and 0 closes the innermost open group. The last lines end in a bare line feed or in nothing at
  // all, and are read too.
  const std::string text = std::string("/ comment\r\n") + "1,\"G1\"\r\n" + "2,1101,0,0,0,\"L\"\r\n" + "1,\"G2\"\r\n" +
                           "2,1101,0,2,0,\"C\"\r\n" + "0\r\n" + "2,1101,1,0,3,\"M\"\r\n" + "0\r\n" +
                           "0\r\n" +                      // no group open: ignored
                           "2,70000,0,0,0,\"bad\"\r\n" +  // code out of range
                           "2,1,0,0,\"short\"\r\n" +      // a field missing
                           "9,1,0,0,0,\"kind\"\r\n" +     // unknown kind
                           "2,5101,0,1,0,\"P\"\n" + "1,\"open\"\n" + "2,7101,0,3,0,\"T\"";
  CDMCodeRec r;
  ASSERT_TRUE(r.ReadBytes(text));
  // At the top level stand G1, the code P and the group "open". G1 itself holds L, the group G2
  // and M, and G2 holds C.
  ASSERT_EQ(r.GetRecSize(), 3);
  const CDMCodeRec* g1 = r.GetRecord(0);
  EXPECT_EQ(g1->GetKind(), DMCODEREC_GROUP);
  EXPECT_STREQ(g1->GetName(), "G1");
  ASSERT_EQ(g1->GetRecSize(), 3);
  EXPECT_EQ(g1->GetRecord(1)->GetRecSize(), 1);
  EXPECT_EQ(g1->GetRecord(2)->GetMark(), 3u);
  EXPECT_EQ(r.GetRecord(1)->GetCode(), 5101);
  EXPECT_EQ(r.GetRecord(2)->GetRecSize(), 1);  // closed at the end of the file
  EXPECT_EQ(r.GetRecord(3), nullptr);
  EXPECT_EQ(r.GetRecord(-1), nullptr);
  struct Case {
    WORD code;
    BYTE sub, cls;
    // A null name means that the search must find nothing.
    const char* name;
  } cases[] = {{1101, 0, 0, "L"},     {1101, 0, 2, "C"}, {1101, 1, 0, "M"},    {1101, 1, 2, nullptr},
               {1101, 2, 0, nullptr}, {7101, 0, 3, "T"}, {7101, 0, 0, nullptr}};
  for (const auto& c : cases) {
    // The search goes down into groups: C lies in G2 inside G1. Code 1101 with sub 1 exists for
    // class 0 but not for class 2, so two matching keys out of three are not enough.
    const CDMCodeRec* f = r.SerchRecord(c.code, c.sub, c.cls);
    if (!c.name) {
      EXPECT_EQ(f, nullptr) << c.code << "-" << int(c.sub) << ":" << int(c.cls);
    } else {
      ASSERT_NE(f, nullptr) << c.code;
      EXPECT_STREQ(f->GetName(), c.name);
    }
  }
  // groups deeper than the limit are skipped with everything in them
  std::string deep;
  for (int i = 0; i < CDMCODEREC_MAXDEPTH + 3; ++i) deep += "1,\"g\"\n";
  // This code sits inside the groups beyond the limit and must vanish with them, while "y" follows
  // after the closing lines and must be found.
  deep += "2,1,0,0,0,\"x\"\n";
  for (int i = 0; i < CDMCODEREC_MAXDEPTH + 3; ++i) deep += "0\n";
  deep += "2,2,0,0,0,\"y\"\n";
  ASSERT_TRUE(r.ReadBytes(deep));
  EXPECT_EQ(r.SerchRecord(1, 0, 0), nullptr);
  EXPECT_NE(r.SerchRecord(2, 0, 0), nullptr);
  EXPECT_FALSE(r.ReadFile("C:\\nowhere\\DmCodeRec.csv"));
  // A failed read leaves the tree empty instead of keeping the records read before.
  EXPECT_EQ(r.GetRecSize(), 0);
}

TEST(DmCodeRec, ShippedFilesRead) {
  std::string code, sel;
  ASSERT_TRUE(svy::ReadWholeFile(SVY_SOURCE_DIR "/resources/system/Sys00004/DefData/DmCodeRec.csv", code));
  ASSERT_TRUE(svy::ReadWholeFile(SVY_SOURCE_DIR "/resources/system/Sys00004/DefData/DmSelector.csv", sel));
  CDMCodeRec r;
  ASSERT_TRUE(r.ReadBytes(code));
  // The numbers from here on pin the contents of the data files, so adding a group or selector
  // there means changing them here.
  EXPECT_EQ(r.GetRecSize(), 5);
  ASSERT_NE(r.SerchRecord(1102, 0, 0), nullptr);
  EXPECT_STREQ(r.SerchRecord(1102, 0, 0)->GetName(), SJIS("境界線"));
  auto s = ReadDmSelectors(sel);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[1].layers.size(), 10u);
}

TEST(DmFilterStream, SelectorStateIsVersionTwoByteForByte) {
  DmDbDocManager m;
  m.GetDmFilterManager()->SetBaseDrawSw(3, FALSE);
  m.GetDmFilterManager()->SetUseSelector(TRUE);
  m.GetDmFilterManager()->SetSelector(2);
  IStorage* stg = nullptr;
  ASSERT_EQ(svy::StgCreateInMemory(&stg), S_OK);
  ASSERT_EQ(m.SaveDmFilter(stg), 1);
  IStream* stm = nullptr;
  ASSERT_EQ(stg->OpenStream(svy::OleName("DmDbFilter"), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stm), S_OK);
  // Larger than the 24 bytes expected, so that surplus bytes in the stream would be read and show
  // up in the comparison.
  std::vector<BYTE> got(64);
  ULONG n = 0;
  stm->Read(got.data(), (ULONG)got.size(), &n);
  got.resize(n);
  // The stream was opened for exclusive use, so it has to be released before the storage is loaded
  // from again.
  stm->Release();
  // Version 2 adds five bytes after the codes: one that says whether the selector is in use, then
  // its id in four bytes, low byte first.
  const std::vector<BYTE> want = {0x44, 0x4D, 0x4C, 0x46, 2, 0,           // tag, version 2
                                  1,    0,    3,    0,    0, 0, 0, 1, 1,  // one base kind: 3, draw off
                                  0,    0,    0,    0,                    // no codes
                                  1,    2,    0,    0,    0};             // selector in use, id 2
  EXPECT_EQ(got, want);
  DmDbDocManager back;
  ASSERT_EQ(back.LoadDmFilter(stg), 1);
  EXPECT_EQ(*back.GetDmFilterManager(), *m.GetDmFilterManager());
  std::vector<BYTE> bad = want;
  // Index 19 follows 6 bytes of tag and version, 9 for the base count and its record, and 4 for
  // the code count.
  bad[19] = 2;  // use byte not 0 or 1
  EXPECT_EQ(back.ParseDmFilter(bad.data(), bad.size()), 0);
  bad = want;
  // Leaves three of the four id bytes, which must be refused as incomplete.
  bad.pop_back();
  EXPECT_EQ(back.ParseDmFilter(bad.data(), bad.size()), 0);
  stg->Release();
}

}  // namespace

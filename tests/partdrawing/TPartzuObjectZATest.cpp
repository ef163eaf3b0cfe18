// Survey points drawn: which records of the point blocks draw a point, its label by the
// "測点表記" selection and the print conditions, its attribute lines, the colour and pen of
// its mark, its kind name and its photo mark, recorded on the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>

#include "dem/DemAttr.h"
#include "documents/SvyModule.h"
#include "gdi/RecordingBackend.h"
#include "partdrawing/PARTPRINTJKN.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/PzZaKindStrMap.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "partdrawing/TPartzuObjectPOLY.h"
#include "partdrawing/TPartzuObjectZA.h"
#include "tests/frame/ModuleStart.h"
#include "tests/partdrawing/PzStoreFixture.h"
#include "win32/Module.h"
#include "win32/Mbcs.h"
#include "zadb/SvyZaEx.h"

namespace {

using pztest::LoggingDrawData;
using pztest::OwnedDC;

// one point set: a plain attribute "A", the point-block attribute "K" (records of codes 101,
// 201, 301, 302, 303, 304 and 901 in colours 1 to 7) and one by point kind "点種別に従う"
const char* const kDef =
    "[START SECT1]\n"
    "[START POINTSET]\n"
    "[INF DATANAME P, DEFPLTSIZE 110, DEFSTRSIZE 110, DEFATTR K]\n"
    "[START STRSET]\n"
    "[INF DATANAME 測点表記, DEFSTR 測点NO(名称)]\n"
    "[REC DATANAME 測点NO(名称)]\n"
    "[REC DATANAME 測点NO]\n"
    "[END]\n"
    "[START POINTATTR]\n"
    "[INF DATANAME A]\n"
    "[REC CODE 1, DATANAME a, PTN 0, COL 3, STR 座標NO名称, WID 1]\n"
    "[END]\n"
    "[START POINTATTR]\n"
    "[INF DATANAME K, PGMKIND]\n"
    "[REC CODE 101, DATANAME k1, COL 1, STR 座標NO名称]\n"
    "[REC CODE 201, DATANAME k2, COL 2, STR 座標NO名称]\n"
    "[REC CODE 301, DATANAME k3, COL 3, STR 座標NO名称]\n"
    "[REC CODE 302, DATANAME k4, COL 4, STR 座標NO名称]\n"
    "[REC CODE 303, DATANAME k5, COL 5, STR 座標NO名称]\n"
    "[REC CODE 304, DATANAME k6, COL 6, STR 座標NO名称]\n"
    "[REC CODE 901, DATANAME k7, COL 7, STR 座標NO名称]\n"
    "[END]\n"
    "[START POINTATTR]\n"
    "[INF DATANAME 点種別に従う]\n"
    "[REC CODE %KIND%, DATANAME t, COL 2, STR 座標NO名称/辞書項目名]\n"
    "[END]\n"
    "[END]\n"
    "[END]\n";

// Two ways of drawing meet here. DrawStore sends a stored address through db, so the selection of
// records is exercised too; DrawOne skips that selection and hands one record straight to
// TPartzuObjectZA::DrawRec. Both clear the call log and the recording first, so the checks that
// follow see a single drawing. Texts are read back from dd's log, pens and boxes from rec.
class ZaDraw : public pztest::PzStore {
 protected:
  // The base fixture goes first because data and tmp are used below. The definition can be written
  // only after a point kind has been found, as its last attribute carries that kind's code.
  void SetUp() override {
    pztest::PzStore::SetUp();
    // a point kind the shipped dictionary names
    SysDBBase* kinds = PointKindSysDB.DBPtr();
    ASSERT_NE(kinds, nullptr);
    std::vector<DWORD> codes;
    kinds->GetCodeArray(codes);
    // The first code that is not zero and has a non-empty name wins, and kindName keeps the name
    // found with it. If none qualifies kindCode stays 0 and the assertion after the loop ends the
    // test.
    for (DWORD c : codes)
      if (c && kinds->GetName(c, kindName) && !kindName.IsEmpty()) {
        kindCode = c;
        break;
      }
    ASSERT_NE(kindCode, 0u);
    std::string def = kDef;
    // 6 is the length of the placeholder, so a kind code of 12 would turn "CODE %KIND%" into "CODE
    // 12". If the placeholder were dropped from kDef, find would give npos and replace would
    // throw.
    def.replace(def.find("%KIND%"), 6, std::to_string(kindCode));
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before LoadDefFile opens it. The literal is UTF-8 and goes out as CP932.
    std::ofstream(tmp.Os("za.def"), std::ios::binary) << svy::Utf8ToCp932(def);
    ASSERT_EQ(data->GetPzSysJknPtr()->LoadDefFile(tmp.Mod("za.def").c_str()), 1);
    set = data->GetPzSysJknPtr()->GetPointSet(nullptr);
    ASSERT_NE(set, nullptr);
    ASSERT_NE(set->GetSelectAttr(), nullptr);
    // dd draws through this context by raw pointer, so the context has to be made before dd and
    // released after it.
    dc = std::make_unique<OwnedDC>(svy::CreateRecordingDC(1000, 800));
    dd = std::make_unique<LoggingDrawData>(dc.get(), nullptr);
    dd->SetDrawRect(RECTX(0, 0, 1000, 800));
    dd->SetMtrx(MTRX());
    rec = svy::GetRecording(*dc);
  }
  // The print conditions and the 3D switch are globals, not fixture members. A test that changes
  // them relies on this reset to keep its settings out of the next one.
  void TearDown() override {
    PzPartPrintJkn = PARTPRINTJKN();
    V3DViewDrawing = 0;
    dd.reset();
    dc.reset();
    pztest::PzStore::TearDown();
  }
  // The index counts from 0: Rec("K", 1) is the record of code 201. The result is null when the
  // attribute is not found or the record is not a point record.
  SvyPzJkn_PointAttrRec* Rec(const char* attr, int i) {
    SvyPzJkn_Attr* a = set->GetAttr(svy::Utf8ToCp932(attr).c_str());
    return a ? dynamic_cast<SvyPzJkn_PointAttrRec*>(a->GetAttrRec(i)) : nullptr;
  }
  // the point drawn by the store as a pass draws it
  void DrawStore(DWORD addr) {
    dd->log.clear();
    rec->Clear();
    // IsDrawZa both decides and informs: 0 means the point is not drawn, any other value is the
    // switch passed on to DrawZa together with the sel it may have filled in. The drawing has to
    // stay between BeginDraw and EndDraw.
    db->BeginDraw(dd.get(), 1);
    int sel = 0;
    if (int sw = db->IsDrawZa(addr, &jkn, &sel)) db->DrawZa(addr, &jkn, (BYTE)sw, sel);
    db->EndDraw();
  }
  // one point object drawn under one record
  void DrawOne(const SvyZaRec& r, const SvyPzJkn_AttrRec* attrRec, BYTE sw, BYTE flag = 0) {
    // The object, its EXDATA and the JKN are locals linked by raw pointers, valid until DrawRec
    // returns. A null attrRec leaves the choice of record to the set's selected attribute and the
    // point's kind, which the kind name test uses.
    dd->log.clear();
    rec->Clear();
    TPartzuObjectZA za;
    TPartzuObjectZA::EXDATA ex;
    ex.pRec = &r;
    ex.pPointSet = set;
    ex.bFlag = flag;
    ex.hZaDB = data->GetZaDBHandle();
    TPartzuObject::JKN j;
    j.pJkn = &jkn;
    j.nJknFlag = 1;
    j.nExType = TPartzuObject::OBJ_ZA;
    j.pExData = &ex;
    za.DrawRec(attrRec, j, dd.get(), sw, 0, 1);
  }
  std::vector<COLORREF> MarkColours() const {
    std::vector<COLORREF> v;
    for (const auto& r : rec->OfCall("Ellipse")) v.push_back(r.pen.lopnColor);
    return v;
  }
  // Entries other than "Str" are passed over, and the CP932 text is turned into UTF-8 so it can be
  // compared with the literals of this source.
  std::vector<std::string> Texts() const {
    std::vector<std::string> v;
    for (const auto& d : dd->log)
      if (d.call == "Str") v.push_back(svy::Cp932ToUtf8(d.text));
    return v;
  }
  // The fixed place (300, 200) lies inside the 1000 x 800 draw rectangle of SetUp. Tests that need
  // another place overwrite it afterwards.
  SvyZaRec Point(DWORD no, const char* name) {
    SvyZaRec r;
    r.No(no);
    r.Name(svy::Utf8ToCp932(name).c_str());
    r.XY(300, 200);
    return r;
  }

  SvyPzJkn_PointSet* set = nullptr;
  DWORD kindCode = 0;
  CString kindName;
  SVYPZJKN jkn;
  // Declared before dd so that member destruction, which runs in reverse order, also removes dd
  // first.
  std::unique_ptr<OwnedDC> dc;
  std::unique_ptr<LoggingDrawData> dd;
  std::shared_ptr<svy::gdi::Recording> rec;
};

// Each colour in the definition stands for one record, so the expected colours tell which records
// drew. 0x0200 leads to code 101 (colour 1), 0x0400 to 201 (colour 2), 0x0800 to 301 (colour 3)
// and 0x4000 to 304 (colour 6). A point with none of these falls to 901 (colour 7).
TEST_F(ZaDraw, ThePointBlockRecordsOfItsCodesDrawAPointAndTheLabelOnce) {
  struct Case {
    const char* what;
    DWORD code;
    std::vector<int> colours;  // colour numbers of the marks, in order
    int labels;
    int sw201 = 1;
    int ownStrSize = 0;  // record 1's own text size
  } cases[] = {
      {"two codes, two marks, one label", 0x0200 | 0x0400, {1, 2}, 1},
      {"the second record's own text size brings its label back", 0x0200 | 0x0400, {1, 2}, 2, 1, 110},
      {"a code switched off is left out", 0x0200 | 0x0400, {1}, 1, 0},
      {"calculated points", 0x4000, {6}, 1},
      {"calculated and traverse points", 0x0800 | 0x4000, {3, 6}, 1},
      {"none of the codes: the other points", 0, {7}, 1},
  };
  // The third case later sets this entry to 0 and loses the mark of colour 2. Code 101 gets no
  // entry from the test and its mark is still expected.
  jkn.AddPoint(SVYPZBLK_POINT{201, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    jkn.SetPointSw(201, (BYTE)c.sw201);
    // Set on each pass, 0 included, because the record lives as long as the set and would
    // otherwise carry 110 into the cases after the second.
    Rec("K", 1)->SetStrVal(c.ownStrSize);
    // A fresh point is stored per case, but DrawStore draws just this address, so points of
    // earlier cases add no marks.
    const DWORD a = AddPoint(100, 100, c.code);
    DrawStore(a);
    std::vector<COLORREF> want;
    for (int n : c.colours) want.push_back(PzTableColor(dd.get(), n));
    EXPECT_EQ(MarkColours(), want);
    EXPECT_EQ((int)Texts().size(), c.labels);
  }
}

// On screen the selected item decides the label, and an unknown item falls back to the name. In
// print mode IdMode overrides the selection: 0 gives "7(P7)", 1 the number, 2 the name, while
// 0xFFFF leaves the selection in force. The strings selected need not be among the REC lines of
// the definition: "測点NO:名称" is not, yet it takes effect.
TEST_F(ZaDraw, LabelsFollowTheSelectionAndWhilePrintingTheIdMode) {
  SvyPzJkn_StrSet* ss = set->FindExtStrSet(SJIS("測点表記"));
  ASSERT_NE(ss, nullptr);
  PzPartPrintJkn.flgDirectSize = 1;
  struct Case {
    const char* select;
    bool print;
    WORD idMode;
    const char* label;
  } cases[] = {
      {"測点NO(名称)", false, 0xFFFF, "7(P7)"},
      {"測点NO:名称", false, 0xFFFF, "7:P7"},
      {"測点名称", false, 0xFFFF, "P7"},
      {"測点NO", false, 0xFFFF, "7"},
      {"何か", false, 0xFFFF, "P7"},
      {"測点名称", false, 1, "P7"},  // the print mode is for paper only
      {"測点名称", true, 1, "7"},
      {"測点NO", true, 2, "P7"},
      {"測点NO", true, 0, "7(P7)"},
      {"測点NO:名称", true, 0xFFFF, "7:P7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.select) + (c.print ? " printing" : ""));
    ss->SetSelectStr(svy::Utf8ToCp932(c.select).c_str());
    PzPartPrintJkn.IdMode = c.idMode;
    // Print mode belongs to dd, not to the point or record, so it is set both ways on each pass
    // before drawing.
    dd->SetDrawMode(c.print ? PZDRAW_PRINT : 0);
    DrawOne(Point(7, "P7"), Rec("A", 0), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.label});
  }
}

TEST_F(ZaDraw, AttributeLineTexts) {
  // The created and updated texts are in local time, so the zone is fixed to UTC; tzset makes the
  // C runtime read the changed variable.
  setenv("TZ", "UTC", 1);
  tzset();
  SvyZaRec r = Point(1, "p");
  // The two coordinates are padded to a common width. "-12345.678" has 10 characters, so "1.500"
  // gets five blanks in front.
  r.XY(1.5, -12345.678);
  r.N(36.25);
  r.ObsKind(2);
  r.TenKind(7);
  r.GenKind(9999);
  // The second time is beyond the signed 32-bit range, so it also checks that 64 bits are kept.
  // Years print with two digits, which makes 2100 come out as "00".
  r.Times(1767225600, 4102444800 + 3600 * 5 + 60 * 7);  // 2026-01-01 00:00, 2100-01-01 05:07
  // This map is shared beyond the test. InitZaKindStrMaps is called further down, once the texts
  // that need this entry have been checked.
  PointKindStrMap.SetAt(7, SJIS("三角点"));
  SvyPzJkn_PointAttrRec all, none;
  all.SetString(SJIS("X座標/Y座標/Z座標/ｼﾞｵｲﾄﾞ高/点種別/杭種別/観測種別/作成日/更新日"));
  none.SetString(SJIS("座標NO名称"));
  const char* want[10] = {"X:     1.500",          "Y:-12345.678",          "", "N:36.250", "三角点", "", "GNSS値",
                          "作成日:26/01/01 00:00", "更新日:00/01/01 05:07", ""};
  // The index picks the line: 0 to 2 are X, Y and Z, 3 the geoid height, 4 to 6 the kinds, 7 and 8
  // the times. 9 lies past the last one and must give an empty text.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    CString s;
    TPartzuObjectZA::_AttrStr(i, r, all, s);
    EXPECT_EQ(svy::Cp932ToUtf8(s.str()), want[i]) << "no height and an unknown stake kind give nothing";
    // s still holds the text of the call above, so an empty result shows that _AttrStr clears its
    // output when the item is not named.
    TPartzuObjectZA::_AttrStr(i, r, none, s);
    EXPECT_TRUE(s.IsEmpty()) << "not named by the item text";
  }
  // The height is given only now, since the loop above needs a point without one.
  r.Z(12.0);
  r.XY(-1.0, 2.0);
  CString s;
  TPartzuObjectZA::_AttrStr(2, r, all, s);
  EXPECT_EQ(s, CString("Z:12.000"));
  TPartzuObjectZA::_AttrStr(1, r, all, s);
  EXPECT_EQ(s, CString("Y: 2.000")) << "padded to the X text";
  // 2 was covered above as "GNSS値". The ends 0 and 4 have no name and must give an empty text, not
  // a neighbour's.
  for (WORD obs : {0, 1, 3, 4}) {
    r.ObsKind(obs);
    TPartzuObjectZA::_AttrStr(6, r, all, s);
    EXPECT_EQ(svy::Cp932ToUtf8(s.str()), obs == 1 ? "TS値" : obs == 3 ? "その他" : "") << obs;
  }
  r.Times(INT64_MAX, 0);
  TPartzuObjectZA::_AttrStr(7, r, all, s);
  EXPECT_EQ(svy::Cp932ToUtf8(s.str()), "作成日:") << "a time the runtime cannot convert";
  InitZaKindStrMaps();
  unsetenv("TZ");
  tzset();

  // drawn one line height apart below the label, in the record's colour
  Rec("A", 0)->SetString(SJIS("座標NO名称/X座標/Y座標"));
  DrawOne(Point(3, "c"), Rec("A", 0), 1);
  ASSERT_EQ(Texts(), (std::vector<std::string>{"3(c)", "X:300.000", "Y:200.000"}));
  // The label is the first log entry and the attribute lines follow in order. With the sizes of
  // 110 in the definition (mode 1, 10) the lines step by 10, and half of the 10 unit mark moves
  // the text from x 300 to 305.
  const double y0 = dd->log[0].at.y, y1 = dd->log[1].at.y, y2 = dd->log[2].at.y;
  EXPECT_DOUBLE_EQ(y1 - y0, 10.0);
  EXPECT_DOUBLE_EQ(y2 - y1, 10.0);
  EXPECT_DOUBLE_EQ(dd->log[1].at.x, 305.0) << "half the mark size to the right";
}

TEST_F(ZaDraw, TheMarksColourAndPen) {
  DemAttr* attr = dd->GetAttr();
  // Finds the first palette entries on either side of a luminance of 128, so the test does not
  // depend on a fixed palette. Pure green gives 149 and counts as light, pure red gives 76 and
  // counts as dark. Entry 0 is not accepted as the dark one.
  int light = -1, dark = -1;
  for (int i = 0; i < (int)attr->Color().size(); ++i) {
    const COLORREF c = attr->GetColor(i);
    const int lum = (int)(0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c));
    if (lum > 128 && light < 0) light = i;
    if (lum <= 128 && dark < 0 && i > 0) dark = i;
  }
  ASSERT_GE(light, 0);
  ASSERT_GE(dark, 0);
  // 5 and 4 differ from the record's colour 3 and from each other, so a wrong source of colour
  // shows up in the switch 2 and switch 16 cases.
  jkn.SetBkcolNo(5);
  jkn.SetFixAttr(4, 0, 65535, 255);
  // Pen widths are the width number plus one: 2 gives 3. Number 255 means no width and gives 1,
  // and switch 16 takes its own width 0 in place of the record's 2, hence 1. In the cases with a
  // light or dark background the record has the background's very colour, and option 1 is what
  // turns the mark black or white.
  struct Case {
    const char* what;
    int colorNo, widthNo;
    BYTE sw;
    DWORD mode, option;
    int bkNo;  // the background's colour number, -1 white
    COLORREF colour;
    int pen;
  } cases[] = {
      {"its own colour, width number + 1", 3, 2, 1, 0, 0, -1, PzTableColor(dd.get(), 3), 3},
      {"no width is the thinnest pen", 3, 255, 1, 0, 0, -1, PzTableColor(dd.get(), 3), 1},
      {"switch 2: the background colour number", 3, 2, 2, 0, 0, -1, PzTableColor(dd.get(), 5), 3},
      {"switch 16: the fixed colour, width 0", 3, 2, 16, 0, 0, -1, PzTableColor(dd.get(), 4), 1},
      {"marks in the background colour", 3, 0, 1, PZDRAW_BKCOLOR, 0, dark, attr->GetColor(dark), 1},
      {"on a light background: black", light, 0, 1, 0, 1, light, RGB(0, 0, 0), 1},
      {"on a dark background: white", dark, 0, 1, 0, 1, dark, RGB(255, 255, 255), 1},
      {"without the option the colour stays", dark, 0, 1, 0, 0, dark, attr->GetColor(dark), 1},
  };
  // Kept so that cases with bkNo -1 return to it instead of inheriting the background of the case
  // before.
  const COLORREF white = attr->Record().crBack;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    attr->Record().crBack = c.bkNo < 0 ? white : attr->GetColor(c.bkNo);
    dd->SetDrawMode(c.mode);
    dd->SetOptionMode(c.option);
    Rec("A", 0)->SetColorNo(c.colorNo);
    Rec("A", 0)->SetWidthNo(c.widthNo);
    DrawOne(Point(1, "a"), Rec("A", 0), c.sw);
    auto marks = rec->OfCall("Ellipse");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].pen.lopnColor, c.colour);
    EXPECT_EQ(marks[0].penWidth, c.pen);
    // Five pixels on each side of the centre pixel make 5 + 1 + 5 = 11.
    EXPECT_EQ(marks[0].box.right - marks[0].box.left, 11) << "a mark of 10 pixels around its pixel";
  }
  attr->Record().crBack = white;
}

TEST_F(ZaDraw, KindNameBelowTheLabelAndThePhotoMarkOnScreenOnly) {
  // With this attribute selected and a null record passed to DrawOne, the record is looked up by
  // the point's kind.
  ASSERT_TRUE(set->SetSelectAttr(SJIS("点種別に従う")));
  SvyZaRec r = Point(2, "b");
  // no record for the kind: the mark in colour 0, no texts
  r.TenKind(0);
  // Kind 0 can never match the attribute's record, because SetUp does not accept 0 as kindCode.
  DrawOne(r, nullptr, 1);
  EXPECT_EQ(MarkColours(), std::vector<COLORREF>{PzTableColor(dd.get(), 0)});
  EXPECT_TRUE(Texts().empty());
  // the kind's record: its colour, the label and the dictionary name, a text size of 150
  // (mode 1, 50) putting the name 50 device units below the label
  Rec("点種別に従う", 0)->SetStrVal(150);
  r.TenKind((WORD)kindCode);
  DrawOne(r, nullptr, 1);
  EXPECT_EQ(MarkColours(), std::vector<COLORREF>{PzTableColor(dd.get(), 2)});
  ASSERT_EQ(Texts(), (std::vector<std::string>{"2(b)", svy::Cp932ToUtf8(kindName.str())}));
  EXPECT_DOUBLE_EQ(dd->log[1].at.y - dd->log[0].at.y, 50.0);
  EXPECT_DOUBLE_EQ(dd->log[1].at.x, dd->log[0].at.x);
  // Back to the plain attribute, with its record passed explicitly, so the photo cases below do
  // not depend on the kind.
  set->SetSelectAttr("A");
  SvyPzJkn_PointAttrRec* k = Rec("A", 0);

  // photo marks: a camera drawn beside the mark on screen only, for a registered image
  const std::string img = tmp.Os("photo.jpg");
  std::ofstream(img, std::ios::binary) << "jpeg";
  // The returned address is what the point stores. 0xFFFFFFFF means failure here and "no image" in
  // the cases below. The file holds just the letters "jpeg", so the drawn mark does not need a
  // picture that can be decoded.
  const DWORD imageAddr = SvyZaEx_AppendImageData(data->GetZaDBHandle(), tmp.Mod("photo.jpg").c_str());
  ASSERT_NE(imageAddr, 0xFFFFFFFFu);
  struct Photo {
    const char* what;
    BYTE flag;
    DWORD image;
    bool print;
    bool drawn;
  } photos[] = {
      {"asked for, registered, on screen", 1, imageAddr, false, true},
      {"not asked for", 0, imageAddr, false, false},
      {"no image", 1, 0xFFFFFFFF, false, false},
      {"an address the database does not know", 1, imageAddr + 1000, false, false},
      {"on paper", 1, imageAddr, true, false},
  };
  for (const Photo& p : photos) {
    SCOPED_TRACE(p.what);
    r.ImageAddr(p.image);
    dd->SetDrawMode(p.print ? PZDRAW_PRINT : 0);
    DrawOne(r, k, 1, p.flag);
    std::vector<std::string> calls;
    for (const auto& x : rec->Records()) calls.push_back(x.call);
    // The search for the camera's rectangle starts at the ellipse, so a rectangle drawn before the
    // mark would not count.
    auto mark = std::find(calls.begin(), calls.end(), "Ellipse");
    ASSERT_NE(mark, calls.end());
    EXPECT_EQ(std::find(mark, calls.end(), "Rectangle") != calls.end(), p.drawn) << "after its mark";
  }

  // with the module started its own icon (16 x 16) stands up and left of the mark, by the
  // mark's pixel size, in place of the drawn camera
  auto module = std::make_unique<svytest::ModuleStart>();
  ASSERT_NE(module->Handle(), nullptr);
  ASSERT_TRUE(module->Attached());
  r.ImageAddr(imageAddr);
  dd->SetDrawMode(0);
  DrawOne(r, k, 1, 1);
  // A right edge of 0 stands for "not found yet", which makes the loop below keep the first
  // ellipse.
  RECT markBox{};
  std::vector<std::pair<DWORD, RECT>> blts;
  bool camera = false;
  for (const auto& x : rec->Records()) {
    if (x.call == "Ellipse" && !markBox.right) markBox = x.box;
    if (x.call == "Rectangle") camera = true;
    if (x.op == svy::gdi::Op::Blt) blts.push_back({x.rop3, x.box});
  }
  // What the checks need has been copied into markBox, blts and camera, so the module can end
  // here.
  module.reset();
  EXPECT_FALSE(camera);
  ASSERT_EQ(blts.size(), 2u) << "mask, then colour";
  // SRCAND with the mask blackens the icon's shape and SRCINVERT then adds the colours by XOR. In
  // the opposite order the mask would wipe out the colours.
  EXPECT_EQ(blts[0].first, (DWORD)SRCAND);
  EXPECT_EQ(blts[1].first, (DWORD)SRCINVERT);
  const int px = (markBox.left + markBox.right) / 2, py = (markBox.top + markBox.bottom) / 2;
  // The box is one pixel wider than the mark. A box from 295 to 306 gives px 300 and pix 10, so
  // the icon's left edge is expected at 300 - (16 + 5) = 279.
  const int pix = markBox.right - markBox.left - 1;
  EXPECT_EQ(blts[0].second.left, px - (16 + pix / 2));
  EXPECT_EQ(blts[0].second.top, py - (pix / 2 + 16));
}

// In this mode the point goes out through dd's "Pt" call and not as an ellipse, so it is looked
// for in the log. The record's text also names the X coordinate, yet the label alone may appear.
TEST_F(ZaDraw, InTheThreeDViewAPointAndItsLabelWithoutAttributeLines) {
  V3DViewDrawing = 1;
  Rec("A", 0)->SetString(SJIS("座標NO名称/X座標"));
  DrawOne(Point(4, "d"), Rec("A", 0), 1);
  EXPECT_TRUE(rec->OfCall("Ellipse").empty());
  ASSERT_FALSE(dd->log.empty());
  EXPECT_EQ(dd->log[0].call, "Pt");
  EXPECT_EQ(Texts(), std::vector<std::string>{"4(d)"});
  EXPECT_DOUBLE_EQ(dd->log[1].at.x, 300.0) << "no half mark in the 3D view";
  // outside the view rectangle no point
  SvyZaRec far = Point(5, "e");
  far.XY(5000, 5000);
  // (5000, 5000) lies outside the 1000 x 800 rectangle set in SetUp.
  DrawOne(far, Rec("A", 0), 1);
  const auto calls = dd->Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Pt"), 0);
}

TEST_F(ZaDraw, OnPaperMarksAndLabelsFollowThePrintConditions) {
  db->BeginDraw(dd.get(), 1);  // installs the paper's line widths
  CDemDevice* dev = dd->GetDevice();
  // Index 1 is read next, so at least two widths must be there.
  ASSERT_GT(dev->GetLineThickCount(), 1);
  // a pen of no width is the device's thinnest
  const int paperPen = std::max(1, (int)std::lround(dev->GetLineThickAt(1).dWidth));
  dd->SetDrawMode(PZDRAW_PRINT);
  // Ties the record to the same width entry that paperPen was computed from.
  Rec("A", 0)->SetWidthNo(1);
  struct Case {
    const char* what;
    int plot, name, change;
    bool mark, label;
    int colorNo;
  } cases[] = {
      {"marks and labels", 1, 1, 0, true, true, 3},
      {"marks in the mark colour", 1, 1, 1, true, true, 6},
      {"labels only", 0, 1, 0, false, true, 3},
      {"marks only", 1, 0, 0, true, false, 3},
  };
  // Takes effect only in the case with flgChangeColor 1; the others keep the record's own colour
  // 3.
  PzPartPrintJkn.Color_mark = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PzPartPrintJkn.flgDrawPlot = c.plot;
    PzPartPrintJkn.flgDrawZaName = c.name;
    PzPartPrintJkn.flgChangeColor = c.change;
    // Set to XOR before each drawing so two things can be told apart: the mark itself must be
    // recorded with R2_COPYPEN, and the context must be back at XOR afterwards, also when no mark
    // is drawn.
    dc->SetROP2(R2_XORPEN);
    DrawOne(Point(1, "a"), Rec("A", 0), 1);
    auto marks = rec->OfCall("Ellipse");
    ASSERT_EQ(marks.size(), c.mark ? 1u : 0u);
    if (c.mark) {
      EXPECT_EQ(marks[0].rop2, R2_COPYPEN);
      EXPECT_EQ(marks[0].pen.lopnColor, PzTableColor(dd.get(), c.colorNo));
      EXPECT_EQ(marks[0].penWidth, paperPen) << "the paper's width of the record's width number";
    }
    EXPECT_EQ(dc->GetROP2(), R2_XORPEN) << "the context's own operation comes back";
    EXPECT_EQ(Texts().size(), c.label ? 1u : 0u);
  }
  // Closes the BeginDraw at the top of the test. DrawOne opens no pass of its own, so the paper's
  // widths stay installed through all cases.
  db->EndDraw();
}

// Points are chosen by 20 unit cell, not by exact position. Truncation puts 19.9 and -19.9 both in
// column 0, so "c" is drawn in a view starting at x 0, while 20.0 is column 1 and -20.0 column -1.
// 655360 / 20 = 32768 is one past the last column, so "f" turns up in all views.
TEST_F(ZaDraw, AViewDrawsThePointsOfTheGridCellsItCovers) {
  set->SetSelectAttr("A");
  // With the name as label, each text drawn is the point's single letter and can be compared with
  // the lists below.
  set->FindExtStrSet(SJIS("測点表記"))->SetSelectStr(SJIS("測点名称"));
  struct P {
    const char* name;
    double x, y;
  } points[] = {
      {"a", 19.9, 100},   {"b", 20.0, 100},   {"c", -19.9, 100},
      {"d", -20.0, 100},  {"e", 655340, 100},  // x / 20 = 32767.0, the grid's last column
      {"f", 655360, 100},                      // beyond the grid: in every view
      {"g", -25, -25},                         // the cell of row -1 and column -1 stands with those beyond
      {"h", 100, 100},                         // filed twice
  };
  for (const P& p : points) {
    CSvyZaDB z(data->GetZaDBHandle());
    SvyZaRec r;
    // The letter's code makes the numbers distinct: "a" gets 197, "b" 198.
    r.No(100 + (DWORD)p.name[0]);
    r.Name(p.name);
    r.XY(p.x, p.y);
    const DWORD a = z.Append(r);
    ASSERT_NE(a, 0xFFFFFFFFu);
    pztest::SetFlag(sub->zmap, a, 0);
    // Files the appended point under its cell. The repeated call for "h" must not lead to a second
    // drawing, so the view covering it lists it once.
    db->UpdateZa(a);
    if (p.name[0] == 'h') db->UpdateZa(a);
  }
  struct View {
    RECTX r;
    std::vector<std::string> drawn;
  } views[] = {
      {RECTX(0, 0, 19.95, 200), {"a", "c", "f", "g"}},  // columns are truncated toward zero
      {RECTX(20, 0, 39, 200), {"b", "f", "g"}},
      {RECTX(-39, 0, -20, 200), {"d", "f", "g"}},
      {RECTX(655000, 0, 1e7, 200), {"e", "f", "g"}},  // a corner beyond the grid
      {RECTX(0, 0, 200, 200), {"a", "b", "c", "f", "g", "h"}},
      {RECTX(0, 300, 200, 400), {"f", "g"}},
  };
  for (const View& v : views) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<double>{v.r.x1, v.r.y1, v.r.x2, v.r.y2}));
    // The rectangle selects the cells, so it has to be in place before the pass begins.
    dd->SetDrawRect(v.r);
    dd->log.clear();
    db->BeginDraw(dd.get(), 1);
    // The address 0xFFFFFFFF asks for the points of the view instead of a single one.
    db->DrawZa(0xFFFFFFFF, &jkn, 0, 0);
    db->EndDraw();
    std::vector<std::string> got = Texts();
    // The order of drawing is not tested. Sorting makes the result comparable, so the expected
    // lists must be in alphabetical order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, v.drawn);
  }
}

}  // namespace

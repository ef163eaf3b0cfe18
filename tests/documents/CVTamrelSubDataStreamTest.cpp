// The survey stream of a document file: both forms of "SysSvySubBlk", the export stream
// "SysSvyBlkSVF", the binder identifier record and the DM filter, byte for byte, and the
// documents that come back from them.
#include <cstring>
#include <memory>

#include "datamodel/CKessenIndex.h"
#include "datamodel/CVSvyObjMap.h"
#include "datamodel/SvyAreaMapTbl.h"
#include "datamodel/SvyCadFig.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "attributes/SvyZumenKind.h"
#include "dem/DEMPAGE.h"
#include "documents/SubDataTestUtil.h"
#include "framelib/CVSvyRoadBar.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "dem/DmDbDocManager.h"
#include "win32/Profile.h"

namespace subdatatest {
namespace {

// a drawing kind as a new document's survey data makes it, named; its own layout is
// checked with the kind itself
Bytes ZumenKindBytes(int prgType, const std::string& name) {
  // The expected bytes come from the kind's own writer, so the tests that use them fix where the
  // kind sits in the stream and which name it carries, not its inner layout.
  SvyZumenKind kind(prgType);
  kind.SetZumenKindName(name.c_str());
  return Written([&](IStream* s) { kind.WriteToStream(s); });
}
// A text record is a 32-bit byte count followed by the characters, with no terminator: "abcde"
// takes 4 + 5 = 9 bytes.
Bytes TextRecord(const std::string& s) { return B().u32((uint32_t)s.size()).text(s, s.size()); }
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

using SubStream = SubDataTest;

// No part document is open here, so the identifier has no source and must be stored as an empty
// record rather than left out.
TEST_F(SubStream, ACadDocumentOfTheBinderStoresSwitchesKindAndAnEmptyIdentifier) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  EXPECT_STREQ(sub->GetBinderGUID(), "");  // no part document to take it from
  DmFilterManager* f = sub->GetDmDbDocMng()->GetDmFilterManager();
  // One base switch and one code switch are changed, so the filter stream has something to hold
  // that differs from a new document.
  f->SetBaseDrawSw(3, FALSE);
  f->SetCodeSw(0x1234, 5, 2, DMFILTER_SW{1, 0, 1});
  // The expected switch bytes are taken while the document is open, because sub is not used after
  // the close below.
  const Bytes switches = Written([&](IStream* s) { sub->PzDocJkn().WriteToStream(s); });
  const std::string path = DocPath(4, "plain.cdoc");
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();
  Bytes got;
  ASSERT_TRUE(StreamOf(path, "SysSvySubBlk", got));
  // The order is fixed: switches, drawing kind, identifier. The last part is the zero length of an
  // empty identifier, so the block always ends with a text record, even when there is no text.
  EXPECT_EQ(got, Cat({switches, ZumenKindBytes(1, ""), B().u32(0)}));
  // A save inside the binder's folder writes the full form only. The export stream belongs to
  // saves outside it.
  EXPECT_FALSE(StreamOf(path, "SysSvyBlkSVF", got));
  ASSERT_TRUE(StreamOf(path, "DmDbFilter", got));
  // The tail of the record is the code switch set above: 0x1234 in two bytes, 5 and 2 in one byte
  // each, then its three switches 1, 0, 1 in the order they were given.
  EXPECT_EQ(got, (Bytes)B()
                     .u32(0x464C4D44)
                     .u16(1)
                     .u16(1)
                     .u32(3)
                     .u8(0)
                     .u8(1)
                     .u8(1)
                     .u32(1)
                     .u16(0x1234)
                     .u8(5)
                     .u8(2)
                     .u8(1)
                     .u8(0)
                     .u8(1));
  // and back
  auto* again = dynamic_cast<CVSvyCadDocument*>(app->DirectOpenDoc(path.c_str()));
  ASSERT_NE(again, nullptr);
  DmFilterManager* g = Sub(again)->GetDmDbDocMng()->GetDmFilterManager();
  // Switch 3 was turned off and switch 1 was not touched. Checking both catches a reader that
  // loses the stored value as well as one that turns everything off.
  EXPECT_EQ(g->GetBaseDrawSw(3), FALSE);
  EXPECT_EQ(g->GetBaseDrawSw(1), TRUE);
  EXPECT_EQ(g->GetCodeSw(0x1234, 5, 2), (DMFILTER_SW{1, 0, 1}));
  EXPECT_EQ(Sub(again)->GetActiveAreaNo(), 1);  // the first area of a survey drawing
}

// The part form differs from the CAD form: it has no drawing kind, but an area number and that
// area's table between the switches and the identifier.
TEST_F(SubStream, APartDocumentStoresItsAreaZeroTableAndItsNewIdentifier) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  CVTamrelSubData* sub = Sub(part);
  ASSERT_NE(sub, nullptr);
  // Copied into a string because the comparison after reopening needs it when the first document
  // is already closed.
  const std::string guid = sub->GetBinderGUID();
  ASSERT_EQ(guid.size(), 38u);  // "{........-....-....-....-............}"
  // The identifier is also kept in a profile file of the binder. The default is empty, so a
  // missing file or key cannot match the 38 characters checked above.
  char fromFile[128] = {};
  GetPrivateProfileString("CVTamrelSubData", "GUID", "", fromFile, sizeof fromFile,
                          TrelkIni().GetBinderPath() + "\\BinderGUID.dat");
  EXPECT_EQ(guid, fromFile);
  // a command entry: the maps of points and parts keep only what the binder's databases hold
  ASSERT_NE(sub->GetObjMap(0, 4), nullptr);
  sub->GetObjMap(0, 4)->NewMap(77);
  // The division object belongs to the caller, hence the unique_ptr. It supplies the numbers that
  // the expected table needs.
  std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(0));
  ASSERT_NE(div, nullptr);
  EXPECT_EQ(div->GetId(), 2000000u);
  EXPECT_EQ(div->GetName(), CString(SJIS("測量座標系領域")));
  // the table as the area-table layout has it, with the same numbers and the one entry
  SvyAreaMapTbl table(part, 1, (WORD)0);
  table.SetParentNo(div->GetParentNo());
  table.SetDivisionNo(div->GetNo());
  table.GetMap(4)->NewMap(77);
  const Bytes tableBytes = Written([&](IStream* s) { table.WriteToStream(s); });
  const Bytes switches = Written([&](IStream* s) { sub->PzDocJkn().WriteToStream(s); });
  const std::string path = DocPath(3, "part.pdoc");
  ASSERT_TRUE(part->DoSave(path.c_str()));
  part->OnCloseDocument();
  Bytes got;
  ASSERT_TRUE(StreamOf(path, "SysSvySubBlk", got));
  // The area number is a 16-bit 0, the only area of a part document that this block carries, and
  // the table follows it directly.
  EXPECT_EQ(got, Cat({switches, B().u16(0), tableBytes, TextRecord(guid)}));
  EXPECT_FALSE(StreamOf(path, "DmDbFilter", got));  // a part document has no DM filter
  auto* again = dynamic_cast<CVSvyPartDocument*>(app->DirectOpenDoc(path.c_str()));
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(Sub(again)->GetBinderGUID(), guid.c_str());
  ASSERT_NE(Sub(again)->GetObjMap(0, 4), nullptr);
  EXPECT_TRUE(Sub(again)->GetObjMap(0, 4)->IsMap(77));
}

// A CAD document saved beside a part document: its areas, maps, connection lines and the
// part document's identifier come back as they were.
TEST_F(SubStream, ACadDocumentReopensWithItsAreasMapsLinesAndIdentifier) {
  // The part document has to be there before the CAD document is made, since the CAD document
  // takes its identifier from it. Without it the identifier would be empty, as in the first test.
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  EXPECT_STREQ(sub->GetBinderGUID(), Sub(part)->GetBinderGUID());
  // The type, kind and both extra words get values that differ from one another, so fields swapped
  // on writing or reading would show.
  SVY_AREACREATEDATA r = PolyArea(1, 2, 30, 40, SVY_AREATYPE_CIRCLE, 2);
  r.dwWord1 = 11;
  r.dwWord2 = 22;
  const WORD area = sub->CreateDivArea(r, "circle");
  // A new CAD document already has areas 1 and 2, so the first one created gets number 3.
  ASSERT_EQ(area, 3);
  ASSERT_EQ(sub->ToDemMode(), 1);
  ASSERT_EQ(sub->GetObjMap(area, 1)->NewMap(501), 1);
  // The code uses a high bit, so a store that narrows it to 16 bits would bring back 0.
  ASSERT_EQ(sub->GetObjMap(area, 1)->SetCode(501, 0x40000000), 1);
  // This key also needs more than 16 bits: cut to its low word, 0x00050001 would become 1 and the
  // lookup after reopening would fail.
  ASSERT_EQ(sub->GetObjMap(2, 2)->NewMap(0x00050001), 1);
  // GetLnIndex makes an entry for a pair of points that has none yet, while SrchLnIndex, used
  // after reopening, only looks one up. 0xFFFFFFFF means no line.
  const ULONG line = sub->GetKessenIndex()->GetLnIndex(501, 502, SVYCAD_LN_TYPE{});
  ASSERT_NE(line, 0xFFFFFFFFu);
  const std::string path = DocPath(4, "full.cdoc");
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();

  // The part document is still open, so the stored identifier and the binder's are equal and the
  // survey objects must be kept.
  auto* again = dynamic_cast<CVSvyCadDocument*>(app->DirectOpenDoc(path.c_str()));
  ASSERT_NE(again, nullptr);
  CVTamrelSubData* s2 = Sub(again);
  EXPECT_STREQ(s2->GetBinderGUID(), Sub(part)->GetBinderGUID());
  SVY_AREACREATEDATA rec;
  ASSERT_EQ(s2->GetAreaData(area, rec), 1);
  EXPECT_EQ(rec.nType, SVY_AREATYPE_CIRCLE);
  EXPECT_EQ(rec.nKind, 2);
  EXPECT_EQ(rec.poly, r.poly);
  EXPECT_EQ(rec.dwWord1, 11u);
  EXPECT_EQ(rec.dwWord2, 22u);
  ASSERT_NE(s2->GetObjMap(area, 1), nullptr);
  EXPECT_TRUE(s2->GetObjMap(area, 1)->IsMap(501));
  EXPECT_EQ(s2->GetObjMap(area, 1)->GetCode(501), 0x40000000u);
  EXPECT_TRUE(s2->GetObjMap(2, 2)->IsMap(0x00050001));
  // The line must keep its number, not just exist, because the number is what GetLnIndex hands out
  // to refer to it.
  EXPECT_EQ(s2->GetKessenIndex()->SrchLnIndex(501, 502), line);
}

// Opened beside a part document of another binder, a CAD document drops its survey objects
// (its area records stay) and takes that binder's identifier; beside one of the same or of
// no identifier it keeps them.
TEST_F(SubStream, ABinderChangeDropsTheSurveyObjectsOnly) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  // One map entry and one connection line stand for the survey objects that a change of binder has
  // to drop.
  ASSERT_EQ(sub->GetObjMap(2, 1)->NewMap(9), 1);
  sub->GetKessenIndex()->GetLnIndex(9, 10, SVYCAD_LN_TYPE{});
  // a survey element of the area, and a plain one
  std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(2));
  ULONG elms[2];
  // Both points get the survey mark and address 9 and differ in the code alone: 0x01000011 makes
  // the first a survey figure, 0x11 leaves the second a plain one. The drop has to tell them apart
  // by that code.
  for (int i = 0; i < 2; i++) {
    DELM_PT pt(cad->GetDem(), DEM_NONE, DEM_NONE, div.get());
    pt.SvyMarkSw(1);
    ASSERT_TRUE(pt.Append());
    ASSERT_EQ(SvyCadFig::SetAddr(&pt, 9), 1);
    ASSERT_EQ(SvyCadFig::SetCzCode(&pt, i == 0 ? 0x01000011u : 0x11u), 1);
    elms[i] = pt.GetNo();
  }
  const std::string path = DocPath(4, "moved.cdoc");
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();
  // Kept as a copy, because the second case closes this part document and compares the new
  // identifier with the old one.
  const std::string own = Sub(part)->GetBinderGUID();

  struct Case {
    const char* what;
    bool newBinder;
    bool kept;
  } cases[] = {{"same binder", false, true}, {"another binder", true, false}};
  // The order of the cases matters: the first needs the part document that was open when the file
  // was saved, and the second replaces it. Nothing is saved in between, so both read the same
  // file.
  for (const Case& c : cases) {
    if (c.newBinder) {
      part->OnCloseDocument();
      part = NewPart();  // a new part document makes a new identifier
      ASSERT_NE(part, nullptr);
      ASSERT_STRNE(Sub(part)->GetBinderGUID(), own.c_str());
    }
    auto* doc = dynamic_cast<CVSvyCadDocument*>(app->DirectOpenDoc(path.c_str()));
    ASSERT_NE(doc, nullptr) << c.what;
    CVTamrelSubData* s = Sub(doc);
    // IsMap returns a number, so it is turned into a bool before it is compared with the expected
    // flag.
    EXPECT_EQ(s->GetObjMap(2, 1)->IsMap(9) != 0, c.kept) << c.what;
    EXPECT_EQ(s->GetKessenIndex()->SrchLnIndex(9, 10) != 0xFFFFFFFF, c.kept) << c.what;
    // The maps' top records in the model must go too. Clearing only the maps in memory would leave
    // records without an owner in the drawing.
    EXPECT_EQ(objmaptest::TopObjects(doc->GetDem(), 1001).empty(), !c.kept) << c.what;
    EXPECT_STREQ(s->GetBinderGUID(), Sub(part)->GetBinderGUID()) << c.what;
    // The elements are reached by the numbers noted before the save, which works because loading
    // does not renumber them here. A dropped survey figure stays as an element and loses its mark
    // and extension data.
    DEMELM survey(doc->GetDem(), elms[0]), plain(doc->GetDem(), elms[1]);
    EXPECT_EQ(survey.IsSvyMark() != 0, c.kept) << c.what;
    EXPECT_EQ(survey.GetExtDataNo() != 0xFFFFFFFF, c.kept) << c.what;
    EXPECT_TRUE(plain.IsSvyMark()) << c.what;  // not a survey figure
    EXPECT_NE(plain.GetExtDataNo(), 0xFFFFFFFFu) << c.what;
    // Required in both cases: dropping the objects while loading must not leave undo recording
    // switched off.
    EXPECT_TRUE(doc->GetDem()->IsUndoRecording()) << c.what;
    SVY_AREACREATEDATA rec;
    EXPECT_EQ(s->GetAreaData(2, rec), 1) << c.what;  // the area record stays
    doc->OnCloseDocument();
  }
}

TEST_F(SubStream, ACadDocumentSavedOutsideTheBinderIsAnExportFile) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  // A third area with a kind and an extra word of its own shows that created areas are exported
  // beside the two a new document has.
  SVY_AREACREATEDATA r = PolyArea(1, 2, 30, 40, SVY_AREATYPE_POLY, 3);
  r.dwWord1 = 5;
  ASSERT_EQ(sub->CreateDivArea(r, nullptr), 3);
  // the block, record by record from the layout, with the areas' values
  B want;
  want.u32(0x23456789).u32(1);
  // One record for each area in ascending order. The values are read back from the document, so
  // the layout is tested without fixing the default areas' sizes here.
  for (WORD a : {1, 2, 3}) {
    SVY_AREACREATEDATA rec;
    ASSERT_EQ(sub->GetAreaData(a, rec), 1);
    BYTE m[MTRX::STORE_SIZE];
    rec.mtrx.ToBytes(m);
    want.u32(0x77777777).u16(a).u16(rec.wPageOrderNo).u32(rec.nType).u32(rec.nKind);
    Pt(want, rec.pt1);
    Pt(want, rec.pt2);
    // The matrix goes in as its stored bytes. The number of polygon points comes before the
    // points, since the record has no other sign of where they end.
    want.raw(Bytes(m, m + sizeof m)).u32(rec.poly.GetNum());
    for (int i = 0; i < rec.poly.GetNum(); i++) Pt(want, rec.poly[i]);
    want.u32(rec.dwWord1).u32(rec.dwWord2);
  }
  want.u32(0xFEDCBA98).u32(0);
  // The folder must exist before the save, and it lies outside the binder's document folder, which
  // is what selects the export form.
  TrelkIni::CreateDir(tmp.Mod("elsewhere").c_str());
  const std::string path = tmp.Mod("elsewhere") + "\\export.cdoc";
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();
  Bytes got;
  // The export stream takes the place of the full block, never beside it, while the DM filter is
  // written in both forms.
  ASSERT_TRUE(StreamOf(path, "SysSvyBlkSVF", got));
  EXPECT_EQ(got, want.bytes());
  EXPECT_FALSE(StreamOf(path, "SysSvySubBlk", got));
  EXPECT_TRUE(StreamOf(path, "DmDbFilter", got));

  auto* again = dynamic_cast<CVSvyCadDocument*>(app->DirectOpenDoc(path.c_str()));
  ASSERT_NE(again, nullptr);
  SVY_AREACREATEDATA rec;
  ASSERT_EQ(Sub(again)->GetAreaData(3, rec), 1);
  EXPECT_EQ(rec.nKind, 3);
  EXPECT_EQ(rec.poly, r.poly);
  EXPECT_EQ(rec.dwWord1, 5u);
  // The export block holds no maps, yet area 3 has one after reopening, so loading has to make the
  // maps for the areas it reads.
  EXPECT_NE(Sub(again)->GetObjMap(3, 1), nullptr);
}

TEST_F(SubStream, TheExportTestComparesWholeFolderNames) {
  CVSvyCadDocument* cad = NewCad();
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(cad, nullptr);
  ASSERT_NE(part, nullptr);
  // The folder is the one for document number 4, the same number that the CAD documents of the
  // other tests are saved under.
  const CString folder = TrelkIni().GetDocFilePath(binder.c_str(), 4);
  CString upper = folder;
  upper.MakeUpper();
  // exportFile is 1 when the file counts as outside. Appending "2" to the folder gives a name that
  // a plain prefix comparison would take for the folder itself, while a real subfolder must count
  // as inside.
  struct Case {
    const char* what;
    CString dir;
    int exportFile;
  } cases[] = {
      {"in the folder", folder, 0},
      {"in a folder that only begins like it", folder + "2", 1},
      {"in a folder below it", folder + "\\sub", 0},
      {"the folder in other letter case", upper, 0},
      {"elsewhere", CString(tmp.Mod("other").c_str()), 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    ASSERT_TRUE(TrelkIni::CreateDir(c.dir)) << c.what;
    CString file;
    // The counter gives each case a file name of its own, t0.cdoc to t4.cdoc.
    file.Format("%s\\t%d.cdoc", (const char*)c.dir, n++);
    IStorage* stg = nullptr;
    // The answer depends on the path that the storage reports, so each case needs a storage backed
    // by a real file.
    ASSERT_EQ(StgCreateDocfile(svy::OleName(file), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stg), S_OK)
        << c.what;
    EXPECT_EQ(Sub(cad)->IsExportFile(stg), c.exportFile) << c.what;
    EXPECT_EQ(Sub(part)->IsExportFile(stg), 0) << c.what;  // never for a part document
    stg->Release();
  }
  // An in-memory storage reports no path, and without one the file is not treated as an export.
  IStorage* mem = nullptr;
  ASSERT_EQ(svy::StgCreateInMemory(&mem), S_OK);
  EXPECT_EQ(Sub(cad)->IsExportFile(mem), 0);  // no name
  mem->Release();
}

TEST(SubDataText, ReadsWhatTheRecordHoldsUpToTheField) {
  // 127 characters are the most that fit a field of 128 with its terminator. 200 is clearly above
  // that and has to be cut.
  const std::string l127(127, 'a'), l200(200, 'b');
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
    std::string text;  // the field after the read ("old" when left as it was)
    uint64_t pos;      // the stream position after the read
  } cases[] = {
      {"empty stream", {}, 0, "old", 0},
      {"short length", {1, 0}, 0, "old", 2},
      {"length 0", B().u32(0), 1, "old", 4},
      {"five bytes", TextRecord("abcde"), 1, "abcde", 9},
      {"127 bytes", TextRecord(l127), 1, l127, 131},
      {"200 bytes", TextRecord(l200), 1, std::string(127, 'b'), 204},
      {"cut short", Cat({B().u32(10), B().text("abcde", 5)}), 0, "old", 9},
      {"long and cut short", Cat({B().u32(300), B().text(l200, 200)}), 0, "old", 131},
  };
  // With 200 bytes the field takes the first 127 and the rest is skipped, so the position is 4 +
  // 200 = 204 and the next record can be read. With a length of 300 and only 200 bytes present,
  // the skip fails after 4 + 127 = 131 and the field keeps "old": it is set only once the whole
  // record has been passed.
  for (const Case& c : cases) {
    MemStream s(c.bytes);
    char field[128];
    // A known text shows whether a read touched the field. Length 0 succeeds and still leaves it
    // as it was.
    std::strcpy(field, "old");
    EXPECT_EQ(CVTamrelSubData::ReadSubDataText(s, field), c.result) << c.what;
    EXPECT_EQ(std::string(field), c.text) << c.what;
    EXPECT_EQ(s.Tell(), c.pos) << c.what;
  }
}

TEST(SubDataText, AnEmptyIdentifierIsFourZeroBytes) {
  // The text is written without a terminator, so an empty one is the length alone.
  EXPECT_EQ(Written([](IStream* s) { CVTamrelSubData::WriteSubDataText(s, ""); }), (Bytes)B().u32(0));
  EXPECT_EQ(Written([](IStream* s) { CVTamrelSubData::WriteSubDataText(s, "{ab}"); }), TextRecord("{ab}"));
}

// Stored forms that the reader refuses or defaults, on documents of the binder.
TEST_F(SubStream, MissingAndWrongStreamsGiveTheirResults) {
  CVSvyCadDocument* cad = NewCad();
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(cad, nullptr);
  ASSERT_NE(part, nullptr);
  // The switches come first in each block, so the cases start with valid ones to bring the reader
  // to the part they test.
  const Bytes cadSwitches = Written([&](IStream* s) { Sub(cad)->PzDocJkn().WriteToStream(s); });
  const Bytes partSwitches = Written([&](IStream* s) { Sub(part)->PzDocJkn().WriteToStream(s); });
  // A missing stream is accepted with 1, and so is a missing identifier at the end. A newer kind,
  // a kind with styles, a cut block or a part area other than 0 gives 0.
  struct Case {
    const char* what;
    bool partDoc;
    bool withStream;
    Bytes bytes;
    int result;
  } cases[] = {
      {"CAD without stream", false, false, {}, 1},
      {"part without stream", true, false, {}, 1},
      {"CAD with a kind of a newer schema", false, true, Cat({cadSwitches, B().u16(190).raw(Bytes(272, 0))}), 0},
      {"CAD with a kind that has styles", false, true,
       Cat({cadSwitches, B().u16(189).u32(1).text("", 260).u8(1).raw(Bytes(12, 0))}), 0},
      {"CAD cut in its kind", false, true, Cat({cadSwitches, B().u16(189).u32(1)}), 0},
      {"part with area 1", true, true, Cat({partSwitches, B().u16(1)}), 0},
      {"part cut before its area", true, true, partSwitches, 0},
      {"CAD whole", false, true, Cat({cadSwitches, ZumenKindBytes(1, "k"), TextRecord("g")}), 1},
      {"CAD without identifier", false, true, Cat({cadSwitches, ZumenKindBytes(1, "k")}), 1},
  };
  // All cases read into the same two documents, so what one case loads is still there for the
  // next. The checks after the loop rely on this: "g" comes from the case before the last, and the
  // last has no identifier.
  for (const Case& c : cases) {
    IStorage* stg = nullptr;
    ASSERT_EQ(svy::StgCreateInMemory(&stg), S_OK);
    if (c.withStream) {
      IStream* s = nullptr;
      ASSERT_EQ(stg->CreateStream(svy::OleName("SysSvySubBlk"), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                  0, &s),
                S_OK);
      ULONG done = 0;
      if (!c.bytes.empty()) s->Write(c.bytes.data(), (ULONG)c.bytes.size(), &done);
      // The stream was opened for exclusive use, so it is released before the reader opens it by
      // name.
      s->Release();
    }
    CVDocument* doc = c.partDoc ? (CVDocument*)part : (CVDocument*)cad;
    EXPECT_EQ(Sub(doc)->ReadFromStorage(stg), c.result) << c.what;
    stg->Release();
  }
  EXPECT_STREQ(Sub(cad)->GetZumenKind().GetZumenKindName(), "k");
  EXPECT_STREQ(Sub(cad)->GetBinderGUID(), "g");  // a missing record keeps the identifier
}

}  // namespace
}  // namespace subdatatest

namespace subdatatest {
namespace {

// Beside binder data that is not the survey's, the survey data binds nothing and every step
// gives its failure.
using SubDataWithoutSurveyBinder = svytest::FrameFolders;

TEST_F(SubDataWithoutSurveyBinder, EveryStepFailsCleanly) {
  CVApp app("svytest");
  // The system data is of the base class, so the survey data finds no survey binder in it and
  // keeps a null pointer.
  TrelkSysData plain;
  objmaptest::TestCadDoc doc;
  doc._Link(&app, &plain, 1);
  ASSERT_TRUE(doc.NewModel());
  CVTamrelSubData sub(&doc, nullptr, 0);
  EXPECT_EQ(sub.GetSvySysData(), nullptr);
  EXPECT_EQ(sub.PzDocJkn().GetSysJkn(), nullptr);
  EXPECT_EQ(sub.IsPartzuDB(), 0);
  EXPECT_EQ(sub.PartzuIsActive(), 0);  // not a survey document
  EXPECT_EQ(sub.OnAfterCreateData(), 0);
  EXPECT_EQ(sub.AfterCreateZumen(), 0);
  EXPECT_EQ(sub.OnAfterLoadData(0), 0);
  IStorage* stg = nullptr;
  ASSERT_EQ(svy::StgCreateInMemory(&stg), S_OK);
  // The storage is empty, which a document of a survey binder accepts with 1. The 0 here therefore
  // comes from the missing binder, not from the missing stream.
  EXPECT_EQ(sub.ReadFromStorage(stg), 0);
  stg->Release();
  // The undo file name is built from the document's temporary folder alone, so it works without a
  // binder.
  EXPECT_EQ(sub.CreateUndoFileName(), doc.GetTempPathA() + "\\~SvySubUndo.Tmp");
}

}  // namespace
}  // namespace subdatatest

namespace subdatatest {
namespace {

using Documents = SubDataTest;

// While a road command works through the road bar, a new CAD document gets no area of its own.
TEST_F(Documents, ANewCadDocumentGetsNoAreaWhileTheRoadBarIsActive) {
  CVSvyRoadBar bar;
  // The bar has to be active and known to the frame before the document is made, because the areas
  // are created during that step.
  bar.SetActive(TRUE);
  frame->SetRoadBar(&bar);
  CVSvyCadDocument* cad = NewCad();
  // Taken out again right after, so that the frame does not keep a pointer to a local object.
  frame->SetRoadBar(nullptr);
  ASSERT_NE(cad, nullptr);
  // Area 0 means that no area is active. Without the bar a new CAD document starts on area 1 and
  // has an area 2 as well.
  EXPECT_EQ(Sub(cad)->GetActiveAreaNo(), 0);
  EXPECT_EQ(Sub(cad)->IsAreaNo(2), 0);
}

}  // namespace
}  // namespace subdatatest

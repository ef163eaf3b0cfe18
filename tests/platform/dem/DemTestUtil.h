// A model for the tests: two pages, three divisions, a hundred elements of every kind with
// extension trees, and free-standing extension trees under the extension root.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "dem/DemFunc.h"
#include "ole/Storage.h"
#include "win32/Mbcs.h"

#include <memory>

namespace demtest {

// Saves the model into a new compound file at a module path.
inline void SaveFile(DEM& dem, const std::string& path) {
  // The ASSERT macros leave only this function; the calling test goes on and meets the failure at
  // its next step.
  IStorage* root = nullptr;
  // STGM_CREATE replaces a file that is already at the path.
  ASSERT_EQ(StgCreateDocfile(svy::OleName(path), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root), S_OK);
  ASSERT_EQ(dem.Save(root), DEM_OK);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root->Release();
}

// Object numbers in the order of creation. exts holds one block for each entry of elms, at the
// same index, and after those the object-map entry; blocks of divisions and nested blocks are not
// noted.
struct Built {
  std::vector<ULONG> pages, divs, elms, exts;
};

// Byte i is i * 31 + seed * 7, cut to 8 bits: seed 1 starts 7, 38, 69. Neighbouring seeds differ
// at every position, so data from the wrong object is noticed.
inline std::vector<BYTE> Pattern(size_t n, int seed) {
  std::vector<BYTE> v(n);
  for (size_t i = 0; i < n; i++) v[i] = (BYTE)((i * 31 + (size_t)seed * 7) & 0xFF);
  return v;
}

// The size in the head stays 0 because the length is passed separately. With n 0 an empty block is
// still filed. The result is its number, or DEM_NONE on failure.
inline ULONG AddBlock(DEMOBJ* on, WORD sys, ULONG code, size_t n, int seed) {
  DEMEXT_HEAD h{0, sys, code};
  std::vector<BYTE> d = Pattern(n, seed);
  return AppendExtData(on, h, d.data(), (DWORD)d.size());
}

// the element of index i, of a kind that follows i
inline ULONG AddElement(DEM& dem, DEMOBJ& parent, int i) {
  // Every index gets its own place: 13 lies at 130, 39.
  const double x = i * 10.0, y = i * 3.0;
  std::unique_ptr<DEMELM> e;
  // The kinds repeat every nine elements, so a test can pick one by index: 4 is a polyline, 5 a
  // text, 7 a clothoid, 8 a group.
  switch (i % 9) {
    case 0: {
      // The typed pointer is needed for the setters of this kind; e then takes ownership, and the
      // common fields below are set through it.
      auto* p = new DELM_PT(&dem, DEM_NONE, DEM_NONE, &parent);
      p->SetPt(PT(x, y, 1.5));
      p->PtMode(3);
      p->PtSize(0.4);
      e.reset(p);
      break;
    }
    case 1: {
      auto* p = new DELM_LN(&dem, DEM_NONE, DEM_NONE, &parent);
      p->SetLn(LN(PT(x, y), PT(x + 5, y - 2)));
      e.reset(p);
      break;
    }
    case 2: {
      auto* p = new DELM_ARC(&dem, DEM_NONE, DEM_NONE, &parent);
      p->SetArc(ARC3(PT(x, y), PT(x + 1, y + 1), PT(x + 2, y)));
      e.reset(p);
      break;
    }
    case 3: {
      auto* p = new DELM_CRL(&dem, DEM_NONE, DEM_NONE, &parent);
      p->SetCrcl(CRCL(PT(x, y), 2.5));
      e.reset(p);
      break;
    }
    case 4: {
      auto* p = new DELM_PLN(&dem, DEM_NONE, DEM_NONE, &parent);
      POLY poly(4);
      poly.Add(PT(x, y));
      poly.Add(PT(x + 1, y));
      poly.AddArc(PT(x + 1.5, y + 0.5));
      poly.Add(PT(x + 1, y + 1));
      p->SetPoly(poly);
      // Index 4 stays open and 13 becomes a polygon, so both forms occur in the model.
      if (i % 2) p->ToPolygon();
      e.reset(p);
      break;
    }
    case 5: {
      auto* p = new DELM_STR(&dem, DEM_NONE, DEM_NONE, &parent);
      DEM_STRDATA s;
      s.pt = PT(x, y);
      s.text = SJIS("境界点");
      s.dSize = 2.5;
      s.dAngle = 0.25;
      p->SetStr(s);
      e.reset(p);
      break;
    }
    case 6: {
      auto* p = new DELM_SYM(&dem, DEM_NONE, DEM_NONE, &parent);
      p->SetPt1Org(DEM_NONE, PT(x, y), 0.5, 1.25, 0.0, true);
      p->HollowSw(1);
      e.reset(p);
      break;
    }
    case 7: {
      auto* p = new DELM_CLOTHOID(&dem, DEM_NONE, DEM_NONE, &parent);
      p->SetClothoid(Clothoid(PT(x, y), 0.3, 60.0, 0.0, 40.0, 1));
      e.reset(p);
      break;
    }
    default: {
      auto* g = new DELM_GRP(&dem, DEM_NONE, DEM_NONE, &parent);
      e.reset(g);
      break;
    }
  }
  // The different divisors give neighbouring elements different combinations of attributes.
  e->Pen((WORD)(i % 7));
  e->LnWidth((BYTE)(i % 5));
  e->LnStyle((BYTE)(i % 3));
  e->Layer((WORD)(i % 11));
  e->Area((BYTE)(1 + i % 3));
  e->Owner(1000 + (ULONG)i);
  e->SysParam((ULONG)i * 17);
  if (!e->Append()) return DEM_NONE;
  // The group's lines come after its Append, because they are filed under it as their parent.
  if (e->GetElmKind() == DELM_KIND_GROUP) {
    for (int k = 0; k < 2; k++) {
      DELM_LN ln(&dem, DEM_NONE, DEM_NONE, e.get());
      ln.SetLn(LN(PT(x, y + k), PT(x + 1, y + k)));
      // EXPECT is used because ASSERT cannot stand in a function that returns a value.
      EXPECT_TRUE(ln.Append());
    }
  }
  return e->GetNo();
}

inline void BuildModel(DEM& dem, Built& b) {
  DemInitData d;
  d.dPaperWidth = 841.0;
  d.dPaperHeight = 594.0;
  ASSERT_TRUE(dem.Init(d));
  for (int p = 0; p < 2; p++) {
    DEMPAGE page(&dem);
    page.SetId((ULONG)p);
    page.SetName(p ? "P 1" : "P 0");
    // The pages measure 841 by 594 and 741 by 544, so that they can be told apart.
    page.SetPageArea(841.0 - p * 100, 594.0 - p * 50);
    ASSERT_TRUE(page.Append());
    b.pages.push_back(page.GetNo());
  }
  for (int v = 0; v < 3; v++) {
    // Divisions 0 and 1 go on the first page and division 2 on the second.
    DEMDIVISION div(&dem, DEM_NONE, b.pages[v == 2 ? 1 : 0]);
    div.SetId(2000001 + (ULONG)v);
    div.SetName(v == 0 ? SJIS("領域 1 (測量図)") : "division");
    MTRX m;
    m.Axis().Zoom(4.0 + v).Move(10.0 * v, -3.0);
    div.SetUPMtrx(m);
    // The high word is the division's index plus one: the first gets 0x00010301, the third
    // 0x00030301.
    div.SetSysParam(((ULONG)(v + 1) << 16) | 0x0301);
    div.BtmSw(v == 1);
    ASSERT_TRUE(div.Append());
    b.divs.push_back(div.GetNo());
    ASSERT_NE(AddBlock(&div, 4, 1000, 62 + 24 * 3, v), DEM_NONE);
  }
  for (int i = 0; i < 100; i++) {
    // The elements are dealt out in turn, so the first division gets 34 and the others 33 each.
    DEMDIVISION div(&dem, b.divs[(size_t)i % 3]);
    ULONG no = AddElement(dem, div, i);
    ASSERT_NE(no, DEM_NONE);
    b.elms.push_back(no);
    DEMELM e(&dem, no);
    ULONG blk = AddBlock(&e, 1106, 1100, (size_t)(i % 40), i);
    ASSERT_NE(blk, DEM_NONE);
    // The block is opened again by its number to serve as the parent of a nested one.
    DEMEXT be(&dem, blk);
    ASSERT_NE(AddBlock(&be, 1106, 3, 8, i + 1), DEM_NONE);
    b.exts.push_back(blk);
  }
  // an object-map entry: top, head and three lists
  DEMEXT top(&dem);
  // The top has a head but no data of its own; what it holds lies in its four children.
  top.SetHead(4, 1001);
  ASSERT_TRUE(top.Append());
  BYTE head[12] = {1, 0, 1, 0, 0x39, 0x30, 0, 0, 0, 0, 0, 0};
  DEMEXT_HEAD hh{0, 4, 1002};
  ASSERT_NE(AppendExtData(&top, hh, head, 12), DEM_NONE);
  for (ULONG c = 1003; c <= 1005; c++) ASSERT_NE(AddBlock(&top, 4, c, 4, (int)c), DEM_NONE);
  // Added last, so that b.exts.back() finds it.
  b.exts.push_back(top.GetNo());
}

// records every event
class Recorder : public DemEventListener {
 public:
  // Each event is kept as a copy in order of arrival, so a test can check the sequence after the
  // call that raised it.
  void OnDemEvent(const DEM_EVENT_DATA& ev) override { events.push_back(ev); }
  std::vector<WORD> Codes() const {
    std::vector<WORD> c;
    for (auto& e : events) c.push_back(e.wCode);
    return c;
  }
  std::vector<DEM_EVENT_DATA> events;
};

}  // namespace demtest

/*
 * Paints a survey point as a mark with up to two label texts and a column of attribute lines, and
 * answers picking and snap queries from the same record. The record isn't stored in the object:
 * each call gets it through the extra data of the conditions. Draw leads to DrawRec, which picks
 * the label and attribute record; _DrawZaData then settles colour, pen and size and paints mark
 * and labels, and _DrawZaAttr adds the lines. The two label members are rewritten on the way, so
 * an object serves one point at a time.
 */
#include "partdrawing/TPartzuObjectZA.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "dem/DemAttr.h"
#include "dem/DemDrawData.h"
#include "dem/DemFunc.h"
#include "dem/DemSnapData.h"
#include "documents/SvyModule.h"
#include "gdi/CGdiObject.h"
#include "partdrawing/PARTPRINTJKN.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/PzZaKindStrMap.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/TPartzuObjectPOLY.h"
#include "suite/PropCtrl.h"
#include "suite/TXYDA_Nt.h"
#include "win32/Mbcs.h"
#include "zadb/SvyZaEx.h"
#include "zadb/SvyZaRec.h"

// No record is at hand here, so the label's position stands in for the point: the one given at
// creation or left by the last drawing.
void TPartzuObjectZA::MakeArea(RECTX& rect) const { rect |= m_noStr.m_str.GetPt(); }

// The type tag is tested before the cast, because pExData carries other types under other tags,
// such as OBJ_KA. Null stands for a point that is neither drawn, hit nor snapped to.
const SvyZaRec* TPartzuObjectZA::Rec(const JKN& jkn) {
  if (jkn.nExType != OBJ_ZA || !jkn.pExData) return nullptr;
  const SvyZaRec* rec = static_cast<const EXDATA*>(jkn.pExData)->pRec;
  return (rec && rec->IsActive() && rec->HasXY()) ? rec : nullptr;
}

int TPartzuObjectZA::IsDraw(const JKN& jkn) const { return Rec(jkn) ? 1 : 0; }

int TPartzuObjectZA::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  const SvyZaRec* rec = Rec(jkn);
  return rec && Dem_PtDst(pt, r, PT(rec->X(), rec->Y(), rec->Z()), pDst) ? 1 : 0;
}

int TPartzuObjectZA::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  const SvyZaRec* rec = Rec(jkn);
  return rec && Dem_PtInPlygn(PT(rec->X(), rec->Y()), poly, bCrs) ? 1 : 0;
}

void TPartzuObjectZA::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (const SvyZaRec* rec = Rec(jkn)) snap.SrchPt(PT(rec->X(), rec->Y(), rec->Z()));
}

// ---------------------------------------------------------------------------
// drawing

namespace {

BOOL HasItem(const CString& item, const char* keyword) { return item.Find(keyword) >= 0; }

// A device coordinate as an int: deep zooms put points far outside any device.
int DevInt(double v) {
  // std::clamp lets a NaN through and lround has no defined result for it, so non-finite values
  // become 0 first. The bound fits a 32-bit int: 2.5e12 comes out as 1000000000.
  if (!std::isfinite(v)) return 0;
  return (int)std::lround(std::clamp(v, -1e9, 1e9));
}

// "%y/%m/%d %H:%M" of a time in local time; empty when the time cannot be converted.
CString DateText(int64_t t) {
  const time_t tt = (time_t)t;
  // Where time_t is narrower than 64 bits, the round trip exposes a value it can't hold, which
  // gives an empty text rather than a wrong date.
  if ((int64_t)tt != t) return CString();
  struct tm tmv;
  if (!localtime_r(&tt, &tmv)) return CString();
  char buf[128];
  const size_t n = std::strftime(buf, sizeof buf, "%y/%m/%d %H:%M", &tmv);
  return n ? CString(buf) : CString();
}

CString NoText(const SvyZaRec& rec) {
  CString s;
  s.Format("%d", (int)rec.No());
  return s;
}

// The photo mark of a point with a registered image, in device pixels: a small camera drawn
// with the context's own pens and brushes, where the module's own icon is not at hand.
constexpr int kPhotoIconW = 16, kPhotoIconH = 12;
void DrawPenPhotoIcon(CDC* dc, int x, int y) {
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush body(RGB(96, 96, 96)), lens(RGB(255, 255, 255));
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&body);
  dc->Rectangle(x + 5, y, x + 11, y + 3);
  dc->Rectangle(x, y + 2, x + kPhotoIconW, y + kPhotoIconH);
  dc->SelectObject(&lens);
  dc->Ellipse(x + 4, y + 4, x + 12, y + 11);
  // The old objects go back before the local pen and brushes are destroyed, as a GDI object must
  // not be deleted while selected into a context.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

// An icon's size from its mask; a mask without a colour bitmap holds both halves.
SIZE GetIconSize(HICON icon) {
  SIZE size{0, 0};
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return size;
  BITMAP bm{};
  if (info.hbmMask && ::GetObject(info.hbmMask, sizeof bm, &bm)) {
    size.cx = bm.bmWidth;
    size.cy = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
  }
  // GetIconInfo creates both bitmaps for its caller, so without these calls each icon measured
  // would leak two handles.
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  return size;
}

// The module's photo icon (460) up and left of the mark, at the icon's own size.
void DrawPhotoIcon(CDC* dc, int px, int py, int pixSize) {
  const HINSTANCE module = GetSvyModuleInstance();
  // LR_SHARED leaves the icon with the system, so it is not destroyed here.
  HICON icon = module ? (HICON)::LoadImage(module, MAKEINTRESOURCE(460), IMAGE_ICON, 0, 0, LR_SHARED) : nullptr;
  const SIZE size = icon ? GetIconSize(icon) : SIZE{0, 0};
  if (size.cx <= 0 || size.cy <= 0) {
    DrawPenPhotoIcon(dc, px - (kPhotoIconW + pixSize / 2), py - (pixSize / 2 + kPhotoIconH));
    return;
  }
  // The icon's lower right corner lands half a mark up and left of the point: a 32 by 32 icon with
  // pixSize 10 starts at px - 37, py - 37 and ends at px - 5, py - 5.
  dc->DrawState(CPoint(px - (size.cx + pixSize / 2), py - (pixSize / 2 + size.cy)), CSize(size.cx, size.cy), icon,
                DST_ICON);
}

}  // namespace

void TPartzuObjectZA::Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  DrawRec(nullptr, jkn, pDD, bSw, nSel, 1);
}

void TPartzuObjectZA::DrawRec(const SvyPzJkn_AttrRec* pAttrRec, const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel,
                              int bStr) {
  if (!pDD || !IsDraw(jkn) || !jkn.pJkn) return;
  const EXDATA& ex = *static_cast<const EXDATA*>(jkn.pExData);
  const SvyZaRec& rec = *ex.pRec;
  const SvyPzJkn_PointSet* set = ex.pPointSet;
  if (!set) return;
  CString label = rec.Name();
  const double mark = set->GetPlotSize();
  const double str = bStr ? set->GetStrSize() : 0;
  if (const SvyPzJkn_StrSet* ss = set->FindExtStrSet(SJIS("測点表記"))) {
    const BOOL print = (pDD->GetDrawMode() & PZDRAW_PRINT) != 0;
    // In print, an IdMode other than 0xFFFF overrides the stored choice: 1 gives the number, 2 the
    // name, other values both, as in 12(A1). Otherwise the selected string decides, and one that
    // matches no case leaves the name set above.
    if (print && PzPartPrintJkn.IdMode != 0xFFFF) {
      if (PzPartPrintJkn.IdMode == 1) label = NoText(rec);
      else if (PzPartPrintJkn.IdMode == 2) label = rec.Name();
      else label.Format("%d(%s)", (int)rec.No(), (LPCSTR)rec.Name());
    } else {
      const CString sel = ss->GetSelectStr(0);
      if (sel == SJIS("測点NO(名称)")) label.Format("%d(%s)", (int)rec.No(), (LPCSTR)rec.Name());
      else if (sel == SJIS("測点NO:名称")) label.Format("%d:%s", (int)rec.No(), (LPCSTR)rec.Name());
      else if (sel == SJIS("測点名称")) label = rec.Name();
      else if (sel == SJIS("測点NO")) label = NoText(rec);
    }
  }
  if (pAttrRec) {
    _DrawZaData(jkn, pDD, bSw, nSel, ex, pAttrRec, mark, str, 0, 0, label);
    return;
  }
  const SvyPzJkn_Attr* attr = set->GetSelectAttr();
  if (!attr) return;
  // The attribute's data name decides which kind code looks up the record and which dictionary,
  // 101 or 102, names it. Other attributes use their first record with kind 0, and that 0
  // suppresses the kind name.
  if (attr->GetDataName() == SJIS("点種別に従う"))
    _DrawZaData(jkn, pDD, bSw, nSel, ex, attr->GetAttrRecByCode(rec.TenKind()), mark, str, rec.TenKind(), 101, label);
  else if (attr->GetDataName() == SJIS("杭種別に従う"))
    _DrawZaData(jkn, pDD, bSw, nSel, ex, attr->GetAttrRecByCode(rec.GenKind()), mark, str, rec.GenKind(), 102, label);
  else _DrawZaData(jkn, pDD, bSw, nSel, ex, attr->GetAttrRec(0), mark, str, 0, 0, label);
}

void TPartzuObjectZA::_DrawZaData(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel, const EXDATA& ex,
                                  const SvyPzJkn_AttrRec* pAttrRec, double dMark, double dStr, WORD wKind, WORD wKindDB,
                                  const CString& label) {
  const SvyZaRec& rec = *ex.pRec;
  int colorNo = 0, widthNo = 0, pattern = 0;
  CString item;
  // Without a record, colour, width and pattern stay 0 and the item text stays empty, so a mark
  // can appear but no label.
  if (pAttrRec) {
    colorNo = pAttrRec->GetColorNo();
    widthNo = pAttrRec->GetWidthNo();
    pattern = pAttrRec->GetPaternNo();
    if (auto* p = dynamic_cast<const SvyPzJkn_PointAttrRec*>(pAttrRec)) {
      if (p->GetMarkVal()) dMark = p->GetMarkVal();
      if (p->GetStrVal()) dStr = p->GetStrVal();
    }
    pAttrRec->GetString(item);
  }
  CString kindName;
  if (wKind && HasItem(item, SJIS("辞書項目名"))) {
    const CSysDBLoader* db = wKindDB == 101 ? &PointKindSysDB : wKindDB == 102 ? &StakeKindSysDB : nullptr;
    if (db && db->DBPtr() && !db->DBPtr()->GetName(wKind, kindName)) kindName.Empty();
  }
  // Switch 2 paints in the background colour number. Switch 16 takes the thinnest pen and, unless
  // GetFixColor gives 65535, one fixed colour for all records.
  if (bSw == 2) colorNo = jkn.pJkn->GetBkcolNo();
  if (bSw == 16) {
    widthNo = 0;
    if (jkn.pJkn->GetFixColor() != 65535) colorNo = jkn.pJkn->GetFixColor();
  }
  // 255 is "no width": the thinnest pen, never a 256-pixel one
  if (widthNo == 255) widthNo = 0;

  const BOOL print = (pDD->GetDrawMode() & PZDRAW_PRINT) != 0;
  COLORREF color = PzTableColor(pDD, colorNo);
  int penWidth = widthNo + 1;
  CDemDevice* dev = pDD->GetDevice();
  // Printing takes the width from the device's table, which BeginDraw fills with scaled widths. A
  // number beyond the table, like a drawing on screen, keeps widthNo + 1, so 0 gives a pen of 1.
  if (print && dev && widthNo >= 0 && widthNo < dev->GetLineThickCount())
    penWidth = DevInt(dev->GetLineThickAt(widthNo).dWidth);
  const COLORREF bk = pDD->GetAttr() ? pDD->GetAttr()->Record().crBack : RGB(255, 255, 255);
  if (pDD->GetDrawMode() & PZDRAW_BKCOLOR) {
    color = bk;
  } else if ((pDD->GetOptionMode() & 0x0001) && color == bk) {
    // A mark in the background's own colour would vanish, so it turns black or white by weighted
    // brightness: white lies above 128 and gives black, while (0, 0, 128) comes to 14 and gives
    // white.
    const int lum = (int)(0.299 * GetRValue(bk) + 0.587 * GetGValue(bk) + 0.114 * GetBValue(bk));
    color = lum > 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
  }

  if (!AdjustMarkSize(pDD, dMark, 1)) return;
  // Half the mark is also the distance by which the labels start to the right of the point.
  double h = dMark * 0.5;
  const int pixSize = DevInt(std::min(2 * h, 1e6));
  const PT pos(rec.X(), rec.Y(), rec.Z());
  const MTRX& v = pDD->V();
  PT dp = v.XY(pos);

  if (V3DViewDrawing) {
    pDD->SetColor((WORD)colorNo);
    // While V3DViewDrawing is set, the point is tested against the view rectangle in M1
    // coordinates and drawn by the draw data; h becomes 0, so the labels start at the point
    // itself.
    const PT p1 = pDD->M1().XY(pos);
    const RECTX& r = pDD->GetViewRect();
    if (p1.x >= r.x1 && p1.x <= r.x2 && p1.y >= r.y1 && p1.y <= r.y2) pDD->DrawPt(pos, 255, 0.0, 0.0);
    h = 0;
  } else {
    const int px = DevInt(dp.x), py = DevInt(dp.y);
    CDC* dc = dev ? dev->GetDC() : nullptr;
    if (print) {
      if (PzPartPrintJkn.flgDrawPlot && dc) {
        if (PzPartPrintJkn.flgChangeColor) color = PzTableColor(pDD, PzPartPrintJkn.Color_mark);
        // R2_COPYPEN makes the pen replace what lies beneath; the former mode returns for whatever
        // is drawn next.
        const int rop = dc->SetROP2(R2_COPYPEN);
        PropCtrl_DrawMark(dc, px, py, pixSize, pattern, color, penWidth);
        dc->SetROP2(rop);
      }
      // Leaving here drops the attribute lines along with the labels.
      if (!PzPartPrintJkn.flgDrawZaName) return;
    } else if (dc) {
      PropCtrl_DrawMark(dc, px, py, pixSize, pattern, color, penWidth);
      if ((ex.bFlag & 0x01) && rec.ImageAddr() != 0xFFFFFFFF && SvyZaEx_IsImageDataExAddr(ex.hZaDB, rec.ImageAddr()))
        DrawPhotoIcon(dc, px, py, pixSize);
    }
  }
  if (!(dStr > 0)) return;

  // Offsets are added in device units, but a text stores a drawing position, so each place goes
  // back through the inverse of V.
  const MTRX back = ~v;
  if (HasItem(item, SJIS("座標NO名称"))) {
    m_noStr.m_str.SetPt(back.XY(PT(dp.x + h, dp.y)));
    m_noStr.m_str.SetText(label);
    m_noStr.m_str.SetHeight(dStr);
    m_noStr.m_wColor = (WORD)colorNo;
  } else {
    // Emptying the text leaves its position in place, which MakeArea and GetEditZaData still use.
    m_noStr.m_str.SetText("");
  }
  if (!kindName.IsEmpty()) {
    // The line step is the height less 100 where it exceeds 100: 103.5 moves the kind name down by
    // 3.5, as 3.5 itself does. The text keeps the full dStr.
    const double t = dStr > 100 ? dStr - 100 : dStr;
    m_kindStr.m_str.SetPt(back.XY(PT(dp.x + h, dp.y + t)));
    m_kindStr.m_str.SetText(kindName);
    m_kindStr.m_str.SetHeight(dStr);
    m_kindStr.m_wColor = (WORD)colorNo;
  } else {
    m_kindStr.m_str.SetText("");
  }
  const JKN copy = jkn;
  if (!m_noStr.m_str.GetText().IsEmpty()) m_noStr.Draw(copy, pDD, bSw, nSel);
  if (!m_kindStr.m_str.GetText().IsEmpty()) m_kindStr.Draw(copy, pDD, bSw, nSel);
  if (pAttrRec) _DrawZaAttr(jkn, pDD, bSw, nSel, ex, pAttrRec, wKind, dMark, dStr);
}

void TPartzuObjectZA::_DrawZaAttr(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel, const EXDATA& ex,
                                  const SvyPzJkn_AttrRec* pAttrRec, WORD wKind, double dMark, double dStr) {
  if (!pAttrRec || V3DViewDrawing) return;
  double h = dStr;
  if (!AdjustStrSize(pDD, h)) return;
  // M2 turns the adjusted height into device units, in which the rows below advance.
  h = pDD->M2().D(h);
  CString item;
  pAttrRec->GetString(item);
  const MTRX& v = pDD->V();
  const MTRX back = ~v;
  PT at = v.XY(PT(ex.pRec->X(), ex.pRec->Y(), ex.pRec->Z()));
  at.x += dMark / 2;
  // Each label the item text asks for reserves a row, even if its text turned out empty: with h =
  // 12 and both asked for, the first line sits 24 lower.
  if (HasItem(item, SJIS("座標NO名称"))) at.y += h;
  if (wKind && HasItem(item, SJIS("辞書項目名"))) at.y += h;
  for (int i = 0; i <= 9; ++i) {
    CString s;
    _AttrStr(i, *ex.pRec, *pAttrRec, s);
    // A skipped item takes no row, so the lines close up; item 9 is beyond the key table and gives
    // an empty text.
    if (s.IsEmpty()) continue;
    TPartzuObjectSTR line;
    line.m_str.SetPt(back.XY(at));
    line.m_str.SetText(s);
    // The unadjusted height goes in, not h, because line.Draw adjusts it itself.
    line.m_str.SetHeight(dStr);
    line.m_wColor = (WORD)pAttrRec->GetColorNo();
    const JKN copy = jkn;
    line.Draw(copy, pDD, bSw, nSel);
    at.y += h;
  }
}

void TPartzuObjectZA::_AttrStr(int nItem, const SvyZaRec& rec, const SvyPzJkn_AttrRec& attrRec, CString& str) {
  // A key's place in this table is its item number, so it must agree with the cases below.
  const char* const kKeys[9] = {SJIS("X座標"),  SJIS("Y座標"),    SJIS("Z座標"),  SJIS("ｼﾞｵｲﾄﾞ高"), SJIS("点種別"),
                                SJIS("杭種別"), SJIS("観測種別"), SJIS("作成日"), SJIS("更新日")};
  str.Empty();
  if (nItem < 0 || nItem >= 9) return;
  CString item;
  attrRec.GetString(item);
  if (!HasItem(item, kKeys[nItem])) return;
  const TXYDA_Nt nt(1);
  switch (nItem) {
    case 0:
    case 1: {
      if (!rec.HasXY()) return;
      // Both coordinates are formatted though one is shown, since each is padded against the
      // other's length to align the two lines.
      CString x = nt.XYStr(rec.X()), y = nt.XYStr(rec.Y());
      if (nItem == 0) {
        PadLeft(x, y.GetLength());
        str = "X:" + x;
      } else {
        PadLeft(y, x.GetLength());
        str = "Y:" + y;
      }
      break;
    }
    case 2:
      if (rec.HasH()) str = "Z:" + nt.HStr(rec.Z());
      break;
    case 3:
      if (rec.HasN()) str = "N:" + nt.NStr(rec.N());
      break;
    case 4: GetKindStr(PointKindStrMap, rec.TenKind(), str); break;
    case 5: GetKindStr(StakeKindStrMap, rec.GenKind(), str); break;
    case 6:
      switch (rec.ObsKind()) {
        case 1: str = SJIS("TS値"); break;
        case 2: str = SJIS("GNSS値"); break;
        case 3: str = SJIS("その他"); break;
        default: break;
      }
      break;
    // A time that can't be converted leaves the caption alone, so the line still takes a row.
    case 7: str = SJIS("作成日:") + DateText(rec.CreateTime()); break;
    case 8: str = SJIS("更新日:") + DateText(rec.UpdateTime()); break;
    default: break;
  }
}

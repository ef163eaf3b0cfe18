/*
 * Draws a part document's paper and survey points, keeps the binder folder with the document, and
 * records the calls the frame library makes on it. Each override of the part document notes its
 * name in a shared log before it does its work, mostly by passing on to the base class. The
 * sub-data made for the document writes and reads one small stream with a version, a length and
 * the text. Drawing goes through the view matrix, from millimetres on paper to whole device
 * pixels.
 */
#include "svyhost/HostDocs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "datamodel/TrelkSvySysData.h"
#include "framelib/TrelkSysData.h"
#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "geometry/MTRX.h"
#include "geometry/RECTX.h"
#include "ole/Storage.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"

namespace svyhost {

// The log is built at the first call, so static start-up code may use it too. Callers get the one
// shared vector, and nothing here empties it.
std::vector<std::string>& HostCallLog() {
  static std::vector<std::string> log;
  return log;
}

namespace {

void Log(const std::string& s) { HostCallLog().push_back(s); }

const char kStream[] = "HostSubData";

CPoint Dev(const MTRX& m, double x, double y) {
  PT p = m.XY(PT(x, y, PT_NONE));
  return CPoint((int)std::lround(p.x), (int)std::lround(p.y));
}

// The outline of the paper and a frame 10 mm inside it.
void DrawPaper(CDC* dc, const RECTX& paper, const MTRX& m) {
  // Both pens live until the function ends; the old pen is selected again before that, because GDI
  // must not delete a pen that a device context still holds.
  CPen outline(PS_SOLID, 1, RGB(160, 160, 160)), frame(PS_SOLID, 2, RGB(0, 0, 0));
  CPen* old = dc->SelectObject(&outline);
  // Without a hollow brush, Rectangle would fill the paper and cover what is already drawn there.
  dc->SelectStockObject(NULL_BRUSH);
  auto box = [&](double inset) {
    CPoint a = Dev(m, paper.x1 + inset, paper.y1 + inset), b = Dev(m, paper.x2 - inset, paper.y2 - inset);
    // The corners are sorted because the matrix may turn the y axis over, which would swap top and
    // bottom.
    dc->Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  };
  box(0.0);
  dc->SelectObject(&frame);
  box(10.0);
  dc->SelectObject(old);
}

void DrawText(CDC* dc, const MTRX& m, double x, double y, double heightMm, const char* text, COLORREF color) {
  // the text's height on the device from the height on paper
  int h = std::max(6, (int)std::lround(m.D(heightMm)));
  CFont font;
  // A negative height asks GDI for the height of the characters themselves, not of the cell with
  // its leading.
  font.CreateFont(-h, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, SJIS("ＭＳ ゴシック"));
  CFont* old = dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(color);
  CPoint p = Dev(m, x, y);
  dc->TextOut(p.x, p.y, CString(text));
  dc->SelectObject(old);
}

}  // namespace

// ---- sub-data

HostSubData::HostSubData(CVDocument* pDoc, HWND hWnd, const char* tag) : CVDocSubData(pDoc, hWnd), m_tag(tag) {
  // Without a document or its system data the folder stays empty, and an empty text is still
  // written as a valid stream.
  if (TrelkSysData* d = pDoc ? pDoc->GetPartSysData() : nullptr) m_strBinder = d->GetBinderPath();
}

HostSubData::~HostSubData() { Log(m_tag + " ~sub"); }

// Gives 1 only if every byte went out. A folder of 10 bytes makes a stream of 18: 4 for the
// version, 4 for the length, 10 of text.
int HostSubData::WriteToStorage(IStorage* pStg) {
  Log(m_tag + " WriteToStorage");
  IStream* s = nullptr;
  if (FAILED(pStg->CreateStream(svy::OleName(kStream), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s)))
    return 0;
  std::string b;
  auto u32 = [&](DWORD v) {
    // The lowest byte goes first, so 258 is written as 02 01 00 00 whatever the machine's own
    // order.
    for (int i = 0; i < 4; ++i) b.push_back((char)((v >> (8 * i)) & 0xFF));
  };
  u32(1);
  u32((DWORD)m_strBinder.GetLength());
  b.append(m_strBinder.GetString(), (size_t)m_strBinder.GetLength());
  ULONG done = 0;
  HRESULT hr = s->Write(b.data(), (ULONG)b.size(), &done);
  s->Release();
  return SUCCEEDED(hr) && done == b.size();
}

int HostSubData::ReadFromStorage(IStorage* pStg) {
  Log(m_tag + " ReadFromStorage");
  IStream* s = nullptr;
  if (FAILED(pStg->OpenStream(svy::OleName(kStream), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s))) return 0;
  std::string b;
  char buf[512];
  ULONG got = 0;
  while (SUCCEEDED(s->Read(buf, sizeof buf, &got)) && got && b.size() < 0x10000) b.append(buf, got);
  s->Release();
  // The cast to BYTE keeps characters above 0x7F from being widened with their sign, which would
  // set all higher bits.
  auto u32 = [&](size_t at) {
    DWORD v = 0;
    for (int i = 0; i < 4; ++i) v |= (DWORD)(BYTE)b[at + i] << (8 * i);
    return v;
  };
  // the text's length is checked against the bytes that are there
  if (b.size() < 8 || u32(0) != 1 || u32(4) != b.size() - 8) return 0;
  // Reached only after all checks, so a refused stream leaves the folder as it was.
  m_strBinder = CString(b.substr(8).c_str());
  return 1;
}

void HostSubData::DrawData(CDC*, WORD, CRect&, const MTRX&) {}

// ---- part document

IMPLEMENT_DYNCREATE(HostPartDocument, CVPartDocument)

HostPartDocument::HostPartDocument() { Log("part made"); }
HostPartDocument::~HostPartDocument() { Log("part ~doc"); }

// Gives null when the document has no system data; otherwise the new object passes to the caller.
CVDocSubData* HostPartDocument::CreateSubData(HWND hWnd) {
  Log("part CreateSubData");
  return GetPartSysData() ? new HostSubData(this, hWnd, "part") : nullptr;
}

int HostPartDocument::InitDocument(LPCTSTR p) {
  Log("part InitDocument");
  return CVPartDocument::InitDocument(p);
}

void HostPartDocument::InitDemData() {
  Log("part InitDemData");
  // The base class goes first, so that its own defaults cannot replace the paper size set below.
  CVPartDocument::InitDemData();
  GetDemInitData().dPaperWidth = 800.0;
  GetDemInitData().dPaperHeight = 600.0;
}

int HostPartDocument::CreateNewData() {
  Log("part CreateNewData");
  return CVPartDocument::CreateNewData();
}

int HostPartDocument::AfterLoadData() {
  Log("part AfterLoadData");
  return CVPartDocument::AfterLoadData();
}

BOOL HostPartDocument::OnSaveDocument(LPCTSTR p) {
  Log("part OnSaveDocument");
  return CVPartDocument::OnSaveDocument(p);
}

void HostPartDocument::OnCloseDocument() {
  Log("part OnCloseDocument");
  CVPartDocument::OnCloseDocument();
}

// The binder's coordinate points, fitted into the paper inside its frame; survey x runs
// up the sheet (north) and y to the right (east).
void HostPartDocument::DrawData(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int nPrint) {
  Log(std::string("part DrawData ") + (nPrint ? "print" : "screen"));
  RECTX paper;
  if (!GetRealPaperArea(wPage, paper)) return;
  DrawPaper(pDC, paper, m);
  struct P {
    double x, y;
    CString name;
  };
  std::vector<P> pts;
  // the binder's coordinate database, open in its survey system data
  auto* svy = dynamic_cast<TrelkSvySysData*>(GetPartSysData());
  if (void* h = svy ? svy->GetZaDBHandle() : nullptr) {
    CSvyZaDB db(h);
    SVYZAFFBLK blk;
    SvyZaRec r;
    while (db.FindNext(blk))
      if (db.GetRec(blk.dwAddr, r) && r.HasXY()) pts.push_back({r.X(), r.Y(), r.Name()});
  }
  if (!pts.empty()) {
    RECTX ext = RECTX::Empty();
    for (const P& p : pts) ext |= PT(p.y, p.x, PT_NONE);
    const double margin = 30.0;
    // One scale serves both axes, so the shape is kept. On a paper area of 800 by 600 the margins
    // leave 740 by 540; an extent of 100 by 100 gives 7.4 and 5.4, and 5.4 is used. The floor of
    // 1.0 avoids a division by zero when there is one point or all lie on a line.
    double s = std::min((paper.Width() - 2 * margin) / std::max(ext.Width(), 1.0),
                        (paper.Height() - 2 * margin) / std::max(ext.Height(), 1.0));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 200));
    CPen* old = pDC->SelectObject(&pen);
    for (const P& p : pts) {
      double px = paper.x1 + margin + (p.y - ext.x1) * s, py = paper.y1 + margin + (p.x - ext.y1) * s;
      CPoint c = Dev(m, px, py);
      int k = std::max(2, (int)std::lround(m.D(1.5)));
      pDC->MoveTo(c.x - k, c.y);
      // LineTo leaves out its end pixel, so one more is added to make both arms of the cross
      // equal.
      pDC->LineTo(c.x + k + 1, c.y);
      pDC->MoveTo(c.x, c.y - k);
      pDC->LineTo(c.x, c.y + k + 1);
      DrawText(pDC, m, px + 2.0, py + 5.0, 3.5, p.name, RGB(0, 0, 160));
    }
    pDC->SelectObject(old);
  }
  CVPartDocument::DrawData(pDC, wPage, rect, m, nPrint);
}

}  // namespace svyhost

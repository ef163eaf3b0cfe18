// The recording device: keeps every primitive with the state it was drawn with, for tests that
// assert what was drawn and in which order. Text has fixed cells so that layout is the same on
// every machine: a single-byte character is half the em wide (or the font's width when it has
// one), a double-byte character twice that; ascent is seven eighths of the em.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gdi/Backend.h"

namespace svy::gdi {

struct Record {
  std::string call;  // the drawing call: "LineTo", "Draw3dRect", "DrawText" …
  Op op = Op::Polyline;
  std::vector<POINT> pts;    // device pixels
  std::vector<int> counts;   // poly-polygons and poly-polylines
  RECT box{0, 0, 0, 0};      // figures' bounding box; blt destination (x, y, w, h)
  POINT r1{0, 0}, r2{0, 0};  // arc radials
  SIZE corner{0, 0};
  std::vector<RECT> rects;  // the region a Fill painted
  // state
  LOGPEN pen{};
  int penWidth = 0;  // device pixels
  LOGBRUSH brush{};
  LOGFONTA font{};  // as realised: height in device pixels
  int rop2 = R2_COPYPEN;
  DWORD rop3 = 0;
  COLORREF textColor = 0, bkColor = 0, color = 0;
  int bkMode = OPAQUE;
  int polyFillMode = ALTERNATE;
  UINT textAlign = 0;
  int arcDirection = AD_COUNTERCLOCKWISE;
  bool clipped = false;
  std::vector<RECT> clip;  // the clip on the device, when clipped
  Transform xform;
  // text
  std::string text;       // code page 932
  RECT cell{0, 0, 0, 0};  // the unrotated text cell
  int angle10 = 0;
  bool opaque = false;
  RECT opaqueRect{0, 0, 0, 0};
  bool textClipped = false;
  RECT textClip{0, 0, 0, 0};
  // blt
  HDC srcDC = nullptr;
  RECT srcRect{0, 0, 0, 0};

  std::string Text() const;  // UTF-8, for messages
  std::string Describe() const;
};

class Recording {
 public:
  const std::vector<Record>& Records() const { return m_records; }
  size_t size() const { return m_records.size(); }
  const Record& operator[](size_t i) const { return m_records[i]; }
  void Clear() { m_records.clear(); }
  // "call:op" of every record, in order.
  std::vector<std::string> Calls() const;
  std::vector<Record> OfCall(const std::string& call) const;
  void Add(Record&& r) { m_records.push_back(std::move(r)); }

 private:
  std::vector<Record> m_records;
};

class RecordingBackend : public Backend {
 public:
  RecordingBackend() : m_rec(std::make_shared<Recording>()) {}
  std::shared_ptr<Recording> GetRecording() const { return m_rec; }

  void Draw(const Shape& s, const Gc& gc) override;
  void Fill(const Region& rgn, const BrushObj& brush, DWORD rop3, const Gc& gc) override;
  void Text(const TextRun& run, const RealFont& font, COLORREF color, const Gc& gc) override;
  void Blt(const BltArgs& b, const BrushObj* brush, const Gc& gc) override;
  void SetPixel(int x, int y, COLORREF c, const Gc& gc) override;
  COLORREF GetPixel(int x, int y) override;
  void Metrics(const RealFont& font, TEXTMETRICA* tm) override;
  void Measure(const RealFont& font, std::string_view text, TextExtent* out) override;
  bool StartPage() override;
  bool EndPage() override;

  // The fixed cells, also used by a memory device made compatible with a recording device.
  static void CellMetrics(const RealFont& font, TEXTMETRICA* tm);
  static void CellMeasure(const RealFont& font, std::string_view text, TextExtent* out);

 private:
  Record Start(Op op, const Gc& gc) const;
  std::shared_ptr<Recording> m_rec;
};

// A recording device that also keeps pixels: memory devices made compatible with a recording
// device, so that double-buffered painting is both recorded and really drawn into its bitmap.
class TeeBackend : public Backend {
 public:
  TeeBackend(std::shared_ptr<RecordingBackend> rec, std::unique_ptr<Backend> raster)
      : m_rec(std::move(rec)), m_raster(std::move(raster)) {}
  std::shared_ptr<Recording> GetRecording() const { return m_rec->GetRecording(); }
  void Draw(const Shape& s, const Gc& gc) override {
    m_rec->Draw(s, gc);
    m_raster->Draw(s, gc);
  }
  void Fill(const Region& rgn, const BrushObj& brush, DWORD rop3, const Gc& gc) override {
    m_rec->Fill(rgn, brush, rop3, gc);
    m_raster->Fill(rgn, brush, rop3, gc);
  }
  void Text(const TextRun& run, const RealFont& font, COLORREF color, const Gc& gc) override {
    m_rec->Text(run, font, color, gc);
    m_raster->Text(run, font, color, gc);
  }
  void Blt(const BltArgs& b, const BrushObj* brush, const Gc& gc) override {
    m_rec->Blt(b, brush, gc);
    m_raster->Blt(b, brush, gc);
  }
  void SetPixel(int x, int y, COLORREF c, const Gc& gc) override {
    m_rec->SetPixel(x, y, c, gc);
    m_raster->SetPixel(x, y, c, gc);
  }
  COLORREF GetPixel(int x, int y) override { return m_raster->GetPixel(x, y); }
  void Metrics(const RealFont& font, TEXTMETRICA* tm) override { m_rec->Metrics(font, tm); }
  void Measure(const RealFont& font, std::string_view text, TextExtent* out) override {
    m_rec->Measure(font, text, out);
  }
  Canvas* Pixels() override { return m_raster->Pixels(); }
  void SetTarget(std::shared_ptr<Canvas> canvas) override { m_raster->SetTarget(std::move(canvas)); }

 private:
  std::shared_ptr<RecordingBackend> m_rec;
  std::unique_ptr<Backend> m_raster;
};

}  // namespace svy::gdi

/*
 * Opens drawing contexts on the windows that show a document page. The constructor asks the
 * installed source for the model and its targets, BeginDraw turns the targets of one page into
 * entries, GetData hands these out, and EndDraw releases them, so SetSource must run before
 * construction.
 */
#include "framelib/VDemDrawDC.h"

#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemDrawData.h"
#include "framelib/CVDocViewDC.h"

namespace {
// A function-local static is built on first use, so SetSource works even during static
// initialization.
VDemDrawDC::Source& TheSource() {
  static VDemDrawDC::Source s;
  return s;
}
}  // namespace

struct VDemDrawDC::Entry {
  int kind = 0;
  std::unique_ptr<CVDocViewDC> dc;
  std::unique_ptr<DemDrawData> dd;
};

void VDemDrawDC::SetSource(Source src) { TheSource() = std::move(src); }

VDemDrawDC::VDemDrawDC(CVDocument* doc, int views, int panes) {
  if (doc && TheSource()) m_dem = TheSource()(doc, views, panes, m_targets);
}

VDemDrawDC::~VDemDrawDC() { EndDraw(); }

int VDemDrawDC::BeginDraw(WORD pageOrder) {
  EndDraw();
  if (!m_dem) return 0;
  m_page.reset(m_dem->CreatePageObjFromOrder(pageOrder));
  if (!m_page) return 0;
  for (const VDemDrawTarget& t : m_targets) {
    if (t.wPage != pageOrder || !t.hWnd) continue;
    auto e = std::make_unique<Entry>();
    e->kind = t.kind;
    e->dc = std::make_unique<CVDocViewDC>(t.hWnd);
    // A window that yields no device context is skipped, so the count can be below the number of
    // matching targets.
    if (!e->dc->GetSafeHdc()) continue;
    e->dd = std::make_unique<DemDrawData>(e->dc.get(), m_dem, m_page.get(), pageOrder, t.mtrx);
    m_entries.push_back(std::move(e));
  }
  return (int)m_entries.size();
}

void VDemDrawDC::EndDraw() {
  // the draw data goes before the context it draws on
  for (auto& e : m_entries) e->dd.reset();
  m_entries.clear();
  // The page goes last because each draw data was given a pointer to it.
  m_page.reset();
}

// The pointers handed out stay owned by the entry and end with the next BeginDraw or EndDraw.
BOOL VDemDrawDC::GetData(int index, int& kind, CDC*& dc, DemDrawData*& dd) const {
  if (index < 0 || index >= (int)m_entries.size()) return FALSE;
  const Entry& e = *m_entries[(size_t)index];
  kind = e.kind;
  dc = e.dc.get();
  dd = e.dd.get();
  return TRUE;
}

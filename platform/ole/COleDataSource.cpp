#include "ole/COleDataSource.h"

#include "win32/GlobalMemory.h"

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace {
COleDataSource* g_onClipboard = nullptr;
bool g_settingClipboard = false;

// The clipboard was emptied: the source that filled it is done with.
void Emptied() {
  if (g_settingClipboard) return;
  COleDataSource* s = g_onClipboard;
  g_onClipboard = nullptr;
  delete s;
}
}  // namespace

COleDataSource::~COleDataSource() {
  Empty();
  if (g_onClipboard == this) g_onClipboard = nullptr;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC) {
  if (!hGlobal) return;
  auto it = m_cache.find(cfFormat);
  if (it != m_cache.end() && it->second != hGlobal) GlobalFree(it->second);
  m_cache[cfFormat] = hGlobal;
}

void COleDataSource::Empty() {
  for (auto& [cf, h] : m_cache) GlobalFree(h);
  m_cache.clear();
}

void COleDataSource::SetClipboard() {
  svy::SetClipboardEmptiedListener(&Emptied);
  if (!OpenClipboard(nullptr)) return;
  // the source that was on the clipboard goes with its blocks
  COleDataSource* previous = g_onClipboard == this ? nullptr : g_onClipboard;
  g_onClipboard = nullptr;
  EmptyClipboard();
  delete previous;
  g_settingClipboard = true;
  for (auto& [cf, h] : m_cache)
    if (!SetClipboardData(cf, h)) GlobalFree(h);
  m_cache.clear();  // the clipboard owns the blocks now
  g_settingClipboard = false;
  g_onClipboard = this;
  CloseClipboard();
}

COleDataSource* COleDataSource::GetClipboardOwner() { return g_onClipboard; }

void COleDataSource::FlushClipboard() {
  // the blocks stay on the clipboard; only the source lets go
  COleDataSource* s = g_onClipboard;
  g_onClipboard = nullptr;
  delete s;
}

/*
 * Holds the module's single link and uses it to tell whether the current binder's part system data
 * is the binder survey data.
 */
#include "partdrawing/SvyPzHostLink.h"

#include "framelib/CVApp.h"

namespace {
SvyPzHostLink* g_pLink = nullptr;  // the module keeps one link, set by its owner
}  // namespace

SvyPzHostLink* SvyPzHostLink::Get() { return g_pLink; }

// Nothing is deleted here, so the caller can put the previous link back later.
SvyPzHostLink* SvyPzHostLink::Install(SvyPzHostLink* pLink) {
  SvyPzHostLink* old = g_pLink;
  g_pLink = pLink;
  return old;
}

TrelkSysData* SvyPzHostLink::GetCurPartSysData() {
  CVApp* app = TlkGetApp();
  if (!app || app->GetBinderPath().IsEmpty()) return nullptr;
  return app->GetPartSysData(app->GetPartSysNo());
}

TrelkSysData* SvyPzHostLink::GetCurSvySysData() {
  TrelkSysData* p = GetCurPartSysData();
  if (!p || !g_pLink || !g_pLink->IsSvySysData(p)) return nullptr;
  return p;
}

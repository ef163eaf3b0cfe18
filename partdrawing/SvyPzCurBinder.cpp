/*
 * Looks up the part system data of the application's current binder afresh on each call; the
 * survey form checks the runtime class before its downcast.
 */
#include "partdrawing/SvyPzCurBinder.h"

#include "datamodel/TrelkSvySysData.h"
#include "framelib/CVApp.h"

TrelkSysData* SvyPzCurBinder::GetPartSysData() {
  CVApp* app = TlkGetApp();
  if (!app || app->GetBinderPath().IsEmpty()) return nullptr;
  return app->GetPartSysData(app->GetPartSysNo());
}

TrelkSvySysData* SvyPzCurBinder::GetSvySysData() {
  TrelkSysData* p = GetPartSysData();
  if (!p || !p->IsKindOf(RUNTIME_CLASS(TrelkSvySysData))) return nullptr;
  return static_cast<TrelkSvySysData*>(p);
}

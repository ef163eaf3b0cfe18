#include "documents/SvyDocActivate.h"

#include "datamodel/TrelkSvySysDB.h"
#include "frame/CVSvyCategoryMenuToolBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyMenuObj.h"

void SvyActivateCategoryBar(CVSvyFrameWnd* pFrame, CVSvyMenuObj* pMenu, int nMenuBarType) {
  CVCategoryMenuToolBar* bar = pFrame ? pFrame->PCategoryBar() : nullptr;
  if (!bar || !pMenu || bar->GetMenu() == pMenu) return;
  if (auto* svy = dynamic_cast<CVSvyCategoryMenuToolBar*>(bar)) svy->SetMenuType(nMenuBarType);
  bar->Setup(pMenu);
}

void SvyActivateZKEI(CVDocument* pDoc, BOOL bWasActive, BOOL bActive) {
  if (!bWasActive == !bActive) return;
  if (TrelkSvySysDB* db = TrelkSvySysDB::FromDocument(pDoc)) db->UpdateZKEI();
}

/*
 * Brings the frame's survey bar, menu tabs and category bar in line with the activated document.
 */
#include "documents/SvyDocActivate.h"

#include "datamodel/TrelkSvySysDB.h"
#include "frame/CVSvyCategoryMenuToolBar.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyMenuBar.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "frame/CVSvyMenuObj.h"
#include "framelib/CVDocument.h"

// Sub-data of another class counts as none: the bar images then stay as they are, but the menu
// tabs are still reset. pFrame must not be null.
void SvyActivateBars(CVSvyFrameWnd* pFrame, CVDocument* pDoc) {
  CVDocSubData* s = pDoc ? pDoc->GetSubData() : nullptr;
  auto* sub = s && s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)) ? static_cast<CVTamrelSubData*>(s) : nullptr;
  if (pFrame->PSvyBar() && sub) {
    pFrame->OnChangePartCadSelMode(sub->GetStayGcsrMode() != 0);
    pFrame->OnChangePartzuDispMode(sub->PzDocJkn().GetSvyTopBlk().GetSw());
  }
  if (CVSvyMenuBar* menu = pFrame->PSvyMenuBar()) menu->ResetMenuTab();
}

void SvyActivateCategoryBar(CVSvyFrameWnd* pFrame, CVSvyMenuObj* pMenu, int nMenuBarType) {
  CVCategoryMenuToolBar* bar = pFrame ? pFrame->PCategoryBar() : nullptr;
  if (!bar || !pMenu || bar->GetMenu() == pMenu) return;
  // Only the survey's own bar class takes a type; another category bar is just set up on the menu.
  if (auto* svy = dynamic_cast<CVSvyCategoryMenuToolBar*>(bar)) svy->SetMenuType(nMenuBarType);
  bar->Setup(pMenu);
}

void SvyActivateZKEI(CVDocument* pDoc, BOOL bWasActive, BOOL bActive) {
  // Negating both sides compares truth values, so 1 and 2 count as the same state.
  if (!bWasActive == !bActive) return;
  if (TrelkSvySysDB* db = TrelkSvySysDB::FromDocument(pDoc)) db->UpdateZKEI();
}

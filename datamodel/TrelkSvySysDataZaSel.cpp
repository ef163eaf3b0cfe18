/*
 * Shows the selection dialog modally on the caller's info; only OK gives 1.
 */
#include "datamodel/SvyZaSelInfo.h"
#include "datamodel/TrelkSvySysData.h"
#include "frame/CZaSelDlg.h"

int TrelkSvySysData::ZaSelectDialog(SvyZaSelInfo& info, CWnd* pParent) {
  CZaSelDlg dlg(this, &info, pParent);
  return dlg.DoModal() == IDOK ? 1 : 0;
}

/*
 * Runs the coordinate system dialog on local copies, so a cancel returns before this code stores
 * anything; on OK the choice is stored first, and then the active document's views are redrawn.
 */
#include "datamodel/TrelkSvySysDB.h"
#include "frame/CZKeiDlg.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"

int TrelkSvySysDB::DispZKeiDlg(CWnd* pParent) {
  unsigned char number = GetCurZKEI();
  int bAlsoSystem = 0;
  CZKeiDlg dlg(&number, &bAlsoSystem, pParent);
  if (dlg.DoModal() != IDOK) return FALSE;
  SetCurZKEI(number, bAlsoSystem);
  // the views show coordinates of the system: drawn again
  if (CVDocument* doc = TlkGetActiveDocument()) {
    POSITION pos = nullptr;
    for (CVDocView* v = doc->_GetFirstView(pos, 0x1FF); v; v = doc->_GetNextView(pos, 0x1FF)) v->ReDraw();
  }
  return TRUE;
}

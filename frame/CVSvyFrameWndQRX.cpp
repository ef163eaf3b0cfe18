/*
 * Loads the stocker's data for the active document, unless the document, the frame or another
 * exchange is busy, or a command other than the document's default is running.
 */
#include "frame/CVSvyFrameWnd.h"
#include "frame/QRXCooperate.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdProcMng.h"
#include "mfc/AfxWin.h"
#include "win32/Mbcs.h"

void CVSvyFrameWnd::QRXStockerLoad() {
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc || doc->m_dwBusy || m_dwBusy || QRXIsExchanging()) return;
  QRXExchangeScope scope;
  HINSTANCE hModule = nullptr;
  DWORD dwCalc = 0;
  QRXCalStart(hModule, dwCalc);
  // no command running counts as the document's default command
  VCmdProcMng* mng = doc->GetCmdProcMng();
  VCmdProc* cur = mng ? mng->CurrentCmdData(TRUE) : nullptr;
  if (cur && cur->GetCmdID() != doc->GetDefaultCmdID()) {
    AfxMessageBox(SJIS("コマンドご利用中は展開処理が行えません。\nコマンドを終了して再度展開を行ってください。"),
                  MB_ICONINFORMATION);
    // Every way out after QRXCalStart has to pass its two values to QRXCalEnd.
    QRXCalEnd(hModule, dwCalc);
    return;
  }
  QRXReadConverted(0);
  QRXCalEnd(hModule, dwCalc);
}

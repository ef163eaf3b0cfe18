// The binder's numbering defaults dialog.
#include <new>

#include "datamodel/TrelkSvySysData.h"
#include "documents/SvyModule.h"
#include "frame/CNoNameDlg.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "suite/TTrelkHelpContext.h"

int TrelkSvySysData::ConfigureNoName(CWnd* pParent) {
  CVDocument* doc = TlkGetActiveDocument();
  UINT token = 0;
  if (doc) {
    // the help of the default-name settings while the dialog is open
    alignas(TTrelkHelpContext) unsigned char raw[sizeof(TTrelkHelpContext)];
    if (MakeSvyHelpContext(raw, 1)) {
      auto* ctx = std::launder(reinterpret_cast<TTrelkHelpContext*>(raw));
      token = doc->HelpPush((UINT)ctx->GetIndex());
      ctx->~TTrelkHelpContext();
    }
  }
  CNoNameDlg dlg(GetSvyNoNameMng(), pParent);
  const int result = dlg.DoModal() == IDOK ? 1 : 0;
  if (token) doc->HelpPop(token);
  return result;
}

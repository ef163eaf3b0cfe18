/*
 * Keeps the bound page and turns its bitmap name into the loaded picture.
 */
#include "launcher/XMnuButton.h"

#include "launcher/CWinsCadCmdNote.h"

IMPLEMENT_DYNAMIC(XMnuButton, XBmpButton)

void XMnuButton::SetCmdNote(CWinsCadCmdNote* pNote) {
  m_pNote = pNote;
  if (pNote) LoadBitmapFile(PicturePath(pNote->m_strBitmap));
}

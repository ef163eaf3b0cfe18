/*
 * Makes the button drop down a CExtractPopupMenu instead of the standard popup.
 */
#include "frame/CExtractMenuButton.h"

#include "frame/CExtractPopupMenu.h"
#include "frame/SvyBarState.h"

SVY_IMPLEMENT_SERIAL(CExtractMenuButton, CMFCToolBarMenuButton, 1)

CMFCPopupMenu* CExtractMenuButton::CreatePopupMenu() { return new CExtractPopupMenu; }

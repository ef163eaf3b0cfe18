/*
 * Document commands try QRXDocCmd first; unclaimed ones reach the base class.
 */
#include "documents/CVSvyPartDocument.h"
#include "frame/QRXCooperate.h"

int CVSvyPartDocument::OnDocCmd(UINT nID) { return QRXDocCmd(nID) ? 1 : CVPartDocument::OnDocCmd(nID); }

/*
 * Offers each document command to QRXDocCmd first, then to CVCadDocument.
 */
#include "documents/CVSvyCadDocument.h"
#include "frame/QRXCooperate.h"

int CVSvyCadDocument::OnDocCmd(UINT nID) { return QRXDocCmd(nID) ? 1 : CVCadDocument::OnDocCmd(nID); }

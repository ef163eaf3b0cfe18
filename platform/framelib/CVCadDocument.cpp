/*
 * Sets up the CAD document's run-time class and a message map without entries of its own.
 */
#include "framelib/CVCadDocument.h"

IMPLEMENT_DYNAMIC(CVCadDocument, CVDocument)

BEGIN_MESSAGE_MAP(CVCadDocument, CVDocument)
END_MESSAGE_MAP()

CVCadDocument::CVCadDocument() = default;

CVCadDocument::~CVCadDocument() = default;

// The query functions: a set of survey objects put on a document's board for another window,
// which is then told to take them (0x8024 posted with the document). Each does nothing when
// something it needs is missing.
#pragma once

class CWnd;

// The drawn parts of the part list's current index block.
void QueryIndex(CWnd* pReceiver);
// The drawn parts (bParts non-zero) or the drawn points that are active.
void QueryRyoiki(CWnd* pReceiver, int bParts);
// From a survey CAD document: its own table of parts or points (flags bit 0) and the drawn
// ones (bit 1), each once.
void QueryRyoikiCad(CWnd* pReceiver, int bParts, unsigned long ulFlags);
// The part pane's search list.
void QuerySarch(CWnd* pReceiver);
// Tells the part manager's current view to take the board (command 36877).
void QueryPartmng();

// The DM-extension record library's access to an element: the records of suite/DmExtRec.h
// as blocks of the element's extension tree (system number 0, codes 3 and 261). The
// element and group records share code 3 and are told apart by their kind byte.
#pragma once
#include "dem/DemTypes.h"
#include "suite/DmExtRec.h"

class DEMELM;

// the record of the element's first block of its code; FALSE (record unchanged) when there
// is none or it is not one whole record of that kind. The index is the record's position
// among several of its kind; only the first (0) is kept.
BOOL GetDM_ExtElm(const DEMELM* elm, CDMElementRec& rec, int nIdx = 0);
BOOL GetDM_ExtElm(const DEMELM* elm, CDMGrupRec& rec);
BOOL GetDM_ExtElm(const DEMELM* elm, CDMAttrRecTbl& rec);
// replaces the element's block of that code, or appends one
BOOL SetDM_ExtElm(DEMELM* elm, const CDMElementRec& rec);
BOOL SetDM_ExtElm(DEMELM* elm, const CDMGrupRec& rec);
BOOL SetDM_ExtElm(DEMELM* elm, const CDMAttrRecTbl& rec);

// The check and compaction of document files whose element data older element libraries
// wrote: DM extension records inside the survey extension trees, or one DM record shared by
// two elements. The compaction writes a fresh copy of the document and copies its elements,
// with their extension data rewritten record by record, back into the document.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CVDocument;
class DEM;
class DEMELM;
class DEMEXT;
class DemCopyData;

// 1 when the model is sound, 0 when it must be compacted.
int CheckDocRepairNeed(DEM* pDem);
// 1 when nothing had to be done or the copy came back whole; 0 otherwise, and then the
// document is as it was loaded.
int CompactDocFile(CVDocument* pDoc, int bPart);

// An extension object that holds live data: not deleted, state word 0, and its data not
// marked dead (0xFFFFFFFF first).
BOOL IsCleanExt(const DEMEXT& ext);

// the steps, in the order the compaction takes them
BOOL HasDocFreeSpace(DEM* pDem);
int WriteRepairCopy(CVDocument* pDoc, LPCSTR repairFile);
int CopyBackRepairCopy(CVDocument* pDoc, LPCSTR repairFile, LPCSTR workPath, int bPart);
void ClearDocForRepair(CVDocument* pDoc, int bPart);
void ReattachAreaRecords(DEM* pDem, WORD wSysNo);
ULONG FindAreaRecordExt(DEM* pDem, ULONG topNo, WORD wSysNo);
int LoadRepairCopy(DEM* pDem, LPCSTR repairFile, LPCSTR workPath, DemCopyData& cd);
void RebuildDmExtData(DEM* pDem);
void RebuildElmDmExt(DEMELM* pElm);
void DropElmExt(DEMELM* pElm);

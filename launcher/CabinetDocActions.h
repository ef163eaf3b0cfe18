// Opening cabinet documents and the cabinet's actions on them (print, preview, plot,
// delete): documents in work are left out, the user confirms, and each data file is
// backed up once before the cabinet acts.
#pragma once
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class PelorinDocTable;

// Opens the documents in the host by the cabinet's kind; a CAD document that fails to
// open stops the rest.
void OpenCabinetDocs(int nCabinetNo, const std::vector<DWORD>& docNos);
// Runs the action on the documents that may take it; the list keeps those. Without a name
// nothing is asked or told.
void FilterCabinetDocsForAction(int nCabinetNo, std::vector<DWORD>& docNos, int nAction, LPCTSTR lpszName);
BOOL BackupDocDataFile(PelorinDocTable* pTable, DWORD dwDocNo);
BOOL BackupDocDataFiles(PelorinDocTable* pTable, const std::vector<DWORD>& docNos);
// Asked of the cabinet library, loaded by name for the call. -1 when the library or its
// function is missing (the user has been told).
int IsListFileDocument(const CString& strPath);

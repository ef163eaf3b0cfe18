/*
 * Opens a compound file and builds a drawing model on it, holding both until Close. A failed Open
 * returns 0 and leaves m_pDem null.
 */
#include "dem/CDocStorageLoader.h"

#include "ole/Storage.h"
#include "suite/TrelkIni.h"

int CDocStorageLoader::Open(LPCSTR binderPath, LPCSTR docFile, LPCSTR workPath, int readWrite) {
  Close();
  m_strBinder = binderPath ? binderPath : "";
  if (!docFile || !*docFile) return 0;
  svy::OleName name(docFile);
  if (StgIsStorageFile(name) != S_OK) return 0;
  const DWORD mode = STGM_SHARE_EXCLUSIVE | (readWrite ? STGM_READWRITE : STGM_READ);
  IStorage* stg = nullptr;
  if (FAILED(StgOpenStorage(name, nullptr, mode, nullptr, 0, &stg)) || !stg) return 0;
  // Kept before the model is made, so that Close releases the storage even when Init fails below.
  m_pStg = stg;

  DemInitData d;
  d.strDocName = "No DocumentName";
  d.strUserName = "No User";
  d.strDocFile = docFile;
  d.strWorkPath = workPath ? workPath : "";
  d.pStorage = stg;
  d.bReadOnly = readWrite ? FALSE : TRUE;
  DEM* dem = new DEM;
  if (!dem->Init(d)) {
    delete dem;
    return 0;
  }
  m_pDem = dem;
  CString image;
  image.Format("%s\\Sys%05ld\\DocFile", m_strBinder.GetString(), 998L);
  m_pDem->SetImagePath(image);
  m_pDem->SetPartsPath(TrelkIni().GetTrelkPath(TRELKPATH_PARTS));
  return 1;
}

void CDocStorageLoader::Close() {
  // The model goes first, while the storage it was loaded from is still open.
  delete m_pDem;
  m_pDem = nullptr;
  if (m_pStg) m_pStg->Release();
  m_pStg = nullptr;
}

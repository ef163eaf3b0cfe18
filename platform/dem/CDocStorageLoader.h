// Opens a survey document file outside the frame library, with a drawing-element model of its
// own on the file's storage (read-only unless asked otherwise).
#pragma once

#include "dem/DEM.h"

struct IStorage;

class CDocStorageLoader {
 public:
  CDocStorageLoader() = default;
  CDocStorageLoader(const CDocStorageLoader&) = delete;
  CDocStorageLoader& operator=(const CDocStorageLoader&) = delete;
  ~CDocStorageLoader() { Close(); }

  // Closes, then opens the document's compound file (exclusive; read-only when readWrite is
  // 0) and makes the model from it with default paper and settings; the image folder is the
  // binder folder's "Sys00998\DocFile", the parts folder the product's. 0 on failure (no model
  // is left for a file that is not a compound file or holds no readable model).
  int Open(LPCSTR binderPath, LPCSTR docFile, LPCSTR workPath, int readWrite);
  void Close();

  DEM* GetDem() const { return m_pDem; }
  IStorage* GetStorage() const { return m_pStg; }
  const CString& GetBinderPath() const { return m_strBinder; }

  // fields as the callers use them
  IStorage* m_pStg = nullptr;
  DEM* m_pDem = nullptr;
  CString m_strBinder;
};

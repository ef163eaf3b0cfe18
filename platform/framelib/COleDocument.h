// The class library's compound document: its file is a compound file whose root
// storage stays open while the document is (read at open, committed at save).
// Derived documents write and read their contents through SaveToStorage and
// LoadFromStorage.
#pragma once
#include "framelib/CDocument.h"
#include "ole/Storage.h"

class COleDocument : public CDocument {
  DECLARE_DYNAMIC(COleDocument)

 public:
  COleDocument();
  ~COleDocument() override;

  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  // Saving to the document's own file commits its root storage; saving elsewhere
  // creates a new compound file (transacted, create, exclusive, read-write), writes the
  // document into it, commits it and makes it the document's root storage.
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
  void OnCloseDocument() override;

  // The document's contents in its root storage; TRUE when written or read.
  virtual BOOL SaveToStorage(IStorage* pStg);
  virtual BOOL LoadFromStorage(IStorage* pStg);

  IStorage* GetRootStorage() const { return m_lpRootStg; }
  // The storage error of the last open or save that failed (S_OK when none).
  HRESULT GetLastStorageError() const { return m_hrLast; }
  // Whether two module paths name the same file as Windows compares them (ignoring
  // case, character by character in double-byte text).
  static BOOL IsSamePath(LPCTSTR a, LPCTSTR b);

  BOOL m_bCompoundFile = TRUE;
  BOOL m_bSameAsLoad = TRUE;  // the root storage is the document's own file

 protected:
  void ReleaseRootStorage();
  // A file exception standing for a storage error, for the user's message.
  static int StorageErrorCause(HRESULT hr);

  IStorage* m_lpRootStg = nullptr;
  HRESULT m_hrLast = S_OK;
};

// The access of the compound file of a document that is saved to a new file.
#define SVY_STGM_NEWDOCFILE (STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE)
static_assert(SVY_STGM_NEWDOCFILE == 0x11012);

// The drawing-element model of one document: its root with pages, layer divisions and
// elements, the extension root with the coded extension blocks, the attribute set, the undo
// history, the listeners of its events and its storage in the document's compound file.
//
// Objects are reached through short-lived object classes (DEMPAGE, DEMDIVISION, DEMELM,
// DEMEXT …) made from an object number: an object reads its record in place and keeps a
// working copy once it is changed; Flush writes the copy back, Append files a new object and
// Remove deletes one. Every such change of a division, element or extension object is told to
// the listeners and recorded for undo.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dem/DemStore.h"
#include "dem/DemTypes.h"

class DemAttr;
class DEMOBJ;
class DEMPAGE;
class DEMROOT;
class DEMEXTROOT;

class DEM {
 public:
  DEM();
  DEM(const DEM&) = delete;
  DEM& operator=(const DEM&) = delete;
  ~DEM();

  // Sets the model up: with a storage in the data the model stored there is loaded
  // (FALSE, with GetLastError, when it cannot be); without one a new model with one root
  // rectangle of the paper size and the given upward matrix is made.
  BOOL Init(const DemInitData& data);
  const DemInitData& GetInitData() const { return m_init; }

  // version word of the data (DEM_VERSION for a new model; a loaded model keeps its file's)
  WORD GetVersion() const { return m_wVersion; }
  CString GetVersionName() const;
  const CString& GetName() const { return m_init.strDocName; }

  DemAttr& Attr() { return *m_attr; }
  const DemAttr& Attr() const { return *m_attr; }

  // The map-flush switch: while it is off the model defers nothing that a reader could see,
  // but callers bracket bulk changes with it and flush once at the end.
  void SetDemMapFlushSw(int sw) { m_mapFlushSw = sw; }
  int GetDemMapFlushSw() const { return m_mapFlushSw; }
  BOOL DemMapAllFlush();

  void SetImagePath(LPCSTR path) { m_imagePath = path; }
  const CString& GetImagePath() const { return m_imagePath; }
  void SetPartsPath(LPCSTR path) { m_partsPath = path; }
  const CString& GetPartsPath() const { return m_partsPath; }

  // Deleted objects that a save would reclaim (kind DEM_FREE_ELEMENT, _EXT or _ALL).
  BOOL CheckFreeSpace(int kind, int flag, DEM_FREESPACE& res) const;
  BOOL GetDemInfo(DEM_INFO& info) const;

  // A new object of the given kind byte (0 for any) for an existing number; null for a number
  // that names nothing of that kind. Deleted objects are made too (they report IsDelete).
  DEMOBJ* CreateObj(BYTE kind, ULONG no);
  // The page at a position among the pages (0 the first); deleted pages count only with the
  // switch set.
  DEMPAGE* CreatePageObjFromOrder(WORD order, int withDeleted = 0);
  ULONG GetPageNoFromOrder(WORD order, int withDeleted = 0) const;
  ULONG GetPageCount(int withDeleted = 0) const;

  // Parts (symbol definitions) of the model, by the path of their file: the number of a parts
  // file already known, else of the file now taken in (its original size is the first page's
  // area when the file is a drawing of its own); DEM_NONE when there is no such file.
  ULONG GetPartsNo(LPCSTR path);
  BOOL GetSymbolOrgSize(ULONG partsNo, double& a, double& b) const;
  BOOL SetPartsOrgSize(ULONG partsNo, double a, double b);
  ULONG GetPartsCount() const { return (ULONG)m_parts.size(); }
  CString GetPartsPathOf(ULONG partsNo) const;
  BOOL IsPartsObj(const DEMOBJ* obj) const;
  // the style byte of a font of the attribute set (0 when out of range)
  BYTE GetFontStyle(BYTE font) const;

  // Listeners of the model's events (not owned).
  void AddListener(DemEventListener* l);
  void RemoveListener(DemEventListener* l);

  // Undo. UndoStop stops recording and UndoStart resumes it; a change made while recording is
  // off makes the recorded history unusable, so it is dropped at that change. UndoStep(name)
  // closes the changes since the last step into one step and gives its position (-1 when
  // there were none); UndoStep() undoes one step, RedoStep redoes one; both give the new
  // position or -1.
  BOOL UndoStart();
  BOOL UndoStop();
  BOOL IsUndoRecording() const { return m_undoOn; }
  int UndoStep(LPCSTR name);
  // As UndoStep(name), but a step is recorded also when the model did not change, so that
  // a document's other stores can hang their changes on it; -1 while recording is off or
  // after an overflow.
  int CloseStep(LPCSTR name);
  int UndoStep();
  int RedoStep();
  int UndoAll();
  int RedoAll();
  int GetStepPos() const { return m_stepPos; }
  int GetStepCount() const { return (int)m_steps.size(); }
  int UndoToPos(int pos);
  CString GetStepName(int pos) const;
  BOOL HasPendingChange() const { return !m_pending.empty(); }
  void ClearUndo();

  // Storage in the document's compound file: the storage "DemModel" under the given one,
  // with the streams "Model" and "Attr" (the caller commits the given storage). Deleted
  // objects are not written. Load replaces this model only when the whole stored model was
  // read; otherwise the model is unchanged and the result is the error code.
  int Save(IStorage* root);
  int Load(IStorage* root);
  int GetLastError() const { return m_lastError; }

  // The model stream's bytes and the model read from them (Load's checks).
  void SaveToBytes(std::vector<BYTE>& out) const;
  int LoadFromBytes(const BYTE* data, size_t size);
  // Fixtures of older data: the version word the next saves write (0: the current one).
  void SetSaveVersion(WORD ver) { m_saveVersion = ver; }

  // Every present object in number order with all its fields and links, as text; two models
  // with the same dump hold the same data.
  std::string DumpCanonical() const;

  // ---- used by the object classes of the model
  DemStore& Store() { return *m_store; }
  const DemStore& Store() const { return *m_store; }
  // files a new object; its number, or DEM_NONE with the reason in err
  ULONG _Append(BYTE kind, ULONG parentNo, ULONG afterNo, const DemBodyImage& body, WORD* err);
  // writes a changed body back; FALSE when the object is gone
  BOOL _Flush(ULONG no, const DemBodyImage& body);
  // deletes an object with what it holds
  BOOL _Remove(ULONG no);
  BOOL _RemoveAllChild(ULONG no);

 private:
  struct UndoOp {
    BYTE op = 0;  // DEM_EVOP_ADD, _DELETE, _CHANGE
    ULONG no = DEM_NONE;
    ULONG parent = DEM_NONE;
    ULONG after = DEM_NONE;
    std::unique_ptr<DemBodyImage> before;
    std::unique_ptr<DemBodyImage> afterImg;
  };
  struct UndoStepRec {
    CString name;
    std::vector<UndoOp> ops;
    size_t bytes = 0;
  };
  struct PartsRec {
    CString path;
    double a = 0.0;
    double b = 0.0;
  };

  void Record(UndoOp&& op, size_t bytes);
  void Fire(const std::vector<DEM_EVENT_DATA>& evs);
  DEM_EVENT_DATA MakeEvent(const DemRecHead* h, WORD op, WORD how) const;
  void CollectSubtree(ULONG no, std::vector<ULONG>& out) const;
  void ApplyUndo(UndoStepRec& step, bool undo);
  void CloseStepIfPending();
  BOOL CheckLimit(BYTE kind) const;
  void Reset(std::unique_ptr<DemStore> store, WORD version);

  std::unique_ptr<DemStore> m_store;
  std::unique_ptr<DemAttr> m_attr;
  DemInitData m_init;
  WORD m_wVersion = DEM_VERSION;
  WORD m_saveVersion = 0;
  int m_mapFlushSw = 1;
  int m_lastError = DEM_OK;
  CString m_imagePath;
  CString m_partsPath;
  std::vector<PartsRec> m_parts;
  std::vector<DemEventListener*> m_listeners;

  bool m_undoOn = true;
  bool m_inUndo = false;
  bool m_overflow = false;
  std::vector<UndoOp> m_pending;
  size_t m_pendingBytes = 0;
  std::vector<UndoStepRec> m_steps;
  int m_stepPos = 0;
  size_t m_undoBytes = 0;
};

// The per-binder part system data of the frame library. The host makes one for each
// open binder through the system's own class (derived from this one), fills the fields
// below, calls InitEx and keeps it as the application's part system data of that
// system until the binder closes. Documents reach it through their part-system-data
// link; panes and other libraries through the application (CVApp::GetPartSysData).
//
// The base keeps what every system's binder has: the part database and part list, the
// binder's database object, the three coordinate-database settings, the table of the
// binder's part databases (programs), the list of parts chosen for calculation, and the
// undo and flushing of the part database.
#pragma once
#include "geometry/RECTX.h"
#include "mfc/CDWordArray.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "partdb/PartDbDef.h"
#include "win32/WinTypes.h"

class CPartList;
class CVDocument;
class CWnd;
class TrelkSysDB;

// One part database of a binder: its program, name and program group.
struct TRELK_PRGINFO {
  WORD wPrgNo = 0;
  CString strName;   // the program's name ("画地" ...)
  CString strGroup;  // the program group it is listed under
};

// The callback that the frame library gives the part database: hands each event to the
// part system data in `user`.
void TrelkPartDbEventProc(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record, PARTDB_BLKTYPE block,
                          unsigned short n, long user);

class TrelkSysData : public CObject {
  DECLARE_DYNAMIC(TrelkSysData)

 public:
  TrelkSysData();
  ~TrelkSysData() override;  // deletes the database object

  // ---- virtual operations, in the order the frame library calls them through
  // Zooms the document's views to a part (the part-zoom command); 1 when it did.
  virtual int ChangePartzuArea(CVDocument* pDoc, int nMode, ULONG ulPart);
  // Remakes the part drawings that are marked for it; the base has none (0).
  virtual int ReMakePartzu(int bRedraw);
  // Extent of a part on paper; the base knows no part drawing (0).
  virtual int GetPartPRect(CVDocument* pDoc, ULONG ulPart, WORD& wFlag, RECTX& rect);
  // Creates and loads the binder's database object; 1 when it loaded.
  virtual int InitEx();
  virtual int PreLoad() { return 1; }
  // The binder's part databases: count, and the i-th one's group, program and name
  // (1, or 0 for an index out of range).
  virtual int GetDBCnt();
  virtual int EnumDBNoName(int nIndex, CString& strGroup, WORD& wPrgNo, CString& strName);
  virtual int EnumPrgInfo(int nIndex, TRELK_PRGINFO& info);
  // A part-database event; the base has nothing to keep in step.
  virtual void OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long ulRecNo,
                             PARTDB_BLKTYPE block, unsigned short wN);
  // Interactive services of the part database; the base offers none.
  virtual int PartFind() { return 0; }
  virtual void SetPartDspSw() {}
  virtual WORD PartGetIdMode(WORD wPrgNo);
  virtual ULONG PartGenerateNextNo(WORD wPrgNo);
  virtual CString PartGenerateNextName(WORD wPrgNo, ULONG ulNo);
  virtual int PartUpdateNextNo(WORD wPrgNo, ULONG ulNo);
  virtual int PartUpdateNextName(WORD wPrgNo, const char* pszName);
  virtual ULONG PartSelectDialog(CWnd* pParent, WORD wPrgNo);
  virtual ULONG PartSelectSameName(CWnd* pParent, WORD wPrgNo, const char* pszName);
  virtual ULONG PartGetAddrFromInputName(CWnd* pParent, WORD wPrgNo, const char* pszInput);

  // ---- what the frame library fills before InitEx
  void SetBinder(const char* pszBinderPath, WORD wSysNo);
  void SetPartDB(void* hPartDB, CPartList* pPartList);
  void SetZaDbSettings(WORD w1, WORD w2, BYTE b3);

  WORD GetSysNo() const { return m_wSysNo; }
  const CString& GetBinderPath() const { return m_strBinderPath; }
  // The binder's folder of this system ("<binder>\\Sys00003").
  CString GetSysFolderPath() const;
  void* GetPartDBHandle() const { return m_hPartDB; }
  CPartList* GetPartList() const { return m_pPartList; }
  TrelkSysDB* GetSysDB() const { return m_pSysDB; }
  void GetZaDbSettings(WORD& w1, WORD& w2, BYTE& b3) const;
  // Why InitEx failed, for the one message the user gets (CP932: the file and the
  // reason); empty when no reason is known.
  void SetOpenError(const char* pszWhy) { m_strOpenError = pszWhy ? pszWhy : ""; }
  const CString& GetOpenError() const { return m_strOpenError; }

  // ---- the binder's parts
  // The binder's part databases are the programs of its part database.
  // Program number of a part; 0 when the part database does not know it.
  WORD ToPrgNo(ULONG ulPart) const;
  // A field of a part record whose values are part numbers.
  static BOOL IsFieldCodePartAddr(ULONG ulCode);
  // Name and group of a program; FALSE for a program the binder has no database of.
  BOOL PrgName(WORD wPrgNo, CString& strName) const;
  BOOL PrgGrpName(WORD wPrgNo, CString& strGroup) const;
  // Name of the part index (part-list block) that holds a part; FALSE without one.
  BOOL RecIndexName(ULONG ulPart, CString& strName) const;

  // ---- parts chosen for calculation, walked from a position
  void ClearCalcPartList();
  void AppendCalcPart(ULONG ulPart);
  void SetCalcPartPos(int nPos);
  // The part at the position, which then moves on; FALSE past the end.
  BOOL GetNextCalcPart(ULONG& ulPart);
  int GetCalcPartNum() const { return (int)m_calcParts.GetSize(); }

  // ---- undo of the part database and its flushing (TRUE on success; without a part
  // database there is nothing to record or step, and every request succeeds)
  BOOL PartUndoStart();
  BOOL PartUndoStop();
  BOOL PartUndoStep(int nStep);
  BOOL DoPartUndoStep(int nStep);
  BOOL DoPartUndoAll();
  BOOL DoPartRedoStep(int nStep);
  BOOL DoPartRedoAll();
  BOOL DoPartUndoToPos(int nStep, int nPos);
  void SetPartFlushSw(int nSw);
  int GetPartFlushSw() const { return m_nPartFlushSw; }
  BOOL PartFlush();

 protected:
  WORD m_wSysNo = 0;                 // the application's system number of the binder
  void* m_hPartDB = nullptr;         // part database (null: the binder has none)
  CPartList* m_pPartList = nullptr;  // part list (null: none)
  TrelkSysDB* m_pSysDB = nullptr;    // the binder's database object, owned (set by InitEx)
  // handed unchanged to the coordinate-point database when it is opened
  WORD m_wZaDbSet1 = 0;
  WORD m_wZaDbSet2 = 0;
  BYTE m_bZaDbSet3 = 0;

 private:
  CString m_strBinderPath;
  CString m_strOpenError;
  CDWordArray m_calcParts;
  int m_nCalcPos = 0;
  int m_nPartFlushSw = 1;
};

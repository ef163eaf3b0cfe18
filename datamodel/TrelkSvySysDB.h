// The survey binder's database object: it opens and closes the binder's coordinate-point
// database (SvyZadb.dat in the binder's system folder), keeps the binder's plane
// rectangular coordinate system, and loads and saves the binder's survey files:
// the settings of SvySysDB.ini, the numbering rules of SvyNoName.inf, and the
// definition and condition files that it brings up to date from the system copies.
#pragma once
#include "framelib/TrelkSysDB.h"
#include "win32/WinTypes.h"

class CVDocument;
class CWnd;
class TrelkSvySysData;

#define SVYZADB_FILENAME "SvyZadb.dat"

class TrelkSvySysDB : public TrelkSysDB {
  DECLARE_DYNAMIC(TrelkSvySysDB)

 public:
  explicit TrelkSvySysDB(TrelkSysData* pOwner);
  ~TrelkSvySysDB() override;  // releases the coordinate-point database

  void ClearAbortFlag() override;
  // TRUE when the open data came from a file that was not closed cleanly.
  BOOL IsAbortData() override;
  BOOL IsActive() override { return m_hZaDB != nullptr; }
  // Writes the coordinate system, the coordinate-point database, the numbering rules and
  // the system conditions; 0 when the database could not be written (nothing after it
  // is written then).
  int Save() override;
  // Opens the database and reads the binder's settings and numbering rules, then brings
  // the binder's definition and condition files up to date; 0 when the database did not
  // open (only the coordinate system has been read then).
  int Load() override;

  // The survey database object of the document's binder data; null without one.
  static TrelkSvySysDB* FromDocument(CVDocument* pDoc);

  void* GetZaDBHandle() const { return m_hZaDB; }
  unsigned char GetCurZKEI() const { return m_bZKEI; }
  // Stores the coordinate system in the binder's settings (and, with bAlsoSystem, in the
  // system's), then tells the main window and the work-flow pane.
  void SetCurZKEI(unsigned char bZKEI, int bAlsoSystem);
  void UpdateZKEI();
  // The coordinate system dialog; on OK the system is stored and the active document's
  // views are drawn again. TRUE on OK (TrelkSvySysDBZKei.cpp).
  int DispZKeiDlg(CWnd* pParent);

  // Where the numbering rules came from at the last Load.
  enum { NONAME_DEFAULT = 0, NONAME_BINDER = 1, NONAME_SYSTEM = 2 };
  int GetNoNameSource() const { return m_nNoNameSource; }

  // The refresh of the binder's definition and condition files from the system copies;
  // Load runs both checks, A first.
  void RefreshCheckA();
  void RefreshCheckB();

 protected:
  TrelkSvySysData* SvyOwner() const;
  void ReadZKEI();

  unsigned char m_bZKEI = 1;  // the binder's plane rectangular coordinate system
  void* m_hZaDB = nullptr;    // the coordinate-point database manager; null when not open
  int m_nNoNameSource = NONAME_DEFAULT;
};

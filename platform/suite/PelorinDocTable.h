// The document cabinet's table: the records of one cabinet's documents, kept in a record
// file in the cabinet's folder (TrelkIni::GetDocFilePath of the binder and the cabinet
// number), beside the documents' data files.
//
// Record file "PelorinDoc.tbl", little-endian, packed:
//   tag u32 0x42544450 ("PDTB"), version u16 (1), cabinet number i32, cabinet name text,
//   next document number u32, record count u32 (at most PELORIN_MAXDOCS),
//   per record the fields of VDocTable::INFO in order:
//     variant: type u16 (0 empty, 3 I4, 5 R8, 7 DATE, 8 text), then i32, f64, f64 or text
//     text:    length u16 (at most PELORIN_MAXTEXT), CP932 bytes
//     the last field: u32
// Nothing follows the last record. A file that does not read whole is an error: nothing of
// it is taken and it is never written over.
//
// A change posts the frame's message 0x8013 to the main window (wParam the document number,
// lParam the event kind DOCTBLE_VENT_*).
#pragma once
#include <string>
#include <vector>

#include "suite/VDocTable.h"

class CWnd;

inline constexpr DWORD PELORINDOC_TAG = 0x42544450;
inline constexpr WORD PELORINDOC_VERSION = 1;
inline constexpr DWORD PELORIN_MAXDOCS = 100000;
inline constexpr WORD PELORIN_MAXTEXT = 4096;
inline constexpr char PELORINDOC_TABLEFILE[] = "PelorinDoc.tbl";
inline constexpr UINT WM_VMSG_DOCTBLEVENT = 0x8013;

// Document-table event kinds.
enum tagDOCTBLE_VENT_TYPE {
  DOCTBLE_VENT_ADD = 1,     // a document was registered
  DOCTBLE_VENT_UPDATE = 2,  // its record or file changed
  DOCTBLE_VENT_REMOVE = 3,  // its record was taken out (the file stays)
  DOCTBLE_VENT_DELETE = 4,  // it was deleted with its file
};

// Actions on documents.
inline constexpr int DOCACTION_DELETE = 104;
inline constexpr int DOCACTION_PRINT = 105;
inline constexpr int DOCACTION_PREVIEW = 108;
inline constexpr int DOCACTION_PLOT = 113;

class PelorinDocTable : public VDocTable {
 public:
  struct CABINFO {
    COleVariant varCabinetNo;  // in: the cabinet asked for
    CString strCabName;
    CString strFolder;        // the cabinet's folder (module path)
    COleVariant varDocCount;  // (I4)
  };
  // An action carried out, as the cabinet keeps it for those who ask (tests, scripts).
  struct ACTION {
    int nCabinetNo = 0;
    int nCode = 0;
    std::vector<DWORD> docNos;
    CString strOutput;  // the PDF of a print
  };

  explicit PelorinDocTable(int nCabinetNo);

  // Reads the record file; FALSE for a file that is there but not whole.
  BOOL Load();
  BOOL IsLoaded() const { return m_loaded ? TRUE : FALSE; }

  // The cabinet's own record; with null, whether the cabinet can be read. FALSE when the
  // cabinet number asked for is not this one.
  BOOL ReadCabInfo(CABINFO* pInfo = nullptr) const;
  void SetCabName(LPCSTR name) { m_name = name ? name : ""; }
  BOOL ReadDocInfo(const VARIANT& docNo, INFO& info) const;
  // The property dialog of a document record over a parent window; TRUE when the user
  // confirmed (the record then holds the edits; the caller writes it back).
  BOOL ShowDocProperty(INFO& info, CWnd* pParent) const;
  // Replaces a document's record (its number, cabinet and file name stay); posts an update.
  BOOL WriteDocInfo(const VARIANT& docNo, const INFO& info);
  // The numbers of the cabinet's documents in registration order.
  BOOL GetDocNoList(const VARIANT& cabinetNo, std::vector<DWORD>& list, int nFlag = 0) const;
  // The data file of a document (a module path); FALSE without a record or with a file
  // name that is not a base name.
  BOOL GetDataFilePath(const VARIANT& docNo, CString& path) const;
  int GetDocFileState(const VARIANT& docNo) override;
  // The thumbnail of a document's data file (a packed DIB in global memory that the caller
  // then owns; null when the document has none), made anew from the file on every call.
  HGLOBAL GetThumbnail(const VARIANT& docNo) const;

  // Registers a document: copies `sourcePath` (a module path) into the cabinet's folder
  // under its base name (FALSE when one of that name is there), adds the record and posts
  // an add. The new document's number, 0 on failure.
  DWORD AddDoc(LPCSTR sourcePath, LPCSTR title, DWORD state = DOCSTATE_READY);
  // Takes the record out, leaving its file.
  BOOL RemoveDoc(const VARIANT& docNo);
  // Brings the size and update date of every record of that binder up to those of its file;
  // posts an update for each changed record.
  BOOL RebuildDocList(const VARIANT& cabinetNo, const VARIANT& binderNo);

  // The system and cabinet kind the table's selection is for (I4 variants); FALSE for
  // variants that are not numbers.
  BOOL SetTable(const VARIANT& sysNo, const VARIANT& kind);
  // The user picks one of the cabinet's documents (a list of their titles before the owner
  // window); the choice is its number (I4), or empty when the user picked none.
  BOOL SelectDoc(CWnd* pOwner, int nKind, const VARIANT& initial, VARIANT& choice) const;
  int GetTableSysNo() const { return m_tblSysNo; }
  int GetTableKind() const { return m_tblKind; }

  BOOL IsActionAvailable(int nCode) const;
  BOOL BeginAction(int nCode, const std::vector<DWORD>& docNos);
  // 104 deletes each document's file and record; 105 prints them to one PDF in the user's
  // print folder; 108 and 113 are recorded only.
  BOOL DoAction(int nCode, const std::vector<DWORD>& docNos);
  BOOL EndAction(int nCode, const std::vector<DWORD>& docNos);
  static const std::vector<ACTION>& GetActions();
  static void ClearActions();

  // The record file's bytes, and the table read from them (Load's checks).
  std::string ToBytes() const;
  BOOL FromBytes(const std::string& bytes);
  CString GetFolder() const;
  CString GetTableFile() const;

 private:
  int Find(const VARIANT& docNo) const;
  BOOL Save() const;
  void Post(DWORD docNo, int kind) const;

  int m_cabNo;
  bool m_loaded = false;
  CString m_name;
  DWORD m_nextNo = 1;
  std::vector<INFO> m_docs;
  int m_action = 0;  // the action begun, 0 for none
  int m_tblSysNo = 0;
  int m_tblKind = 0;
};

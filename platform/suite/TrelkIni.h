// The path-settings library: where the product's folders, the systems' data folders,
// the current binder and the user's data lie. Callers make a TrelkIni on the stack, ask
// for a folder and append "\\" and their own names. Every folder is a module path
// (code page 932, `\\`, no trailing `\\`).
//
// The product root is the folder named by SVY_PRODUCT_ROOT, else "svydoc/product" in
// the user's data folder. Under it:
//   Program  Jkn  Setting  Bitmap  MsgDlg  StdJkn  Parts  Help     product folders by code
//   Sys%05u             a system's folder (DemAttr.jkn)
//   Sys%05u\DefData     its definition data (both switches lead to the same folder)
//   Sys%05u\ZumenKind   its drawing-kind files (JGetPath, code 0x2003)
//   UserData            the user data root, with AppData, Setting (code 0x1000A), Temp
//                       and Backup inside
// A binder keeps Sys%05u\DefData and Sys%05u\DocFile under its folder.
#pragma once
#include <initializer_list>
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

// Product folder codes of GetTrelkPath.
#define TRELKPATH_PROGRAM 0x10001u      // programs of the suite
#define TRELKPATH_JKN 0x10003u          // condition settings (holds SysJkn)
#define TRELKPATH_SETTING 0x10004u      // product settings (PROPERTY.INI, ...)
#define TRELKPATH_BITMAP 0x10005u       // bitmaps
#define TRELKPATH_MSGDLG 0x10008u       // system message sheets
#define TRELKPATH_STDJKN 0x10009u       // standard settings, as installed
#define TRELKPATH_USERSETTING 0x1000Au  // the user's settings (and save-through temporaries)
#define TRELKPATH_PARTS 0x40001u        // parts files
// System path code of JGetPath.
#define JPATH_ZUMENKIND 0x2003u

// The suite's systems the survey module works under: the binder's parts and the part
// documents belong to the part system, the drawing documents to the CAD system.
inline constexpr UINT TRELKSYS_PART = 3;
inline constexpr UINT TRELKSYS_CAD = 4;

class TrelkIni {
 public:
  TrelkIni() = default;
  virtual ~TrelkIni() = default;

  // The product folder of a code above; "" for a code it does not know.
  CString GetTrelkPath(UINT pathCode) const;
  CString GetTrelkHelpPath() const;
  CString GetSystemPath(UINT sysNo, int sw = 0) const;
  CString GetSystemDefDataPath(UINT sysNo, int sw1 = 0, int sw2 = 0) const;
  // Made when missing, as a temporary folder is of no use otherwise.
  CString GetSystemTempPath(UINT sysNo) const;
  CString GetTrelkUserDataRootPath() const;
  CString GetAppDataPath(int sw = 0) const;
  // The current binder; without one, a folder under the user data root that nothing
  // makes, so that binder files there read as defaults and are not written.
  CString GetBinderPath() const;
  CString GetBinderSystemDefDataPath(UINT sysNo) const;
  CString GetDocFilePath(const char* binderPath, UINT sysNo) const;
  // Where the backup copy of a data file goes (under the user data root, by the file's
  // own path); "" when the path gives none.
  CString GetBackFilePath(const char* dataFilePath) const;

  // Makes the folder and every missing folder above it; TRUE when it exists afterwards.
  static BOOL CreateDir(const char* folderPath);

  // The host's side: the product root, and the binder it has open ("" or NULL: none).
  static CString GetProductRootPath();
  static void SetBinderPath(const char* binderPath);
  // Whether the host has a binder open.
  static BOOL HasBinder();
  // Lays out the product folders and those of the given systems, and puts the data
  // files the program ships for a system into its definition folder where they are
  // missing; the folders it made.
  static std::vector<CString> CreateProductFolders(std::initializer_list<UINT> sysNos);
  // Lays out a binder's system folders; the folders it made.
  static std::vector<CString> CreateBinderFolders(const char* binderPath, std::initializer_list<UINT> sysNos);
};

// A system folder of the path-settings library by path code; "" for a code it does
// not know.
CString JGetPath(UINT sysNo, UINT pathCode);

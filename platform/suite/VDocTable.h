// The document-cabinet library's document record and the base of its tables.
#pragma once
#include "mfc/CString.h"
#include "ole/COleVariant.h"
#include "win32/WinTypes.h"

// State bits of a cabinet document (VDocTable::GetDocFileState). A document may be acted
// on (printed, deleted, ...) only with both.
inline constexpr DWORD DOCSTATE_FILE = 0x10;   // its data file is there
inline constexpr DWORD DOCSTATE_READY = 0x20;  // not in work, valid

class VDocTable {
 public:
  // One document of a cabinet, in this order (the record file keeps the same order).
  struct INFO {
    COleVariant varCabinetNo;  // the cabinet that holds it (I4)
    CString strCabName;        // the cabinet's name when it was registered
    CString strFileName;       // the data file's name in the cabinet's folder (a base name)
    COleVariant varDocNo;      // the key within the cabinet (I4)
    CString strTitle;
    COleVariant varFileSize;  // bytes (R8)
    COleVariant varState;     // state bits as registered (I4): DOCSTATE_READY
    COleVariant varBinderNo;  // (I4)
    CString strAuthor;
    CString strComment;
    CString strKeyword[5];
    COleVariant varRegDate;    // DATE
    COleVariant varUpdDate;    // DATE
    COleVariant varPageCount;  // (I4)
    CString strMemo;
    COleVariant varExt[7];
    DWORD dwReserved = 0;

    // Every field in order: f(COleVariant&), f(CString&) and f(DWORD&), so that writing,
    // reading and comparing cannot drift apart.
    template <class Info, class F>
    static void Fields(Info& r, F&& f) {
      f(r.varCabinetNo), f(r.strCabName), f(r.strFileName), f(r.varDocNo), f(r.strTitle), f(r.varFileSize);
      f(r.varState), f(r.varBinderNo), f(r.strAuthor), f(r.strComment);
      for (auto& k : r.strKeyword) f(k);
      f(r.varRegDate), f(r.varUpdDate), f(r.varPageCount), f(r.strMemo);
      for (auto& v : r.varExt) f(v);
      f(r.dwReserved);
    }
    friend bool operator==(const INFO& a, const INFO& b);
  };

  virtual ~VDocTable() = default;
  // The state bits of a document (DOCSTATE_*), 0 when the cabinet has no such document.
  virtual int GetDocFileState(const VARIANT& docNo) = 0;
};

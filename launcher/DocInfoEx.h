// One cabinet document as the launcher keeps it: the cabinet's document record, field
// for field, with the launcher's own thumbnail in place of the record's last field.
#pragma once
#include "mfc/CString.h"
#include "ole/COleVariant.h"
#include "suite/VDocTable.h"
#include "win32/WinTypes.h"

class DocInfoEx {
 public:
  DocInfoEx() = default;
  explicit DocInfoEx(VDocTable::INFO info);
  // Copies the thumbnail handle too: only the document list's own copies hold one, and
  // they are never copied.
  DocInfoEx(const DocInfoEx& o);
  // Every variant and string; the own thumbnail is freed, the other's is not taken.
  DocInfoEx& operator=(const DocInfoEx& o);
  // Moves hand the thumbnail over, so arrays of records can grow and shrink.
  DocInfoEx(DocInfoEx&& o) noexcept;
  DocInfoEx& operator=(DocInfoEx&& o) noexcept;
  ~DocInfoEx();

  // Frees the thumbnail (a DIB in global memory) and clears the handle.
  void FreeThumbnail();

  COleVariant varCabinetNo;  // the cabinet that holds the document
  CString strCabName;
  CString strFileName;   // in the cabinet's folder
  COleVariant varDocNo;  // the key
  CString strTitle;
  COleVariant varFileSize;
  COleVariant varState;
  COleVariant varBinderNo;
  CString strAuthor;
  CString strComment;
  CString strKeyword[5];
  COleVariant varRegDate;
  COleVariant varUpdDate;
  COleVariant varPageCount;
  CString strMemo;
  COleVariant varExt[7];
  HGLOBAL hThumbnail = nullptr;  // owned

 private:
  // The variants and strings of both records in the order the cabinet's record has them.
  template <class A, class B, class F>
  static void Pairs(A& a, B& b, F&& f);
};

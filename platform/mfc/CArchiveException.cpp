/*
 * Turns an archive failure's cause code into a Japanese message naming the file, and throws such
 * failures as exceptions.
 */
#include "mfc/CArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CString CArchiveException::Message() const {
  // An empty name gets a placeholder, so the formatted sentence still has a subject.
  CString name = m_strFileName.IsEmpty() ? CString(SJIS("不明")) : m_strFileName;
  CString msg;
  switch (m_cause) {
    case none: return CString();
    case readOnly: msg.Format(SJIS("読み込み用に開いた %s に書き込もうとしました。"), name.GetString()); break;
    case endOfFile: msg.Format(SJIS("%s の読み込み中にファイルの終わりに達しました。"), name.GetString()); break;
    case writeOnly: msg.Format(SJIS("書き込み用に開いた %s から読み込もうとしました。"), name.GetString()); break;
    case badIndex: msg.Format(SJIS("%s の形式が正しくありません。"), name.GetString()); break;
    case badClass: msg.Format(SJIS("%s に予期しない種類のオブジェクトがあります。"), name.GetString()); break;
    case badSchema: msg.Format(SJIS("%s は互換性のないバージョンで保存されています。"), name.GetString()); break;
    // genericException has no case of its own and lands here, as does an unknown code.
    default: msg.Format(SJIS("%s の読み書き中に予期しないエラーが発生しました。"), name.GetString()); break;
  }
  return msg;
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
  // Thrown by pointer, so handlers must catch CArchiveException* or a base pointer.
  throw new CArchiveException(cause, lpszArchiveName);
}

/*
 * Maps Windows error codes and errno values to CFileException causes, throws the exceptions, and
 * words each cause as a Japanese message. An errno value is first translated to a Windows code and
 * only then to a cause, so both kinds of error go through the single table in OsErrorToException.
 * The exception carries the cause, the exact code and the file name, and Message() builds its text
 * from the cause and the name alone.
 */
#include "mfc/CFileException.h"

#include <cerrno>

#include "win32/WinError.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

int PASCAL CFileException::OsErrorToException(LONG lOsError) {
  // Several codes fold into one cause, so the cause can't be turned back into a code; the Throw
  // functions therefore store the original number as well. A code without a case becomes
  // genericException.
  switch (lOsError) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    // A file that already exists counts as a refused access: ERROR_FILE_EXISTS ends up with the
    // same message as ERROR_ACCESS_DENIED.
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case 33: return lockViolation;  // ERROR_LOCK_VIOLATION
    case ERROR_DISK_FULL: return diskFull;
    case 131: return badSeek;  // ERROR_NEGATIVE_SEEK
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

int PASCAL CFileException::ErrnoToException(int nErrno) { return OsErrorToException(ErrnoToOsError(nErrno)); }

LONG PASCAL CFileException::ErrnoToOsError(int nErrno) { return (LONG)svy::ErrnoToWin32(nErrno); }

void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
  throw new CFileException(ErrnoToException(nErrno), ErrnoToOsError(nErrno), lpszFileName);
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

CString CFileException::Message() const {
  // The constructor stores a null name as an empty string, so this test covers both, and the
  // placeholder (Japanese for "unknown") fills the %s.
  CString name = m_strFileName.IsEmpty() ? CString(SJIS("不明")) : m_strFileName;
  CString msg;
  switch (m_cause) {
    case none: return CString();
    case fileNotFound: msg.Format(SJIS("%s が見つかりませんでした。"), name.GetString()); break;
    case badPath: msg.Format(SJIS("%s のパスが正しくありません。"), name.GetString()); break;
    case tooManyOpenFiles:
      msg.Format(SJIS("開いているファイルが多すぎるため %s を開けません。"), name.GetString());
      break;
    case accessDenied: msg.Format(SJIS("%s にアクセスできません。"), name.GetString()); break;
    case invalidFile: msg.Format(SJIS("%s は無効なファイルです。"), name.GetString()); break;
    case removeCurrentDir: msg.Format(SJIS("%s は現在のフォルダのため削除できません。"), name.GetString()); break;
    case directoryFull: msg.Format(SJIS("%s を作成するフォルダに空きがありません。"), name.GetString()); break;
    case badSeek: msg.Format(SJIS("%s の位置の設定に失敗しました。"), name.GetString()); break;
    case hardIO: msg.Format(SJIS("%s の読み書き中にハードウェア エラーが発生しました。"), name.GetString()); break;
    case sharingViolation: msg.Format(SJIS("%s は他のプログラムが使用中です。"), name.GetString()); break;
    case lockViolation: msg.Format(SJIS("%s のロックされた領域にアクセスしようとしました。"), name.GetString()); break;
    case diskFull: msg.Format(SJIS("%s を書き込むディスクに空きがありません。"), name.GetString()); break;
    case endOfFile: msg.Format(SJIS("%s の終わりを越えてアクセスしようとしました。"), name.GetString()); break;
    // Takes genericException and also numbers outside the enum, since the cause is a plain int
    // that nothing checks.
    default: msg.Format(SJIS("%s へのアクセス中に予期しないエラーが発生しました。"), name.GetString()); break;
  }
  return msg;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}

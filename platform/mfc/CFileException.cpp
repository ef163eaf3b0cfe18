#include "mfc/CFileException.h"

#include <cerrno>

IMPLEMENT_DYNAMIC(CFileException, CException)

int PASCAL CFileException::ErrnoToException(int nErrno) {
  switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return badPath;
    case EMFILE: case ENFILE: return tooManyOpenFiles;
    case EACCES: case EPERM: case EISDIR: case EROFS: case EBADF: case EEXIST: return accessDenied;
    case ENOSPC: case EDQUOT: case EFBIG: return diskFull;
    case EIO: return hardIO;
    case EINVAL: case ESPIPE: return badSeek;
    case EBUSY: case ETXTBSY: return sharingViolation;
    default: return genericException;
  }
}

LONG PASCAL CFileException::ErrnoToOsError(int nErrno) {
  switch (nErrno) {
    case 0: return 0;
    case ENOENT: return 2;         // ERROR_FILE_NOT_FOUND
    case ENOTDIR: case ELOOP: return 3;  // ERROR_PATH_NOT_FOUND
    case EMFILE: case ENFILE: return 4;  // ERROR_TOO_MANY_OPEN_FILES
    case EACCES: case EPERM: case EISDIR: case EROFS: case EBADF: return 5;  // ERROR_ACCESS_DENIED
    case ENOMEM: return 8;         // ERROR_NOT_ENOUGH_MEMORY
    case EBUSY: case ETXTBSY: return 32;  // ERROR_SHARING_VIOLATION
    case EEXIST: return 80;        // ERROR_FILE_EXISTS
    case ENOSPC: case EDQUOT: case EFBIG: return 112;  // ERROR_DISK_FULL
    case ESPIPE: case EINVAL: return 131;  // ERROR_NEGATIVE_SEEK
    case ENAMETOOLONG: return 206;  // ERROR_FILENAME_EXCED_RANGE
    case EIO: return 1117;          // ERROR_IO_DEVICE
    default: return 31;             // ERROR_GEN_FAILURE
  }
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
  throw new CFileException(ErrnoToException(nErrno), ErrnoToOsError(nErrno), lpszFileName);
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
  int cause = genericException;
  switch (lOsError) {
    case 0: cause = none; break;
    case 2: cause = fileNotFound; break;
    case 3: case 206: cause = badPath; break;
    case 4: cause = tooManyOpenFiles; break;
    case 5: case 80: cause = accessDenied; break;
    case 32: cause = sharingViolation; break;
    case 33: cause = lockViolation; break;
    case 112: cause = diskFull; break;
    case 131: cause = badSeek; break;
    case 1117: cause = hardIO; break;
    default: break;
  }
  throw new CFileException(cause, lOsError, lpszFileName);
}

CString CFileException::Message() const {
  CString name = m_strFileName.IsEmpty() ? CString(SJIS("不明")) : m_strFileName;
  CString msg;
  switch (m_cause) {
    case none: return CString();
    case fileNotFound: msg.Format(SJIS("%s が見つかりませんでした。"), name.GetString()); break;
    case badPath: msg.Format(SJIS("%s のパスが正しくありません。"), name.GetString()); break;
    case tooManyOpenFiles: msg.Format(SJIS("開いているファイルが多すぎるため %s を開けません。"), name.GetString()); break;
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
    default: msg.Format(SJIS("%s へのアクセス中に予期しないエラーが発生しました。"), name.GetString()); break;
  }
  return msg;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}

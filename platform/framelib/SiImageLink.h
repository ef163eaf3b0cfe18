// The image-link library: the image files that a document's model links to are copied
// beside a saved document. A model here links no image files, so there is nothing to copy;
// the calls are kept for the host's checks.
#pragma once
#include <string>
#include <vector>

#include "win32/WinTypes.h"

class CVDocument;

inline BOOL SiCopyLinkImageFiles(CVDocument* pDoc, LPCSTR lpszFolder, DWORD dwMode);

namespace svy {
struct SiCopyCall {
  CVDocument* pDoc;
  std::string folder;
  DWORD dwMode;
};
inline std::vector<SiCopyCall>& SiCopyCalls() {
  static std::vector<SiCopyCall> calls;
  return calls;
}
}  // namespace svy

inline BOOL SiCopyLinkImageFiles(CVDocument* pDoc, LPCSTR lpszFolder, DWORD dwMode) {
  svy::SiCopyCalls().push_back({pDoc, lpszFolder ? lpszFolder : "", dwMode});
  return TRUE;
}

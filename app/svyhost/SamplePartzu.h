#pragma once
#include <memory>
#include <string>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CVApp;
class CVSvyPartDocument;
class TrelkSvySysData;

namespace svyhost {

// The sample binder's part drawings made as the binder data makes them after a survey part
// document has loaded: every point and part in the document's maps, every point drawn
// through the builder, then every part's program run in drawing mode. Then the document's
// part drawings are drawn through the store in its two passes (parts, then parts and
// points) into an image.
class SamplePartzu {
 public:
  SamplePartzu();
  ~SamplePartzu();
  SamplePartzu(const SamplePartzu&) = delete;
  SamplePartzu& operator=(const SamplePartzu&) = delete;

  // Opens the binder (its databases filled) on a new survey part document and builds its
  // part drawings; false when any step fails.
  bool Build(const CString& binderPath);
  // With bPaint the parcels' paint block is on (and its record a quarter opaque).
  bool DrawPng(const std::string& utf8Path, int nWidth, int nHeight, bool bPaint);

  TrelkSvySysData* GetSysData() const { return m_pData; }
  CVSvyPartDocument* GetDocument() const;
  long GetPointCount() const { return m_nPoints; }
  long GetPartCount() const { return m_nParts; }

 private:
  std::unique_ptr<CVApp> m_pApp;
  struct Doc;
  std::unique_ptr<Doc> m_pDoc;
  TrelkSvySysData* m_pData = nullptr;
  long m_nPoints = 0;
  long m_nParts = 0;
};

// The demo's step: builds the sample binder's part drawings and writes them to `utf8Path`;
// the number of parts drawn, or -1 on failure.
long DrawSamplePartzu(const CString& binderPath, const std::string& utf8Path);

}  // namespace svyhost

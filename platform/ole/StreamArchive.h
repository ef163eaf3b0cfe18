// One load or store through an archive over a stream the caller keeps. The stream is
// attached for the call only and let go after it, never released; every class-library
// exception becomes 0. A load leaves the stream right after the last byte the body
// consumed, as the loading archive gives back what it read ahead when it is closed.
#pragma once
#include <type_traits>

#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "ole/COleStreamFile.h"

namespace svy {

// The body is called with the archive. A body that returns nothing succeeds unless it
// throws; one that returns a number gives the result, 0 for a failure it found itself.
template <class Body>
int ArchiveStream(IStream* pStream, UINT nMode, Body&& body) {
  if (!pStream) return 0;
  COleStreamFile file;
  file.Attach(pStream);
  int result = 0;
  try {
    CArchive ar(&file, nMode, 4096);
    int r = 1;
    if constexpr (std::is_void_v<std::invoke_result_t<Body&, CArchive&>>) body(ar);
    else r = (int)body(ar);
    ar.Close();
    result = r;
  } catch (CException* e) {
    e->Delete();
    result = 0;
  }
  file.Detach();
  return result;
}

template <class Body>
int LoadFromStream(IStream* pStream, Body&& body) {
  return ArchiveStream(pStream, CArchive::load, body);
}

template <class Body>
int StoreToStream(IStream* pStream, Body&& body) {
  return ArchiveStream(pStream, CArchive::store, body);
}

}  // namespace svy

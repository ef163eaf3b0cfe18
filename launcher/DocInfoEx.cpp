/*
 * Copies and moves document records together with the thumbnail handle they carry. Pairs walks the
 * fields of two records and applies Assign or Take to each pair, while the handle is dealt with
 * separately by each constructor or assignment.
 */
#include "launcher/DocInfoEx.h"

#include <utility>

#include "win32/GlobalMemory.h"

// The one list of fields for copying and moving; a field missing here would silently be left
// behind by both.
template <class A, class B, class F>
void DocInfoEx::Pairs(A& a, B& b, F&& f) {
  f(a.varCabinetNo, b.varCabinetNo), f(a.strCabName, b.strCabName), f(a.strFileName, b.strFileName);
  f(a.varDocNo, b.varDocNo), f(a.strTitle, b.strTitle), f(a.varFileSize, b.varFileSize);
  f(a.varState, b.varState), f(a.varBinderNo, b.varBinderNo), f(a.strAuthor, b.strAuthor);
  f(a.strComment, b.strComment);
  for (int i = 0; i < 5; ++i) f(a.strKeyword[i], b.strKeyword[i]);
  f(a.varRegDate, b.varRegDate), f(a.varUpdDate, b.varUpdDate), f(a.varPageCount, b.varPageCount);
  f(a.strMemo, b.strMemo);
  for (int i = 0; i < 7; ++i) f(a.varExt[i], b.varExt[i]);
}

namespace {
struct Assign {
  template <class T>
  void operator()(T& to, const T& from) const {
    to = from;
  }
};
// Hands the value over without copying it (a text variant keeps its one string).
struct Take {
  void operator()(COleVariant& to, COleVariant& from) const {
    // Cleared first, so the swap frees nothing by accident and leaves the source empty.
    to.Clear();
    VARIANT& a = to;
    VARIANT& b = from;
    std::swap(a, b);
  }
  void operator()(CString& to, CString& from) const {
    to = std::move(from);
    from.Empty();
  }
};
}  // namespace

DocInfoEx::DocInfoEx(VDocTable::INFO info) { Pairs(*this, info, Assign{}); }

DocInfoEx::DocInfoEx(const DocInfoEx& o) : hThumbnail(o.hThumbnail) { Pairs(*this, o, Assign{}); }

DocInfoEx& DocInfoEx::operator=(const DocInfoEx& o) {
  // Without this test, assigning a record to itself would free its thumbnail.
  if (this == &o) return *this;
  Pairs(*this, o, Assign{});
  FreeThumbnail();
  return *this;
}

DocInfoEx::DocInfoEx(DocInfoEx&& o) noexcept : hThumbnail(std::exchange(o.hThumbnail, nullptr)) {
  Pairs(*this, o, Take{});
}

DocInfoEx& DocInfoEx::operator=(DocInfoEx&& o) noexcept {
  if (this == &o) return *this;
  Pairs(*this, o, Take{});
  // The old handle must be freed before the new one replaces it.
  FreeThumbnail();
  hThumbnail = std::exchange(o.hThumbnail, nullptr);
  return *this;
}

DocInfoEx::~DocInfoEx() { FreeThumbnail(); }

void DocInfoEx::FreeThumbnail() {
  if (hThumbnail) ::GlobalFree(hThumbnail);
  hThumbnail = nullptr;
}

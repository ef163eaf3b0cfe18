// Loads strings, counts, lines, objects and arrays from arbitrary bytes through a
// loading archive. Every failure must be a CException*, never a crash or a leak.
#include <cstddef>
#include <cstdint>
#include <set>

#include "mfc/CArchive.h"
#include "mfc/CByteArray.h"
#include "mfc/CDWordArray.h"
#include "mfc/CMapStringToString.h"
#include "mfc/CMemFile.h"
#include "mfc/CStringArray.h"
#include "mfc/CStringList.h"
#include "mfc/CWordArray.h"

// Every node is tracked here, so that the graph (which may share and cycle) is freed
// once at the end whoever refers to whom.
static std::set<CObject*>& Live() {
  static std::set<CObject*> s_live;
  return s_live;
}

class CFuzzNode : public CObject {
  DECLARE_SERIAL(CFuzzNode)
 public:
  CFuzzNode() { Live().insert(this); }
  ~CFuzzNode() override { Live().erase(this); }
  void Serialize(CArchive& ar) override {
    ar >> m_name >> m_value;
    DWORD_PTR n = ar.ReadCount();
    for (DWORD_PTR i = 0; i < n; ++i) ar.ReadObject(RUNTIME_CLASS(CFuzzNode));
  }
  CString m_name;
  DWORD m_value = 0;
};
IMPLEMENT_SERIAL(CFuzzNode, CObject, 1)

class CFuzzLeaf : public CFuzzNode {
  DECLARE_SERIAL(CFuzzLeaf)
 public:
  void Serialize(CArchive& ar) override {
    UINT schema = ar.GetObjectSchema();
    ar >> m_d;
    if (schema >= 2) ar >> m_name;
  }
  double m_d = 0;
};
IMPLEMENT_SERIAL(CFuzzLeaf, CFuzzNode, VERSIONABLE_SCHEMA | 2)

namespace {

void LoadAll(CArchive& ar) {
  BYTE op;
  while (ar.Read(&op, 1) == 1) {
    switch (op % 10) {
      case 0: {
        CString s;
        ar >> s;
        break;
      }
      case 1: ar.ReadCount(); break;
      case 2: ar.ReadObject(RUNTIME_CLASS(CFuzzNode)); break;
      case 3: {
        CDWordArray a;
        a.Serialize(ar);
        break;
      }
      case 4: {
        CWordArray a;
        a.Serialize(ar);
        break;
      }
      case 5: {
        CStringArray a;
        a.Serialize(ar);
        break;
      }
      case 6: {
        CByteArray a;
        a.Serialize(ar);
        break;
      }
      case 7: {
        CStringList l;
        l.Serialize(ar);
        break;
      }
      case 8: {
        CMapStringToString m;
        m.Serialize(ar);
        break;
      }
      case 9: {
        CString line;
        ar.ReadString(line);
        char buf[17];
        ar.ReadString(buf, 16);
        break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file(const_cast<BYTE*>(data), (UINT)size);
  try {
    CArchive ar(&file, CArchive::load, 128);
    LoadAll(ar);
    ar.Close();
    if (file.GetPosition() > size) __builtin_trap();
  } catch (CException* e) {
    e->Delete();
  }
  while (!Live().empty()) delete *Live().begin();
  return 0;
}

// The shape of most condition records of a drawing style: a header, the keys that
// tell which figures the record applies to, and one attribute set with its own schema
// word. Records are values: copied, compared and archived member by member.
#pragma once
#include "attributes/ZskArchive.h"
#include "win32/WinTypes.h"

// A record with a group of keys.
template <class H, class K, class Z>
struct ZskKeysCond {
  H Head;
  K CondKeys;
  Z Zsk;

  bool operator==(const ZskKeysCond& o) const { return Head == o.Head && CondKeys == o.CondKeys && Zsk == o.Zsk; }
  bool operator!=(const ZskKeysCond& o) const { return !(*this == o); }
  void Serialize(CArchive& ar) {
    Head.Serialize(ar);
    CondKeys.Serialize(ar);
    Zsk.Serialize(ar);
  }
};

// A record with one key.
template <class H, class Z, WORD DefaultKey>
struct ZskKeyCond {
  H Head;
  WORD CondKey = DefaultKey;
  Z Zsk;

  bool operator==(const ZskKeyCond& o) const { return Head == o.Head && CondKey == o.CondKey && Zsk == o.Zsk; }
  bool operator!=(const ZskKeyCond& o) const { return !(*this == o); }
  void Serialize(CArchive& ar) {
    Head.Serialize(ar);
    zsk::Exchange(ar, CondKey);
    Zsk.Serialize(ar);
  }
};

// A drawing style (図式): the whole drawing condition of one figure kind, with one of
// every attribute set. The programs that draw with a style read and change its members
// directly; the class itself initialises, copies, compares, checks and stores them.
#pragma once
#include <memory>

#include "attributes/CGpsZsk.h"
#include "attributes/CskZsk.h"
#include "attributes/SVYCAD_ROUNDJKN.h"
#include "attributes/SVY_ZKSBT_TYPE.h"
#include "attributes/SvyFaceZsk.h"
#include "attributes/SvyInAngZsk.h"
#include "attributes/SvyKjnMouzuZsk.h"
#include "attributes/SvyKjnTnknZsk.h"
#include "attributes/SvyLineZsk.h"
#include "attributes/SvyPointZsk.h"
#include "attributes/SvySnkHyoZsk.h"
#include "attributes/SvySnkLnZsk.h"
#include "attributes/SvySnkPntZsk.h"
#include "attributes/SvyTraversZsk.h"
#include "attributes/TsiZsk.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SVY_SAKUZUJKN {
 public:
  enum ZSK_ERR : DWORD {
    ZSK_ERR_NONE = 0,
    ZSK_ERR_QSKFMT = 1,      // the area-table format of an area-computation style cannot be opened
    ZSK_ERR_ZKSBT = 0x10001  // the figure kind is not a single bit
  };
  static constexpr size_t NameSize = 260;

  SVY_SAKUZUJKN();
  SVY_SAKUZUJKN(const SVY_SAKUZUJKN& other);
  ~SVY_SAKUZUJKN();
  SVY_SAKUZUJKN& operator=(const SVY_SAKUZUJKN& other);
  void Init();
  // Everything, the schema member included; the GNSS set is assigned into this
  // style's own.
  void Copy(const SVY_SAKUZUJKN& other);

  // The schema member takes no part; the name compares byte for byte.
  BOOL operator==(const SVY_SAKUZUJKN& other) const;
  BOOL operator!=(const SVY_SAKUZUJKN& other) const { return !(*this == other); }

  // Storing a style of a kind other than 求積図 or 画地結線 empties its face paint
  // items first, in memory too: such figures are not painted.
  void Serialize(CArchive& ar);
  // The cadastral block, loaded under the schema this style's archive has just given.
  void SerializeCsk(CArchive& ar);
  int Read(const char* path);
  int Write(const char* path);

  ZSK_ERR CheckError() const;
  CString GetErrorString(ZSK_ERR err) const;
  static CString GetZkSbtName(SVY_ZKSBT_TYPE type);
  // Non-zero when the figure kind is exactly one bit.
  int IsSafe() const;

  const SvyKjnMouzuZsk& GetSvyKjnMouzuZsk() const { return m_KjnMouzuZsk; }
  const SvyKjnTnknZsk& GetSvyKjnTnknZsk() const { return m_KjnTnknZsk; }
  void SetSvyKjnMouzuZsk(const SvyKjnMouzuZsk& v) { m_KjnMouzuZsk = v; }
  void SetSvyKjnTnknZsk(const SvyKjnTnknZsk& v) { m_KjnTnknZsk = v; }
  SvyInAngZsk Get_InAng() const { return m_InAngZsk; }
  void Set_InAng(const SvyInAngZsk& v) { m_InAngZsk = v; }

  CString GetName() const { return zsk::FieldText(m_ZskName, sizeof m_ZskName); }
  void SetName(const char* s) { zsk::CopyText(m_ZskName, sizeof m_ZskName, s); }

  char m_ZskName[NameSize];
  SVY_ZKSBT_TYPE m_ZkSbt;
  SvyPointZsk m_PointZsk;
  SvyLineZsk m_LineZsk;
  SvyFaceZsk m_FaceZsk;
  SvyTraversZsk m_TraversZsk;
  SvySnkPntZsk m_SnkPntZsk;
  SvySnkLnZsk m_SnkLnZsk;
  SvySnkHyoZsk m_SnkHyoZsk;
  std::unique_ptr<CGpsZsk> m_pGpsZsk;
  CskZsk m_CskZsk;
  // Init leaves it as it is: the Tsi conditions outlive a reset of the style.
  TsiZsk m_TsiZsk;
  SVYCAD_ROUNDJKN m_RoundJkn;
  SvyInAngZsk m_InAngZsk;
  SvyKjnMouzuZsk m_KjnMouzuZsk;
  SvyKjnTnknZsk m_KjnTnknZsk;
  WORD m_wSchema;
};

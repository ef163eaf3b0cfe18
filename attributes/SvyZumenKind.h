// The drawing kind of a survey CAD document: its program type and name, kept in the
// document's survey stream, and where its files lie.
//
// This kind holds no drawing styles, sheet records or element attribute set yet. Its
// archive is the full drawing-kind layout with all of them absent: schema u16 (189),
// program type i32, name (260 bytes), style count u8 (0), one presence byte 0 for each of
// the seven sheet records, attribute-set byte 0, trailer u32 20020119. An archive that
// holds any of them is refused, so that no data is silently dropped.
#pragma once
#include <memory>

#include "attributes/JudanZsk.h"
#include "attributes/OudanZsk.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;
struct IStream;

typedef int SVY_PRG_TYPE;

inline constexpr WORD ZMNKND_SCHEMA = 189;
inline constexpr DWORD ZMNKND_TRAILER = 20020119;
inline constexpr size_t ZMNKND_NAME_SIZE = 260;

class SvyZumenKind {
 public:
  explicit SvyZumenKind(SVY_PRG_TYPE nPrgType = 1);
  SvyZumenKind(const SvyZumenKind&) = delete;
  SvyZumenKind& operator=(const SvyZumenKind&) = delete;
  ~SvyZumenKind();

  void Init();
  SVY_PRG_TYPE GetPrgType() const { return m_nPrgType; }
  void SetPrgType(SVY_PRG_TYPE n) { m_nPrgType = n; }
  const char* GetName() const { return m_szName; }
  void SetName(const char* lpszName);
  WORD GetSchema() const { return m_wSchema; }

  unsigned char GetZusikiCount() const { return 0; }
  JudanZsk* GetSvyJudanZsk() const { return m_pJudan.get(); }
  OudanZsk* GetSvyOudanZsk() const { return m_pOudan.get(); }

  // Failures travel as archive exceptions.
  void Serialize(CArchive& ar);
  // 1 after a whole store or load; 0 when an exception was caught. A load leaves the
  // stream right behind the trailer.
  int WriteToStream(IStream* pStream);
  int ReadFromStream(IStream* pStream);

  // The folder of drawing-kind files for a mode (0 system, 1 system with the second
  // switch, 2 the drawing-kind path, 3 the binder), made when missing; "" for any
  // other mode. Modes 0, 1 and 3 end with a backslash.
  static CString MakeFolderName(int mode);

 private:
  SVY_PRG_TYPE m_nPrgType = 1;
  WORD m_wSchema = ZMNKND_SCHEMA;
  char m_szName[ZMNKND_NAME_SIZE] = {};
  std::unique_ptr<JudanZsk> m_pJudan;
  std::unique_ptr<OudanZsk> m_pOudan;
};

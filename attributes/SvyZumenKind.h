// The drawing kind of a survey CAD document: its program type and name, the ordered
// list of its drawing styles (図式), the sheet records its program type needs and its
// element attribute set; stored in the document's survey stream and in drawing-kind
// files.
#pragma once
#include <memory>

#include "attributes/DesiZsk.h"
#include "attributes/HeimenZsk.h"
#include "attributes/JudanZsk.h"
#include "attributes/OudanZsk.h"
#include "attributes/SVY_SAKUZUJKN.h"
#include "attributes/SvyHoganZsk.h"
#include "attributes/SvyPlcZkk.h"
#include "attributes/SvySinseZsk.h"
#include "mfc/CArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;
class DemAttr;
struct IStream;

// The survey program a drawing belongs to (1 to 30; others make a kind without sheets).
typedef int SVY_PRG_TYPE;

inline constexpr DWORD ZMNKND_TRAILER = 20020119;
inline constexpr size_t ZMNKND_NAME_SIZE = 260;

class SvyZumenKind {
 public:
  enum ZMNKND_ERR : DWORD {
    ZMNKND_ERR_NONE = 0,
    ZMNKND_ERR_ZUSIKI = 1,          // a style reported a problem
    ZMNKND_ERR_NOZUSIKI = 0x10001,  // no styles
    ZMNKND_ERR_GETZUSIKI = 0x10002  // a style was not fetched
  };
  // AddZusiki stops here; a count byte of 255 stands for "255 or more".
  static constexpr int MaxZusiki = 254;
  static constexpr BYTE NoZusiki = 255;

  explicit SvyZumenKind(SVY_PRG_TYPE nPrgType = 1);
  SvyZumenKind(const SvyZumenKind& other);
  ~SvyZumenKind();
  SvyZumenKind& operator=(const SvyZumenKind& other);

  // Name, program type 1, no records, schema 189; the style list stays.
  void Init();
  void ClearBuf();
  void Clear() { m_Zusiki.RemoveAll(); }
  // A fresh kind of the type, with the records the type draws on.
  void SetPrgType(SVY_PRG_TYPE nPrgType);
  SVY_PRG_TYPE GetPrgType() const { return m_PrgType; }
  const char* GetZumenKindName() const { return m_ZumenKindName; }
  void SetZumenKindName(const char* name) { zsk::CopyText(m_ZumenKindName, sizeof m_ZumenKindName, name); }
  WORD GetSchema() const { return m_wSchema; }

  SvyHoganZsk* GetSvypHoganZsk() const { return m_pHogan.get(); }
  SvyPlcZkk* GetSvyPlcZkk() const { return m_pPlc.get(); }
  SvySinseZsk* GetSvySinseZsk() const { return m_pSinse.get(); }
  HeimenZsk* GetSvyHeimenZsk() const { return m_pHeimen.get(); }
  DesiZsk* GetSvyDesiZsk() const { return m_pDesi.get(); }
  JudanZsk* GetSvyJudanZsk() const { return m_pJudan.get(); }
  OudanZsk* GetSvyOudanZsk() const { return m_pOudan.get(); }
  DemAttr* GetDemAttr() const { return m_pDemAttr.get(); }

  // The style list: indexes and results are bytes, 255 for failure or no match.
  BYTE GetZusikiCount() const;
  BYTE AddZusiki(const SVY_SAKUZUJKN& zusiki);
  BYTE GetZusiki(BYTE index, SVY_SAKUZUJKN& zusiki) const;
  // Out of range raises the invalid-argument exception.
  void PutZusiki(BYTE index, const SVY_SAKUZUJKN& zusiki);
  // Past the end the list grows with default styles; nothing when the list would
  // grow past MaxZusiki.
  void InsZusiki(BYTE index, const SVY_SAKUZUJKN& zusiki);
  // Out of range raises the invalid-argument exception.
  void DelZusiki(BYTE index);
  // Letter case ignored.
  BYTE SerchZusiki(const char* name) const;

  void Copy(const SvyZumenKind& other);
  BOOL operator==(const SvyZumenKind& other) const;
  BOOL operator!=(const SvyZumenKind& other) const { return !(*this == other); }

  // Failures travel as exceptions; a failed load leaves what was read so far.
  void Serialize(CArchive& ar);
  int Read(const char* path);
  int Write(const char* path);
  // 1 after a whole store or load, 0 when an exception was caught. A load leaves the
  // stream right behind the trailer.
  int WriteToStream(IStream* pStream);
  int ReadFromStream(IStream* pStream);

  ZMNKND_ERR CheckError(CString& msg) const;

  // The file of a drawing kind: the folder of the mode, "SysDef" (mode 1), "CmdDef"
  // (modes 2 and 3) or the name, and the program type's extension.
  static CString MakeFileName(SVY_PRG_TYPE nPrgType, const char* name, int mode);
  // The extension of a program type's files, "" outside 1 to 30.
  static const char* GetFileExt(SVY_PRG_TYPE nPrgType);
  // The folder of drawing-kind files for a mode (0 system, 1 system with the second
  // switch, 2 the drawing-kind path, 3 the binder), made when missing; "" for any
  // other mode. Modes 0, 1 and 3 end with a backslash.
  static CString MakeFolderName(int mode);

 private:
  void ReleaseRecords();
  void MakeDemAttr();

  CArray<SVY_SAKUZUJKN, const SVY_SAKUZUJKN&> m_Zusiki;
  char m_ZumenKindName[ZMNKND_NAME_SIZE];
  SVY_PRG_TYPE m_PrgType;
  std::unique_ptr<SvyHoganZsk> m_pHogan;
  std::unique_ptr<SvyPlcZkk> m_pPlc;
  std::unique_ptr<SvySinseZsk> m_pSinse;
  std::unique_ptr<HeimenZsk> m_pHeimen;
  std::unique_ptr<DesiZsk> m_pDesi;
  WORD m_wSchema;
  std::unique_ptr<JudanZsk> m_pJudan;
  std::unique_ptr<OudanZsk> m_pOudan;
  std::unique_ptr<DemAttr> m_pDemAttr;
};

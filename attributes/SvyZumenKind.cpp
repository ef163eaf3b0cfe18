#include "attributes/SvyZumenKind.h"

#include <cstring>

#include "attributes/ZskArchive.h"
#include "mfc/CArchiveException.h"
#include "framelib/CVApp.h"
#include "suite/TrelkIni.h"

CString SvyZumenKind::MakeFolderName(int mode) {
  CVApp* app = TlkGetApp();
  if (!app) return CString();
  const UINT sysNo = app->GetCurSysNo();
  TrelkIni ini;
  CString folder;
  switch (mode) {
    case 0: folder = ini.GetSystemDefDataPath(sysNo, 0, 0) + "\\CadJkn\\"; break;
    case 1: folder = ini.GetSystemDefDataPath(sysNo, 1, 0) + "\\CadJkn\\"; break;
    case 2: folder = JGetPath(sysNo, JPATH_ZUMENKIND); break;
    case 3: folder = ini.GetBinderSystemDefDataPath(sysNo) + "\\CadJkn\\"; break;
    default: break;
  }
  TrelkIni::CreateDir(folder);
  return folder;
}

SvyZumenKind::SvyZumenKind(SVY_PRG_TYPE nPrgType) {
  Init();
  SetPrgType(nPrgType);
}

SvyZumenKind::~SvyZumenKind() = default;

void SvyZumenKind::Init() {
  m_wSchema = ZMNKND_SCHEMA;
  std::memset(m_szName, 0, sizeof m_szName);
  m_pJudan.reset();
  m_pOudan.reset();
}

void SvyZumenKind::SetName(const char* lpszName) { zsk::CopyText(m_szName, sizeof m_szName, lpszName ? lpszName : ""); }

void SvyZumenKind::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << ZMNKND_SCHEMA << (LONG)m_nPrgType;
    zsk::WriteText(ar, m_szName, sizeof m_szName);
    // no styles, none of the seven sheet records, no attribute set
    zsk::WriteZeros(ar, 1 + 7 + 1);
    ar << ZMNKND_TRAILER;
    return;
  }
  WORD s = zsk::Load<WORD>(ar);
  if (s > ZMNKND_SCHEMA) AfxThrowArchiveException(CArchiveException::badSchema);
  m_wSchema = s;
  if (s >= 102) m_nPrgType = (SVY_PRG_TYPE)zsk::Load<LONG>(ar);
  char name[ZMNKND_NAME_SIZE];
  zsk::ReadBlock(ar, name, sizeof name);
  name[sizeof name - 1] = 0;
  std::memcpy(m_szName, name, sizeof name);
  // styles, the sheet records the schema has, the attribute set: all must be absent
  UINT flags = 1 + 4 + (s >= 108 ? 1 : 0) + (s >= 110 ? 2 : 0) + (s >= 141 ? 1 : 0);
  for (UINT i = 0; i < flags; i++)
    if (zsk::Load<BYTE>(ar) != 0) AfxThrowArchiveException(CArchiveException::badSchema);
  (void)zsk::Load<DWORD>(ar);
}

int SvyZumenKind::WriteToStream(IStream* pStream) { return zsk::WriteToStream(*this, pStream); }
int SvyZumenKind::ReadFromStream(IStream* pStream) { return zsk::ReadFromStream(*this, pStream); }

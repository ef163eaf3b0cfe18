/*
 * Keeps the drawing settings of attribute texts and moves them to and from an archive. Both
 * constructors start from Init, so Copy and a load work on defined fields. Serialize writes the
 * present layout when storing; when loading, the schema number decides which fields and how many
 * switches are read, and InitSwitches fills the rest.
 */
#include "attributes/SvyFcZsk_Attr.h"

#include "mfc/CException.h"

SvyFcZsk_Attr::SvyFcZsk_Attr() { Init(); }

SvyFcZsk_Attr::SvyFcZsk_Attr(const SvyFcZsk_Attr& other) {
  // CopyText may leave the tail of the name buffer as it was, so the buffer is zeroed first.
  Init();
  Copy(other);
}

SvyFcZsk_Attr& SvyFcZsk_Attr::operator=(const SvyFcZsk_Attr& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyFcZsk_Attr::InitSwitches(int from) {
  // Starts at the given index so that switches already loaded below it survive; Init passes 0 to
  // reset the whole array.
  for (int i = from; i < SwCount; i++) {
    m_KaZokSw[i].Init();
    m_KaZokSw[i].Value3 = DWORD(i);
  }
}

void SvyFcZsk_Attr::Init() {
  m_Draw_Flg = 1;
  m_Font.Init();
  m_Color = 0;
  m_LineWidth = 0;
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  InitSwitches(0);
  m_DmCode = 0;
  m_LayerNo = 0;
}

void SvyFcZsk_Attr::Copy(const SvyFcZsk_Attr& o) {
  m_Draw_Flg = o.m_Draw_Flg;
  m_Font = o.m_Font;
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  for (int i = 0; i < SwCount; i++) m_KaZokSw[i] = o.m_KaZokSw[i];
  m_DmCode = o.m_DmCode;
  m_LayerNo = o.m_LayerNo;
}

BOOL SvyFcZsk_Attr::operator==(const SvyFcZsk_Attr& o) const {
  if (m_Draw_Flg != o.m_Draw_Flg || m_Font != o.m_Font || m_Color != o.m_Color || m_LineWidth != o.m_LineWidth ||
      m_DivisionID != o.m_DivisionID)
    return FALSE;
  for (int i = 0; i < SwCount; i++)
    if (m_KaZokSw[i] != o.m_KaZokSw[i]) return FALSE;
  return m_DmCode == o.m_DmCode && m_LayerNo == o.m_LayerNo;
}

const FACEZSK_ATTR_SW& SvyFcZsk_Attr::GetKaZokSw(int index) const {
  ENSURE_ARG(index >= 0 && index < SwCount);
  return m_KaZokSw[index];
}

void SvyFcZsk_Attr::SetKaZokSw(int index, const FACEZSK_ATTR_SW& sw) {
  ENSURE_ARG(index >= 0 && index < SwCount);
  m_KaZokSw[index] = sw;
}

namespace {

// How many switches an archive of the schema holds; the rest arrived later.
int StoredSwitches(unsigned long schema) {
  // Schema 179 gives 13 switches, 175 gives 12 and 174 gives 11.
  if (schema >= 180) return SvyFcZsk_Attr::SwCount;
  if (schema >= 176) return 13;
  if (schema == 175) return 12;
  return 11;
}

}  // namespace

void SvyFcZsk_Attr::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << m_Draw_Flg;
    ar << m_Color << m_LineWidth;
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    ar << m_DmCode;
    ar << m_LayerNo;
    m_Font.Serialize(ar);
    for (FACEZSK_ATTR_SW& sw : m_KaZokSw) sw.Serialize(ar);
    return;
  }
  if (schema < ZSK_SCHEMA_FUTURE) {
    ar >> m_Draw_Flg;
    ar >> m_Color >> m_LineWidth;
    ar >> m_DivisionID;
    // The stored name length varies with the schema while the buffer size does not, so both are
    // passed.
    zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, GetJknNameLen(schema));
    if (schema >= 120) ar >> m_DmCode;
    else m_DmCode = 0;
    if (schema >= 130) ar >> m_LayerNo;
    else m_LayerNo = 0;
  }
  m_Font.Serialize(ar);
  const int n = StoredSwitches(schema);
  for (int i = 0; i < n; i++) m_KaZokSw[i].Serialize(ar);
  // With schema 175, n is 12: switches 12 to 17 get defaults and their own numbers, whatever the
  // object held before.
  InitSwitches(n);
}

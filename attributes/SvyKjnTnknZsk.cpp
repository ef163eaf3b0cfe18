/*
 * Keeps the inspection settings, with five texts in fixed char arrays and three nested conditions,
 * as one set with its own schema word. A load reads the word first; it then decides whether the
 * mode and the line part are present and is passed on to the nested conditions. Comparison and
 * assignment cover the settings but not the word.
 */
#include "attributes/SvyKjnTnknZsk.h"

#include "attributes/ZskArchive.h"
#include "win32/Mbcs.h"

SvyKjnTnknZsk::SvyKjnTnknZsk() { Init(); }

SvyKjnTnknZsk::SvyKjnTnknZsk(const SvyKjnTnknZsk& other) : m_wSchema(other.m_wSchema) { Copy(other); }

SvyKjnTnknZsk& SvyKjnTnknZsk::operator=(const SvyKjnTnknZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyKjnTnknZsk::Init() {
  m_RsnNm.Init();
  m_ZenzStr.Init();
  m_TnknMode = SVYCAD_TNKN_MODE(0);
  // The arrays of a new object hold undefined bytes, so they are cleared in full before the
  // setters put in the default texts.
  std::memset(m_ZhySaTitle, 0, sizeof m_ZhySaTitle);
  std::memset(m_HigSaTitle, 0, sizeof m_HigSaTitle);
  std::memset(m_AngSaTitle, 0, sizeof m_AngSaTitle);
  std::memset(m_ZhyUnit, 0, sizeof m_ZhyUnit);
  std::memset(m_AngUnit, 0, sizeof m_AngUnit);
  // Full-width characters take two bytes each in Shift-JIS, so this title uses 6 of its 32 bytes.
  SetZhySaTitle(SJIS("ｄＳ＝"));
  SetHigSaTitle(SJIS("ｄＶ＝"));
  SetAngSaTitle(SJIS("ｄＴ"));
  SetZhyUnit(SJIS("ｍ"));
  SetAngUnit(SJIS("″"));
  m_TnKnLn.Init();
  m_LnStyle = SVYCAD_TNKN_STYLE(0);
  m_LnDir = 0;
  m_LnDst = 0.1;
  m_wSchema = ZSK_SCHEMA;
}

void SvyKjnTnknZsk::Copy(const SvyKjnTnknZsk& o) {
  m_RsnNm = o.m_RsnNm;
  m_ZenzStr = o.m_ZenzStr;
  m_TnknMode = o.m_TnknMode;
  // The setters bound each copy by the size of the target array.
  SetZhySaTitle(o.m_ZhySaTitle);
  SetHigSaTitle(o.m_HigSaTitle);
  SetAngSaTitle(o.m_AngSaTitle);
  SetZhyUnit(o.m_ZhyUnit);
  SetAngUnit(o.m_AngUnit);
  m_TnKnLn = o.m_TnKnLn;
  m_LnStyle = o.m_LnStyle;
  m_LnDir = o.m_LnDir;
  m_LnDst = o.m_LnDst;
}

BOOL SvyKjnTnknZsk::operator==(const SvyKjnTnknZsk& o) const {
  // Inside the lambda the arrays are plain pointers, so the field size must be passed along: 32
  // for the titles, 16 for the units.
  auto same = [](const char* a, const char* b, size_t n) { return zsk::TextEqualNoCase(a, n, b, n); };
  return m_RsnNm == o.m_RsnNm && m_ZenzStr == o.m_ZenzStr && m_TnknMode == o.m_TnknMode &&
         same(m_ZhySaTitle, o.m_ZhySaTitle, sizeof m_ZhySaTitle) &&
         same(m_HigSaTitle, o.m_HigSaTitle, sizeof m_HigSaTitle) &&
         same(m_AngSaTitle, o.m_AngSaTitle, sizeof m_AngSaTitle) && same(m_ZhyUnit, o.m_ZhyUnit, sizeof m_ZhyUnit) &&
         same(m_AngUnit, o.m_AngUnit, sizeof m_AngUnit) && m_TnKnLn == o.m_TnKnLn && m_LnStyle == o.m_LnStyle &&
         m_LnDir == o.m_LnDir && m_LnDst == o.m_LnDst;
}

void SvyKjnTnknZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA;
    ar << LONG(m_TnknMode);
    zsk::WriteText(ar, m_ZhySaTitle, sizeof m_ZhySaTitle);
    zsk::WriteText(ar, m_HigSaTitle, sizeof m_HigSaTitle);
    zsk::WriteText(ar, m_AngSaTitle, sizeof m_AngSaTitle);
    zsk::WriteText(ar, m_ZhyUnit, sizeof m_ZhyUnit);
    zsk::WriteText(ar, m_AngUnit, sizeof m_AngUnit);
    m_RsnNm.Serialize(ar, m_wSchema);
    m_ZenzStr.Serialize(ar, m_wSchema);
    m_TnKnLn.Serialize(ar, m_wSchema);
    ar << LONG(m_LnStyle);
    ar << m_LnDir;
    ar << m_LnDst;
    return;
  }
  ar >> m_wSchema;
  // Files from before the mode was stored were made in mode 1.
  if (m_wSchema >= 184) m_TnknMode = SVYCAD_TNKN_MODE(zsk::Load<LONG>(ar));
  else m_TnknMode = SVYCAD_TNKN_MODE(1);
  // The texts have the same stored length under every schema, namely the size of their arrays.
  zsk::ReadText(ar, m_ZhySaTitle, sizeof m_ZhySaTitle, sizeof m_ZhySaTitle);
  zsk::ReadText(ar, m_HigSaTitle, sizeof m_HigSaTitle, sizeof m_HigSaTitle);
  zsk::ReadText(ar, m_AngSaTitle, sizeof m_AngSaTitle, sizeof m_AngSaTitle);
  zsk::ReadText(ar, m_ZhyUnit, sizeof m_ZhyUnit, sizeof m_ZhyUnit);
  zsk::ReadText(ar, m_AngUnit, sizeof m_AngUnit, sizeof m_AngUnit);
  m_RsnNm.Serialize(ar, m_wSchema);
  m_ZenzStr.Serialize(ar, m_wSchema);
  // Sets below 104 end here, and the line members keep what they held before. A set of schema 103
  // gets mode 1 and no line part; one of 150 gets mode 1 and reads the line part; one of 184 reads
  // both.
  if (m_wSchema < 104) return;
  m_TnKnLn.Serialize(ar, m_wSchema);
  m_LnStyle = SVYCAD_TNKN_STYLE(zsk::Load<LONG>(ar));
  ar >> m_LnDir;
  ar >> m_LnDst;
}

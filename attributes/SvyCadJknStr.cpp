/*
 * Sets, copies, compares and archives the attributes of one text, its font included. Two schema
 * numbers meet here: the owner's decides which fields are read, while the record's own word is
 * stored as the current number and merely remembered on loading. The font comes last in the
 * archive and reads itself.
 */
#include "attributes/SvyCadJknStr.h"

SvyCadJknStr::SvyCadJknStr() { Init(); }

// Copy does not touch the schema word, so without the initialiser it would stay undefined in the
// new object.
SvyCadJknStr::SvyCadJknStr(const SvyCadJknStr& other) : m_wSchema(ZSK_SCHEMA) { Copy(other); }

SvyCadJknStr& SvyCadJknStr::operator=(const SvyCadJknStr& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyCadJknStr::Init() {
  m_Draw_Flg = 1;
  m_Font.Init();
  m_Color = 0;
  m_LineWidth = 0;
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_wSchema = ZSK_SCHEMA;
  m_DmCode = 0;
  m_LayerNo = 0;
}

void SvyCadJknStr::Copy(const SvyCadJknStr& o) {
  m_Draw_Flg = o.m_Draw_Flg;
  m_Font = o.m_Font;
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_DmCode = o.m_DmCode;
  m_LayerNo = o.m_LayerNo;
}

BOOL SvyCadJknStr::operator==(const SvyCadJknStr& o) const {
  return m_Draw_Flg == o.m_Draw_Flg && m_Font == o.m_Font && m_Color == o.m_Color && m_LineWidth == o.m_LineWidth &&
         m_DivisionID == o.m_DivisionID && m_DmCode == o.m_DmCode && m_LayerNo == o.m_LayerNo;
}

// The gates use the owner's schema, not the word read here.
void SvyCadJknStr::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA;
    ar << LONG(m_Draw_Flg);
    ar << m_Color << m_LineWidth;
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    ar << m_DmCode;
    ar << m_LayerNo;
    m_Font.Serialize(ar);
    return;
  }
  // Under a future schema these fields, the record's own schema word included, are left unread and
  // keep their values.
  if (schema < ZSK_SCHEMA_FUTURE) {
    ar >> m_wSchema;
    m_Draw_Flg = zsk::Load<LONG>(ar);
    ar >> m_Color >> m_LineWidth;
    ar >> m_DivisionID;
    zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, GetJknNameLen(schema));
    if (schema >= 120) ar >> m_DmCode;
    else m_DmCode = 0;
    if (schema >= 130) ar >> m_LayerNo;
    else m_LayerNo = 0;
  }
  // This stands outside the test above, so the font is loaded under every owner schema and gets no
  // schema number from here.
  m_Font.Serialize(ar);
}

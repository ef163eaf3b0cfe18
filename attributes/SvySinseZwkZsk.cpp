/*
 * Keeps a frame's file name together with its line condition, two text conditions and cell texts.
 * The name is streamed as a raw block of fixed size, ahead of the parts, which stream themselves.
 * Loading depends on the schema number handed in by SvySinseZsk.
 */
#include "attributes/SvySinseZwkZsk.h"

#include "mfc/CArchive.h"

SvySinseZwkZsk& SvySinseZwkZsk::operator=(const SvySinseZwkZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvySinseZwkZsk::Init() {
  std::memset(m_FZuwakuFnm, 0, sizeof m_FZuwakuFnm);
  m_FZuwakuJknLn.Init();
  m_FZuwakuJknStrF.Init();
  m_FZuwakuJknStrC.Init();
  m_ZwkStr.Init();
}

void SvySinseZwkZsk::Copy(const SvySinseZwkZsk& o) {
  // Copies the whole field, including any bytes after the ending zero, so a stored copy gives the
  // same block.
  std::memcpy(m_FZuwakuFnm, o.m_FZuwakuFnm, sizeof m_FZuwakuFnm);
  m_FZuwakuJknLn = o.m_FZuwakuJknLn;
  m_FZuwakuJknStrF = o.m_FZuwakuJknStrF;
  m_FZuwakuJknStrC = o.m_FZuwakuJknStrC;
  m_ZwkStr = o.m_ZwkStr;
}

BOOL SvySinseZwkZsk::operator==(const SvySinseZwkZsk& o) const {
  return m_FZuwakuJknLn == o.m_FZuwakuJknLn && m_FZuwakuJknStrF == o.m_FZuwakuJknStrF &&
         m_FZuwakuJknStrC == o.m_FZuwakuJknStrC && m_ZwkStr == o.m_ZwkStr &&
         zsk::TextEqualNoCase(m_FZuwakuFnm, o.m_FZuwakuFnm);
}

void SvySinseZwkZsk::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar.Write(m_FZuwakuFnm, sizeof m_FZuwakuFnm);
    // The caller may still hold the number of an older record it loaded; the parts below have to
    // be written by the current one.
    schema = ZSK_SCHEMA;
  } else {
    zsk::ReadBlock(ar, m_FZuwakuFnm, sizeof m_FZuwakuFnm);
    // Ends a name that fills the whole block, so that later text functions stop inside the field.
    m_FZuwakuFnm[sizeof m_FZuwakuFnm - 1] = 0;
  }
  m_FZuwakuJknLn.Serialize(ar, schema);
  m_FZuwakuJknStrF.Serialize(ar, schema);
  m_FZuwakuJknStrC.Serialize(ar, schema);
  m_ZwkStr.Serialize(ar);
}

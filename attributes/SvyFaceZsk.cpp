/*
 * Treats nine parts as one set: initialising, copying, comparing and archiving each go through all
 * of them and leave the detail to the part. The archive is one schema number followed by the
 * parts. Nothing written here marks where a part begins, so the order of calls in Serialize is the
 * file format.
 */
#include "attributes/SvyFaceZsk.h"

#include "attributes/ZskArchive.h"

SvyFaceZsk::SvyFaceZsk() { Init(); }

SvyFaceZsk::SvyFaceZsk(const SvyFaceZsk& other) {
  Copy(other);
  // Copy leaves the schema word alone, so without this line it would be undefined in the new
  // object.
  m_wSchema = ZSK_SCHEMA;
}

SvyFaceZsk& SvyFaceZsk::operator=(const SvyFaceZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyFaceZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Tiban.Init();
  m_Attr.Init();
  m_Paint.Init();
  m_Sansha.Init();
  m_Bunkatu.Init();
  m_atTakasa.Init();
  m_Teihen.Init();
  m_arTakasa.Init();
  m_SvyFcZsk_Qsk.Init();
}

void SvyFaceZsk::Copy(const SvyFaceZsk& o) {
  m_Tiban = o.m_Tiban;
  m_Attr = o.m_Attr;
  m_Paint = o.m_Paint;
  m_Sansha = o.m_Sansha;
  m_Bunkatu = o.m_Bunkatu;
  m_atTakasa = o.m_atTakasa;
  m_Teihen = o.m_Teihen;
  m_arTakasa = o.m_arTakasa;
  m_SvyFcZsk_Qsk = o.m_SvyFcZsk_Qsk;
}

BOOL SvyFaceZsk::operator==(const SvyFaceZsk& o) const {
  return m_Tiban == o.m_Tiban && m_Attr == o.m_Attr && m_Paint == o.m_Paint && m_Sansha == o.m_Sansha &&
         m_Bunkatu == o.m_Bunkatu && m_atTakasa == o.m_atTakasa && m_Teihen == o.m_Teihen &&
         m_arTakasa == o.m_arTakasa && m_SvyFcZsk_Qsk == o.m_SvyFcZsk_Qsk;
}

void SvyFaceZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  // On loading, the word has just been replaced by the archive's own, so it must be read before
  // the first part.
  m_Tiban.Serialize(ar, m_wSchema);
  m_Attr.Serialize(ar, m_wSchema);
  m_Paint.Serialize(ar, m_wSchema);
  m_Sansha.Serialize(ar, m_wSchema);
  // This line condition and the next store no schema number, so they depend on the one passed
  // here.
  m_Bunkatu.Serialize(ar, m_wSchema);
  m_atTakasa.Serialize(ar, m_wSchema);
  m_Teihen.Serialize(ar, m_wSchema);
  m_arTakasa.Serialize(ar, m_wSchema);
  m_SvyFcZsk_Qsk.Serialize(ar, m_wSchema);
}

int SvyFaceZsk::Read(const char* path) { return zsk::ReadFile(*this, path); }

int SvyFaceZsk::Write(const char* path) { return zsk::WriteFile(*this, path); }

CString SvyFaceZsk::MakeFileName(const char* name, int /*mode*/) { return MakeCadJknFileName(name, ".Fzk"); }

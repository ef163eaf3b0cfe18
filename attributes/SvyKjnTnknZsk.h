// The reference-point inspection set: the route-name text, the text of the inspection
// values with their titles and units, the inspection mode, and the inspection line.
// A headed set whose schema word is its last member.
#pragma once
#include "attributes/SvyCadJknStr.h"
#include "attributes/SvyCadJkn_LnAttr.h"
#include "attributes/SvyRsnNmZsk.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

// Inspection mode and line style; the drawing programs give the values meaning.
enum SVYCAD_TNKN_MODE : int32_t {};
enum SVYCAD_TNKN_STYLE : int32_t {};

class SvyKjnTnknZsk {
 public:
  SvyKjnTnknZsk();
  // Takes over the schema word too.
  SvyKjnTnknZsk(const SvyKjnTnknZsk& other);
  ~SvyKjnTnknZsk() {}
  SvyKjnTnknZsk& operator=(const SvyKjnTnknZsk& other);
  void Init();
  // Everything but the schema word.
  void Copy(const SvyKjnTnknZsk& other);

  // Every member but the schema word; the five texts without regard to letter case.
  BOOL operator==(const SvyKjnTnknZsk& other) const;
  BOOL operator!=(const SvyKjnTnknZsk& other) const { return !(*this == other); }

  const SvyRsnNmZsk& Get_RsnNm() const { return m_RsnNm; }
  void Set_RsnNm(const SvyRsnNmZsk& v) { m_RsnNm = v; }
  const SvyCadJknStr& GetZenzStr() const { return m_ZenzStr; }
  void SetZenzStr(const SvyCadJknStr& v) { m_ZenzStr = v; }
  SVYCAD_TNKN_MODE GetTnknMode() const { return m_TnknMode; }
  void SetTnknMode(SVYCAD_TNKN_MODE v) { m_TnknMode = v; }
  CString GetZhySaTitle() const { return zsk::FieldText(m_ZhySaTitle, sizeof m_ZhySaTitle); }
  CString GetHigSaTitle() const { return zsk::FieldText(m_HigSaTitle, sizeof m_HigSaTitle); }
  CString GetAngSaTitle() const { return zsk::FieldText(m_AngSaTitle, sizeof m_AngSaTitle); }
  CString GetZhyUnit() const { return zsk::FieldText(m_ZhyUnit, sizeof m_ZhyUnit); }
  CString GetAngUnit() const { return zsk::FieldText(m_AngUnit, sizeof m_AngUnit); }
  void SetZhySaTitle(const char* s) { zsk::CopyText(m_ZhySaTitle, sizeof m_ZhySaTitle, s); }
  void SetHigSaTitle(const char* s) { zsk::CopyText(m_HigSaTitle, sizeof m_HigSaTitle, s); }
  void SetAngSaTitle(const char* s) { zsk::CopyText(m_AngSaTitle, sizeof m_AngSaTitle, s); }
  void SetZhyUnit(const char* s) { zsk::CopyText(m_ZhyUnit, sizeof m_ZhyUnit, s); }
  void SetAngUnit(const char* s) { zsk::CopyText(m_AngUnit, sizeof m_AngUnit, s); }
  SvyCadJkn_LnAttr Get_TnKnLn() const { return m_TnKnLn; }
  SvyCadJkn_LnAttr* Get_pTnKnLn() { return &m_TnKnLn; }
  void Set_TnKnLn(const SvyCadJkn_LnAttr& v) { m_TnKnLn = v; }
  SVYCAD_TNKN_STYLE GetLnStyle() const { return m_LnStyle; }
  void SetLnStyle(SVYCAD_TNKN_STYLE v) { m_LnStyle = v; }
  BYTE LnDir() const { return m_LnDir; }
  void LnDir(BYTE v) { m_LnDir = v; }
  double LnDst() const { return m_LnDst; }
  void LnDst(double v) { m_LnDst = v; }
  WORD GetSchema() const { return m_wSchema; }

  void Serialize(CArchive& ar);

 private:
  SvyRsnNmZsk m_RsnNm;
  SvyCadJknStr m_ZenzStr;
  SVYCAD_TNKN_MODE m_TnknMode;
  char m_ZhySaTitle[32];
  char m_HigSaTitle[32];
  char m_AngSaTitle[32];
  char m_ZhyUnit[16];
  char m_AngUnit[16];
  SvyCadJkn_LnAttr m_TnKnLn;
  SVYCAD_TNKN_STYLE m_LnStyle;
  BYTE m_LnDir;
  double m_LnDst;
  WORD m_wSchema;
};

// How the variation figures draw their variation lines: a line condition, a scale
// and a text condition.
#pragma once
#include "attributes/SVY_ZKSBT_TYPE.h"
#include "attributes/SvyCadJknStr.h"
#include "attributes/SvyCadJkn_LnAttr.h"
#include "win32/WinTypes.h"

class CArchive;

class CGpsHendoZsk {
 public:
  CGpsHendoZsk() { Init(); }
  CGpsHendoZsk(const CGpsHendoZsk& other) { Copy(other); }
  ~CGpsHendoZsk() {}
  CGpsHendoZsk& operator=(const CGpsHendoZsk& other);
  void Init();
  // The variation figures draw their lines with an arrow.
  void Init(SVY_ZKSBT_TYPE figure);
  void Copy(const CGpsHendoZsk& other);

  BOOL operator==(const CGpsHendoZsk& other) const;
  BOOL operator!=(const CGpsHendoZsk& other) const { return !(*this == other); }

  // Loading starts from the defaults; only schemas 187 to 199 hold the set.
  void Serialize(CArchive& ar, unsigned long schema);

  SvyCadJkn_LnAttr GetLnJkn() const { return m_LnJkn; }
  void SetLnJkn(SvyCadJkn_LnAttr v) { m_LnJkn = v; }
  WORD GetScale() const { return m_Scale; }
  // A scale of 0 is taken as 1.
  void SetScale(WORD v) { m_Scale = v ? v : 1; }
  SvyCadJknStr GetStrJkn() const { return m_StrJkn; }
  void SetStrJkn(SvyCadJknStr v) { m_StrJkn = v; }

 private:
  SvyCadJkn_LnAttr m_LnJkn;
  WORD m_Scale;
  SvyCadJknStr m_StrJkn;
};

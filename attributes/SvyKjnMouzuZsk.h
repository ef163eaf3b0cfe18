// The reference-point network set: the network's line, its angle text, the distance
// arrow with its position and offset, and the deviation line with its width.
// A headed set whose schema word is its last member.
#pragma once
#include "attributes/SvyCadJkn_LnAttr.h"
#include "attributes/SvyInAngZsk.h"
#include "win32/WinTypes.h"

class CArchive;

// Position of the distance arrow; the drawing programs give the values meaning.
enum SVYCAD_KJNMZ_ARW_POS : int32_t {};

class SvyKjnMouzuZsk {
 public:
  SvyKjnMouzuZsk();
  // Takes over the schema word too.
  SvyKjnMouzuZsk(const SvyKjnMouzuZsk& other);
  ~SvyKjnMouzuZsk() {}
  SvyKjnMouzuZsk& operator=(const SvyKjnMouzuZsk& other);
  void Init();
  // Everything but the schema word.
  void Copy(const SvyKjnMouzuZsk& other);

  BOOL operator==(const SvyKjnMouzuZsk& other) const;
  BOOL operator!=(const SvyKjnMouzuZsk& other) const { return !(*this == other); }

  SvyCadJkn_LnAttr Get_BkTkLn() const { return m_BkTkLn; }
  SvyCadJkn_LnAttr* Get_pBkTkLn() { return &m_BkTkLn; }
  void Set_BkTkLn(const SvyCadJkn_LnAttr& v) { m_BkTkLn = v; }
  const SvyInAngZsk& GetKnskAng() const { return m_KnskAng; }
  void SetKnskAng(const SvyInAngZsk& v) { m_KnskAng = v; }
  const SvyCadJkn_LnAttr& GetDstArwJkn() const { return m_DstArwJkn; }
  void SetDstArwJkn(const SvyCadJkn_LnAttr& v) { m_DstArwJkn = v; }
  SVYCAD_KJNMZ_ARW_POS GetDstArwPos() const { return m_DstArwPos; }
  void SetDstArwPos(SVYCAD_KJNMZ_ARW_POS v) { m_DstArwPos = v; }
  double GetDstArwOfs() const { return m_DstArwOfs; }
  void SetDstArwOfs(double v) { m_DstArwOfs = v; }
  const SvyCadJkn_LnAttr& GetHensinLn() const { return m_HensinLn; }
  void SetHensinLn(const SvyCadJkn_LnAttr& v) { m_HensinLn = v; }
  const double& GetHensinWid() const { return m_HensinWid; }
  void SetHensinWid(double v) { m_HensinWid = v; }
  WORD GetSchema() const { return m_wSchema; }

  void Serialize(CArchive& ar);

 private:
  SvyCadJkn_LnAttr m_BkTkLn;
  SvyInAngZsk m_KnskAng;
  SvyCadJkn_LnAttr m_DstArwJkn;
  SVYCAD_KJNMZ_ARW_POS m_DstArwPos;
  double m_DstArwOfs;
  SvyCadJkn_LnAttr m_HensinLn;
  double m_HensinWid;
  WORD m_wSchema;
};

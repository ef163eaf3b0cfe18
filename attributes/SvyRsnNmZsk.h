// The route-name text of a traverse: a line-text arrangement with the placement and
// display type of the route name.
#pragma once
#include "attributes/SvyLnZsk_Arrge.h"

// Placement and display type of a route name; the drawing programs give the values meaning.
enum SVYCAD_RSNNM_PLS : int32_t {};
enum SVYCAD_RSNNM_DSP : int32_t {};

class SvyRsnNmZsk : public SvyLnZsk_Arrge {
 public:
  SvyRsnNmZsk();
  SvyRsnNmZsk(const SvyRsnNmZsk& other)
      : SvyLnZsk_Arrge(other), m_RsnNmPlc(other.m_RsnNmPlc), m_DispType(other.m_DispType) {}
  ~SvyRsnNmZsk() {}
  SvyRsnNmZsk& operator=(const SvyRsnNmZsk& other);
  void Init();
  void Copy(const SvyRsnNmZsk& other);

  BOOL operator==(const SvyRsnNmZsk& other) const;
  BOOL operator!=(const SvyRsnNmZsk& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = SvyLnZsk_Arrge::ArchiveSize + 8;

  SVYCAD_RSNNM_PLS RsnNmPlc() const { return m_RsnNmPlc; }
  void RsnNmPlc(SVYCAD_RSNNM_PLS v) { m_RsnNmPlc = v; }
  SVYCAD_RSNNM_DSP GetDispType() const { return m_DispType; }
  void SetDispType(SVYCAD_RSNNM_DSP v) { m_DispType = v; }

 private:
  SVYCAD_RSNNM_PLS m_RsnNmPlc;
  SVYCAD_RSNNM_DSP m_DispType;
};

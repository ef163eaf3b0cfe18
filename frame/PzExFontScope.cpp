/*
 * Swaps three font settings of a draw data in the constructor and restores the saved ones in the
 * destructor, so the draw data must outlive the scope.
 */
#include "frame/PzExFontScope.h"

#include "dem/DemDrawData.h"
#include "frame/CVSvyFrameWnd.h"
#include "win32/Mbcs.h"

PzExFontScope::PzExFontScope(DemDrawData* pDD) {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (!pDD || !frame || !frame->GetPZExFontSw()) return;
  m_pDD = pDD;
  m_font = pDD->GetFontName();
  m_flag = pDD->GetFontFlag();
  m_ex = pDD->GetExFlag();
  const CString name = frame->GetPZExFontName();
  pDD->SetFontName(name.IsEmpty() ? CString(SJIS("ＭＳ ゴシック")) : name);
  // Clears the two lowest bits: 0x07 becomes 0x04.
  pDD->SetFontFlag((BYTE)(m_flag & ~3));
  pDD->SetExFlag(m_ex | 0x200);
}

PzExFontScope::~PzExFontScope() {
  if (!m_pDD) return;
  m_pDD->SetExFlag(m_ex);
  m_pDD->SetFontFlag(m_flag);
  m_pDD->SetFontName(m_font.IsEmpty() ? CString(SJIS("ＭＳ ゴシック")) : m_font);
}

/*
 * Owns the frame's settings record and draw map for the life of the main window. The constructor
 * loads the record and the destructor saves it, while setters write each Pz value both to the
 * record and to a global of the same meaning. Getters answer with fixed defaults when there is no
 * record. A change of the No/name mode is spread from here to the bars that exist.
 */
#include "frame/CVSvyFrameWnd.h"

#include "frame/CVSvyBar.h"
#include "frame/CVSvyClassicBar.h"
#include "frame/PzDispValues.h"
#include "framelib/CDrawMap.h"
#include "framelib/CVPartPane.h"
#include "framelib/Tlk.h"
#include "suite/VTriVeiw64Mng.h"

IMPLEMENT_DYNAMIC(CVSvyFrameWnd, CVFrameWnd)

namespace {
// One switch for the whole program, not one per frame; constructing a frame turns it off again.
int g_bDrawPhotoMark = 0;
}

CVSvyFrameWnd::CVSvyFrameWnd() : m_pSettings(new SvyFrameSettings) {
  PublishPzDispValues();
  LoadFrameSettings(m_pSettings.get());
  // Copied out only after the load, so the member starts with the saved value.
  m_bDrawMsg = m_pSettings->bShowHusenwnd;
  ResetModuleSwitches();
  g_bDrawPhotoMark = 0;
  m_pOwnDrawMap = std::make_unique<CDrawMap>();
  m_pOwnDrawMap->Read();
  // A plain pointer to the map owned above, which is why the destructor clears it before freeing
  // the map.
  m_pDrawMap = m_pOwnDrawMap.get();
  Make3DViewMng(this);
  InitMsgSheet();
}

CVSvyFrameWnd::~CVSvyFrameWnd() {
  DeleteCmdMenus();
  // The member is the live value while the frame runs, so it must go back into the record before
  // the save.
  if (m_pSettings) m_pSettings->bShowHusenwnd = m_bDrawMsg;
  SaveFrameSettings(m_pSettings.get());
  m_pSettings.reset();
  m_pDrawMap = nullptr;
  m_pOwnDrawMap.reset();
  // only the manager made for this frame goes with it
  if (PVTriVeiw64Mng() && PVTriVeiw64Mng()->GetFrame() == this) Make3DViewMng(nullptr);
}

CVPartMngBar* CVSvyFrameWnd::PPartMngBar() const {
  CVPartPane* pane = PPartPane();
  return pane ? pane->GetPartMngBar() : nullptr;
}

void CVSvyFrameWnd::PublishPzDispValues() const {
  if (!m_pSettings) return;
  PzEmphasiseLn = m_pSettings->bPzEmphasiseLn;
  PzEmphasiseStr = m_pSettings->bPzEmphasiseStr;
  PzOpenfaceStr = m_pSettings->bPzOpenfaceStr;
  PzOpaqueStr = m_pSettings->bPzOpaqueStr;
  PzAdjustStr = m_pSettings->dPzAdjustStr;
}

void CVSvyFrameWnd::SetPzEmphasiseLn(WORD w) {
  if (!m_pSettings) return;
  // Record and global change together, so what is drawn agrees with what will be saved; without a
  // record neither changes.
  m_pSettings->bPzEmphasiseLn = w;
  PzEmphasiseLn = w;
}

void CVSvyFrameWnd::SetPzEmphasiseStr(WORD w) {
  if (!m_pSettings) return;
  m_pSettings->bPzEmphasiseStr = w;
  PzEmphasiseStr = w;
}

void CVSvyFrameWnd::SetPzOpenfaceStr(WORD w) {
  if (!m_pSettings) return;
  m_pSettings->bPzOpenfaceStr = w;
  PzOpenfaceStr = w;
}

void CVSvyFrameWnd::SetPzOpaqueStr(WORD w) {
  if (!m_pSettings) return;
  m_pSettings->bPzOpaqueStr = w;
  PzOpaqueStr = w;
}

void CVSvyFrameWnd::SetPzAdjustStr(double d) {
  if (!m_pSettings) return;
  m_pSettings->dPzAdjustStr = d;
  PzAdjustStr = d;
}

WORD CVSvyFrameWnd::IsPzEmphasiseLn() const { return m_pSettings ? m_pSettings->bPzEmphasiseLn : 0; }
WORD CVSvyFrameWnd::IsPzEmphasiseStr() const { return m_pSettings ? m_pSettings->bPzEmphasiseStr : 0; }
WORD CVSvyFrameWnd::IsPzOpenfaceStr() const { return m_pSettings ? m_pSettings->bPzOpenfaceStr : 0; }
WORD CVSvyFrameWnd::IsPzOpaqueStr() const { return m_pSettings ? m_pSettings->bPzOpaqueStr : 0; }
// The fallback is 0.1 here and not 0 as in the switches above.
double CVSvyFrameWnd::GetPzAdjustStr() const { return m_pSettings ? m_pSettings->dPzAdjustStr : 0.1; }
unsigned char CVSvyFrameWnd::GetPZExFontSw() const { return m_pSettings ? m_pSettings->bPzExFontSw : 0; }

CString CVSvyFrameWnd::GetPZExFontName() const {
  return m_pSettings ? m_pSettings->strPzExFontName : CString(SJIS("ＭＳ ゴシック"));
}

unsigned char CVSvyFrameWnd::GetPzOrderCadDoc() const { return m_pSettings ? m_pSettings->nPzOrderCadDoc : 2; }
unsigned char CVSvyFrameWnd::GetPzOrderPartDoc() const { return m_pSettings ? m_pSettings->nPzOrderPartDoc : 2; }
// Without the record the paint pass goes under everything.
unsigned char CVSvyFrameWnd::GetPzPaintOrder() const { return m_pSettings ? m_pSettings->nPzOrderPaint : 1; }
unsigned char CVSvyFrameWnd::GetDemDrawTempImageMode() const {
  return m_pSettings ? m_pSettings->bDrawTempImageMode : 0;
}

void CVSvyFrameWnd::OnChangeNoNameMode(WORD wMode) {
  // Only the low two bits count: 1 to 3 become images 0 to 2, and 0 changes nothing. For example,
  // 6 gives mode 2, image 1 and the command ID_SVY_NONAME_NAME.
  int mode = wMode & 3;
  if (mode == 0) return;
  int image = mode - 1;
  if (m_pSvyBar) m_pSvyBar->SetNoNameImage(image);
  if (m_pSvyClassicBar) m_pSvyClassicBar->SetNoNameImage(image);
  static const UINT kImageCmd[3] = {ID_SVY_NONAME_NO, ID_SVY_NONAME_NAME, ID_SVY_NONAME_NONAME};
  SetButtonImageWithAnotherCommandId(ID_SVY_NONAME_MODE, kImageCmd[image]);
}

int CVSvyFrameWnd::IsDrawPhotoMark() { return g_bDrawPhotoMark; }
void CVSvyFrameWnd::SetDrawPhotoMark(int bOn) { g_bDrawPhotoMark = bOn; }

CVSvyFrameWnd* SvyGetMainFrame() {
  CWnd* w = TlkGetMainWnd();
  // The class is checked before the static cast, so callers get null when there is no main window
  // or it is of another kind, and must test for it.
  if (!w || !w->IsKindOf(RUNTIME_CLASS(CVSvyFrameWnd))) return nullptr;
  return static_cast<CVSvyFrameWnd*>(w);
}

// The work-flow pane of the flow-bar library: the pane that walks the user through a
// survey job's steps. The survey frame holds one; the module tells it that the binder's
// state changed by sending it SVYFLOW_WM_NOTIFY, whose wParam and lParam name what
// changed (lParam 7: the binder's plane rectangular coordinate system), so that the pane
// refreshes the steps that depend on it.
#pragma once
#include <utility>
#include <vector>

#include "framelib/CVBasePane.h"
#include "partdb/PartDbDef.h"
#include "win32/WinTypes.h"

#define SVYFLOW_WM_NOTIFY 0x8079
// lParam of SVYFLOW_WM_NOTIFY: the coordinate system of the binder changed
#define SVYFLOW_NOTIFY_ZKEI 7

class CVSvyFlowBar : public CVBasePane {
  DECLARE_DYNAMIC(CVSvyFlowBar)

 public:
  struct Notify {
    WPARAM wParam;
    LPARAM lParam;
  };

  CVSvyFlowBar() = default;
  ~CVSvyFlowBar() override = default;

  // Makes the pane's window as a child of the frame (hidden until shown); TRUE when it
  // exists afterwards.
  BOOL Init(CWnd* pFrame);

  // The kind of flow the pane walks through (the jobs of a system); setting it again
  // rebuilds the steps.
  void SetKind(int nKind);
  int GetKind() const { return m_nKind; }
  // The pane's visibility in the current binder: a visible and a floating flag, in the
  // binder folder's "SvyFlowBar.ini" (0 and 0 when nothing is stored or without a binder).
  void LoadVisibleBinder(int& nVisible, int& nFloating) const;
  BOOL SaveVisibleBinder(int nVisible, int nFloating) const;

  // The notifications the pane has taken, oldest first, and how often it refreshed.
  const std::vector<Notify>& GetNotifies() const { return m_notifies; }
  int GetRefreshCount() const { return m_nRefresh; }

  // A survey CAD document (a part document) became active (1) or inactive (0): the pane
  // shows the steps of that kind of document. What it was told, oldest first: 'C' or 'P'
  // with the value.
  void CadDocActivate(int bActive) { m_activations.push_back({'C', bActive}); }
  void PartDocActivate(int bActive) { m_activations.push_back({'P', bActive}); }
  const std::vector<std::pair<char, int>>& GetActivations() const { return m_activations; }

  // A part-database event while a part document is current; the steps that count parts
  // are brought up to date from them.
  void OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record, PARTDB_BLKTYPE block,
                     unsigned short n) {
    m_partEvents.push_back({type, mode, record, block, n});
  }
  const std::vector<PARTDB_EVENT>& GetPartEvents() const { return m_partEvents; }

 protected:
  afx_msg LRESULT OnFlowNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<Notify> m_notifies;
  std::vector<PARTDB_EVENT> m_partEvents;
  std::vector<std::pair<char, int>> m_activations;
  int m_nRefresh = 0;
  int m_nKind = 0;
};

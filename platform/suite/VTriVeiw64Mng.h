// The 3D-view manager library: the frame hands it the 3D view's private message (0x8109).
// The 3D view itself runs in a program of its own; what reaches the manager is kept, so that
// the frame's side can be followed.
#pragma once
#include <vector>

#include "win32/WinTypes.h"

class CWnd;

class VTriVeiw64Mng {
 public:
  struct CALL {
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };
  explicit VTriVeiw64Mng(CWnd* pFrame) : m_pFrame(pFrame) {}
  virtual ~VTriVeiw64Mng() = default;
  VTriVeiw64Mng(const VTriVeiw64Mng&) = delete;
  VTriVeiw64Mng& operator=(const VTriVeiw64Mng&) = delete;

  // One message of the 3D view: 1 when taken (a manager with its frame), else 0.
  LRESULT Proc(WPARAM wParam, LPARAM lParam);
  CWnd* GetFrame() const { return m_pFrame; }
  const std::vector<CALL>& GetCalls() const { return m_calls; }

 private:
  CWnd* m_pFrame;
  std::vector<CALL> m_calls;
};

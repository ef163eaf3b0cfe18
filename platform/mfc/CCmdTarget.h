// The class library's command target: an object with a message map, to which commands,
// command-state updates and notifications are routed (CCmdTarget::OnCmdMsg).
#pragma once
#include "mfc/CObject.h"
#include "win32/WinUser.h"

class CCmdTarget;
class CCmdUI;

// The codes of command routing: a command, and the request for its state.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
// Messages the class library reflects back to the control that sent them.
#define WM_REFLECT_BASE 0xBC00
// The class library's own messages.
#define WM_QUERYAFXWNDPROC 0x0360
#define WM_SIZEPARENT 0x0361
// The lParam of WM_SIZEPARENT: the rectangle still free (a bar takes its strip off it),
// the size the bars took, and whether bars stretch across; hDWP is null in a query, when
// bars must not move.
struct AFX_SIZEPARENTPARAMS {
  void* hDWP;
  RECT rect;
  SIZE sizeTotal;
  BOOL bStretch;
};
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_KICKIDLE 0x036A

// What a handler of the message map is called with.
struct AFX_MSGCALL {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT nID = 0;            // commands and notifications: the control or command id
  UINT nCode = 0;          // the notification code
  void* pExtra = nullptr;  // a CCmdUI* for state updates, an AFX_NOTIFY* for notifications
  BOOL bHandled = TRUE;    // an _EX handler clears it to let routing go on
};

// A handler, type-erased: it casts the target back to its class, cracks the arguments
// for its signature and returns the message's result.
typedef LRESULT (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;             // the window message; WM_COMMAND and WM_NOTIFY for commands and notifications
  UINT nCode;                // control code, notification code or CN_UPDATE_COMMAND_UI
  UINT nID;                  // first id of the range (0 for window messages)
  UINT nLastID;              // last id of the range
  const UINT* pnRegistered;  // ON_REGISTERED_MESSAGE: where the registered number is kept
  AFX_PMSGTHUNK pfn;         // null ends the map
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  const AFX_MSGMAP_ENTRY* pEntry;
};

#include "mfc/AfxMsgMap.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Looks the command (or state request, or notification: nCode = MAKELONG(code,
  // WM_NOTIFY)) up in this object's message maps and calls its handler; TRUE when
  // handled. With pHandlerInfo it only says whether there is a handler.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The wait cursor for a long piece of work (see CWaitCursor).
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  // Finds the entry for a window message (message maps of this class and its bases).
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // Calls a found command entry as the class library does for each kind.
  static BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, const AFX_MSGMAP_ENTRY* entry, void* pExtra);
};

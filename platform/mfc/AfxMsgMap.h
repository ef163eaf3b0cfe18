// Message maps, written as the class library's are:
//
//   class CMyDlg : public CDialog {
//     ...
//     afx_msg void OnApply();
//     DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//     ON_BN_CLICKED(IDC_APPLY, &CMyDlg::OnApply)
//     ON_WM_TIMER()
//   END_MESSAGE_MAP()
//
// Each entry keeps the message, code and id range of what it handles, and a thunk made
// for the handler's own signature: a handler of the wrong signature does not compile.
// The window-message entries (ON_WM_*) are in mfc/AfxMsgMapWnd.h, with CWnd.
#pragma once

#ifndef afx_msg
#define afx_msg
#endif

// The name is enough here, since CmdUI only casts a pointer to it.
class CCmdUI;

namespace svy::mm {

// Finds the class out of a member function pointer's type. The general template has no body, so a
// map entry given anything other than a member function fails to compile.
template <class T>
struct ClassOfT;
template <class C, class R, class... A>
struct ClassOfT<R (C::*)(A...)> {
  using type = C;
};
// Const handlers have a different pointer type and need their own match.
template <class C, class R, class... A>
struct ClassOfT<R (C::*)(A...) const> {
  using type = C;
};
// Gives the class that declares the handler; for an inherited one named through a derived class
// this is the base class.
template <auto F>
using ClassOf = typename ClassOfT<decltype(F)>::type;
// Brings the general target down to the handler's class. The cast is not checked at run time, so a
// thunk may only be called with an object of the class whose map holds it, or of one derived from
// it.
template <auto F, class T>
ClassOf<F>* Self(T* target) {
  return static_cast<ClassOf<F>*>(target);
}

// The thunks take the handler as a template argument, so each handler gets a plain function of its
// own and the table needs no member pointers. This one calls without arguments and drops any
// result of the handler.
template <auto F, class T>
LRESULT Cmd(T* t, AFX_MSGCALL&) {
  (Self<F>(t)->*F)();
  return 0;
}
// Passes the id on, so that one handler can tell the commands of its range apart.
template <auto F, class T>
LRESULT CmdRange(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)(c.nID);
  return 0;
}
template <auto F, class T>
LRESULT CmdEx(T* t, AFX_MSGCALL& c) {
  // The handler's own result decides whether the command counts as handled; the thunks without
  // this line leave bHandled as the caller set it.
  c.bHandled = (Self<F>(t)->*F)(c.nID);
  return 0;
}
template <auto F, class T>
LRESULT CmdReflectEx(T* t, AFX_MSGCALL& c) {
  // No id is passed, because the reflected entries are stored with id 0 and the control is
  // handling its own message.
  c.bHandled = (Self<F>(t)->*F)();
  return 0;
}
// Relies on the caller having put a CCmdUI into pExtra; the pointer is untyped, so nothing
// verifies it.
template <auto F, class T>
LRESULT CmdUI(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)(static_cast<CCmdUI*>(c.pExtra));
  return 0;
}
// Here pExtra must hold an AFX_NOTIFY. The handler answers through pResult, and the 0 returned by
// the thunk is not that answer.
template <auto F, class T>
LRESULT Notify(T* t, AFX_MSGCALL& c) {
  auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
  (Self<F>(t)->*F)(n->pNMHDR, n->pResult);
  return 0;
}
template <auto F, class T>
LRESULT NotifyRange(T* t, AFX_MSGCALL& c) {
  auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
  (Self<F>(t)->*F)(c.nID, n->pNMHDR, n->pResult);
  return 0;
}
template <auto F, class T>
LRESULT NotifyEx(T* t, AFX_MSGCALL& c) {
  auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
  // Two results leave the handler: its return value goes to bHandled, and the answer for the
  // control goes through pResult.
  c.bHandled = (Self<F>(t)->*F)(c.nID, n->pNMHDR, n->pResult);
  return 0;
}
template <auto F, class T>
LRESULT NotifyReflectEx(T* t, AFX_MSGCALL& c) {
  auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
  c.bHandled = (Self<F>(t)->*F)(n->pNMHDR, n->pResult);
  return 0;
}
// Unlike the command thunks, this one returns the handler's value as the result of the message.
template <auto F, class T>
LRESULT Msg(T* t, AFX_MSGCALL& c) {
  return (LRESULT)(Self<F>(t)->*F)(c.wParam, c.lParam);
}
// The handler's return value is not used, so a void handler fits.
template <auto F, class T>
LRESULT ThreadMsg(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)(c.wParam, c.lParam);
  return 0;
}

}  // namespace svy::mm

// Fixing the target type to CCmdTarget gives all thunks the same function type, whatever class the
// handler belongs to, so they can share one table. fn has to be a constant of the form
// &Class::Handler.
#define SVY_THUNK(kind, fn) (&::svy::mm::kind<fn, CCmdTarget>)

// Leaves the class in its protected section, so members declared after it need their own access
// specifier. The static function lets a derived map name this one without an object, while the
// virtual one finds the map of the object's actual class.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function and an array that only END_MESSAGE_MAP closes, so the two must come as a pair
// with nothing but entries between them. ThisClass is what the ON_WM_ entries use to name their
// handlers. As the entries stand inside a member function, they may name protected and private
// handlers of the class.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    typedef theClass ThisClass;                                                     \
    typedef baseClass TheBaseClass;                                                 \
    (void)static_cast<ThisClass*>(nullptr);                                         \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The entry of zeros marks the end of the table, since its length is stored nowhere. The base map
// is linked by the address of its function, not of its data, so it does not matter which map is
// set up first.
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, nullptr, nullptr }                                                              \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// ---- commands and their state
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(WORD)(id), (UINT)(WORD)(id), nullptr, SVY_THUNK(Cmd, memberFxn)},
// Both ends belong to the range, as the single-id entries store the same id twice. The WORD cast
// keeps ids in the 16 bits that WM_COMMAND carries: -1 is stored as 65535.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(WORD)(id), (UINT)(WORD)(idLast), nullptr, SVY_THUNK(CmdRange, memberFxn)},
#define ON_COMMAND_EX(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(WORD)(id), (UINT)(WORD)(id), nullptr, SVY_THUNK(CmdEx, memberFxn)},
// Shares CmdEx with the single-id form, because that thunk passes the id in either case.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(WORD)(id), (UINT)(WORD)(idLast), nullptr, SVY_THUNK(CmdEx, memberFxn)},
// Only the code separates this from ON_COMMAND, so one id can have both a command entry and a
// state entry.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(WORD)(id), (UINT)(WORD)(id), nullptr, SVY_THUNK(CmdUI, memberFxn)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(WORD)(id), (UINT)(WORD)(idLast), nullptr, SVY_THUNK(CmdUI, memberFxn)},

// ---- notifications of controls (WM_COMMAND codes and WM_NOTIFY codes)
#define ON_CONTROL(code, id, memberFxn) \
  {WM_COMMAND, (UINT)(WORD)(code), (UINT)(WORD)(id), (UINT)(WORD)(id), nullptr, SVY_THUNK(Cmd, memberFxn)},
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
  {WM_COMMAND, (UINT)(WORD)(code), (UINT)(WORD)(id), (UINT)(WORD)(idLast), nullptr, SVY_THUNK(CmdRange, memberFxn)},
// Adding WM_REFLECT_BASE keeps a control's own entries apart from those for its child controls'
// WM_COMMAND messages.
#define ON_CONTROL_REFLECT(code, memberFxn) \
  {WM_COMMAND + WM_REFLECT_BASE, (UINT)(WORD)(code), 0, 0, nullptr, SVY_THUNK(Cmd, memberFxn)},
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
  {WM_COMMAND + WM_REFLECT_BASE, (UINT)(WORD)(code), 0, 0, nullptr, SVY_THUNK(CmdReflectEx, memberFxn)},
// Notification codes are often negative, and the cast cuts them to 16 bits: NM_CLICK, -2, is
// stored as 65534. A lookup has to compare codes in the same form.
#define ON_NOTIFY(code, id, memberFxn) \
  {WM_NOTIFY, (UINT)(WORD)(code), (UINT)(WORD)(id), (UINT)(WORD)(id), nullptr, SVY_THUNK(Notify, memberFxn)},
// The handler receives the id before the header and the result pointer, unlike that of ON_NOTIFY.
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
  {WM_NOTIFY, (UINT)(WORD)(code), (UINT)(WORD)(id), (UINT)(WORD)(idLast), nullptr, SVY_THUNK(NotifyRange, memberFxn)},
#define ON_NOTIFY_EX(code, id, memberFxn) \
  {WM_NOTIFY, (UINT)(WORD)(code), (UINT)(WORD)(id), (UINT)(WORD)(id), nullptr, SVY_THUNK(NotifyEx, memberFxn)},
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn) \
  {WM_NOTIFY, (UINT)(WORD)(code), (UINT)(WORD)(id), (UINT)(WORD)(idLast), nullptr, SVY_THUNK(NotifyEx, memberFxn)},
#define ON_NOTIFY_REFLECT(code, memberFxn) \
  {WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(code), 0, 0, nullptr, SVY_THUNK(Notify, memberFxn)},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
  {WM_NOTIFY + WM_REFLECT_BASE, (UINT)(WORD)(code), 0, 0, nullptr, SVY_THUNK(NotifyReflectEx, memberFxn)},

// This and the shorthands below fix only the notification code; through ON_CONTROL their handlers
// take no arguments.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// A button sends its focus notifications only with the BS_NOTIFY style.
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// Sent before the edit control redraws the changed text, whereas EN_CHANGE comes after.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
// A static control sends its notifications only with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// ---- any message: LRESULT handler(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) {(UINT)(message), 0, 0, 0, nullptr, SVY_THUNK(Msg, memberFxn)},
// The number of a registered message is known only at run time, so the entry keeps the variable's
// address beside the fixed 0xC000. The variable must live as long as the static table.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {0xC000, 0, 0, 0, &(nMessageVariable), SVY_THUNK(Msg, memberFxn)},
// a thread's messages: void handler(WPARAM, LPARAM)
#define ON_THREAD_MESSAGE(message, memberFxn) {(UINT)(message), 0, 0, 0, nullptr, SVY_THUNK(ThreadMsg, memberFxn)},
// Keeps the variable's address in the same way, but through ThreadMsg, so the handler returns
// nothing.
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
  {0xC000, 0, 0, 0, &(nMessageVariable), SVY_THUNK(ThreadMsg, memberFxn)},

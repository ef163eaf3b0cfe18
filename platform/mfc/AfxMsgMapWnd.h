// The window-message entries of message maps (ON_WM_*), each calling the handler of the
// class library's name and signature with the message's arguments cracked.
#pragma once

// Names are enough for these classes here, as the thunks mostly pass pointers to them along; the
// full CWnd is needed once a map uses WndOf.
class CWnd;
class CDC;
class CScrollBar;
class CMenu;

// What a control's own colour handler (ON_WM_CTLCOLOR_REFLECT) is handed.
struct AFX_CTLCOLOR {
  HWND hWnd;
  HDC hDC;
  UINT nCtlType;
};

namespace svy::mm {

// A null handle becomes a null pointer, so handlers must expect one, for example in OnSetFocus
// when no window had the focus before. As a template it looks up FromHandle only when it is
// instantiated.
template <class W = CWnd>
W* WndOf(HWND h) {
  return h ? W::FromHandle(h) : nullptr;
}

// The result is passed back because Windows abandons the creation of the window when it is -1.
template <auto F, class T>
LRESULT WmCreate(T* t, AFX_MSGCALL& c) {
  return (LRESULT)(Self<F>(t)->*F)((LPCREATESTRUCT)c.lParam);
}
template <auto F, class T>
LRESULT WmVoid(T* t, AFX_MSGCALL&) {
  (Self<F>(t)->*F)();
  return 0;
}
// The client size is packed into lParam: 0x01E00280 gives cx = 0x0280 = 640 and cy = 0x01E0 = 480.
template <auto F, class T>
LRESULT WmSize(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((UINT)c.wParam, (short)LOWORD(c.lParam), (short)HIWORD(c.lParam));
  return 0;
}
// The cast to short keeps the sign, which matters left of or above the origin: 0xFFF8 is -8, not
// 65528.
template <auto F, class T>
LRESULT WmMove(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((short)LOWORD(c.lParam), (short)HIWORD(c.lParam));
  return 0;
}
template <auto F, class T>
LRESULT WmTimer(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((UINT_PTR)c.wParam);
  return 0;
}
// Also serves the non-client button messages, where wParam is a hit-test code instead of key flags
// and the point is in screen coordinates.
template <auto F, class T>
LRESULT WmMouse(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((UINT)c.wParam, CPoint(c.lParam));
  return 0;
}
// The high word is a signed distance: one notch towards the user arrives as 0xFF88, which the cast
// to short turns into -120. The point is in screen coordinates, unlike that of the other client
// mouse messages.
template <auto F, class T>
LRESULT WmMouseWheel(T* t, AFX_MSGCALL& c) {
  return (LRESULT)(Self<F>(t)->*F)((UINT)LOWORD(c.wParam), (short)HIWORD(c.wParam), CPoint(c.lParam));
}
// Splits lParam into repeat count and flags. Bit 30, the previous key state, therefore appears as
// bit 14 of the handler's flags.
template <auto F, class T>
LRESULT WmKey(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((UINT)c.wParam, (UINT)LOWORD(c.lParam), (UINT)HIWORD(c.lParam));
  return 0;
}
template <auto F, class T>
LRESULT WmWnd(T* t, AFX_MSGCALL& c) {  // OnSetFocus, OnKillFocus: the other window in wParam
  (Self<F>(t)->*F)(WndOf((HWND)c.wParam));
  return 0;
}
template <auto F, class T>
LRESULT WmWndL(T* t, AFX_MSGCALL& c) {  // OnCaptureChanged: the window in lParam
  (Self<F>(t)->*F)(WndOf((HWND)c.lParam));
  return 0;
}
// The second argument is 0 when the message comes from a ShowWindow call.
template <auto F, class T>
LRESULT WmShowWindow(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((BOOL)c.wParam, (UINT)c.lParam);
  return 0;
}
// The handler's answer goes back to Windows, which uses it to know whether the background still
// has to be erased.
template <auto F, class T>
LRESULT WmEraseBkgnd(T* t, AFX_MSGCALL& c) {
  return (LRESULT)(Self<F>(t)->*F)(::svy::DcFromHandle((HDC)c.wParam));
}
template <auto F, class T>
LRESULT WmCtlColor(T* t, AFX_MSGCALL& c) {
  // Win32 sends one message per kind of control, numbered in the order of the CTLCOLOR_ constants,
  // so the distance from the first is the kind: WM_CTLCOLOREDIT, 0x0133 - 0x0132, gives 1,
  // CTLCOLOR_EDIT.
  UINT kind = c.message == WM_CTLCOLOR ? (UINT)HIWORD(c.lParam) : c.message - WM_CTLCOLORMSGBOX;
  // The brush that the handler returns is passed back as the message result.
  return (LRESULT)(Self<F>(t)->*F)(::svy::DcFromHandle((HDC)c.wParam), WndOf((HWND)c.lParam), kind);
}
template <auto F, class T>
LRESULT WmCtlColorReflect(T* t, AFX_MSGCALL& c) {
  // lParam holds the address of an AFX_CTLCOLOR here, not a window handle, so the sender of the
  // reflected message must fill one in.
  auto* cc = (AFX_CTLCOLOR*)c.lParam;
  return (LRESULT)(Self<F>(t)->*F)(::svy::DcFromHandle(cc->hDC), cc->nCtlType);
}
// The handler works by changing the rectangles in place. When the first argument is FALSE, lParam
// points to a single RECT, so only rgrc[0] may be used.
template <auto F, class T>
LRESULT WmNcCalcSize(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((BOOL)c.wParam, (NCCALCSIZE_PARAMS*)c.lParam);
  return 0;
}
// A menu called up from the keyboard arrives with lParam -1, which makes both coordinates -1.
template <auto F, class T>
LRESULT WmContextMenu(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)(WndOf((HWND)c.wParam), CPoint(c.lParam));
  return 0;
}
// M is a parameter only so that FromHandle is looked up on instantiation; the macro leaves it at
// CMenu. The last argument is TRUE for the window menu.
template <auto F, class T, class M = CMenu>
LRESULT WmInitMenuPopup(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)(M::FromHandle((HMENU)c.wParam), (UINT)LOWORD(c.lParam), (BOOL)HIWORD(c.lParam));
  return 0;
}
// The position has only 16 bits and is sign-extended, so -5 survives a cast of the UINT back to
// int, while 32768 and above come out negative. The scroll bar pointer is null when the window's
// own bar was used.
template <auto F, class T>
LRESULT WmScroll(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((UINT)LOWORD(c.wParam), (UINT)(short)HIWORD(c.wParam), (CScrollBar*)WndOf((HWND)c.lParam));
  return 0;
}
// The hit-test code is sign-extended so that negative ones still compare equal: 0xFFFE becomes
// 0xFFFFFFFE, which is (UINT)HTERROR. The result tells Windows whether to go on looking for a
// cursor.
template <auto F, class T>
LRESULT WmSetCursor(T* t, AFX_MSGCALL& c) {
  return (LRESULT)(Self<F>(t)->*F)(WndOf((HWND)c.wParam), (UINT)(short)LOWORD(c.lParam), (UINT)HIWORD(c.lParam));
}
// For messages whose lParam points to a structure, with its type P supplied by SVY_WMP. What the
// handler changes in it is seen by the sender.
template <auto F, class T, class P>
LRESULT WmPtr(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((P)c.lParam);
  return 0;
}
template <auto F, class T, class P>
LRESULT WmItem(T* t, AFX_MSGCALL& c) {  // OnDrawItem, OnMeasureItem
  (Self<F>(t)->*F)((int)c.wParam, (P)c.lParam);
  return 0;
}
// Windows uses the low four bits of the command itself, so a handler has to mask them before
// comparing: 0xF012 & 0xFFF0 is 0xF010, SC_MOVE.
template <auto F, class T>
LRESULT WmSysCommand(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((UINT)c.wParam, c.lParam);
  return 0;
}
// wParam carries two values, the activation state in the low word and the minimised flag in the
// high word. The other window may be null.
template <auto F, class T>
LRESULT WmActivate(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((UINT)LOWORD(c.wParam), WndOf((HWND)c.lParam), (BOOL)HIWORD(c.wParam));
  return 0;
}
template <auto F, class T>
LRESULT WmBool(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((BOOL)c.wParam);
  return 0;
}
// The point is in screen coordinates, and the handler's hit-test code becomes the message result.
template <auto F, class T>
LRESULT WmNcHitTest(T* t, AFX_MSGCALL& c) {
  return (LRESULT)(Self<F>(t)->*F)(CPoint(c.lParam));
}
template <auto F, class T>
LRESULT WmHelpInfo(T* t, AFX_MSGCALL& c) {
  return (LRESULT)(Self<F>(t)->*F)((HELPINFO*)c.lParam);
}
// The section name may be null, so a handler has to test it before reading the string.
template <auto F, class T>
LRESULT WmSettingChange(T* t, AFX_MSGCALL& c) {
  (Self<F>(t)->*F)((UINT)c.wParam, (LPCTSTR)c.lParam);
  return 0;
}

}  // namespace svy::mm

// Works only between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP, where ThisClass is defined. The
// handler's name is fixed by the macro and must not be overloaded in the class, since the template
// argument could not choose between the versions. Code and ids stay 0, as a window message has
// neither.
#define SVY_WM(msg, kind, fn) {(UINT)(msg), 0, 0, 0, nullptr, &::svy::mm::kind<&ThisClass::fn, CCmdTarget>},
// Adds the pointer type to which WmPtr or WmItem casts lParam.
#define SVY_WMP(msg, kind, fn, P) {(UINT)(msg), 0, 0, 0, nullptr, &::svy::mm::kind<&ThisClass::fn, CCmdTarget, P>},

#define ON_WM_CREATE() SVY_WM(WM_CREATE, WmCreate, OnCreate)
#define ON_WM_DESTROY() SVY_WM(WM_DESTROY, WmVoid, OnDestroy)
// The last message a window receives, after its children are gone.
#define ON_WM_NCDESTROY() SVY_WM(WM_NCDESTROY, WmVoid, OnNcDestroy)
#define ON_WM_CLOSE() SVY_WM(WM_CLOSE, WmVoid, OnClose)
#define ON_WM_PAINT() SVY_WM(WM_PAINT, WmVoid, OnPaint)
#define ON_WM_SIZE() SVY_WM(WM_SIZE, WmSize, OnSize)
#define ON_WM_MOVE() SVY_WM(WM_MOVE, WmMove, OnMove)
#define ON_WM_TIMER() SVY_WM(WM_TIMER, WmTimer, OnTimer)
#define ON_WM_LBUTTONDOWN() SVY_WM(WM_LBUTTONDOWN, WmMouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() SVY_WM(WM_LBUTTONUP, WmMouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() SVY_WM(WM_LBUTTONDBLCLK, WmMouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() SVY_WM(WM_RBUTTONDOWN, WmMouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() SVY_WM(WM_RBUTTONUP, WmMouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() SVY_WM(WM_RBUTTONDBLCLK, WmMouse, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() SVY_WM(WM_MBUTTONDOWN, WmMouse, OnMButtonDown)
#define ON_WM_MBUTTONUP() SVY_WM(WM_MBUTTONUP, WmMouse, OnMButtonUp)
#define ON_WM_MOUSEMOVE() SVY_WM(WM_MOUSEMOVE, WmMouse, OnMouseMove)
#define ON_WM_MOUSEWHEEL() SVY_WM(WM_MOUSEWHEEL, WmMouseWheel, OnMouseWheel)
#define ON_WM_KEYDOWN() SVY_WM(WM_KEYDOWN, WmKey, OnKeyDown)
#define ON_WM_KEYUP() SVY_WM(WM_KEYUP, WmKey, OnKeyUp)
// Shares WmKey with the key messages, but the first argument is a character code, not a virtual
// key.
#define ON_WM_CHAR() SVY_WM(WM_CHAR, WmKey, OnChar)
#define ON_WM_SYSKEYDOWN() SVY_WM(WM_SYSKEYDOWN, WmKey, OnSysKeyDown)
#define ON_WM_SYSCHAR() SVY_WM(WM_SYSCHAR, WmKey, OnSysChar)
#define ON_WM_SETFOCUS() SVY_WM(WM_SETFOCUS, WmWnd, OnSetFocus)
#define ON_WM_KILLFOCUS() SVY_WM(WM_KILLFOCUS, WmWnd, OnKillFocus)
#define ON_WM_SHOWWINDOW() SVY_WM(WM_SHOWWINDOW, WmShowWindow, OnShowWindow)
#define ON_WM_ERASEBKGND() SVY_WM(WM_ERASEBKGND, WmEraseBkgnd, OnEraseBkgnd)
#define ON_WM_CTLCOLOR() SVY_WM(WM_CTLCOLOR, WmCtlColor, OnCtlColor)
// The handler here is called CtlColor, without the On of the others, and it gets no window
// argument.
#define ON_WM_CTLCOLOR_REFLECT() SVY_WM(WM_REFLECT_BASE + WM_CTLCOLOR, WmCtlColorReflect, CtlColor)
#define ON_WM_NCCALCSIZE() SVY_WM(WM_NCCALCSIZE, WmNcCalcSize, OnNcCalcSize)
#define ON_WM_CONTEXTMENU() SVY_WM(WM_CONTEXTMENU, WmContextMenu, OnContextMenu)
#define ON_WM_INITMENUPOPUP() SVY_WM(WM_INITMENUPOPUP, WmInitMenuPopup, OnInitMenuPopup)
#define ON_WM_HSCROLL() SVY_WM(WM_HSCROLL, WmScroll, OnHScroll)
#define ON_WM_VSCROLL() SVY_WM(WM_VSCROLL, WmScroll, OnVScroll)
#define ON_WM_SETCURSOR() SVY_WM(WM_SETCURSOR, WmSetCursor, OnSetCursor)
// Limits are set by writing into the MINMAXINFO, so the handler needs no return value.
#define ON_WM_GETMINMAXINFO() SVY_WMP(WM_GETMINMAXINFO, WmPtr, OnGetMinMaxInfo, MINMAXINFO*)
#define ON_WM_WINDOWPOSCHANGING() SVY_WMP(WM_WINDOWPOSCHANGING, WmPtr, OnWindowPosChanging, WINDOWPOS*)
#define ON_WM_WINDOWPOSCHANGED() SVY_WMP(WM_WINDOWPOSCHANGED, WmPtr, OnWindowPosChanged, WINDOWPOS*)
#define ON_WM_DRAWITEM() SVY_WMP(WM_DRAWITEM, WmItem, OnDrawItem, LPDRAWITEMSTRUCT)
#define ON_WM_MEASUREITEM() SVY_WMP(WM_MEASUREITEM, WmItem, OnMeasureItem, LPMEASUREITEMSTRUCT)
#define ON_WM_SYSCOMMAND() SVY_WM(WM_SYSCOMMAND, WmSysCommand, OnSysCommand)
#define ON_WM_ACTIVATE() SVY_WM(WM_ACTIVATE, WmActivate, OnActivate)
#define ON_WM_ENABLE() SVY_WM(WM_ENABLE, WmBool, OnEnable)
#define ON_WM_NCHITTEST() SVY_WM(WM_NCHITTEST, WmNcHitTest, OnNcHitTest)
// The first argument reaching this handler is the hit-test code, such as HTCAPTION.
#define ON_WM_NCLBUTTONDOWN() SVY_WM(WM_NCLBUTTONDOWN, WmMouse, OnNcLButtonDown)
#define ON_WM_NCLBUTTONDBLCLK() SVY_WM(WM_NCLBUTTONDBLCLK, WmMouse, OnNcLButtonDblClk)
#define ON_WM_CAPTURECHANGED() SVY_WM(WM_CAPTURECHANGED, WmWndL, OnCaptureChanged)
#define ON_WM_ENTERSIZEMOVE() SVY_WM(WM_ENTERSIZEMOVE, WmVoid, OnEnterSizeMove)
#define ON_WM_EXITSIZEMOVE() SVY_WM(WM_EXITSIZEMOVE, WmVoid, OnExitSizeMove)
#define ON_WM_SYSCOLORCHANGE() SVY_WM(WM_SYSCOLORCHANGE, WmVoid, OnSysColorChange)
#define ON_WM_HELPINFO() SVY_WM(WM_HELP, WmHelpInfo, OnHelpInfo)
#define ON_WM_SETTINGCHANGE() SVY_WM(WM_SETTINGCHANGE, WmSettingChange, OnSettingChange)

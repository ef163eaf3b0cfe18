// The user-interface functions of Windows as the module calls them: windows, messages,
// timers, input state, dialogs and message boxes. Everything runs headless: a window is
// an entry in our window registry, and the user's part is played by the responder
// (win32/Responder.h) that the host or a test installs.
#pragma once
#include "win32/Clock.h"
#include "win32/WinTypes.h"

// ---- window messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_SETTINGCHANGE 0x001A
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_NOTIFYFORMAT 0x0055
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
// The style word before and after a change, for the two messages above. In Windows their lParam
// points at one of these, and a handler of WM_STYLECHANGING may still alter styleNew.
typedef struct tagSTYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
} STYLESTRUCT, *LPSTYLESTRUCT;
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_KEYFIRST 0x0100
// Shares its value with WM_KEYFIRST, which only marks the lower end of the keyboard range for
// message filters. A switch cannot have both as cases.
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0109
// Lies outside WM_KEYFIRST to WM_KEYLAST (0x0100 to 0x0109), so a filter on that range does not
// pick it up.
#define WM_IME_CHAR 0x0286
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_ENTERIDLE 0x0121
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
// Same value as WM_MOUSEFIRST, the lower end of the mouse range that runs to WM_MOUSELAST (0x020A,
// the wheel). The WM_NC mouse messages at 0x00A0 and up are not in that range.
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
// One notch of the wheel. The turn comes as a signed multiple of this in the high word of
// WM_MOUSEWHEEL's wParam, so read that word as a short: 0xFF88 is -120, one notch towards the
// user.
#define WHEEL_DELTA 120
#define WM_MOUSELAST 0x020A
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_CAPTURECHANGED 0x0215
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_DROPFILES 0x0233
#define WM_MOUSELEAVE 0x02A3
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
#define PRF_CLIENT 0x00000004L
// Start of the numbers that a window class may give its own meaning. The same number can therefore
// mean different things to different classes: to a dialog, WM_USER + 0 and + 1 are DM_GETDEFID and
// DM_SETDEFID below.
#define WM_USER 0x0400
#define WM_APP 0x8000

// The old CTLCOLOR message that the class library's handler stands for.
#define WM_CTLCOLOR 0x0019

// wParam of WM_SIZE
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
// wParam of WM_ACTIVATE
#define WA_INACTIVE 0
// Both this and WA_CLICKACTIVE mean that the window becomes active, so test for "not WA_INACTIVE".
// Windows puts the state in the low word of wParam only; the high word tells whether the window is
// minimized.
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// ---- window styles
#define WS_OVERLAPPED 0x00000000L
// The top bit of a 32-bit style. Held in a LONG, as GetWindowLong returns it, such a style is
// negative, so test it with & and not by comparing sizes.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER and WS_DLGFRAME together. A window with just a border also gives a non-zero
// result for style & WS_CAPTION, so compare the masked value with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// The same bit as WS_GROUP, and WS_MAXIMIZEBOX below is the same as WS_TABSTOP. The bits mean
// group and tab stop on a control in a dialog, but caption buttons on a window with a system menu.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_SIZEBOX WS_THICKFRAME
#define WS_CHILDWINDOW WS_CHILD
// Adds up to 0x00CF0000. WS_OVERLAPPED itself is zero, so no bit test can find it; an overlapped
// window is one with neither WS_CHILD nor WS_POPUP.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
// Belongs to the extended style word, where 0x00010000 does not clash with WS_TABSTOP in the
// ordinary one. It lets the dialog's Tab order go into the children of the window that has it.
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L

// ---- dialog styles
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
// Two bits, 0x40 and 0x08, so a test for it must find both. The low 16 bits of a style belong to
// the window's class: 0x40 is DS_SETFONT on a dialog but BS_ICON on a button.
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// ---- control styles
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_PUSHBOX 0x0000000AL
#define BS_OWNERDRAW 0x0000000BL
// The button kinds are numbers, not flags: BS_AUTORADIOBUTTON (9) contains the bit of
// BS_DEFPUSHBUTTON (1). Mask first and then compare, as in 0x50010009 & 0x0F, which gives 9.
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_TEXT 0x00000000L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
// BS_LEFT and BS_RIGHT together, as BS_VCENTER is BS_TOP and BS_BOTTOM together. Check for the
// pair before the single bits, or centred text is taken for left-aligned.
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L

#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
// Takes five bits where the button mask takes four, because the etched kinds start at 0x10. As
// with buttons the kinds are numbers: SS_ICON (3) is not SS_CENTER with SS_RIGHT.
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_SUNKEN 0x00001000L

#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// Equals CBS_SIMPLE | CBS_DROPDOWN, so the kind of a combo box is found by comparing style & 3
// with each of the three values, not by testing one bit.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
// Matters with the owner-draw styles: with it the control keeps the item strings itself, and
// without it Windows treats the value passed as a string to be the item's data. LBS_HASSTRINGS
// does the same for list boxes.
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NODATA 0x2000L
#define LBS_NOSEL 0x4000L
// Mixes list box bits with general window bits and comes to 0x00A00003, so it has to go into a
// full 32-bit style and not into a 16-bit one.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// ---- control notifications (HIWORD of WM_COMMAND's wParam)
#define BN_CLICKED 0
#define BN_PAINT 1
// Windows sends this only for some button kinds or under BS_NOTIFY. The codes for buttons start at
// BN_CLICKED, zero, which is also the high word of a menu command; a non-null lParam shows that a
// control sent it.
#define BN_DOUBLECLICKED 5
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3

// Travels in a 16-bit half of wParam, where it becomes 0xFFFF. HIWORD gives that as 65535, so cast
// the half to short before comparing it with this constant.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// Codes have meaning only together with the kind of the sender. 4 is LBN_SETFOCUS from a list box
// but CBN_KILLFOCUS from a combo box, so a handler must first know from the id or handle which
// control it hears.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// ---- control messages
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
// The check state is a number from 0 to 2 in the low two bits, while BST_PUSHED and BST_FOCUS are
// flags above it. A BM_GETSTATE answer of 5 is a checked button held down: 5 & 3 is BST_CHECKED.
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
// The caller writes the buffer's size in characters into its first WORD before sending. The copied
// line comes without a terminating zero, so the caller adds one at the returned length.
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_SETREADONLY 0x00CF
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_GETLIMITTEXT 0x00D5

#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173

#define CB_ERR (-1)
// Failures are negative while counts and indexes start at zero, so check the sign of a result
// before using it as an index. CB_GETITEMDATA is the awkward case: stored data of -1 looks just
// like CB_ERR.
#define CB_ERRSPACE (-2)
#define CB_OKAY 0
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C

#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
// For list boxes with multiple selection; LB_SETCURSEL and LB_GETCURSEL are for those with a
// single one. In LB_SETSEL wParam is the on/off flag and lParam the index, with -1 standing for
// every item.
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SETANCHORINDEX 0x019C
#define LB_GETANCHORINDEX 0x019D
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2

// ---- dialogs
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// Marks a DM_GETDEFID answer that really names a button. It sits in the high word and the id in
// the low one, so a dialog whose default is IDOK answers 0x534B0001; without the mark the low word
// means nothing.
#define DC_HASDEFID 0x534B
#define DWLP_MSGRESULT 0
// The DWLP_ values are byte offsets into the dialog's own storage, with eight bytes for each slot
// so that a pointer fits. Use them with GetWindowLongPtr and SetWindowLongPtr; the LONG versions
// handle 32 bits only.
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// Another name for DLGC_WANTALLKEYS, with the same bit. The DLGC_ values are flags that a control
// joins in its answer to WM_GETDLGCODE, to say which keys the dialog should leave to it.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// ---- dialog box command ids
#define IDOK 1
// Also the command that dialog keyboard handling sends for the Esc key, so a dialog may get it
// without having a button with this id.
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11
// An id for controls that nobody needs to find. Several in one dialog may share it, so it cannot
// pick out a particular one; cut to 16 bits it reads as 0xFFFF.
#define IDC_STATIC (-1)

// ---- message boxes
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
// A message box type packs several small numbers, each with its own mask. MB_YESNO |
// MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124: the type mask gives 4, the icon mask 0x20 and the
// default mask 0x100.
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
// Holds the bits of MB_ICONHAND and MB_ICONQUESTION both, so compare the value after MB_ICONMASK
// and do not test single bits.
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONMASK 0x000000F0L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L

// ---- ShowWindow and SetWindowPos
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
// The SW_ values are numbers to choose one from, not flags to join, and a few are two names for
// the same number, as here with SW_SHOWMAXIMIZED.
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// The SWP_NO flags switch parts of SetWindowPos off, so what is not named takes effect. To show a
// window and change nothing else takes SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW,
// 0x47; without SWP_NOSIZE the cx and cy passed would become its size.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
// This and its neighbours are markers cast to the handle type, not windows. Each has a meaning
// only in certain calls: HWND_TOPMOST as the insert-after argument, HWND_BROADCAST as a message's
// target, HWND_MESSAGE as a parent.
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_DESKTOP ((HWND)0)
#define HWND_BROADCAST ((HWND)0xffff)
#define HWND_MESSAGE ((HWND)-3)

// ---- GetWindow, GetAncestor, GetWindowLong
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3
// Indexes for the window's built-in values are negative, which keeps them apart from offsets into
// a class's extra bytes, which count up from zero. This value is a pointer, so it needs the
// LongPtr functions.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_USERDATA (-21)
#define GWLP_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_ID GWLP_ID
#define GWL_USERDATA GWLP_USERDATA
// The GWL_ names for pointer values are the same numbers as the GWLP_ ones. Passed to
// GetWindowLong they come back as a 32-bit LONG, too narrow for an address on a 64-bit build.
#define GWL_WNDPROC GWLP_WNDPROC

// ---- PeekMessage
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
// Wider than the flags above together, which come to 0x7F, so it cannot be rebuilt by joining
// them.
#define QS_ALLINPUT 0x04FF

// ---- RedrawWindow
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
// Only says when to paint; RDW_INVALIDATE says what. A full repaint at once with the children is
// RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW, 0x181.
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// ---- virtual keys and mouse key state
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
// The Alt key. Windows reports keys pressed while it is held as WM_SYSKEYDOWN rather than
// WM_KEYDOWN.
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_KANA 0x15
#define VK_KANJI 0x19
#define VK_ESCAPE 0x1B
#define VK_CONVERT 0x1C
#define VK_NONCONVERT 0x1D
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
// The digits of the numeric pad run in order, so key - VK_NUMPAD0 gives the digit: 0x65 - 0x60 is
// 5. The function keys do too: F10 is VK_F1 + 9, 0x79. The main keys 0 to 9 and A to Z use their
// ASCII codes and have no name here.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
// Left and right variants are for asking about key state. Key messages carry the common VK_SHIFT,
// VK_CONTROL or VK_MENU in wParam.
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5

// Flags for the wParam of mouse messages, where several can be set at once. They are not VK_
// codes: the middle button is 0x10 here but 0x04 as a key.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// ---- WM_SYSCOMMAND, scroll bars, hit tests
#define SC_SIZE 0xF000
// Windows uses the low four bits of WM_SYSCOMMAND's wParam for itself, so mask with 0xFFF0 before
// comparing: 0xF012 & 0xFFF0 is SC_MOVE.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120
#define SB_HORZ 0
#define SB_VERT 1
// SB_ covers two separate sets. The first four name a bar, for the nBar argument of the scroll
// functions; from SB_LINEUP on they are actions in WM_HSCROLL and WM_VSCROLL. SB_CTL and SB_PAGEUP
// are both 2.
#define SB_CTL 2
#define SB_BOTH 3
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
// The position shares wParam with this code and gets 16 bits. The up-down control cuts its
// position to a WORD, so 70000 arrives as 4464 and -5 as 0xFFFB. It stores the position before
// sending, so a handler can fetch the full value with UDM_GETPOS32.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
// The up-down control sends this once after its steps, if its window still exists, even when the
// parent has cancelled every one of them. Its arrival is thus no proof that the position changed.
#define SB_ENDSCROLL 8
// ---- scroll bars: the scroll-bar control (SB_CTL) and a window's own bars
#define SBS_HORZ 0x0000
#define SBS_VERT 0x0001
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// Comes to 0x17 and leaves out SIF_DISABLENOSCROLL, which asks for a behaviour instead of naming a
// field.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_BOTH 0x0003
// The caller sets cbSize and fMask first; the mask says which other fields count. With a page size
// the greatest position is nMax - nPage + 1, so a range of 0 to 99 with a page of 10 scrolls to 90
// at most.
typedef struct tagSCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  // Gives the thumb's position during a drag in full int width, where the scroll message carries
  // just 16 bits. It is for reading; setting it has no effect in Windows.
  int nTrackPos;
} SCROLLINFO, *LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;
int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi);
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
// Zero is both a valid position and the failure answer, so the result alone cannot tell them
// apart.
int GetScrollPos(HWND hWnd, int nBar);
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);
#define HTERROR (-2)
// An answer to WM_NCHITTEST that sends the mouse on to a window beneath in the same thread. It is
// negative like HTERROR, so keep hit codes in a signed type.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTBORDER 18
#define HTCLOSE 20

// ---- SystemParametersInfo and monitors
#define SPI_GETWORKAREA 0x0030
#define SPI_GETNONCLIENTMETRICS 0x0029
#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001

// ---- class styles and cursors
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000
// Puts a 16-bit number where a name pointer is expected. The result is not an address, so it must
// not be read as a string: MAKEINTRESOURCE(32512) is the pointer value 0x7F00.
#define MAKEINTRESOURCE(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEA MAKEINTRESOURCE
// Tells a number from a real name by the bits above the low 16, which are zero for a number. A
// null pointer passes this test as well, as number 0.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#define MAKEINTATOM(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

#ifndef INFINITE
#define INFINITE 0xFFFFFFFF
#endif
#define USER_TIMER_MINIMUM 0x0000000A

// ---- menus (the flags that menu templates and popup menus use)
#define MF_INSERT 0x00000000L
// The MF_ set reuses bits, and the call decides the meaning: 0x80 is MF_CHANGE or MF_HILITE, 0x100
// is MF_APPEND or MF_OWNERDRAW, and 0x1000 is MF_REMOVE or MF_DEFAULT.
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
// MF_BYCOMMAND is zero, so a call that names neither looks the item up by its id. Leaving this
// flag out when passing an index makes 2 mean "the item with id 2", not the third item.
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
// Zero, like MF_UNCHECKED and MF_STRING, so test for the opposite: an item is enabled when state &
// (MF_GRAYED | MF_DISABLED) is 0.
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_DEFAULT 0x00001000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_HELP MF_RIGHTJUSTIFY
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define MF_HILITE 0x00000080L
#define MF_UNHILITE 0x00000000L

// ---- structures
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// Differs from a window procedure in its result: mostly non-zero means "handled" and zero leaves
// the message to the dialog's default handling. The message's own answer goes through
// DWLP_MSGRESULT.
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
// Returning FALSE ends the enumeration early, so a callback that only collects windows must return
// TRUE. The LPARAM is the caller's own value, often a pointer to its results.
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);
typedef struct HRSRC__* HRSRC;

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;

// Opens the structures sent with WM_NOTIFY, so that a handler can read code through it and then
// cast lParam to the larger type. The field order must stay as it is: the up-down control fills it
// by position, NMHDR{h, w->id, UDN_DELTAPOS}.
typedef struct tagNMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
} NMHDR, *LPNMHDR;

// Sizes and positions run backwards here (cy, cx, y, x) compared with the arguments of
// CreateWindowEx. Fill the fields by name, since swapped ints would compile without complaint.
typedef struct tagCREATESTRUCTA {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  // For a child window this carries the control's id instead of a menu, as the hMenu argument of
  // CreateWindowEx does.
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

// A handler of WM_WINDOWPOSCHANGING gets a pointer to this and may edit it to change the move
// before it happens. When flags has SWP_NOMOVE or SWP_NOSIZE, the matching x, y or cx, cy are to
// be ignored.
typedef struct tagWINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
} WINDOWPOS, *LPWINDOWPOS;
// On entry rgrc[0] is the proposed window rectangle, and the handler shrinks it to the client area
// in place. The full structure comes only when WM_NCCALCSIZE has a non-zero wParam; otherwise
// lParam points at one RECT.
typedef struct tagNCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos;
} NCCALCSIZE_PARAMS, *LPNCCALCSIZE_PARAMS;

typedef struct tagMINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
} MINMAXINFO, *LPMINMAXINFO;

typedef struct tagWNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASS, *LPWNDCLASS;

// Filled when a paint begins and handed back unchanged when it ends, so it must live through the
// whole paint; the up-down control keeps it on the stack of its Paint function. The hdc may be
// null when no drawing layer is set.
typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *LPPAINTSTRUCT;

typedef struct tagMONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
} MONITORINFO, *LPMONITORINFO;

// Repeats the fields of MONITORINFO in the same order and adds a name, so its address can be cast
// for GetMonitorInfo. cbSize must be set first and tells the two apart: 72 bytes here against 40.
typedef struct tagMONITORINFOEXA {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
  CHAR szDevice[32];
} MONITORINFOEX, *LPMONITORINFOEX;

// Handed to the owner by pointer with WM_DRAWITEM. CtlType is one of the ODT_ values and decides
// how the rest is read; an itemID of 0xFFFFFFFF stands for an empty list, where only the focus is
// to be drawn.
typedef struct tagDRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
} DRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;

#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODT_LISTVIEW 102
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
// The ODS_ flags give the item's state as it is now and can be joined, while the ODA_ flags say
// why drawing was asked for. Compare with &: a selected item with the focus has 0x11.
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010

// The owner's handler of WM_MEASUREITEM answers by writing itemWidth and itemHeight into this; the
// other fields are input.
typedef struct tagMEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;

// iContextType decides how to read the rest: with HELPINFO_WINDOW the id and handle belong to a
// control, with HELPINFO_MENUITEM to a menu item and its menu.
typedef struct tagHELPINFO {
  UINT cbSize;
  int iContextType;
  int iCtrlId;
  HANDLE hItemHandle;
  DWORD_PTR dwContextId;
  POINT MousePos;
} HELPINFO, *LPHELPINFO;
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002

// ---- windows
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASS wc);
int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                    int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
// An inline function that passes 0 for the extended style. As its name is not a macro, a class
// method called CreateWindow keeps its own name.
inline HWND CreateWindow(LPCSTR cls, LPCSTR name, DWORD style, int x, int y, int cx, int cy, HWND parent, HMENU menu,
                         HINSTANCE inst, LPVOID param) {
  return CreateWindowEx(0, cls, name, style, x, y, cx, cy, parent, menu, inst, param);
}
// The smallest int, -2147483648, which no real position would use. In Windows it applies to
// overlapped windows and counts in x or nWidth; y or nHeight is then not taken as a coordinate.
#define CW_USEDEFAULT ((int)0x80000000)
BOOL DestroyWindow(HWND hWnd);
// Worth asking again after each message sent to other code, since a handler may destroy the
// window. The up-down control does so after its notification and before every further step, as its
// state goes with the window.
BOOL IsWindow(HWND hWnd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
// The rectangle is in the window's own coordinates and starts at 0, 0, so right and bottom are its
// width and height. GetWindowRect gives screen coordinates; the two cannot be mixed without
// ClientToScreen or MapWindowPoints.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// A null window stands for the screen. A RECT can be mapped by passing its address as an LPPOINT
// with a count of 2, since it is laid out like two points.
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND hWndParent, POINT pt);
BOOL SetWindowText(HWND hWnd, LPCSTR lpString);
// nMaxCount includes the terminating zero, whereas GetWindowTextLength leaves it out, so a buffer
// for the whole text needs that length plus one.
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);
HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetAncestor(HWND hWnd, UINT gaFlags);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetTopWindow(HWND hWnd);
HWND GetDesktopWindow();
LONG GetWindowLong(HWND hWnd, int nIndex);
// A style is changed by reading it, altering the bits and writing it back; writing one flag alone
// would clear the others. For pointers use SetWindowLongPtr, because LONG drops their upper half.
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
int GetDlgCtrlID(HWND hWnd);
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);
HWND FindWindowEx(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow);
#define FindWindowA FindWindow
DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);
BOOL SetProp(HWND hWnd, LPCSTR lpString, HANDLE hData);
HANDLE GetProp(HWND hWnd, LPCSTR lpString);
HANDLE RemoveProp(HWND hWnd, LPCSTR lpString);

HWND SetFocus(HWND hWnd);
HWND GetFocus();
// Sends mouse input to one window even when the cursor leaves it, as a drag needs. Each capture
// should be matched by ReleaseCapture, and WM_CAPTURECHANGED tells of a loss that the window did
// not ask for.
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hWnd);
BOOL BringWindowToTop(HWND hWnd);

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL UpdateWindow(HWND hWnd);
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);

// ---- messages
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so lParam must not point at a local variable. The up-down
// control passes the address of its local NMUPDOWN and reads iDelta back, which works only because
// it uses SendMessage.
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL SendNotifyMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Despite the BOOL it has three results: positive for a message, 0 for WM_QUIT and -1 for an
// error. A loop that tests only for non-zero would go on after an error.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessage(const MSG* lpMsg);
BOOL WaitMessage();
DWORD GetQueueStatus(UINT flags);
BOOL InSendMessage();
DWORD GetMessageTime();
DWORD GetMessagePos();  // the cursor's screen point when the last message was taken
// The cast to short brings back the sign that LOWORD loses. A point 5 pixels left of the origin
// has 0xFFFB in the low half: LOWORD gives 65531 and this gives -5. Captured mice and screens left
// of the main one produce such values.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define MOUSEEVENTF_MOVE 0x0001
#define MOUSEEVENTF_LEFTDOWN 0x0002
#define MOUSEEVENTF_LEFTUP 0x0004
#define MOUSEEVENTF_RIGHTDOWN 0x0008
#define MOUSEEVENTF_RIGHTUP 0x0010
#define MOUSEEVENTF_MIDDLEDOWN 0x0020
#define MOUSEEVENTF_MIDDLEUP 0x0040
#define MOUSEEVENTF_WHEEL 0x0800
// With this flag dx and dy are places on a 0 to 65535 scale across the screen, not pixels; without
// it they are relative. They are DWORDs, so a move to the left is a negative number cast to
// unsigned.
#define MOUSEEVENTF_ABSOLUTE 0x8000
// A mouse event as the hardware gives it: moves the cursor and puts the button messages
// into the input queue of the window under the cursor (or the one holding the capture).
void mouse_event(DWORD dwFlags, DWORD dx, DWORD dy, DWORD dwData, ULONG_PTR dwExtraInfo);
namespace svy {
void NoteMessagePos(POINT pt);
// Whether the window procedure runs for this message as the message loop dispatched it
// from the queue (posted), not from a SendMessage of this thread or another.
bool IsDispatchedFromQueue(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
}  // namespace svy
// Where a window procedure sends what it does not handle itself, as the up-down control does after
// its switch. A message that it swallows by returning 0 loses its default behaviour.
LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// For a replaced window procedure to call the earlier one. Pass the pointer that SetWindowLongPtr
// returned; reading the current procedure afterwards would give the replacement, which would then
// call itself.
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// The same string gives the same number, but the number is known only at run time, so it has to be
// compared with if and cannot be a case label.
UINT RegisterWindowMessage(LPCSTR lpString);
#define RegisterWindowMessageA RegisterWindowMessage
#define SendMessageA SendMessage
#define PostMessageA PostMessage
ATOM GlobalAddAtom(LPCSTR lpString);
ATOM GlobalFindAtom(LPCSTR lpString);
ATOM GlobalDeleteAtom(ATOM nAtom);
UINT GlobalGetAtomName(ATOM nAtom, LPSTR lpBuffer, int nSize);
ATOM AddAtom(LPCSTR lpString);
ATOM FindAtom(LPCSTR lpString);
ATOM DeleteAtom(ATOM nAtom);
UINT GetAtomName(ATOM nAtom, LPSTR lpBuffer, int nSize);

// ---- timers (on the host's clock)
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// ---- input state, cursor, screen
SHORT GetKeyState(int nVirtKey);
// The top bit means that the key is down, which makes the SHORT negative: test result < 0 or &
// 0x8000. A plain non-zero test would also react to the low bit.
SHORT GetAsyncKeyState(int vKey);
// The buffer must hold 256 bytes, one for each virtual key code; no size is passed to check it.
BOOL GetKeyboardState(LPBYTE lpKeyState);
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int X, int Y);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
int ShowCursor(BOOL bShow);
UINT GetDoubleClickTime();
BOOL MessageBeep(UINT uType);
// pvParam has no type of its own: uiAction decides what it must point at, a RECT for
// SPI_GETWORKAREA for example.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, LPVOID pvParam, UINT fWinIni);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags);
HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags);
HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags);
BOOL GetMonitorInfo(HMONITOR hMonitor, LPMONITORINFO lpmi);

// ---- dialogs
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
// Runs the dialog until EndDialog and returns the value given there, whereas CreateDialogParam
// returns the window at once and leaves the message loop to the caller. A dialog must be closed
// the way it was opened: EndDialog here, DestroyWindow there.
INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam);
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// Zero may be a typed 0 or text that is no number, and lpTranslated tells which. With bSigned the
// UINT holds a signed value, so cast it to int: -3 comes back as 0xFFFFFFFD.
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
// Works on a run of ids: it clears the buttons from first to last and checks the one named. The
// buttons of a group therefore need consecutive ids, with no other control's id among them.
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
// Turns dialog units into pixels in place, using the dialog's font: a horizontal unit is a quarter
// of the average character width, a vertical one an eighth of its height. With 8 by 16 characters,
// 50 by 14 units become 100 by 28 pixels.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
LONG GetDialogBaseUnits();
// Non-zero means that the message has already been dealt with, so the loop must skip
// TranslateMessage and DispatchMessage, or the message is handled twice.
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);

// ---- message boxes (answered by the responder)
int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
#define MessageBoxA MessageBox

// ---- resources of a module (win32/Resources.h has the data)
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
#define LoadStringA LoadString
HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);

// ---- menus: a menu bar or popup and its items; a popup item's id is its sub-menu's handle.
// MF_BYCOMMAND looks into the sub-menus as well, MF_BYPOSITION only at the menu itself.
typedef struct tagTPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
} TPMPARAMS, *LPTPMPARAMS;
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);  // with its sub-menus
BOOL IsMenu(HMENU hMenu);
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
#define LoadMenuA LoadMenu
// The id is pointer-sized because with MF_POPUP it carries the sub-menu's handle. Such a sub-menu
// then belongs to this menu and goes with it in DestroyMenu.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// Replaces the item's flags, id and text together, so pass again whatever should stay;
// CheckMenuItem and EnableMenuItem change one state only.
BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);  // a sub-menu stays alive
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);  // a sub-menu is destroyed
#define AppendMenuA AppendMenu
#define InsertMenuA InsertMenu
#define ModifyMenuA ModifyMenu
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int nPos);  // 0xFFFFFFFF for a popup item
HMENU GetSubMenu(HMENU hMenu, int nPos);
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
#define GetMenuStringA GetMenuString
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);    // the previous state
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);  // the previous state
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
BOOL DrawMenuBar(HWND hWnd);
// Sends WM_INITMENU and WM_INITMENUPOPUP (the popup and each sub-menu) to the owner, puts the
// menu before the responder, then posts the choice as WM_COMMAND, or returns it under
// TPM_RETURNCMD with nothing posted.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
// Under TPM_RETURNCMD the BOOL holds a command id and not just TRUE or FALSE, with 0 when nothing
// was chosen. Ids offered in such a menu should therefore not be 0.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm);
namespace svy {
// Told when a menu is destroyed, to drop what refers to its handle.
using MenuGoneListener = void (*)(HMENU);
// The listener is a plain function pointer with the handle as its only argument, so it has to find
// its own data through something global.
void SetMenuGoneListener(MenuGoneListener listener);
size_t LiveMenuCount();  // menus made and not yet destroyed: a test's leak check
}  // namespace svy

// ---- our own additions for the drawing layer and the host
namespace svy {
// The window's half of BeginPaint and EndPaint (the drawing layer's BeginPaint calls it):
// the update rectangle and erase flag go into the paint structure, WM_ERASEBKGND is sent
// when erasing is due, and the window is validated.
HDC BeginPaintOf(HWND hWnd, PAINTSTRUCT* ps);
// Closes what BeginPaintOf opened and needs the same window and structure. The up-down control
// calls it as the last step of painting, after its last use of the device context.
BOOL EndPaintOf(HWND hWnd, const PAINTSTRUCT* ps);
// The drawing layer supplies the device context of a window's paint and takes it back;
// without one a paint has a null device context.
using PaintDcBegin = HDC (*)(HWND hWnd, const RECT& rcPaint);
using PaintDcEnd = void (*)(HWND hWnd, HDC hdc);
// The two functions belong together: what begin hands out for a window, end takes back, so replace
// both at once.
void SetPaintDcProvider(PaintDcBegin begin, PaintDcEnd end);
// The drawing layer draws the pictures of buttons and statics (BS_ICON, BS_BITMAP, SS_ICON,
// SS_BITMAP): an icon (IMAGE_ICON) or bitmap (IMAGE_BITMAP), centred in the rectangle or at
// its top-left; without a painter nothing is drawn.
using ImagePainter = void (*)(HDC hdc, HANDLE image, UINT type, const RECT& where, bool centre, bool disabled);
void SetImagePainter(ImagePainter painter);
// The handle arrives untyped, so type must match what image really is; the painter has nothing
// else to tell an icon from a bitmap. The arguments are those of ImagePainter, in the same order.
void PaintImage(HDC hdc, HANDLE image, UINT type, const RECT& where, bool centre, bool disabled);
// The drawing layer paints the cells of list controls: the rectangle filled with the
// background (unless CLR_NONE), the text in its colour, left-aligned and centred
// vertically, and a one-pixel frame in the grid colour (unless CLR_NONE).
using CellPainter = void (*)(HDC hdc, const RECT& cell, const char* text, COLORREF text_colour, COLORREF back,
                             COLORREF grid);
void SetCellPainter(CellPainter painter);
// CLR_NONE works for each colour separately: with it as back, whatever was painted before stays
// visible behind the text, and with it as grid the cell has no frame.
void PaintCell(HDC hdc, const RECT& cell, const char* text, COLORREF text_colour, COLORREF back, COLORREF grid);
// Told of every paint as it ends, before its device context goes (what a window painted).
using PaintObserver = void (*)(HWND hWnd, HDC hdc);
// The observer runs while the device context still exists and must not keep the handle for later
// use. It can be null when no drawing layer supplies one.
void SetPaintObserver(PaintObserver observer);
}  // namespace svy

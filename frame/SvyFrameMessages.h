// The survey frame's private window messages, shared with the host and the sibling
// libraries that send them.
#pragma once
#include "win32/WinTypes.h"

inline constexpr UINT WM_VMSG_DMMESSAGE = 0x800D;        // wParam 1: the DM code records changed
inline constexpr UINT WM_VMSG_CHANGEDEMATTRSW = 0x800E;  // the display switches changed
inline constexpr UINT WM_VMSG_PARTEXTRACT = 0x8011;      // wParam the document
inline constexpr UINT WM_VMSG_PARTEXTRACTOFF = 0x8012;   // wParam the document
inline constexpr UINT WM_VMSG_PARTMAKEZUMEN = 0x8015;    // wParam the document
inline constexpr UINT WM_VMSG_SNAPMODECHANGED = 0x8028;  // wParam the mode, lParam the flags
inline constexpr UINT WM_VMSG_PARTLISTPRINT = 0x8029;    // wParam the document, lParam the printer's
inline constexpr UINT WM_VMSG_QRXSTOCKERLOAD = 0x80FF;   // lParam 0 load, 1 post the command
inline constexpr UINT WM_VMSG_3DVIEWX64PROC = 0x8109;    // for the 3D-view manager
// The document board that carries the parts of a part message.
inline constexpr DWORD SVY_PARTMSG_BOARD = 0x60;
// The command that loads the stocked field data.
inline constexpr UINT ID_SVY_QRXSTOCKERLOAD = 33263;

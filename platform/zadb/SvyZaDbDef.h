// Values shared by the coordinate-point database and its callers: addresses, the
// "no value" of a coordinate, the event types and the find block.
#pragma once
#include <cstdint>

#include "win32/WinTypes.h"

// A coordinate that has no value (an empty field in the entry dialog).
#define SVYZA_NOVAL 1e-16
// Addresses 0 and 0xFFFFFFFF name no point; searches return 0xFFFFFFFF for none.
#define SVYZA_NOADDR 0xFFFFFFFFUL
// Longest name the database stores, in bytes (the find block holds 255 and a terminator).
#define SVYZA_MAXNAME 255
// Point numbers run from 1 to this; 0 means "no number".
#define SVYZA_MAXNO 0x7FFFFFFFUL

// Events the database sends to its manager's callback, each with the point's address.
// Every change comes as a pair, "before" then "after", except an append, which has
// no point before it. The flag is 0 for a change the caller made, 1 for a change
// made by undo and 2 for one made by redo.
enum tagSVYZADB_EVT_TYPE {
  SVYZADB_EVT_APPEND = 1,       // a point was added (also: an undone delete, a redone append)
  SVYZADB_EVT_PREREF = 2,       // its use count is about to change
  SVYZADB_EVT_REF = 3,          // its use count changed (never undone: parts own the counts)
  SVYZADB_EVT_PREPUT = 4,       // its record is about to be replaced
  SVYZADB_EVT_PUT = 5,          // its record was replaced
  SVYZADB_EVT_PREDELETE = 6,    // it is about to be removed (only undo of an append removes)
  SVYZADB_EVT_DELETE = 7,       // it was removed
  SVYZADB_EVT_PRETRASH = 8,     // it is about to go into the trash can
  SVYZADB_EVT_TRASH = 9,        // it went into the trash can
  SVYZADB_EVT_PRERESTORE = 10,  // it is about to come back out of the trash can
  SVYZADB_EVT_RESTORE = 11,     // it came back out of the trash can
};

#define SVYZADB_EVTFLAG_DIRECT 0
#define SVYZADB_EVTFLAG_UNDO 1
#define SVYZADB_EVTFLAG_REDO 2

// The manager's callback: type, flag, point address and the caller's value.
typedef void (*SVYZADB_EVTPROC)(tagSVYZADB_EVT_TYPE type, unsigned short flag, unsigned long address, long user);

// Condition bits of a find block. Bits not named here select nothing.
#define SVYZAFF_NAME 0x00000008UL    // the name equals szName byte for byte
#define SVYZAFF_NO 0x00000010UL      // the number lies in dwNo[0] .. dwNo[1]
#define SVYZAFF_ACTIVE 0x00010000UL  // only points outside the trash can
#define SVYZAFF_BLOCK 0x10000000UL   // marks a block filled in this layout; selects nothing
// The defaults: every point outside the trash can.
#define SVYZAFF_DEFAULT (SVYZAFF_BLOCK | SVYZAFF_ACTIVE)

// The find block of FindNext, fields in the library's order. Callers set it to its
// defaults, change the condition word and the fields it names, and call FindNext
// until it returns 0; each call leaves the next point's address in dwAddr.
struct SVYZAFFBLK {
  DWORD dwCursor;    // the library's place in the scan; 0 to start
  DWORD dwAddr;      // 0xFFFFFFFF to start; out: the point found
  DWORD dwFlag;      // condition word (SVYZAFF_*)
  DWORD dwTime[6];   // times of the search (the current time by default); no condition reads them
  double dXYZ[6];    // coordinate bounds (1e-16 by default); no condition reads them
  char szName[256];  // name for SVYZAFF_NAME, always terminated
  DWORD dwNo[3];     // number range for SVYZAFF_NO: from, to; the third word is 0

  // The defaults, as every caller starts from them.
  SVYZAFFBLK() { Init(); }
  void Init();
  // Copies at most 255 bytes of `name` and terminates it.
  void SetName(const char* name);
};

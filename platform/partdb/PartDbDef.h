// Values shared by the part database and its callers: record numbers, field codes,
// the event types and modes, the block types and the header switch record.
#pragma once
#include <cstdint>

#include "win32/WinTypes.h"

// Record (part) numbers 0 and 0xFFFFFFFF name no part; searches return 0xFFFFFFFF.
#define PARTDB_NOREC 0xFFFFFFFFUL
// Block numbers run from 0 to 0xFFFD; 0xFFFE stands before the first block of a walk
// and 0xFFFF names no block.
#define PARTDB_NOBLK 0xFFFF
#define PARTDB_BLKTOP 0xFFFE
// The program (database number) of the parcels.
#define PARTDB_PRG_KAKUTI 101
// Longest name and remarks of a part, in bytes (each field holds a terminator besides).
#define PARTDB_MAXNAME 64
#define PARTDB_MAXBIKOU 64

// ---------------------------------------------------------------------------
// Field codes
//
// Every field of a part record carries a 32-bit code that tells what its values are.
// The codes below are built so that the callers' code tests meet them:
//   point field     class 0x400000 with 0x460301 (kind 2: a point the part made, which
//                   goes with the part when it is deleted) or 0x2460300 (kind 1: a point
//                   the part only uses); values are coordinate-point addresses.
//   part field      class 0x300000, 0xF0000 nibble neither 0xD nor 0xF; values are part
//                   numbers; the low 16 bits name the program referred to (0: any).
//   survey part     a part field with bit 27 (0x8000000) besides.
//   mixed field     code AND 0x0FFFFFFF = 0xE60000; a value with its top bit set is a
//                   point address (top bit cleared, 0xFFFFFFFF staying itself), any
//                   other a part number.
//   plain value     class 0x100000; numbers, dates and texts of the part program.
// `idx` tells fields of one class apart.
constexpr DWORD PARTFC_ZA1(DWORD idx) { return 0x02460300UL | ((idx & 0x0F) << 4) | (((idx >> 4) & 0x0F) << 12); }
constexpr DWORD PARTFC_ZA2(DWORD idx) { return 0x00460301UL | ((idx & 0x0F) << 4) | (((idx >> 4) & 0x0F) << 12); }
constexpr DWORD PARTFC_PART(WORD prg, DWORD idx) {
  return 0x00300000UL | ((idx & 0x7) << 24) | (((idx >> 3) & 0xF) << 28) | prg;
}
constexpr DWORD PARTFC_SVYPART(WORD prg, DWORD idx) { return PARTFC_PART(prg, idx) | 0x08000000UL; }
constexpr DWORD PARTFC_MIX(DWORD idx) { return 0x00E60000UL | ((idx & 0xF) << 28); }
constexpr DWORD PARTFC_VAL(DWORD idx) { return 0x00100000UL | (idx & 0xFFFF); }

// A field whose values are part numbers (part fields and survey part fields).
BOOL PartDB_IsFieldCodePartAddr(DWORD code);
// A mixed field of points and parts.
BOOL PartDB_IsFieldCodeMix(DWORD code);
// A mixed-field value as a part number (PARTDB_NOREC when it is a point address).
DWORD PartDB_MixToPart(DWORD value);

// Value kinds of a field, with their widths in a row.
enum PARTFIELD_KIND {
  PARTFK_DWORD = 1,   // 4 bytes, unsigned
  PARTFK_WORD = 2,    // 2 bytes, unsigned
  PARTFK_BYTE = 3,    // 1 byte
  PARTFK_DOUBLE = 4,  // 8 bytes, IEEE little-endian
  PARTFK_TEXT = 5,    // CP932 text, the width holds the terminator
};

// One field of a record type, as a part program declares it.
struct PARTFIELDDEF {
  DWORD code;
  BYTE kind;   // PARTFIELD_KIND
  WORD width;  // bytes; only read for PARTFK_TEXT (2 .. 4096)
};

// Record types: 1 a fixed record (one row), 2 a repeated record (any number of rows).
#define PARTRT_FIX 1
#define PARTRT_REP 2

// ---------------------------------------------------------------------------
// The header's switch word (offset 136 of the header, 172 of the record)
#define PARTSW_TEI 0x0100UL      // correction mark "訂"
#define PARTSW_EDIT 0x0800UL     // editing permitted
#define PARTSW_CALC 0x1000UL     // calculation permitted
#define PARTSW_PRINT 0x2000UL    // report output permitted
#define PARTSW_KANNIZU 0x4000UL  // drawing target (drawn while the part's block is not selected)
#define PARTSW_MASK 0x7F00UL     // the switches kept; the upper 16 bits are the reference count
#define PARTSW_DEFAULT (PARTSW_EDIT | PARTSW_CALC | PARTSW_PRINT | PARTSW_KANNIZU)

// Status word of the header (offset 0).
#define PARTST_USED 0x0001   // the record holds a part
#define PARTST_TRASH 0x0002  // the part is in the trash can

// Switch record of PartDB_SetSw: entry i stands for switch bit 0x100 << i (entries 3, 4
// and 5 are editing, calculation and report output, entry 6 the drawing target); an
// entry counts only when bit i of the mask is set. 0 turns the switch off, 1 on, and any
// other value (2: undetermined) leaves it as it is.
struct PARTRECHEAD_SWFLG {
  BYTE sw[7];
  WORD mask;
};

// ---------------------------------------------------------------------------
// Blocks of the part list
enum PARTDB_BLKTYPE {
  PARTDB_BLK_ALL = 1,     // block 0 holds every part, in the part manager's order
  PARTDB_BLK_SEARCH = 2,  // block 0 is the search list; a part may stand in it twice
  PARTDB_BLK_GROUP = 3,   // program groups: every part stands in exactly one
  PARTDB_BLK_INDEX = 4,   // part indexes: every part stands in exactly one
  PARTDB_BLK_DB = 8,      // not a block: record events name the whole database with it
};

// Mask bit of GetNextBlk and GetIDataNo: only blocks holding an active part, only
// active successors.
#define PARTDB_MASK_ACTIVE 0x0001

// ---------------------------------------------------------------------------
// Events the database sends to the callback of its handle. Record events carry block
// type PARTDB_BLK_DB and the part's program number; block events the block changed.
// A "before" event comes while the part still stands as it was, an "after" event when
// the change is made; both come after the change is on disk.
enum tagPARTDB_EVT_TYPE {
  PARTDB_EVT_RESET = 2,         // the whole database was read anew (record PARTDB_NOREC)
  PARTDB_EVT_APPEND = 101,      // a part was added
  PARTDB_EVT_HEAD = 103,        // its number changed
  PARTDB_EVT_SW = 105,          // its permission switches changed
  PARTDB_EVT_MARK = 109,        // its correction mark or drawing-target switch changed
  PARTDB_EVT_PREPUT = 114,      // its record is about to be replaced (still readable as it was)
  PARTDB_EVT_PUT = 115,         // its record was replaced
  PARTDB_EVT_PRETRASH = 116,    // it is about to go into the trash can
  PARTDB_EVT_TRASH = 117,       // it went into the trash can (it stays in its blocks)
  PARTDB_EVT_PRERESTORE = 118,  // it is about to come back out of the trash can
  PARTDB_EVT_RESTORE = 119,     // it came back
  PARTDB_EVT_PREREMOVE = 120,   // it is about to be deleted; its references are already let go
  PARTDB_EVT_REMOVE = 121,      // it is being deleted: last event, still readable, gone after it
  PARTDB_EVT_BLKRESET = 207,    // the block was rewritten (record PARTDB_NOREC)
  PARTDB_EVT_BLKAPPEND = 209,   // the part was put into the block
  PARTDB_EVT_BLKREMOVE = 211,   // the part is about to leave the block (still in it)
  PARTDB_EVT_BLKMOVE = 213,     // the part moved inside the block
};

// 0 for a change the caller made, 1 for one made by undo or redo.
enum tagPARTDB_EVT_MODE {
  PARTDB_EVTMODE_DIRECT = 0,
  PARTDB_EVTMODE_UNDO = 1,
};

// One event as the panes that follow the database take it.
struct PARTDB_EVENT {
  tagPARTDB_EVT_TYPE type;
  tagPARTDB_EVT_MODE mode;
  unsigned long record;
  PARTDB_BLKTYPE block;
  unsigned short n;
};

typedef void (*PARTDB_EVTPROC)(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record,
                               PARTDB_BLKTYPE block, unsigned short n, long user);

// Kinds and switch records shared by the part-drawing conditions: attribute kinds,
// record sources of a table, block types, and the two switch records of a drawing
// snapshot.
#pragma once
#include "win32/WinTypes.h"

// Attribute kinds of sets and tables.
enum SVYPZJKN_ATTRTYPE {
  SVYPZJKN_ATTRTYPE_NONE = 0,
  SVYPZJKN_ATTRTYPE_POINT = 1,
  SVYPZJKN_ATTRTYPE_LINE = 2,
  SVYPZJKN_ATTRTYPE_PAINT = 3,
};

// Where the records of a table come from.
enum SVYPZJKN_RECTYPE {
  SVYPZJKN_RECTYPE_DEF = 0,      // listed in the definition file
  SVYPZJKN_RECTYPE_SYSDB = 1,    // the codes of a system database
  SVYPZJKN_RECTYPE_USERDB = 2,   // the codes of a user database
  SVYPZJKN_RECTYPE_PRGRAM = 3,   // the part programs of the parent block
  SVYPZJKN_RECTYPE_PGMGRP = 4,   // the program groups of those programs
  SVYPZJKN_RECTYPE_PRTIDX = 5,   // the part-index blocks of the binder's part list
  SVYPZJKN_RECTYPE_PGMKIND = 6,  // the point blocks of the document
};

// Block types of a document's block tree.
enum SVYPZJKN_BLKTYPE {
  SVYPZJKN_BLKTYPE_NONE = 0,
  SVYPZJKN_BLKTYPE_SVY = 1,  // survey data
  SVYPZJKN_BLKTYPE_CAD = 2,  // layer divisions of the CAD model
  SVYPZJKN_BLKTYPE_MAP = 3,  // background maps
};

// Switch of one attribute set: the key is the set's position in the system conditions.
struct SVYPZBLK_ATTRSET {
  int nKey = 0;
  unsigned char bSw = 1;
};

// Switch of one survey-point code (101, 201, 301 ... 304, 901).
struct SVYPZBLK_POINT {
  int nKey = 0;
  unsigned char bSw = 1;
};

// Tags of the block switches in a document stream (little-endian 32-bit words).
#define SVYPZBLKSW_START 0x12345670UL     // start of the block switches
#define SVYPZBLKSW_SVYTOP 0x12345671UL    // the survey top's record follows
#define SVYPZBLKSW_MAPTOP 0x12345672UL    // the map top's record follows
#define SVYPZBLKSW_END 0x12345673UL       // end of the block switches
#define SVYPZBLKSW_CHILDREN 0x12345674UL  // the children of the last record follow
#define SVYPZBLKSW_CHILDEND 0x12345675UL  // end of the children
#define SVYPZBLKSW_BLOCK 0x12345676UL     // a block record
#define SVYPZBLKSW_CADTOP 0x12345677UL    // the CAD top's record follows
// The longest name of a block record, its closing zero included. Names come from
// definition lines and layer divisions and stay far below it; a record that claims
// more is damaged, and a longer name is written cut at a character boundary.
#define SVYPZBLKSW_MAXNAME 4096UL

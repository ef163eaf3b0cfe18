// The coordinate-database extension library: the image data of the points (photos
// of a station or a boundary mark). A point's record holds the address of its image;
// the addresses are registered with the binder's coordinate-point database.
#pragma once
#include "win32/WinTypes.h"

// TRUE when `imageAddr` is registered as image data in the database of the manager
// `hZaDB` (0 and 0xFFFFFFFF never are).
BOOL SvyZaEx_IsImageDataExAddr(void* hZaDB, DWORD imageAddr);
// Registers the image file `path` (a module path) and gives its address;
// 0xFFFFFFFF when it cannot be stored.
DWORD SvyZaEx_AppendImageData(void* hZaDB, const char* path);

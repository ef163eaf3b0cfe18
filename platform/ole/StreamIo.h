// Exact reads and writes of little-endian values on an OLE stream, for the stream layouts
// that are written field by field rather than through an archive. Every call tells whether
// all of its bytes went through.
#pragma once
#include "ole/Storage.h"
#include "win32/WinTypes.h"

namespace svy {

bool StmWriteAll(IStream* pStm, const void* p, ULONG n);
bool StmWriteU16(IStream* pStm, WORD v);
bool StmWriteU32(IStream* pStm, DWORD v);
// A short read is a failure; 0 bytes always succeed.
bool StmReadExact(IStream* pStm, void* p, ULONG n);
bool StmReadU16(IStream* pStm, WORD& v);
bool StmReadU32(IStream* pStm, DWORD& v);
// The bytes left after the stream's position; false when the stream cannot say.
bool StmRemaining(IStream* pStm, ULONGLONG& left);
// Moves the position on by n bytes, never past the end; false when fewer are left.
bool StmSkip(IStream* pStm, ULONGLONG n);

}  // namespace svy

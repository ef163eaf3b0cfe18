// The guard in front of the compound-file reader: the header, the allocation
// chains (FAT, mini FAT, DIFAT) and the directory tree are checked against the
// bytes before the reader sees them, so that a damaged file fails cleanly instead
// of sending the reader round a cycle or past the end.
#pragma once
#include <cstddef>
#include <cstdint>
#include "win32/WinTypes.h"

namespace svy::ole {

// The deepest the directory's sibling and child links may nest: the reader walks
// them recursively, and its own writer lays siblings out as one long list.
constexpr unsigned kMaxDirectoryDepth = 8192;

// True when the bytes begin with a compound-file header we can read (signature,
// byte order, sector sizes); says nothing about the rest.
// `size` is what the caller has of the header, `fileSize` the length of the file.
bool HasCompoundFileHeader(const uint8_t* data, size_t size, uint64_t fileSize);

// S_OK for a sound file; STG_E_INVALIDHEADER when the bytes are not a compound file
// (or its header is cut short); STG_E_DOCFILECORRUPT when a chain or the directory
// is broken (out of range, cyclic, cross-linked, too short for its size).
HRESULT CheckCompoundFile(const uint8_t* data, size_t size);

}  // namespace svy::ole

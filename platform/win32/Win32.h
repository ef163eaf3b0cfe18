// Everything of Windows that the module's code calls, in one include, as it would
// include <windows.h>.
#pragma once
#include "win32/CFileIo.h"
#include "win32/Clock.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/Profile.h"
#include "win32/Registry.h"
#include "win32/WinError.h"
#include "win32/WinTypes.h"

// The one platform header of Mellowtint's program code: the Win32 subset it calls.
// On Windows these are the system headers; everywhere else every declaration is our own
// layer's (platform/), running on the SDL or the headless host. The shared section is
// ours on both.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>
#include <ddraw.h>
#else
#include "win32/base.h"
#include "win32/kernel.h"
#include "win32/user.h"
#include "win32/gdi.h"
#include "win32/commdlg.h"
#include "win32/resources.h"
#include "win32/winmm.h"
#include "win32/ddraw.h"
#endif
#include "win32/shared_section.h"

// The one platform header of Mellowtint's program code: the Win32 subset it calls.
// On Windows this would be the system headers; here every declaration is our own
// layer's (platform/), running on the SDL or the headless host.
#pragma once

#include "win32/base.h"
#include "win32/kernel.h"
#include "win32/user.h"
#include "win32/gdi.h"
#include "win32/commdlg.h"
#include "win32/resources.h"
#include "win32/winmm.h"
#include "win32/ddraw.h"

// DirectDraw subset: the display-mode switch only (nothing is drawn through it).
#pragma once

#include "base.h"

// Declares the result codes, cooperation flags and abstract interface through which a display mode
// is set and restored.
#define DD_OK 0
#define DDERR_GENERIC ((HRESULT)0x80004005L)
#define DDERR_UNSUPPORTEDMODE ((HRESULT)0x8876024EL)
#define DDERR_NODIRECTDRAWHW ((HRESULT)0x887601FFL)
#define DDSCL_FULLSCREEN 0x00000001L
#define DDSCL_ALLOWREBOOT 0x00000002L
#define DDSCL_NOWINDOWCHANGES 0x00000004L
#define DDSCL_NORMAL 0x00000008L
#define DDSCL_EXCLUSIVE 0x00000010L

struct IUnknown;

// Callers cannot delete through this pointer because the destructor is protected; they let go with
// Release. It does not derive from IUnknown, which is only forward-declared here.
struct IDirectDraw {
    virtual ULONG Release() = 0;
    virtual HRESULT SetCooperativeLevel(HWND hWnd, DWORD dwFlags) = 0;
    virtual HRESULT SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP) = 0;
    virtual HRESULT RestoreDisplayMode() = 0;

protected:
    virtual ~IDirectDraw() = default;
};
typedef IDirectDraw* LPDIRECTDRAW;

HRESULT WINAPI DirectDrawCreate(GUID* lpGUID, LPDIRECTDRAW* lplpDD, IUnknown* pUnkOuter);

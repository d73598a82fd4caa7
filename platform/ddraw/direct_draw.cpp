// The DirectDraw subset: the display-mode switch. 800 x 600 at 32 bits is the one mode
// there is; the host makes it a full-screen window with an 800 x 600 logical screen.
// Without a display, DirectDrawCreate fails. Releasing the last reference gives the
// display back, as ending exclusive mode does on the platform.
// Implements: DirectDrawCreate, IDirectDraw::Release, SetCooperativeLevel,
// SetDisplayMode, RestoreDisplayMode.
#include "host/host.h"
#include "win32.h"

namespace {

class DirectDraw final : public IDirectDraw {
public:
    ULONG Release() override {
        ULONG left = --references_;
        if (left == 0) {
            if (mode_set_) host::set_fullscreen(false);
            delete this;
        }
        return left;
    }

    HRESULT SetCooperativeLevel(HWND hWnd, DWORD dwFlags) override {
        bool exclusive = dwFlags & DDSCL_EXCLUSIVE, fullscreen = dwFlags & DDSCL_FULLSCREEN;
        if (exclusive != fullscreen || (exclusive && !IsWindow(hWnd))) return DDERR_GENERIC;
        exclusive_ = exclusive;
        return DD_OK;
    }

    HRESULT SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP) override {
        if (dwWidth != DWORD(host::screen_width) || dwHeight != DWORD(host::screen_height) || dwBPP != 32)
            return DDERR_UNSUPPORTEDMODE;
        if (!exclusive_ || !host::set_fullscreen(true)) return DDERR_UNSUPPORTEDMODE;
        mode_set_ = true;
        return DD_OK;
    }

    HRESULT RestoreDisplayMode() override {
        if (mode_set_) host::set_fullscreen(false);
        mode_set_ = false;
        return DD_OK;
    }

private:
    ~DirectDraw() override = default;
    ULONG references_ = 1;
    bool exclusive_ = false;
    bool mode_set_ = false;
};

}  // namespace

HRESULT WINAPI DirectDrawCreate(GUID* lpGUID, LPDIRECTDRAW* lplpDD, IUnknown* pUnkOuter) {
    if (!lplpDD) return DDERR_GENERIC;
    *lplpDD = nullptr;
    if (lpGUID || pUnkOuter) return DDERR_GENERIC;
    if (!host::display_available()) return DDERR_NODIRECTDRAWHW;
    *lplpDD = new DirectDraw();
    return DD_OK;
}

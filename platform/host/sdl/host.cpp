// SDL host lifetime: SDL's video and event subsystems and the one window (audio is
// opened by the audio file when the layer asks for it). Runs with any SDL video
// driver, the "dummy" one (no display) included.
#include "host/host.h"
#include "sdl_video.h"

namespace host {

bool start() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SIGINT and SIGTERM end the process as they would any program; only closing the
    // window asks the program to close (WM_CLOSE).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Frames are presented from inside busy loops (the fill's message pumping); waiting
    // for the display's refresh there would slow them down.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("SDL_Init: %s", SDL_GetError());
        return false;
    }
    if (!sdl::open_video()) {
        SDL_Quit();
        return false;
    }
    sdl::register_wake_event();
    SDL_StopTextInput();  // characters come from the key events
    return true;
}

void stop() {
    sdl::close_video();
    SDL_Quit();
}

std::string instance_scope() { return {}; }

bool instance_scope_is_private() { return false; }

}  // namespace host

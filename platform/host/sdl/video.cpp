// SDL video: one window showing the 800 x 600 screen through a streaming texture. The
// renderer's logical size scales and letterboxes it in a larger window and maps mouse
// coordinates back. Without an accelerated renderer the software one is used. The
// window stays hidden until the first frame, so a program that ends before drawing
// anything (a second instance) never shows one.
#include <SDL.h>

#include "host/host.h"
#include "sdl_video.h"

namespace host {
namespace {

SDL_Window* main_window = nullptr;
SDL_Renderer* main_renderer = nullptr;
SDL_Texture* screen_texture = nullptr;

SDL_Renderer* create_renderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Shows the window. Drivers without a window system (dummy, offscreen) never report
// the input focus, so the focus event is made up for them.
void show_window() {
    SDL_ShowWindow(main_window);
    if (sdl::windowless_driver()) {
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        focus.window.windowID = SDL_GetWindowID(main_window);
        SDL_PushEvent(&focus);
    }
}

}  // namespace

namespace sdl {

SDL_Window* window() { return main_window; }

bool windowless_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0);
}
SDL_Renderer* renderer() { return main_renderer; }

bool open_video() {
    main_window = SDL_CreateWindow("Mellowtint", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, screen_width,
                                   screen_height, SDL_WINDOW_HIDDEN);
    if (!main_window) {
        SDL_Log("SDL_CreateWindow: %s", SDL_GetError());
        return false;
    }
    main_renderer = create_renderer(main_window);
    if (!main_renderer) {
        SDL_Log("SDL_CreateRenderer: %s", SDL_GetError());
        return false;
    }
    SDL_RenderSetLogicalSize(main_renderer, screen_width, screen_height);
    screen_texture = SDL_CreateTexture(main_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                       screen_width, screen_height);
    if (!screen_texture) {
        SDL_Log("SDL_CreateTexture: %s", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawColor(main_renderer, 0, 0, 0, 255);
    return true;
}

void close_video() {
    if (screen_texture) SDL_DestroyTexture(screen_texture);
    if (main_renderer) SDL_DestroyRenderer(main_renderer);
    if (main_window) SDL_DestroyWindow(main_window);
    screen_texture = nullptr;
    main_renderer = nullptr;
    main_window = nullptr;
}

void show_last_frame() {
    if (!main_renderer || !screen_texture) return;
    SDL_RenderClear(main_renderer);
    SDL_RenderCopy(main_renderer, screen_texture, nullptr, nullptr);
    SDL_RenderPresent(main_renderer);
}

}  // namespace sdl

void present(const Frame& frame) {
    if (!screen_texture) return;
    SDL_UpdateTexture(screen_texture, nullptr, frame.pixels, frame.stride * int(sizeof(uint32_t)));
    if (SDL_GetWindowFlags(main_window) & SDL_WINDOW_HIDDEN) show_window();
    sdl::show_last_frame();
}

void minimize_window() {
    if (main_window) SDL_MinimizeWindow(main_window);
}

void restore_window() {
    if (!main_window) return;
    SDL_RestoreWindow(main_window);
    SDL_RaiseWindow(main_window);
}

}  // namespace host

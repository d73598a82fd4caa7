// SDL video: one window showing the 800 x 600 screen, drawn by the CPU into the window's
// own surface (no renderer: where there is no GPU, SDL's accelerated renderer is OpenGL
// in software, no faster for this screen and tens of megabytes and threads heavier). The
// screen is placed and scaled as placement.h says, sharp pixels by SDL's blit, smooth
// ones by smooth_scale.h. A present draws only the tiles that changed since the last frame,
// from the frame's own pixels (the host keeps no copy of them).
// The window is made when the first frame comes, at its final size with its final flags,
// so a program that ends before drawing anything (a second instance) never shows one and
// no resize or full-screen request waits for a window manager.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "host/host.h"
#include "placement.h"
#include "sdl_video.h"
#include "smooth_scale.h"

namespace host {
namespace {

struct Video {
    SDL_Window* window = nullptr;
    SDL_Surface* screen = nullptr;  // the last frame, in the window surface's pixel format
    Frame shown{};                  // the last frame presented (no pixels before the first)
    sdl::Placement placement;
    std::optional<sdl::SmoothScale> smooth;  // with a smooth placement on a 32-bit surface
    int surface_width = 0, surface_height = 0;
    SDL_Surface* drawn_on = nullptr;  // the window surface that holds the last frame
    bool fullscreen = false;  // what the program asked for (ignored when windowed)
    CursorImage icon;
    // A present's screen rectangles and the window rectangles drawn for them, kept to
    // reuse their memory.
    std::vector<SDL_Rect> changed, drawn;
} video;

bool wants_fullscreen() { return video.fullscreen && !options().windowed; }

// Drivers without a window system (dummy, offscreen) never report the input focus, so
// the focus event is made up for them.
void push_focus_for_windowless_driver() {
    if (!sdl::windowless_driver()) return;
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    focus.window.windowID = SDL_GetWindowID(video.window);
    SDL_PushEvent(&focus);
}

void set_icon(SDL_Window* window, const CursorImage& image) {
    if (!window || image.argb.empty()) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.argb.data()), image.width,
                                                              image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

SDL_Window* create_window() {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    SDL_Rect bounds{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen_width, screen_height};
    bool x11 = SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    if (!wants_fullscreen()) {
        flags |= SDL_WINDOW_RESIZABLE;
    } else if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        // On X11 the full-screen state is given before the window is mapped (SDL's own
        // request waits for the window manager's answer); elsewhere SDL's flag does it.
        flags |= SDL_WINDOW_BORDERLESS | (x11 ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_Window* window = SDL_CreateWindow("Mellowtint", bounds.x, bounds.y, bounds.w, bounds.h, flags);
    if (!window) {
        SDL_Log("SDL_CreateWindow: %s", SDL_GetError());
        return nullptr;
    }
    if (wants_fullscreen() && x11) sdl::ask_x11_fullscreen(window);
    set_icon(window, video.icon);
    SDL_ShowWindow(window);
    return window;
}

// The window surface, with the screen placed anew when its size or pixel format changed
// (all black then, and everything drawn again). Null when the window has none.
SDL_Surface* window_surface(bool& placed_anew) {
    SDL_Surface* surface = SDL_GetWindowSurface(video.window);
    placed_anew = false;
    if (!surface) return nullptr;
    if (!video.screen || video.screen->format->format != surface->format->format) {
        SDL_FreeSurface(video.screen);
        video.screen = SDL_CreateRGBSurfaceWithFormat(0, screen_width, screen_height, 32, surface->format->format);
        placed_anew = true;
    }
    placed_anew |= surface->w != video.surface_width || surface->h != video.surface_height;
    if (!video.screen) return nullptr;
    if (placed_anew) {
        video.surface_width = surface->w;
        video.surface_height = surface->h;
        video.placement = sdl::place_screen(surface->w, surface->h);
        video.smooth.reset();
        if (video.placement.smooth && surface->format->BytesPerPixel == 4)
            video.smooth.emplace(video.placement.width, video.placement.height);
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    return surface;
}

// Scales a screen rectangle into the window surface, nearest pixel: exact at a
// whole-number scale. A smooth placement on a surface the filter cannot take (not 32
// bits) is drawn whole. Returns the window rectangle drawn.
SDL_Rect draw_sharp(SDL_Surface* surface, SDL_Rect area) {
    const sdl::Placement& p = video.placement;
    int scale = p.height / screen_height;
    SDL_Rect target{p.x + area.x * scale, p.y + area.y * scale, area.w * scale, area.h * scale};
    if (p.smooth) area = {0, 0, screen_width, screen_height}, target = {p.x, p.y, p.width, p.height};
    SDL_BlitScaled(video.screen, &area, surface, &target);
    return target;
}

// Filters a screen rectangle from `source` (the screen in the window surface's pixel
// format, `stride` pixels a row) into the window surface: the window pixels it reaches,
// each as a whole filtered screen would give it. Returns the window rectangle drawn.
SDL_Rect draw_smooth(SDL_Surface* surface, const SDL_Rect& area, const uint32_t* source, int stride) {
    const sdl::Placement& p = video.placement;
    int left = 0, top = 0, right = 0, bottom = 0;
    video.smooth->target_columns(area.x, area.x + area.w, left, right);
    video.smooth->target_rows(area.y, area.y + area.h, top, bottom);
    int pitch = surface->pitch / 4;
    SDL_LockSurface(surface);
    video.smooth->area(source, stride, static_cast<uint32_t*>(surface->pixels) + size_t(p.y) * pitch + p.x, pitch,
                       left, top, right, bottom);
    SDL_UnlockSurface(surface);
    return SDL_Rect{p.x + left, p.y + top, right - left, bottom - top};
}

// Converts a screen rectangle of the last frame into `to` (in its pixel format) at (x, y).
void convert_shown(const SDL_Rect& area, SDL_Surface* to, int x, int y) {
    const Frame& f = video.shown;
    SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGB888, f.pixels + size_t(area.y) * f.stride + area.x,
                      f.stride * 4, to->format->format,
                      static_cast<uint8_t*>(to->pixels) + size_t(y) * to->pitch + x * to->format->BytesPerPixel,
                      to->pitch);
}

// Draws a screen rectangle into the window surface: at the screen's own size straight
// from the last frame; scaled smoothly from the last frame too where the window surface
// has its pixel format; otherwise through the screen surface. Returns the window
// rectangle drawn.
SDL_Rect draw_area(SDL_Surface* surface, const SDL_Rect& area) {
    const sdl::Placement& p = video.placement;
    if (p.width == screen_width && p.height == screen_height) {
        SDL_LockSurface(surface);
        convert_shown(area, surface, p.x + area.x, p.y + area.y);
        SDL_UnlockSurface(surface);
        return SDL_Rect{p.x + area.x, p.y + area.y, area.w, area.h};
    }
    if (video.smooth && surface->format->format == SDL_PIXELFORMAT_RGB888)
        return draw_smooth(surface, area, video.shown.pixels, video.shown.stride);
    convert_shown(area, video.screen, area.x, area.y);
    if (!video.smooth) return draw_sharp(surface, area);
    return draw_smooth(surface, area, static_cast<const uint32_t*>(video.screen->pixels), video.screen->pitch / 4);
}

// Draws the screen rectangles of video.changed into the window and shows them; all of
// the screen after a change of the window's size or format.
void draw_changed() {
    bool placed_anew = false;
    SDL_Surface* surface = window_surface(placed_anew);
    if (!surface || !video.shown.pixels) return;
    if (placed_anew || (video.placement.smooth && !video.smooth))
        video.changed.assign(1, SDL_Rect{0, 0, screen_width, screen_height});
    video.drawn.clear();
    for (const SDL_Rect& area : video.changed) video.drawn.push_back(draw_area(surface, area));
    video.drawn_on = surface;
    if (placed_anew) SDL_UpdateWindowSurface(video.window);
    else SDL_UpdateWindowSurfaceRects(video.window, video.drawn.data(), int(video.drawn.size()));
}

// Sets video.changed to the frame's changed parts: in each row of tiles, for each run of
// neighbouring tiles with a changed part, the bounding rectangle of their parts.
void find_changes(const Frame& frame) {
    std::vector<SDL_Rect>& changed = video.changed;
    changed.clear();
    for (int band = 0; band < tiles_down; ++band) {
        const TileChange* tiles = &frame.changes[band * tiles_across];
        const int top = band * tile_height;
        for (int t = 0; t < tiles_across; ++t) {
            if (tiles[t].empty()) continue;
            int left = t * tile_width + tiles[t].left, right = 0, part_top = tile_height, part_bottom = 0;
            for (; t < tiles_across && !tiles[t].empty(); ++t) {
                right = t * tile_width + tiles[t].right;
                part_top = std::min<int>(part_top, tiles[t].top);
                part_bottom = std::max<int>(part_bottom, tiles[t].bottom);
            }
            const int bottom = std::min(top + part_bottom, screen_height);
            changed.push_back(SDL_Rect{left, top + part_top, right - left, bottom - top - part_top});
        }
    }
}

}  // namespace

namespace sdl {

SDL_Window* window() { return video.window; }

bool windowless_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && is_windowless(driver);
}

bool is_windowless(const char* driver) {
    return SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0 ||
           SDL_strcmp(driver, "evdev") == 0;
}

bool fullscreen_wanted() { return wants_fullscreen(); }

void set_fullscreen_wanted(bool on) { video.fullscreen = on; }

void close_video() {
    SDL_FreeSurface(video.screen);
    if (video.window) SDL_DestroyWindow(video.window);
    video = Video{};
}

void show_last_frame() {
    if (!video.window) return;
    video.changed.assign(1, SDL_Rect{0, 0, screen_width, screen_height});
    draw_changed();
}

void show_exposed_frame() {
    if (!video.window) return;
    SDL_Surface* surface = SDL_GetWindowSurface(video.window);
    bool kept = surface && surface == video.drawn_on && surface->w == video.surface_width &&
                surface->h == video.surface_height;
    if (kept) SDL_UpdateWindowSurface(video.window);
    else show_last_frame();
}

void screen_point(int x, int y, int& screen_x, int& screen_y) {
    Placement placement{0, 0, screen_width, screen_height};
    if (video.window) {
        int width = 0, height = 0;
        SDL_GetWindowSize(video.window, &width, &height);
        placement = place_screen(width, height);
    }
    window_to_screen(placement, x, y, screen_x, screen_y);
}

}  // namespace sdl

void present(const Frame& frame) {
    const SDL_Rect whole{0, 0, screen_width, screen_height};
    if (video.shown.pixels && frame.changes) find_changes(frame);
    else video.changed.assign(1, whole);
    video.shown = frame;
    if (!video.window) {
        video.window = create_window();
        if (!video.window) return;
        push_focus_for_windowless_driver();
        video.changed.assign(1, whole);
    }
    if (!video.changed.empty()) draw_changed();
}

void set_window_icon(const CursorImage& image) {
    video.icon = image;
    set_icon(video.window, image);
}

void minimize_window() {
    if (video.window) SDL_MinimizeWindow(video.window);
}

void restore_window() {
    if (!video.window) return;
    SDL_RestoreWindow(video.window);
    SDL_RaiseWindow(video.window);
}

}  // namespace host

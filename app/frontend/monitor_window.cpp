/*
 * Runs the live monitor as an SDL window. open() sets up the video subsystem, the window and the
 * renderer; each show() uploads a picture to a streaming texture and draws it letterboxed, and
 * poll() empties the event queue into one MonitorInput. The two directions share the picture's
 * rectangle: show() stores where it drew, and poll() uses that to turn window positions into
 * fractions of the picture.
 */
#include "frontend/monitor_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "display/chip_display.h"
#include "frontend/key_translation.h"
#include "frontend/live_display.h"

namespace frontend {

namespace {

constexpr int INITIAL_WIDTH = 960;  // a comfortable 4:3 window on any desktop
constexpr int INITIAL_HEIGHT = 720;

// A variable that is present but empty counts as not set.
bool set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

std::unique_ptr<MonitorWindow> MonitorWindow::open(const std::string& title, std::string& error) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!set(x11) && !set(wayland)) {
        error = "no display to open the monitor window on (neither DISPLAY nor WAYLAND_DISPLAY is set); run "
                "without --display window for a headless run";
        return nullptr;
    }
    // Only a window system will do: when the display cannot be reached the
    // library would otherwise fall back to a driver that shows nothing
    // (the console's framebuffer, or none at all), and the run would go on
    // with no window to answer it.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string displays;
        // With both set, the message lists them as "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0".
        if (set(x11)) displays = std::string("DISPLAY=") + x11;
        if (set(wayland)) displays += (displays.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + wayland;
        error = "cannot open the display (" + displays + "): " + SDL_GetError();
        return nullptr;
    }
    // From here on the destructor undoes the subsystem start and whatever else was created, so a
    // failure below can simply return.
    std::unique_ptr<MonitorWindow> w(new MonitorWindow);
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, INITIAL_WIDTH,
                                  INITIAL_HEIGHT, SDL_WINDOW_RESIZABLE);
    // The renderer is tried only when there is a window, so the one null test below covers both
    // failures.
    if (w->window_ != nullptr) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (w->renderer_ == nullptr) {
        error = std::string("cannot create the monitor window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL applies this hint when a texture is created, so it has to be set before the first
    // show().
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_StartTextInput();
    return w;
}

MonitorWindow::~MonitorWindow() {
    // The texture belongs to the renderer and the renderer to the window, hence this order.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void MonitorWindow::show(const sim::RgbImage& picture, double aspect) {
    if (picture.width <= 0 || picture.height <= 0) return;
    // The texture is kept while the picture's size stays the same and is rebuilt when a mode
    // change alters it. If creation fails, the null pointer makes the next call try again.
    if (texture_ == nullptr || texture_width_ != picture.width || texture_height_ != picture.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, picture.width,
                                     picture.height);
        texture_width_ = picture.width;
        texture_height_ = picture.height;
        if (texture_ == nullptr) return;
    }
    // The row pitch is in bytes at 4 per pixel: a 640-pixel row takes 2560.
    SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(), picture.width * 4);

    int window_w = 0, window_h = 0;
    SDL_GetRendererOutputSize(renderer_, &window_w, &window_h);
    // Letterbox: the largest rectangle of the picture's aspect that fits.
    int w = window_w, h = static_cast<int>(std::lround(window_w / aspect));
    // Full width is tried first. A 1280x720 window at 4:3 would need a height of 960, so the
    // height becomes 720, the width 960, and bars of 160 pixels remain on the left and right.
    if (h > window_h) {
        h = window_h;
        w = static_cast<int>(std::lround(window_h * aspect));
    }
    // Kept at 1 or more because place_on_picture() divides by them.
    picture_w_ = std::max(w, 1);
    picture_h_ = std::max(h, 1);
    picture_x_ = (window_w - w) / 2;
    picture_y_ = (window_h - h) / 2;
    const SDL_Rect target{picture_x_, picture_y_, w, h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void MonitorWindow::show(const sim::KtChip& chip, uint64_t now_ns, sim::RawFrame& frame) {
    // Must run before the aspect is computed, as it fills in the frame's geometry.
    sim::monitor_picture(chip, now_ns, frame, picture_);
    show(picture_, display_aspect(frame));
}

bool MonitorWindow::place_on_picture(int window_x, int window_y, MonitorInput& input) const {
    const double fx = static_cast<double>(window_x - picture_x_) / picture_w_;
    const double fy = static_cast<double>(window_y - picture_y_) / picture_h_;
    // A point on the bars leaves the input untouched. With the picture at x = 160 and 960 wide,
    // window x 640 gives 480 / 960 = 0.5, while 1120 gives 1.0 and is already outside.
    if (fx < 0 || fx >= 1 || fy < 0 || fy >= 1) return false;
    input.pointer_x = fx;
    input.pointer_y = fy;
    return true;
}

void MonitorWindow::set_title(const std::string& title) {
    // The live display sends the title with every picture, so an unchanged one is not passed on to
    // the window system.
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_, title_.c_str());
}

MonitorInput MonitorWindow::poll() {
    MonitorInput input;
    SDL_Event event;
    // Takes all queued events at once: keys and buttons keep their order, while of several pointer
    // positions the last one stands.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: input.close_requested = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) input.close_requested = true;
            break;
        case SDL_KEYDOWN:
            // F12 is the window's own: the program has no use for it.
            if (event.key.keysym.sym == SDLK_F12 && (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_SHIFT)) == 0) {
                input.screenshot_requested = true;
                break;
            }
            if (auto key = translate_key_down(event.key.keysym.sym, event.key.keysym.mod)) input.keys.push_back(*key);
            break;
        case SDL_TEXTINPUT:
            for (const char* c = event.text.text; *c; ++c) {
                // The text event carries no modifiers, so the current state is asked for. Text is
                // UTF-8 and goes byte by byte; the bytes of non-ASCII characters yield no stroke.
                if (auto key = translate_text(*c, static_cast<uint16_t>(SDL_GetModState()))) input.keys.push_back(*key);
            }
            break;
        case SDL_MOUSEMOTION: place_on_picture(event.motion.x, event.motion.y, input); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
            if (button < 0) break;
            // The position is recorded with the button so that the click lands where it was made.
            // A press or release on the bars is still passed on, without moving the pointer.
            place_on_picture(event.button.x, event.button.y, input);
            input.buttons.push_back({button, event.type == SDL_MOUSEBUTTONDOWN});
            break;
        }
        default: break;
        }
    }
    return input;
}

}  // namespace frontend

// The live monitor: an SDL window showing the board's picture, scaled to
// the window with the aspect of the mode, and the operator's keys, mouse
// moves and buttons gathered from it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/raw_frame.h"
#include "display/rgb_image.h"
#include "platform/key_codes.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace frontend {

// Width / height of the picture as the monitor shows it: the 200-, 350- and
// 400-line modes fill a 4:3 screen; the others have square pixels.
double display_aspect(const sim::RawFrame& frame);

struct ButtonChange {
    int button = 0;  // 0 left, 1 right
    bool down = false;
};

// What happened in the window since the last poll, in order of kind.
struct WindowInput {
    std::vector<KeyStroke> keys;
    std::vector<ButtonChange> buttons;
    // Last pointer position over the picture, as fractions 0..1 of its width
    // and height; nothing when the pointer did not move over it.
    std::optional<double> pointer_x, pointer_y;
    bool close_requested = false;
};

class MonitorWindow {
public:
    // Opens the window; nothing, with the reason in `error`, when there is
    // no display to open it on.
    static std::unique_ptr<MonitorWindow> open(const std::string& title, std::string& error);
    ~MonitorWindow();
    MonitorWindow(const MonitorWindow&) = delete;
    MonitorWindow& operator=(const MonitorWindow&) = delete;

    // Shows `picture` letterboxed in the window at `aspect` (width / height).
    void show(const sim::RgbImage& picture, double aspect);
    // Takes the window's pending events.
    WindowInput poll();

private:
    MonitorWindow() = default;
    bool place_on_picture(int window_x, int window_y, WindowInput& input) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0, texture_height_ = 0;
    // Where the picture sits in the window, for mapping the pointer.
    int picture_x_ = 0, picture_y_ = 0, picture_w_ = 1, picture_h_ = 1;
};

}  // namespace frontend

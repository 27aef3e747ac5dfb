// The live monitor: an SDL window showing the board's picture, scaled to
// the window with the aspect of the mode, and the operator's keys, mouse
// moves and buttons gathered from it.
#pragma once

#include <memory>
#include <string>

#include "raster/raw_frame.h"
#include "display/rgb_image.h"
#include "frontend/live_monitor.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace frontend {

class MonitorWindow : public LiveMonitor {
public:
    // Opens the window; nothing, with the reason in `error`, when there is
    // no display to open it on.
    static std::unique_ptr<MonitorWindow> open(const std::string& title, std::string& error);
    ~MonitorWindow() override;
    MonitorWindow(const MonitorWindow&) = delete;
    MonitorWindow& operator=(const MonitorWindow&) = delete;

    // Shows `picture` letterboxed in the window at `aspect` (width / height).
    void show(const sim::RgbImage& picture, double aspect);

    // LiveMonitor: the frame through the DAC, at up to 60 pictures a second.
    void show(const sim::KtChip& chip, uint64_t now_ns, sim::RawFrame& frame) override;
    MonitorInput poll() override;
    uint64_t frame_interval_ns() const override { return 16'666'667; }
    void set_title(const std::string& title) override;

private:
    MonitorWindow() = default;
    bool place_on_picture(int window_x, int window_y, MonitorInput& input) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0, texture_height_ = 0;
    sim::RgbImage picture_;
    std::string title_;
    // Where the picture sits in the window, for mapping the pointer.
    int picture_x_ = 0, picture_y_ = 0, picture_w_ = 1, picture_h_ = 1;
};

}  // namespace frontend

#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/FrontEnd.h"
#include "app/game/LaunchOptions.h"
#include "app/window/AdOverlayInput.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/FrameTimes.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {
class ScreenPainter;
}
class AdOverlay;
class PadRumble;
class UiPainter;

// The desktop front end: a portrait window drawing the scene graph, mouse and
// touch as the finger, sound through SDL_mixer; or, with --screenshot, a
// fixed number of frames written out as a picture.
class WindowFrontEnd : public FrontEnd {
  public:
    // Throws std::runtime_error when no window can be opened.
    explicit WindowFrontEnd(const LaunchOptions& options);
    ~WindowFrontEnd() override;

    engine::ScriptedInput& Input() override { return input_; }
    float FrameTime() override;
    bool Present() override;
    void Finish() override;

  private:
    using Clock = std::chrono::steady_clock;
    void UpdateScreenSize();
    void WriteLayout(const std::string& path) const;
    // The scene under the interface and the ads, the ads' banner strip left to the banner.
    void DrawFrame();
    // With --screenshot: keeps this frame when it is due (at --frames, or after a --screenshot-at moment),
    // drawing it first unless it was drawn; false once every picture is written.
    bool TakeScreenshots(bool drawn);
    void SaveFrame(const std::string& moment);
    bool MomentReached(const std::string& moment) const;
    static int MomentDelay(const std::string& moment);
    // With --profile: files the frame that just ended, timed from its start to this one's.
    void TimeFrame(Clock::time_point now);

    LaunchOptions options_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::ScreenPainter> painter_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<AdOverlay> ads_;
    AdOverlayInput input_;
    std::unique_ptr<PadRumble> rumble_;
    engine::SdlAudioBackend audio_;
    int frames_ = 0;
    bool racing_ = false;
    std::vector<int> eventFrames_;
    std::vector<bool> taken_;
    int width_ = 540, height_ = 960;
    Clock::time_point lastFrame_;
    std::chrono::system_clock::time_point firstFrame_;
    // Profiling: what the frame under way did, and the frames so far (only race frames once a race ran).
    static constexpr int kLoadFrames = 30;
    bool frameRacing_ = false, frameLoaded_ = false;
    int loadFramesLeft_ = 0;
    int loadToken_ = 0;
    engine::FrameTimes frameTimes_, cpuTimes_, loadTimes_;
    double lastCpuMs_ = 0.0;
    std::vector<double> triangles_, meshes_, culled_;
};

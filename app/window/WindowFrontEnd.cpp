#include "app/window/WindowFrontEnd.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "app/window/AdOverlay.h"
#include "app/window/ClipSynthesiser.h"
#include "app/window/IconAtlas.h"
#include "app/window/PadRumble.h"
#include "app/window/UiPainter.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ScreenPainter.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/InstallLayout.h"
#include "race/actors/PlayerController.h"
#include "race/track/CameraController.h"
#include "race/track/Movement.h"
#include "shell/GameController.h"

namespace {

// The main thread's own processor time: what a frame asked of it, however busy the host.
double ThreadCpuMs() {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) * 1000.0 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

// Takes a copy, so sorting leaves the caller's samples in order. An even count yields the upper of
// the two middle values: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

WindowFrontEnd::WindowFrontEnd(const LaunchOptions& options) : options_(options) {
    const bool offscreen = options.screenshot.has_value();
    // Multisampling halves a software renderer's frame rate: there it is off unless the data asks for it.
    const engine::DataReader display = engine::DataReader::Open("Display.json");
    const int samples = display.Int("multisampleSamples", 0, 16);
    const bool onSoftware = display.Bool("multisampleOnSoftwareRenderer");
    auto open = [&](int s) {
        return std::make_unique<engine::Window>("Splashway", options.width, options.height, !offscreen,
                                                !options.profile, s);
    };
    // A plain window first: only a context tells which renderer this is, and a software one, the common
    // case without a graphics card, then needs no second window (each costs a good part of start-up).
    window_ = open(0);
    if (samples > 0 && (onSoftware || !window_->SoftwareRenderer())) {
        window_.reset();
        window_ = open(samples);
    }
    engine::Log::Info("Multisampling: " + (window_->Samples() > 0 ? std::to_string(window_->Samples()) + "x"
                                                                  : std::string("off")));
    renderer_ = std::make_unique<engine::Renderer>();
    // Labels have a bounded cost: a capped size, and a cache that drops the longest unseen first.
    const engine::FontAtlas::Limits labels{display.Int("labelMaxPixels", 16, 512),
                                           static_cast<size_t>(display.Int("labelCacheMegabytes", 1, 1024))
                                               << 20};
    painter_ = std::make_unique<engine::ScreenPainter>(engine::InstallLayout::FontPath(), &IconAtlas::Render,
                                                       labels, renderer_.get());
    const engine::DataReader pack = display.Object("packLabels");
    UiPainter::WorldLabels world;
    world.pixels = display.Int("worldLabelPixels", 8, 512);
    world.pack = {pack.Int("shown", 0, 100), pack.Float("fadeSeconds", 0.0f, 5.0f),
                  pack.Float("gapPixels", 0.0f, 100.0f)};
    ui_ = std::make_unique<UiPainter>(*painter_, world);
    // Ads cover the interface and take the pointer while they show.
    ads_ = std::make_unique<AdOverlay>(*painter_, options.autoplay);
    input_.overlay = ads_.get();
    rumble_ = std::make_unique<PadRumble>(input_, display.Object("padRumble"));
    renderer_->AddOverlay([this](int w, int h) {
        painter_->Begin(w, h);
        ui_->Paint(w, h);
        ads_->Paint(w, h);
        painter_->End();
    });
    UpdateScreenSize();

    std::string reason;
    if (!offscreen && audio_.Open(reason)) {
        engine::AudioBackend::SetCurrent(&audio_);
        // Sounds are made only for a device that plays them.
        engine::AudioClipLibrary::SetSynthesiser(&ClipSynthesiser::Make);
    } else if (!offscreen)
        engine::Log::Warning("No sound device (" + reason + "): the game runs silent");
    lastFrame_ = Clock::now();
    lastCpuMs_ = ThreadCpuMs();
}

WindowFrontEnd::~WindowFrontEnd() {
    // The backend in use is a member of this object; it is withdrawn here, before the members are
    // destroyed, so no pointer to it is left behind.
    engine::AudioBackend::SetCurrent(nullptr);
    engine::AudioClipLibrary::SetSynthesiser(nullptr);
}

void WindowFrontEnd::UpdateScreenSize() {
    // Asks for drawable pixels, which can outnumber the window's own units on a dense display.
    window_->DrawableSize(width_, height_);
    engine::Screen::SetSize(width_, height_);
}

float WindowFrontEnd::FrameTime() {
    const auto now = Clock::now();
    if (options_.profile && frames_ > 0) TimeFrame(now);
    UpdateScreenSize();
    float dt = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    // A screenshot run is a reproducible film, not a race against the clock.
    if (options_.screenshot) dt = options_.fixedDt;
    return std::clamp(dt, 0.0f, 0.1f);
}

void WindowFrontEnd::TimeFrame(Clock::time_point now) {
    const double ms = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
    const double cpuMs = ThreadCpuMs();
    const double frameCpuMs = cpuMs - lastCpuMs_;
    lastCpuMs_ = cpuMs;
    // A frame that loads a scene, and the next ones, which draw it and set it up, count as the load's.
    if (frameLoaded_) loadFramesLeft_ = kLoadFrames;
    frameLoaded_ = false;
    if (loadFramesLeft_ > 0) {
        --loadFramesLeft_;
        loadTimes_.Add(ms);
    }
    if (frameRacing_ && !racing_) {  // once a race runs, only race frames count
        frameTimes_.Clear();
        cpuTimes_.Clear();
        for (auto* v : {&triangles_, &meshes_, &culled_})
            v->clear();
    }
    racing_ = racing_ || frameRacing_;
    if (!frameRacing_ && racing_) return;
    frameTimes_.Add(ms);
    cpuTimes_.Add(frameCpuMs);
    const engine::Renderer::Stats& stats = renderer_->LastStats();
    triangles_.push_back(stats.triangles);
    meshes_.push_back(stats.meshesDrawn);
    culled_.push_back(stats.meshesCulled);
}

bool WindowFrontEnd::Present() {
    if (options_.profile && frames_ == 0)  // start-up's own load is before the first frame
        loadToken_ = engine::SceneManager::sceneLoaded().Subscribe(
            [this](engine::Scene&, engine::LoadSceneMode) { frameLoaded_ = true; });
    ++frames_;
    // A film draws only the frames it keeps: nothing the game does depends on what was drawn, and a
    // software renderer would spend most of the run drawing frames nobody sees.
    if (options_.screenshot && !options_.profile) return TakeScreenshots(false);
    DrawFrame();
    if (options_.screenshot && !TakeScreenshots(true)) return false;
    window_->Swap();
    // Start-up ends when the first frame is out: in wall time, which a launcher's clock reads too.
    if (frames_ == 1) firstFrame_ = std::chrono::system_clock::now();
    if (options_.profile) {
        const GameController* game = GameController::Instance();
        frameRacing_ = game && game->gameState == GameState::Race;
    }
    // A profile measures what a frame costs: it neither waits for the display nor keeps to a frame rate.
    if (!options_.screenshot && !options_.profile && !window_->vsync()) {
        // Without vsync, keep to the game's target frame rate.
        const int fps =
            engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
        const auto budget = std::chrono::duration<double>(1.0 / fps);
        const auto spent = Clock::now() - lastFrame_;
        if (spent < budget)
            SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
    }
    return true;
}

void WindowFrontEnd::DrawFrame() {
    renderer_->CoverBottom(static_cast<int>(AdOverlay::BannerHeight(width_, height_)));
    renderer_->Draw(width_, height_);
}

namespace {

// "shot.png" with the moment "jump" is "shot-jump.png".
std::string WithMoment(const std::string& path, const std::string& moment) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: "out.d/shot" with "jump" becomes
    // "out.d/shot-jump".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "-" + moment;
    return path.substr(0, dot) + "-" + moment + path.substr(dot);
}

}  // namespace

void WindowFrontEnd::SaveFrame(const std::string& moment) {
    // Several moments would overwrite one another under a single path; a lone one keeps the path
    // as given.
    const bool named = options_.screenshotAt.size() > 1;
    const std::string picture = named ? WithMoment(*options_.screenshot, moment) : *options_.screenshot;
    if (!renderer_->SaveScreenshot(picture, width_, height_))
        throw std::runtime_error("cannot write the screenshot to " + picture);
    engine::Log::Info("Screenshot written to " + picture);
    if (options_.layoutDump)
        WriteLayout(named ? WithMoment(*options_.layoutDump, moment) : *options_.layoutDump);
}

bool WindowFrontEnd::TakeScreenshots(bool drawn) {
    const auto& moments = options_.screenshotAt;
    const int limit = options_.frames.value_or(moments.empty() ? 1 : 20000);
    auto save = [&](const std::string& moment) {
        if (!drawn) DrawFrame();
        drawn = true;
        SaveFrame(moment);
    };
    if (moments.empty()) {
        if (frames_ < limit) return true;
        save("");
        return false;
    }
    eventFrames_.resize(moments.size(), -1);
    taken_.resize(moments.size(), false);
    bool all = true;
    for (size_t i = 0; i < moments.size(); ++i) {
        if (taken_[i]) continue;
        if (eventFrames_[i] < 0 && MomentReached(moments[i])) eventFrames_[i] = frames_;
        // A few frames on, so the moment shows: the view widened, the racer up in the air, the pool reached.
        if (eventFrames_[i] >= 0 && frames_ >= eventFrames_[i] + MomentDelay(moments[i])) {
            save(moments[i]);
            taken_[i] = true;
        }
        all = all && taken_[i];
    }
    if (all) return false;
    if (frames_ >= limit)
        throw std::runtime_error("the game did not reach every moment of --screenshot-at in " +
                                 std::to_string(limit) + " frames");
    return true;
}

bool WindowFrontEnd::MomentReached(const std::string& moment) const {
    const GameController* game = GameController::Instance();
    const GameState state = game ? game->gameState : GameState::Loading;
    // Has to come before the test below, which turns away every state but the race.
    if (moment == "score") return state == GameState::Score;
    const PlayerController* player = PlayerController::Instance();
    const Movement* racer = player ? player->Movement() : nullptr;
    if (state != GameState::Race || !racer) return false;
    if (moment == "booster") {
        const CameraController* camera = CameraController::Instance();
        return camera && camera->IsSpeedBoosterEffectRunning() && !racer->IsJumping();
    }
    // The height keeps the first instants of a take-off from counting, and the picture needs no
    // further delay.
    if (moment == "jump") return racer->IsJumping() && racer->CurrentElevation() > 1.0f;
    // An unknown name is never reached, so such a run ends in the exception at the frame limit.
    return moment == "finish" && racer->IsFinishLineReached();
}

// Counted in frames, not seconds: 45 frames at a step of 1/60 are 0.75 seconds.
int WindowFrontEnd::MomentDelay(const std::string& moment) {
    if (moment == "booster") return 12;
    if (moment == "finish") return 20;
    if (moment == "score") return 45;
    return 0;
}

void WindowFrontEnd::WriteLayout(const std::string& path) const {
    std::ofstream out(path);
    out << "screen " << width_ << ' ' << height_ << '\n';
    const engine::Rect& banner = ads_->LastBanner();
    if (banner.height > 0.0f)
        out << "banner " << banner.x << ' ' << banner.y << ' ' << banner.width << ' ' << banner.height
            << '\n';
    out << ui_->LayoutText();
    // A failed open leaves the stream failed and the writes without effect, so this one test
    // covers an unusable path as well.
    if (!out) throw std::runtime_error("cannot write the layout to " + path);
}

void WindowFrontEnd::Finish() {
    if (!options_.profile) return;
    engine::SceneManager::sceneLoaded().Unsubscribe(loadToken_);
    const engine::FrameTimes& t = frameTimes_;
    std::printf("render-frame width=%d height=%d mean_ms=%.3f p50_ms=%.3f p99_ms=%.3f fps=%.1f\n", width_,
                height_, t.Mean(), t.Percentile(0.5), t.Percentile(0.99), t.Fps());
    std::printf("render-cpu p50_ms=%.3f p99_ms=%.3f\n", cpuTimes_.Percentile(0.5),
                cpuTimes_.Percentile(0.99));
    std::printf("render-load frames=%zu max_ms=%.3f\n", loadTimes_.Count(), loadTimes_.Max());
    std::printf("render-start first_frame_unix_s=%.6f\n",
                std::chrono::duration<double>(firstFrame_.time_since_epoch()).count());
    std::printf("render-scene triangles=%.0f meshes=%.0f culled=%.0f\n", Median(triangles_), Median(meshes_),
                Median(culled_));
    std::fflush(stdout);
}

/*
 * Draws the current ad state over the game and keeps the pointer away from the game while a
 * full-screen ad is up. Route filters the frame's input and closes the ad on a press, whether from
 * the player or the autoplay bot. Paint draws the banner, the box or the full-screen panel from
 * the same ad display. The two share CloseButtonRect, so the button that is drawn is also the one
 * that reacts.
 */
#include "app/window/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "services/ads/AdServices.h"

namespace {

// A bot reads the ended ad for a moment before it taps the close button.
constexpr double kBotCloseDelay = 0.5;

// Returns null when no ad services exist, and callers must check for it. The flag is set again on
// each call, so it also holds for services that were created later.
ads::AdDisplay* Display() {
    ads::AdServices* services = ads::AdServices::Current();
    if (!services) return nullptr;
    // The window's close button closes ads, not their end.
    services->Display().closesAtEnd = false;
    return &services->Display();
}

bool IsPress(const engine::InputEvent& e) {
    return e.kind == engine::InputEvent::Kind::PointerDown || e.kind == engine::InputEvent::Kind::TouchDown;
}

bool IsPointer(const engine::InputEvent& e) {
    using K = engine::InputEvent::Kind;
    return e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::TouchDown ||
           e.kind == K::TouchMove;
}

}  // namespace

AdOverlay::AdOverlay(engine::ScreenPainter& painter, bool autoplay)
    : painter_(painter), autoplay_(autoplay) {}

// An example for a width of 1000: the side is 120 and the margin 30, so the button starts at x 850
// and 150 below the top. Under 400 pixels of width the side stays at 48.
engine::Rect AdOverlay::CloseButtonRect(int width, int height) {
    const float side = std::max(48.0f, 0.12f * static_cast<float>(width));
    const float margin = 0.03f * static_cast<float>(width);
    return engine::Rect{static_cast<float>(width) - margin - side, static_cast<float>(height) - margin - side,
                        side, side};
}

void AdOverlay::Route(std::vector<engine::InputEvent>& events) {
    ads::AdDisplay* display = Display();
    if (!display || !display->Showing()) {
        // Forgets the bot's appointment when no ad shows, so the next ad gets its full delay.
        botCloseAt_ = -1.0;
        return;
    }
    const engine::Rect close = CloseButtonRect(engine::Screen::width(), engine::Screen::height());
    if (autoplay_ && display->TimeLeft() <= 0.0) {
        const double now = engine::Time::UnscaledElapsed();
        // A negative value means no time is set yet. If the ad ends at 20.0 seconds, this becomes
        // 20.5, and the first frame from then on adds a press at the button's centre. That press
        // takes the same path below as a real one.
        if (botCloseAt_ < 0.0) botCloseAt_ = now + kBotCloseDelay;
        if (now >= botCloseAt_)
            events.push_back({engine::InputEvent::Kind::PointerDown, engine::Vector2(close.center())});
    }
    // Must be worked out before the pointer events are erased, because the closing press is among
    // them.
    bool closed = false;
    for (const engine::InputEvent& e : events)
        if (!closed && IsPress(e) && close.Contains(e.position)) closed = true;
    // The ad covers the game: presses and moves stay with it; releases pass so nothing is left held.
    events.erase(std::remove_if(events.begin(), events.end(), IsPointer), events.end());
    if (closed) {
        botCloseAt_ = -1.0;
        display->Close();
    }
}

void AdOverlay::Paint(int width, int height) {
    // Cleared before the early returns, so a frame without a banner reports a rectangle of zero
    // size.
    lastBanner_ = engine::Rect();
    ads::AdDisplay* display = Display();
    if (!display) return;
    const auto* ad = display->Showing();
    const auto banner = display->Banner();
    const bool mrec = display->IsMRecUp();
    if (!ad && !banner && !mrec) return;
    painter_.Begin(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const int body = std::max(14, width / 22);
    if (mrec && !ad) {
        // 300 x 250 points at the bottom centre, points as on a portrait phone of this height.
        const float point = std::min(w, h * 9.0f / 16.0f) / 360.0f;
        // On a screen of 1080 by 1920 a point is 3 pixels, which makes the box 900 by 750.
        const float boxWidth = 300.0f * point, boxHeight = 250.0f * point;
        painter_.Fill((w - boxWidth) * 0.5f, 0.0f, boxWidth, boxHeight,
                      engine::Color(0.12f, 0.12f, 0.14f, 1.0f));
        Label("Advertisement", std::max(12, static_cast<int>(boxHeight * 0.1f)), w * 0.5f, boxHeight * 0.5f);
    }
    // The height is zero while a full-screen ad shows, so the strip and the remembered rectangle
    // are skipped then.
    if (const float stripHeight = BannerHeight(width, height); stripHeight > 0.0f) {
        const engine::Color strip(0.12f, 0.12f, 0.14f, 1.0f);
        painter_.Fill(0.0f, 0.0f, w, stripHeight, strip);
        lastBanner_ = engine::Rect(0.0f, 0.0f, w, stripHeight);
        Label("Advertisement", std::max(12, static_cast<int>(stripHeight * 0.4f)), w * 0.5f,
              stripHeight * 0.5f);
    }
    if (ad) {
        const engine::Color backdrop(0.05f, 0.05f, 0.08f, 0.97f);
        const engine::Color card(0.2f, 0.45f, 0.7f, 1.0f);
        const engine::Color button(0.85f, 0.85f, 0.88f, 1.0f);
        painter_.Fill(0.0f, 0.0f, w, h, backdrop);
        painter_.Fill(w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f, card);
        const bool rewarded = ad->format == ads::AdFormat::Rewarded;
        Label(rewarded ? "Rewarded video" : "Advertisement", body * 2, w * 0.5f, h * 0.58f);
        // Rounded up, so 2.1 seconds left reads as 3 and the closing words appear only when the
        // time has really run out.
        const int secondsLeft = static_cast<int>(std::ceil(display->TimeLeft()));
        std::string line;
        if (secondsLeft > 0)
            line = (rewarded ? "Reward in " : "Ends in ") + std::to_string(secondsLeft);
        else
            line = rewarded ? "Reward earned" : "Thanks for watching";
        Label(line, body, w * 0.5f, h * 0.44f);
        const engine::Rect close = CloseButtonRect(width, height);
        painter_.Fill(close.x, close.y, close.width, close.height, button);
        const engine::Color dark(0.1f, 0.1f, 0.1f, 1.0f);
        // The dark square is drawn inside the light one, which leaves a light border of 8 percent
        // on each side.
        const float inset = close.width * 0.08f;
        painter_.Fill(close.x + inset, close.y + inset, close.width - 2 * inset, close.height - 2 * inset,
                      dark);
        Label("X", static_cast<int>(close.height * 0.55f), close.x + close.width * 0.5f,
              close.y + close.height * 0.5f);
    }
    painter_.End();
}

// For a window of 1920 by 1080 the phone width is 607.5, cut to 607, and the banner's height
// follows from that. Callers outside Paint get the same value for the same size and ad state.
float AdOverlay::BannerHeight(int width, int height) {
    ads::AdDisplay* display = Display();
    if (!display || !display->Banner() || display->Showing()) return 0.0f;
    // As tall as on a portrait phone of this height: a wide window must not give it a third of the screen.
    const float phoneWidth = std::min(static_cast<float>(width), static_cast<float>(height) * 9.0f / 16.0f);
    return static_cast<float>(ads::AdDisplay::BannerHeightFor(static_cast<int>(phoneWidth)));
}

void AdOverlay::Label(const std::string& text, int pixelSize, float centreX, float centreY) {
    painter_.DrawTextCentred(text, pixelSize, centreX, centreY, engine::Color::white);
}

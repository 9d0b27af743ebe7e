/*
 * Keeps the state of the full-screen ad and the banners on screen. Present stores the ad and posts
 * its end, and perhaps an early close, on the scheduler; PlayedToEnd and Close then hand the
 * outcome back through the request's callbacks.
 */
#include "services/ads/AdDisplay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace ads {

double AdDisplay::TimeLeft() const {
    if (!showing_ || showing_->playedToEnd) return 0.0;
    return std::max(0.0, showing_->startedAt + showing_->length - engine::Time::UnscaledElapsed());
}

void AdDisplay::Close() {
    if (!showing_) return;
    // Close can come before either timer has fired. A leftover end call would mark the next ad as
    // played to its end.
    scheduler_.Cancel(endCall_);
    scheduler_.Cancel(earlyCloseCall_);
    showing_.reset();
    onPlayedToEnd_ = nullptr;
    // Taken out first: the closed notification may present the next ad.
    auto onClosed = std::exchange(onClosed_, nullptr);
    if (onClosed) onClosed();
}

std::optional<AdDisplay::BannerStrip> AdDisplay::Banner() const {
    for (const auto& banner : banners_)
        if (banner) return banner;
    return std::nullopt;
}

bool AdDisplay::Present(Request request) {
    if (showing_) return false;
    showing_ =
        FullScreenAd{request.source, request.format, request.length, engine::Time::UnscaledElapsed(), false};
    onPlayedToEnd_ = std::move(request.onPlayedToEnd);
    onClosed_ = std::move(request.onClosed);
    endCall_ = scheduler_.Post(request.length, [this] { PlayedToEnd(); });
    // Scheduler ids start at 1, so cancelling 0 matches nothing.
    earlyCloseCall_ = 0;
    if (request.closeAfter && *request.closeAfter < request.length)
        earlyCloseCall_ = scheduler_.Post(*request.closeAfter, [this] { Close(); });
    return true;
}

void AdDisplay::PlayedToEnd() {
    if (!showing_) return;
    showing_->playedToEnd = true;
    // Runs before Close, so the reward callback comes ahead of the closed one.
    if (auto onPlayed = std::exchange(onPlayedToEnd_, nullptr)) onPlayed();
    if (closesAtEnd) Close();
}

void AdDisplay::SetBanner(AdSource source, bool up, int width, int height) {
    auto& slot = banners_[source == AdSource::Network ? 0 : 1];
    if (up)
        slot = BannerStrip{source, width, height};
    else
        slot.reset();
}

// Width 400 gives 62; 320 gives 49.6, rounded to 50; 600 gives 93, cut to 90.
int AdDisplay::BannerHeightFor(int width) {
    // Adaptive banners grow with the screen width, within the usual strip heights.
    return std::clamp(static_cast<int>(std::lround(width * 0.155)), 50, 90);
}

}  // namespace ads

#pragma once

#include <functional>
#include <optional>

#include "services/ads/AdScheduler.h"
#include "services/ads/AdTypes.h"

namespace ads {

// What the ad services have on the screen. A window front end draws it (a
// full-screen ad as an overlay with its countdown and a close button, a banner
// as a strip at the bottom); headless runs only read it. At most one
// full-screen ad shows at a time.
class AdDisplay {
  public:
    struct FullScreenAd {
        AdSource source;
        AdFormat format;
        double length;     // seconds it plays
        double startedAt;  // unscaled time
        bool playedToEnd;  // a rewarded ad has paid out once this is set
    };
    struct BannerStrip {
        AdSource source;
        int width;
        int height;
    };

    // What a service asks to show, and what it wants to hear back.
    struct Request {
        AdSource source;
        AdFormat format;
        double length;
        std::optional<double> closeAfter;     // the simulated viewer closes it early
        std::function<void()> onPlayedToEnd;  // reward point
        std::function<void()> onClosed;
    };

    explicit AdDisplay(AdScheduler& scheduler) : scheduler_(scheduler) {}
    AdDisplay(const AdDisplay&) = delete;
    AdDisplay& operator=(const AdDisplay&) = delete;

    // Front end side.
    const FullScreenAd* Showing() const { return showing_ ? &*showing_ : nullptr; }
    // Seconds until the showing ad has played to its end; 0 when none or done.
    double TimeLeft() const;
    // The close button: ends the showing ad at once; before its end a rewarded ad pays nothing.
    void Close();
    std::optional<BannerStrip> Banner() const;
    bool IsBannerUp() const { return Banner().has_value(); }
    bool IsMRecUp() const { return mrecUp_; }
    // Headless, an ad closes itself when it has played to its end; a window
    // front end clears this and closes it from its button.
    bool closesAtEnd = true;

    // Service side. Present is false while another full-screen ad is showing.
    bool Present(Request request);
    void SetBanner(AdSource source, bool up, int width, int height);
    void SetMRec(bool up) { mrecUp_ = up; }

    static int BannerHeightFor(int width);

  private:
    void PlayedToEnd();

    AdScheduler& scheduler_;
    std::optional<FullScreenAd> showing_;
    std::function<void()> onPlayedToEnd_;
    std::function<void()> onClosed_;
    AdScheduler::Id endCall_ = 0;
    AdScheduler::Id earlyCloseCall_ = 0;
    std::optional<BannerStrip> banners_[2];
    bool mrecUp_ = false;
};

}  // namespace ads

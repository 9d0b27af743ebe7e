#include "services/ads/AdScheduler.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/Time.h"

namespace ads {

namespace {
// Each scheduler's hook has a key of its own within its context.
struct SchedulerCount {
    int made = 0;
};
}  // namespace

AdScheduler::AdScheduler()
    : hookKey_("ads.scheduler." + std::to_string(++engine::Current<SchedulerCount>().made)) {
    // After LateUpdate because that stage runs every frame, also while the time scale is 0.
    engine::Application::SetHook(engine::FrameStage::AfterLateUpdate, hookKey_, [this] { Pump(); });
}

AdScheduler::~AdScheduler() {
    engine::Application::RemoveHook(engine::FrameStage::AfterLateUpdate, hookKey_);
}

AdScheduler::Id AdScheduler::Post(double delaySeconds, std::function<void()> call) {
    const Id id = nextId_++;
    entries_.push_back({id, engine::Time::UnscaledElapsed() + std::max(0.0, delaySeconds), std::move(call)});
    return id;
}

void AdScheduler::Cancel(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void AdScheduler::Pump() {
    const double now = engine::Time::UnscaledElapsed() + 1e-9;
    // Calls posted while pumping wait for the next frame, so a chain of
    // notifications cannot spin inside one frame.
    const Id firstNew = nextId_;
    for (;;) {
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id >= firstNew || it->due > now) continue;
            if (next == entries_.end() || it->due < next->due || (it->due == next->due && it->id < next->id))
                next = it;
        }
        if (next == entries_.end()) return;
        auto call = std::move(next->call);
        entries_.erase(next);
        call();
    }
}

}  // namespace ads

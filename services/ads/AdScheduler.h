#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ads {

// The hand-over from the ad services to the game: every notification is a
// call posted here and run by a frame hook on the main thread, on unscaled
// time, so the game's pause and speed-ups do not touch the services' clocks.
// A call never runs inside the operation that posted it.
class AdScheduler {
  public:
    using Id = uint64_t;

    AdScheduler();
    ~AdScheduler();
    AdScheduler(const AdScheduler&) = delete;
    AdScheduler& operator=(const AdScheduler&) = delete;

    // Runs `call` on the first pump after `delaySeconds` of unscaled time.
    Id Post(double delaySeconds, std::function<void()> call);
    void Cancel(Id id);
    size_t Pending() const { return entries_.size(); }

    // Runs the calls that are due, earliest first, then in posting order.
    void Pump();

  private:
    struct Entry {
        Id id;
        double due;
        std::function<void()> call;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
    std::string hookKey_;
};

}  // namespace ads

#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Korvane::GameEvents {

// The listener list every event asset keeps. Raising walks it from the last
// entry to the first by index, so the newest listener hears first and a
// listener removing itself mid-raise skips nobody.
template <class Listener>
class ListenerList {
  public:
    void Register(Listener* listener) {
        if (std::find(items_.begin(), items_.end(), listener) != items_.end())
            throw std::logic_error("Duplicate key");
        items_.push_back(listener);
    }

    void Unregister(Listener* listener) {
        auto it = std::find(items_.begin(), items_.end(), listener);
        if (it == items_.end()) throw std::logic_error("No listener to remove");
        items_.erase(it);
    }

    template <class Fn>
    void ForEachNewestFirst(Fn&& fn) const {
        for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
            if (i >= static_cast<int>(items_.size())) continue;  // several removed during the call
            fn(items_[i]);
        }
    }

    const std::vector<Listener*>& Items() const { return items_; }

  private:
    std::vector<Listener*> items_;
};

}  // namespace Korvane::GameEvents

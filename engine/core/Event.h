#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast notification. Subscribing returns a token for unsubscribing,
// which stands in for comparing delegates. Raising walks a snapshot, so a
// handler may unsubscribe itself or others while it runs.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        int token = nextToken_++;
        handlers_.push_back({token, std::move(handler)});
        return token;
    }

    void Unsubscribe(int token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->token == token) {
                handlers_.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& entry : snapshot)
            if (IsSubscribed(entry.token)) entry.handler(args...);
    }

    bool IsSubscribed(int token) const {
        for (const auto& entry : handlers_)
            if (entry.token == token) return true;
        return false;
    }
    size_t Count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

  private:
    struct Entry {
        int token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextToken_ = 1;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A multicast notification. Subscribing returns a token for unsubscribing,
// which stands in for comparing delegates. A raise calls the handlers that
// were subscribed when it began and are still subscribed when their turn
// comes, so a handler may subscribe or unsubscribe any handler while it runs.
// Raising never allocates: events fire every frame of a race.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        int token = nextToken_++;
        // A deque keeps the running handler in place while others are added.
        handlers_.push_back({token, std::move(handler)});
        return token;
    }

    void Unsubscribe(int token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->token != token) continue;
            // The handler may be running: only retire it until the raise ends.
            if (raising_ > 0) {
                it->token = kRetired;
                hasRetired_ = true;
            } else {
                handlers_.erase(it);
            }
            return;
        }
    }

    void Raise(Args... args) const {
        ++raising_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i)
            if (handlers_[i].token != kRetired) handlers_[i].handler(args...);
        if (--raising_ == 0 && hasRetired_) RemoveRetired();
    }

    bool IsSubscribed(int token) const {
        for (const auto& entry : handlers_)
            if (entry.token == token) return true;
        return false;
    }
    size_t Count() const {
        size_t live = 0;
        for (const auto& entry : handlers_)
            if (entry.token != kRetired) ++live;
        return live;
    }
    void Clear() {
        if (raising_ == 0) {
            handlers_.clear();
            return;
        }
        for (auto& entry : handlers_)
            entry.token = kRetired;
        hasRetired_ = true;
    }

  private:
    static constexpr int kRetired = 0;  // tokens start at 1

    struct Entry {
        int token;
        Handler handler;
    };

    void RemoveRetired() const {
        std::erase_if(handlers_, [](const Entry& entry) { return entry.token == kRetired; });
        hasRetired_ = false;
    }

    // Mutable so a const raise can put off removals until no handler runs.
    mutable std::deque<Entry> handlers_;
    mutable int raising_ = 0;
    mutable bool hasRetired_ = false;
    int nextToken_ = 1;
};

}  // namespace engine

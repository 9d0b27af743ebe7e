/*
 * Lays tweens and callbacks out on one time line, whose length the base class uses as the length
 * of a loop. Render splits the time passed at the entry boundaries, and PlayTo turns a position on
 * the line into a step for each child. ResetLoop readies the entries for another pass.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence& Sequence::Append(const TweenPtr& tween) {
    lastAppendStart_ = duration_;
    Add(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    Add(lastAppendStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    Add(std::max(atSeconds, 0.0f), tween);
    return *this;
}

// The gap counts as an appended entry: after a 2 s tween and a 1 s interval, Join starts at 2, not
// 3.
Sequence& Sequence::AppendInterval(float seconds) {
    lastAppendStart_ = duration_;
    duration_ += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return InsertCallback(duration_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    Entry entry;
    entry.start = std::max(atSeconds, 0.0f);
    entry.callback = std::move(callback);
    duration_ = std::max(duration_, entry.start);
    entries_.push_back(std::move(entry));
    return *this;
}

void Sequence::Add(float start, const TweenPtr& tween) {
    if (!tween || tween.get() == this) return;
    TweenManager::Detach(tween.get());
    tween->parent_ = this;
    Entry entry;
    entry.start = start;
    entry.tween = tween;
    // The span is read only here, so set a tween's delay and loops before adding it; later changes
    // do not move duration_.
    duration_ = std::max(duration_, start + tween->Span());
    entries_.push_back(std::move(entry));
}

void Sequence::Render(float loopPosition) {
    // The second test lets a first render at 0 through, so entries that start at 0 still run.
    if (loopPosition <= playedTo_ && playedTo_ > 0.0f) return;
    // Step through every start and end passed, so that a long frame still
    // runs the entries in time order.
    std::vector<float> stops;
    for (const Entry& e : entries_) {
        const float end = e.tween ? e.start + e.tween->Span() : e.start;
        for (float t : {e.start, end})
            if (t > playedTo_ && t < loopPosition) stops.push_back(t);
    }
    std::sort(stops.begin(), stops.end());
    stops.push_back(loopPosition);
    for (float stop : stops) {
        PlayTo(stop);
        if (killed_) return;
    }
    playedTo_ = loopPosition;
}

void Sequence::PlayTo(float position) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.done || position < e.start) continue;
        if (e.callback) {
            e.done = true;
            e.callback();
        } else if (e.tween) {
            Tween& t = *e.tween;
            // For start 2 and span 1, positions 2.5 and 4 give two steps of 0.5. An unstarted
            // tween is advanced even by 0, so one without length still runs.
            const float local = std::min(position - e.start, t.Span());
            if (local > t.parentTime_ || !t.started_) {
                const float dt = local - t.parentTime_;
                t.parentTime_ = local;
                t.Advance(dt);
            }
            e.done = t.IsComplete() || !t.IsActive();
        }
        if (killed_) return;
    }
}

void Sequence::ResetLoop() {
    // Backwards, so that the earliest entry's start values are shown last.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        it->done = false;
        if (it->tween && it->tween->IsActive()) it->tween->Rewind();
    }
    playedTo_ = 0.0f;
}

// Children end without their kill callbacks, since KillSilently runs none.
void Sequence::OnKilled() {
    for (Entry& e : entries_)
        if (e.tween && e.tween->IsActive()) e.tween->KillSilently();
}

}  // namespace engine

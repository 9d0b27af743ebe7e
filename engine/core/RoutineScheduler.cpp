/*
 * Runs coroutines that pause on waits, polled once per ResumeDue pass. An awaitable's
 * await_suspend leaves its wait in the promise, Step copies it into the entry after the resume,
 * and ResumeDue checks the entry against the clock. Stopping an entry, or its ending in ResumeDue,
 * only marks it; Sweep erases it and destroys its frame, putting that off through sweepOwed_ while
 * running_ shows a resume in progress.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
// Stamps the frame in which the wait began. ResumeDue passes over stamps that are not older, so a
// routine that waits in frame 10 resumes in frame 11 at the earliest, even for zero seconds.
void SuspendRoutine(Routine::Handle handle, RoutineWait wait) {
    wait.frame = Time::FrameCount();
    handle.promise().wait = std::move(wait);
}
}  // namespace detail

void NextFrame::await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, {RoutineWait::Kind::NextFrame});
}
void Seconds::await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, {RoutineWait::Kind::ScaledSeconds, Time::Elapsed() + seconds});
}
void RealtimeSeconds::await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, {RoutineWait::Kind::RealtimeSeconds, Time::UnscaledElapsed() + seconds});
}
void Until::await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, {RoutineWait::Kind::Until, 0.0, predicate});
}

// Returns 0 for an invalid routine; ids count from 1. A routine that ends on its first run still
// gets an id but never enters the list.
RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    Entry entry{nextId_++, owner, routine.Release()};
    // A routine runs at once up to its first wait, like a plain call.
    if (!Step(entry)) {
        entry.handle.destroy();
        return entry.id;
    }
    entries_.push_back(entry);
    return entry.id;
}

bool RoutineScheduler::Step(Entry& entry) {
    ++running_;
    entry.handle.resume();
    --running_;
    auto& promise = entry.handle.promise();
    // An error ends the routine: it is logged here and does not reach whoever resumed it.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("Exception: unknown error in a routine");
        }
        return false;
    }
    if (entry.handle.done()) return false;
    const RoutineWait& wait = promise.wait;
    entry.kind = wait.kind;
    entry.frame = wait.frame;
    entry.until = wait.until;
    return true;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.stopped = true;
    Sweep();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    // Asked for every component a scene unload destroys, most of which never ran a routine.
    bool any = false;
    for (auto& e : entries_)
        if (e.owner == owner) any = e.stopped = true;
    if (any || sweepOwed_) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const auto& e : entries_)
        if (e.id == id && !e.stopped) return true;
    return false;
}

void RoutineScheduler::ResumeDue() {
    const int frame = Time::FrameCount();
    // Fixed before the loop, so routines started during the pass, which are appended, are not
    // visited by it.
    const size_t count = entries_.size();
    bool ended = false;
    for (size_t i = 0; i < count; ++i) {
        const Entry& waiting = entries_[i];
        if (waiting.stopped || waiting.frame >= frame) continue;
        bool due = false;
        switch (waiting.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame:
                due = true;
                break;
            case RoutineWait::Kind::ScaledSeconds:
                // Two seconds awaited at 1.5 give 3.5; the margin keeps a clock sum rounded just
                // below that from costing another frame.
                due = Time::Elapsed() >= waiting.until - 1e-9;
                break;
            case RoutineWait::Kind::RealtimeSeconds:
                due = Time::UnscaledElapsed() >= waiting.until - 1e-9;
                break;
            case RoutineWait::Kind::Until: {
                const RoutineWait& wait = waiting.handle.promise().wait;
                due = wait.predicate && wait.predicate();
                break;
            }
        }
        if (!due || entries_[i].stopped) continue;
        // Copy: resuming may start routines and grow the vector.
        Entry entry = entries_[i];
        const bool suspended = Step(entry);
        // Written back by index, as the vector may have moved. The stopped flag is not copied: the
        // routine may have stopped itself while running, and the copy would not show it.
        entries_[i].kind = entry.kind;
        entries_[i].frame = entry.frame;
        entries_[i].until = entry.until;
        if (!suspended) ended = entries_[i].stopped = true;
    }
    if (ended || sweepOwed_) Sweep();
}

void RoutineScheduler::Sweep() {
    // A routine may be stopping itself: destroy it once it has suspended.
    if (running_ > 0) {
        sweepOwed_ = true;
        return;
    }
    if (sweeping_) return;  // a routine's teardown stopped another: the loop below takes it
    sweeping_ = true;
    sweepOwed_ = false;
    auto isStopped = [](const Entry& e) { return e.stopped; };
    // Repeats because destroying a frame runs its locals' destructors: if those of A stop B, B is
    // only marked, and the next round takes it.
    while (std::any_of(entries_.begin(), entries_.end(), isStopped)) {
        // Frames are destroyed after the list is settled, from a buffer kept for the purpose.
        for (const Entry& e : entries_)
            if (e.stopped) ended_.push_back(e.handle);
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), isStopped), entries_.end());
        for (auto& handle : ended_)
            handle.destroy();
        ended_.clear();
    }
    sweeping_ = false;
}

// The list is emptied first, so a destructor in a dying frame that calls Stop finds no entry to
// destroy twice.
void RoutineScheduler::Clear() {
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& e : all)
        e.handle.destroy();
}

}  // namespace engine

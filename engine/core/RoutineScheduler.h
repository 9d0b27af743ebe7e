#pragma once

#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs started routines in start order, once per frame after Update.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    // Routines still suspended at shutdown own frames that nothing else frees.
    ~RoutineScheduler() { Clear(); }

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineId id) const;
    void ResumeDue();
    void Clear();
    size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        bool stopped = false;
        // The wait, copied out of the frame after each resume, so the per-frame scan stays
        // in this list and touches a routine's frame only when it is due (or for its predicate).
        RoutineWait::Kind kind = RoutineWait::Kind::None;
        int frame = 0;
        double until = 0.0;
    };
    bool Step(Entry& entry);  // false when the routine has ended
    void Sweep();

    std::vector<Entry> entries_;
    std::vector<Routine::Handle> ended_;
    bool sweeping_ = false;
    bool sweepOwed_ = false;  // a sweep was put off while a routine ran
    RoutineId nextId_ = 1;
    int running_ = 0;  // depth of resumes in progress; sweeping waits until none
};

}  // namespace engine

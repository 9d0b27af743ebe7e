/*
 * Advances the top-level tweens from a frame hook and offers bulk kill, pause and count calls over
 * them. The first Add creates the state and installs the hook; the pass it runs moves the tweens
 * on, drops the killed ones, then takes in those added meanwhile. Bulk calls walk a copied list,
 * so callbacks they set off can change the real lists.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr const char* kHookKey = "engine.tween";
}

std::shared_ptr<TweenManager::State> TweenManager::Current() {
    return Held().lock();
}

std::shared_ptr<TweenManager::State> TweenManager::CurrentOrCreate() {
    if (auto state = Held().lock()) return state;
    auto state = std::make_shared<State>();
    Held() = state;
    // Capturing a weak pointer here would let the state die once the caller let go, since Held
    // does not own it. After the hook is dropped, the next Add builds a fresh state.
    Application::SetHook(FrameStage::AfterLateUpdate, kHookKey, [state] { Run(*state); });
    return state;
}

void TweenManager::Add(const TweenPtr& tween) {
    if (!tween) return;
    auto state = CurrentOrCreate();
    (state->updating ? state->added : state->tweens).push_back(tween);
}

void TweenManager::Detach(const Tween* tween) {
    auto state = Current();
    if (!state) return;
    for (auto* list : {&state->tweens, &state->added})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [tween](const TweenPtr& t) { return t.get() == tween; }),
                    list->end());
}

void TweenManager::Update() {
    if (auto state = Current()) Run(*state);
}

void TweenManager::Run(State& state) {
    state.updating = true;
    // By index: callbacks may detach or kill others while the pass runs.
    for (size_t i = 0; i < state.tweens.size(); ++i) {
        // The copy keeps the tween alive through Advance even if its own callback detaches it and
        // erases the list's pointer.
        TweenPtr tween = state.tweens[i];
        tween->Advance(tween->IsUnscaled() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    state.updating = false;
    // Killed tweens stay listed until the loop is over, since erasing them inside it would shift
    // the indices.
    state.tweens.erase(std::remove_if(state.tweens.begin(), state.tweens.end(),
                                      [](const TweenPtr& t) { return !t->IsActive(); }),
                       state.tweens.end());
    for (auto& tween : state.added)
        if (tween->IsActive()) state.tweens.push_back(tween);
    state.added.clear();
}

std::vector<TweenPtr> TweenManager::Snapshot() {
    std::vector<TweenPtr> out;
    if (auto state = Current()) {
        out = state->tweens;
        out.insert(out.end(), state->added.begin(), state->added.end());
    }
    return out;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    for (auto& tween : Snapshot())
        if (tween->IsActive()) {
            // Activity is tested just before the kill, so a tween already killed by an earlier
            // one's callback is not counted.
            tween->Kill(complete);
            ++count;
        }
    return count;
}

// Unbound tweens have a null target, so without the null test Kill(nullptr) would kill them.
int TweenManager::Kill(const Object* target, bool complete) {
    int count = 0;
    for (auto& tween : Snapshot())
        if (tween->IsActive() && target && tween->Target() == target) {
            tween->Kill(complete);
            ++count;
        }
    return count;
}

int TweenManager::PauseAll() {
    int count = 0;
    for (auto& tween : Snapshot())
        if (tween->IsPlaying()) {
            tween->Pause();
            ++count;
        }
    return count;
}

int TweenManager::PlayAll() {
    int count = 0;
    // A killed tween also reports that it is not playing, hence the extra activity test.
    for (auto& tween : Snapshot())
        if (tween->IsActive() && !tween->IsPlaying()) {
            tween->Play();
            ++count;
        }
    return count;
}

bool TweenManager::IsTweening(const Object* target) {
    for (auto& tween : Snapshot())
        if (tween->IsActive() && tween->Target() == target && tween->IsTargetAlive()) return true;
    return false;
}

int TweenManager::ActiveCount() {
    int count = 0;
    for (auto& tween : Snapshot())
        if (tween->IsActive()) ++count;
    return count;
}

}  // namespace engine

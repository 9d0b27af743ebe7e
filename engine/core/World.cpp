#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
void World::TearDown() {
    routines_.Clear();
    invokes_.clear();
    // Scenes own the objects.
    components_.clear();
    scenes_.clear();
}

Scene& World::CreateScene(const std::string& name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(name, buildIndex));
    return *scenes_.back();
}

Scene& World::PersistentScene() {
    if (!persistentScene_) {
        persistentScene_ = &CreateScene("DontDestroyOnLoad", -1);
        persistentScene_->loaded_ = true;
    }
    return *persistentScene_;
}

Scene& World::CreationTarget() {
    if (buildTarget_) return *buildTarget_;
    if (!activeScene_) {
        activeScene_ = &CreateScene("Untitled", -1);
        activeScene_->loaded_ = true;
    }
    return *activeScene_;
}

void World::UnloadScene(Scene& scene) {
    // Only roots are collected, as DestroyNow takes each subtree along, and they are copied out
    // first because DestroyNow erases from scene.objects_.
    std::vector<GameObject*> roots;
    for (const auto& object : scene.objects_)
        if (!object->transform().parent()) roots.push_back(object.get());
    for (GameObject* root : roots)
        DestroyNow(root);
    scene.loaded_ = false;
    if (activeScene_ == &scene) activeScene_ = nullptr;
    if (buildTarget_ == &scene) buildTarget_ = nullptr;
    scenes_.erase(
        std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; }),
        scenes_.end());
}

int World::NextTypeSlot() {
    static std::atomic<int> next{0};
    return next++;
}

void World::Register(Component* component) {
    component->registryIndex_ = components_.size();
    components_.push_back(component);
    for (const int slot : MatchingTypes(component))
        types_[slot].members.push_back(component);
    if (batchDepth_ > 0) {
        // A flag, not a search: a scene's batch holds every object the scene builds.
        GameObject* owner = component->gameObject();
        if (!owner->inActivationBatch_) {
            owner->inActivationBatch_ = true;
            batchObjects_.push_back(owner);
        }
    }
}

// The answer is cached per dynamic type, so the component must be fully built and not yet in its
// destructor. TypeList empties the cache when it builds a registry, as the old answers lack the
// new slot. A slot without a matches function has not been searched in this world: a first search
// for slot 3 also creates empty slots 0 to 2.
const std::vector<int>& World::MatchingTypes(Component* component) {
    const auto [entry, added] = matchingTypes_.try_emplace(&typeid(*component));
    if (added)
        for (size_t slot = 0; slot < types_.size(); ++slot)
            if (types_[slot].matches && types_[slot].matches(component))
                entry->second.push_back(static_cast<int>(slot));
    return entry->second;
}

void World::Unregister(Component* component) {
    size_t index = component->registryIndex_;
    if (index < components_.size() && components_[index] == component) {
        components_[index] = nullptr;
        componentsHoled_ = true;
    }
    for (int phase = 0; phase < 3; ++phase)
        if (component->listedPhases_ & kPhaseBits[phase]) LeavePhase(component, phase);
    for (const int slot : MatchingTypes(component))
        std::replace(types_[slot].members.begin(), types_[slot].members.end(), component,
                     static_cast<Component*>(nullptr));
    if (component->startQueued_)
        std::replace(pendingStart_.begin(), pendingStart_.end(), component, static_cast<Component*>(nullptr));
    std::replace(startBatch_.begin(), startBatch_.end(), component, static_cast<Component*>(nullptr));
}

void World::QueueStart(Component* component) {
    if (component->started_ || component->startQueued_) return;
    component->startQueued_ = true;
    pendingStart_.push_back(component);
}

void World::QueueStartHierarchy(GameObject* object) {
    if (!object->activeSelf_) return;
    for (const auto& c : object->components_)
        if (c->awoken_) QueueStart(c.get());
    for (Transform* child : object->transform().Children())
        QueueStartHierarchy(child->gameObject());
}

void World::EndActivationBatch() {
    // Nested batches only count down: from depth 2 the inner close returns at 1, and the outer one
    // does the work.
    if (--batchDepth_ > 0) return;
    // Callbacks may open batches of their own, which then fill a fresh list. The flags are cleared
    // before the first callback so that such a batch can list the same object again.
    auto objects = std::move(batchObjects_);
    batchObjects_.clear();
    for (GameObject* object : objects)
        object->inActivationBatch_ = false;
    for (GameObject* object : objects) {
        if (object->IsDestroyPending() || !object->activeInHierarchy()) continue;
        // Components may be added during Awake; index so they are reached too.
        for (size_t i = 0; i < object->components_.size(); ++i)
            Activate(object->components_[i].get());
    }
}

void World::AbandonActivationBatch() {
    if (--batchDepth_ > 0) return;
    for (GameObject* object : batchObjects_)
        object->inActivationBatch_ = false;
    batchObjects_.clear();
}

// Awake runs once, even for a disabled component. The conditions for OnEnable are read after it
// because Awake may have disabled or destroyed the component or switched its object off.
// enableCalled_ makes each OnEnable pair with one OnDisable.
void World::Activate(Component* c) {
    if (c->destroyPending_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enableCalled_ && !c->destroyPending_ && c->gameObject()->activeInHierarchy()) {
        c->enableCalled_ = true;
        QueueStart(c);
        c->OnEnable();
    }
}

void World::Deactivate(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    StopRoutinesOf(c);
}

void World::ActivateHierarchy(GameObject* object) {
    if (!object->activeSelf_) return;
    for (size_t i = 0; i < object->components_.size(); ++i)
        Activate(object->components_[i].get());
    // Levels share walk_ as a stack: two children take slots 0 and 1, the first one's three
    // children take 2 to 4, and the resize to 2 on the way out lets this loop end at its own last
    // child. Deeper pushes may move the storage, so it is read by index.
    const size_t from = PushChildren(object);
    for (size_t i = from; i < walk_.size(); ++i)
        ActivateHierarchy(walk_[i]->gameObject());
    walk_.resize(from);
}

void World::DeactivateHierarchy(GameObject* object) {
    if (!object->activeSelf_ && object->activeInHierarchy()) return;
    for (size_t i = 0; i < object->components_.size(); ++i)
        Deactivate(object->components_[i].get());
    const size_t from = PushChildren(object);
    for (size_t i = from; i < walk_.size(); ++i)
        if (walk_[i]->gameObject()->activeSelf_) DeactivateHierarchy(walk_[i]->gameObject());
    walk_.resize(from);
}

size_t World::PushChildren(GameObject* object) {
    // The children as they were when the walk reached them: callbacks may re-parent them.
    const size_t from = walk_.size();
    const auto& children = object->transform().Children();
    walk_.insert(walk_.end(), children.begin(), children.end());
    return from;
}

void World::QueueDestroy(GameObject* object) {
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    for (auto& c : object->components_)
        c->destroyPending_ = true;
    for (Transform* child : object->transform().Children())
        QueueDestroy(child->gameObject());
    // Children go in ahead of their parent, so ProcessDestroys can still ask a queued child for
    // its parent before the parent's turn frees them both.
    pendingObjects_.push_back(object);
}

void World::QueueDestroy(Component* component) {
    if (component->destroyPending_) return;
    // Disable now so it does no more work this frame; OnDestroy comes at the end of the frame.
    if (component->enableCalled_) {
        component->enableCalled_ = false;
        component->OnDisable();
    }
    component->destroyPending_ = true;
    pendingComponents_.push_back(component);
}

void World::ProcessDestroys() {
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (Component* c : components)
            if (!c->gameObject()->IsDestroyPending()) DestroyComponentNow(c);
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (GameObject* object : objects) {
            // Children queued with their parent go with it.
            Transform* parent = object->transform().parent();
            if (parent && parent->gameObject()->IsDestroyPending()) continue;
            DestroyNow(object);
        }
    }
    if (componentsHoled_) {
        componentsHoled_ = false;
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        for (size_t i = 0; i < components_.size(); ++i)
            components_[i]->registryIndex_ = i;
        for (TypeRegistry& registry : types_)
            registry.members.erase(std::remove(registry.members.begin(), registry.members.end(), nullptr),
                                   registry.members.end());
    }
}

void World::DestroyComponentNow(Component* c) {
    Deactivate(c);
    if (c->awoken_) c->OnDestroy();
    // Stopped a second time for routines that OnDestroy itself started.
    StopRoutinesOf(c);
    if (c->invoked_) CancelInvokes(c);
    Unregister(c);
    auto& list = c->gameObject()->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
               list.end());
}

void World::DestroyNow(GameObject* root) {
    // Every callback of the whole subtree runs before any of it is freed, so
    // a parent's OnDisable or OnDestroy may still reach its children.
    std::vector<GameObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().Children())
            subtree.push_back(child->gameObject());
    // Roots that come from UnloadScene may not have been queued, so they get their marks here. A
    // QueueDestroy from one of the callbacks below then returns at once for this subtree.
    for (GameObject* object : subtree) {
        object->destroyPending_ = true;
        for (auto& c : object->components_)
            c->destroyPending_ = true;
    }
    for (GameObject* object : subtree)
        for (size_t i = 0; i < object->components_.size(); ++i)
            Deactivate(object->components_[i].get());
    for (GameObject* object : subtree)
        for (size_t i = 0; i < object->components_.size(); ++i)
            if (object->components_[i]->awoken_) object->components_[i]->OnDestroy();
    for (GameObject* object : subtree)
        for (auto& c : object->components_) {
            StopRoutinesOf(c.get());
            if (c->invoked_) CancelInvokes(c.get());
            Unregister(c.get());
        }
    root->transform().DetachFromParent();
    // UnloadScene can reach objects that are still queued; left in the list, they would be
    // destroyed again after being freed.
    if (!pendingObjects_.empty())
        for (GameObject* object : subtree)
            std::erase(pendingObjects_, object);
    // Out of their scenes in one pass per scene (a scene unload frees every object it has, root by
    // root), then freed children first.
    std::vector<Scene*> scenes;
    for (GameObject* object : subtree) {
        // The mark lets one scan of a scene's list pick out the subtree, with no search per
        // object. InSubtree turns to Released when the scene gives up ownership; an object still
        // InSubtree at the end was in no list, so it is not deleted and becomes Kept.
        object->freeStage_ = GameObject::FreeStage::InSubtree;
        if (std::find(scenes.begin(), scenes.end(), object->scene_) == scenes.end())
            scenes.push_back(object->scene_);
    }
    for (Scene* scene : scenes) {
        auto& owned = scene->objects_;
        for (auto& p : owned)
            if (p->freeStage_ == GameObject::FreeStage::InSubtree) {
                p->freeStage_ = GameObject::FreeStage::Released;
                static_cast<void>(p.release());
            }
        std::erase(owned, nullptr);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
        if ((*it)->freeStage_ == GameObject::FreeStage::Released)
            delete *it;
        else
            (*it)->freeStage_ = GameObject::FreeStage::Kept;
}

void World::MoveToPersistent(GameObject* root) {
    Scene& target = PersistentScene();
    if (root->scene_ == &target) return;
    std::vector<GameObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().Children())
            subtree.push_back(child->gameObject());
    // Ownership changes lists but the object keeps its address. Children must move too: one left
    // behind would be freed with its old scene while its parent still pointed at it.
    for (GameObject* object : subtree) {
        auto& from = object->scene_->objects_;
        auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == object; });
        if (it == from.end()) continue;
        target.objects_.push_back(std::move(*it));
        from.erase(it);
        object->scene_ = &target;
    }
}

bool World::IsFindable(const Component* c) {
    return c && !c->destroyPending_ && c->gameObject()->activeInHierarchy();
}

template <class Fn>
void World::ForEachLive(Fn&& fn) {
    // Components added during the pass wait for the next one.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && c->isActiveAndEnabled()) fn(*c);
    }
}

void World::RunStart() {
    if (pendingStart_.empty()) return;
    // Creation order, as a scan of every component would start them. One that a Start
    // makes ready is reached in this pass if it was created later, else in the next.
    startBatch_.swap(pendingStart_);
    // Nulls left by Unregister sort to the front and are skipped by the loop; two nulls compare as
    // equal, as std::sort requires.
    auto byCreation = [](const Component* a, const Component* b) {
        if (!a || !b) return b != nullptr;
        return a->registryIndex_ < b->registryIndex_;
    };
    std::sort(startBatch_.begin(), startBatch_.end(), byCreation);
    for (size_t i = 0; i < startBatch_.size(); ++i) {
        Component* c = startBatch_[i];
        if (!c) continue;
        // Cleared before the checks, so a component skipped for being off can be queued again when
        // it is enabled.
        c->startQueued_ = false;
        if (!c->awoken_ || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        // Joining comes before Start: a SetUpdateWanted call made within Start then finds the
        // component listed and adds no second entry.
        JoinPhases(c);
        const size_t at = c->registryIndex_;
        c->Start();
        if (pendingStart_.empty()) continue;
        const size_t before = startBatch_.size();
        // After the Start of index 5, a component queued with index 8 joins this batch, while one
        // with index 3 stays for the next RunStart. The moved ones keep startQueued_, so they are
        // not queued twice.
        std::erase_if(pendingStart_, [&](Component* queued) {
            if (queued && queued->registryIndex_ <= at) return false;
            if (queued) startBatch_.push_back(queued);
            return true;
        });
        // Only the part after i is sorted, so handled entries and the loop's position stay put.
        if (startBatch_.size() > before)
            std::sort(startBatch_.begin() + i + 1, startBatch_.end(), byCreation);
    }
    startBatch_.clear();
}

void World::JoinPhases(Component* c) {
    // Before its Start nothing of a component runs, so the passes need not step over the
    // components of screens, pools and templates that have not been shown yet.
    for (int phase = 0; phase < 3; ++phase)
        if (c->phases_ & kPhaseBits[phase]) JoinPhase(c, phase);
}

void World::JoinPhase(Component* c, int phase) {
    const unsigned bit = kPhaseBits[phase];
    c->listedPhases_ |= bit;
    c->joiningPhases_ |= bit;
    // One joining the pass under way ahead of where it is is merged into it there; the rest wait
    // for the pass's next run, which merges them all at once.
    if (passPhase_ == phase && c->registryIndex_ >= passReached_) {
        AddJoiner(c, phase);
        return;
    }
    c->phaseIndex_[phase] = joining_[phase].size();
    joining_[phase].push_back(c);
}

void World::AddJoiner(Component* c, int phase) {
    c->phaseIndex_[phase] = kMerging;
    merging_.push_back({c->registryIndex_, c});
    std::push_heap(merging_.begin(), merging_.end(), LaterJoiner);
}

void World::LeavePhase(Component* c, int phase) {
    const unsigned bit = kPhaseBits[phase];
    const size_t index = c->phaseIndex_[phase];
    c->listedPhases_ &= ~bit;
    if (c->joiningPhases_ & bit) {
        c->joiningPhases_ &= ~bit;
        if (index != kMerging) {
            joining_[phase][index] = nullptr;
            return;
        }
        for (Joiner& joiner : merging_)
            if (joiner.component == c) joiner.component = nullptr;
        return;
    }
    // Mid-pass, one already reached may be in the new list; the rest are where they were.
    auto& list = phases_[phase];
    if (passPhase_ == phase && passMerging_) {
        if (auto& out = passOut_[phase]; index < out.size() && out[index] == c) {
            out[index] = nullptr;
            return;
        }
        if (index < passAt_) return;
    }
    if (index < list.size() && list[index] == c) list[index] = nullptr;
}

void World::SetUpdateWanted(Component* c, bool wanted) {
    if (!wanted) {
        // The pass drops it from its list when it next comes by.
        c->phases_ &= ~Component::kUpdatePhase;
        return;
    }
    c->phases_ |= Component::kUpdatePhase;
    // Before its Start it joins with the rest of its passes.
    if (!c->started_) return;
    if (c->listedPhases_ & Component::kUpdatePhase) return;  // not dropped yet
    JoinPhase(c, 1);
}

template <class Fn>
void World::RunPhase(int phase, Fn&& fn) {
    const unsigned bit = kPhaseBits[phase];
    auto& list = phases_[phase];
    for (Component* c : joining_[phase])
        if (c) AddJoiner(c, phase);
    joining_[phase].clear();
    passPhase_ = phase;
    passMerging_ = false;
    passReached_ = 0;
    passAt_ = 0;
    // Reached in creation order: those that left are left out, and each is called if it is on.
    const auto visit = [&](Component* c) {
        if (!(c->phases_ & bit)) {
            c->listedPhases_ &= ~bit;
            return false;
        }
        passReached_ = c->registryIndex_ + 1;
        return true;
    };
    // While there is nothing to merge in, the list closes its gaps where it stands.
    size_t kept = 0;
    while (merging_.empty() && passAt_ < list.size()) {
        Component* c = list[passAt_++];
        if (!c || !visit(c)) continue;
        if (kept + 1 != passAt_) {
            list[kept] = c;
            c->phaseIndex_[phase] = kept;
        }
        ++kept;
        // A component joins the passes at its Start, which comes after its Awake.
        if (c->isActiveAndEnabled()) fn(*c);
    }
    if (merging_.empty()) {
        list.resize(kept);
        passPhase_ = -1;
        return;
    }
    // Joiners: the rest of the list and they go, in creation order, into a new one.
    auto& out = passOut_[phase];
    out.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kept));
    // As much room as the list has had, so the pair grows no more often than one list would.
    out.reserve(std::max(list.capacity(), list.size() + merging_.size()));
    passMerging_ = true;
    for (;;) {
        while (passAt_ < list.size() && !list[passAt_])
            ++passAt_;
        Component* c;
        if (!merging_.empty() &&
            (passAt_ == list.size() || merging_.front().key < list[passAt_]->registryIndex_)) {
            std::pop_heap(merging_.begin(), merging_.end(), LaterJoiner);
            c = merging_.back().component;
            merging_.pop_back();
            if (!c) continue;
            c->joiningPhases_ &= ~bit;
        } else if (passAt_ < list.size()) {
            c = list[passAt_++];
        } else {
            break;
        }
        if (!visit(c)) continue;
        c->phaseIndex_[phase] = out.size();
        out.push_back(c);
        if (c->isActiveAndEnabled()) fn(*c);
    }
    passPhase_ = -1;
    list.swap(out);
}

void World::RunFixedUpdate() {
    RunPhase(0, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
    RunPhase(1, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    RunPhase(2, [](Component& c) { c.LateUpdate(); });
}

void World::Broadcast(const std::function<void(Component&)>& call) {
    ForEachLive([&](Component& c) { call(c); });
}

// At elapsed time 10, a delay of 2 and a repeat of 0.5 make calls due at 12, 12.5 and so on; a
// repeat of 0 or less gives one call.
void World::AddInvoke(Component* owner, std::function<void()> call, double delay, double repeat) {
    owner->invoked_ = true;
    invokes_.push_back({owner, std::make_shared<const std::function<void()>>(std::move(call)),
                        Time::Elapsed() + delay, repeat});
}

// Entries are only marked, since a call may cancel while RunInvokes walks the list; that method
// erases them at its end.
void World::CancelInvokes(const Component* owner) {
    for (auto& entry : invokes_)
        if (entry.owner == owner) entry.cancelled = true;
}

void World::RunInvokes() {
    const double now = Time::Elapsed();
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > now + 1e-9) continue;
        // Shared, not copied: the call may add entries and move the list.
        const std::shared_ptr<const std::function<void()>> call = invokes_[i].call;
        // Counting on from the due time, not from now, avoids drift in late frames: due at 1.0
        // with repeat 0.5 and now 1.7, the call runs once, becomes due at 1.5 and runs again on
        // the next pass.
        if (invokes_[i].repeat > 0.0)
            invokes_[i].due += invokes_[i].repeat;
        else
            invokes_[i].cancelled = true;
        (*call)();
    }
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e.cancelled; }),
        invokes_.end());
}

}  // namespace engine

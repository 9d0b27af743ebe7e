#pragma once

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// A local value of a transform that tells its transform when it is assigned,
// so cached world values are recomposed only after a change. It reads as the
// plain value (`t.localPosition->x`, or converted); only whole values can be
// written, so no write to one coordinate can leave the cache stale.
template <class Value>
class TrackedLocal {
  public:
    TrackedLocal(Transform* owner, const Value& value) : value_(value), owner_(owner) {}
    TrackedLocal(const TrackedLocal&) = delete;
    TrackedLocal& operator=(const Value& value);
    TrackedLocal& operator=(const TrackedLocal& other) { return *this = other.value_; }
    TrackedLocal& operator+=(const Value& v) { return *this = value_ + v; }
    TrackedLocal& operator-=(const Value& v) { return *this = value_ - v; }
    TrackedLocal& operator*=(float d) { return *this = value_ * d; }
    TrackedLocal& operator/=(float d) { return *this = value_ / d; }
    void Normalize() { *this = value_.Normalized(); }

    operator const Value&() const { return value_; }
    const Value& operator*() const { return value_; }
    const Value* operator->() const { return &value_; }

  private:
    friend class Transform;  // its own pose writes mark the change themselves
    Value value_;
    Transform* owner_;
};

// Position, rotation and scale relative to a parent. World values are
// composed along the parent chain once and cached; a change to a transform's
// local values or parent marks it and everything below it stale.
class Transform {
    // The flags and the position first: a child composing under its parent reads those, next to the
    // parent's staleness.
    struct Pose {
        // Exactly the identity, with children: their world values are their locals. False is always
        // safe (a child added since composes the long way until this pose is composed again).
        bool identity = false;
        // No turn and unit scale (a racer's root, which only moves): a child's world values are its
        // locals shifted by this position. False is always safe.
        bool translation = false;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one;
    };

    // How many watchers one channel has on this transform.
    struct Watchers {
        int channel;
        int count;
    };

    // What every query and every mark reads comes first, so that one cache line answers them.
    GameObject* owner_;
    Transform* parent_ = nullptr;
    // A stale transform has only stale transforms below it, so marking stops early.
    mutable bool stale_ = true;
    // Set when a child was composed since this transform was last marked: with none, marking has
    // no child to visit (a racer's effects lie stale below it, and each visit would be a cache miss).
    mutable bool freshChild_ = false;
    // Whether any channel watches this transform: with none, a change counts nothing.
    bool watched_ = false;
    unsigned version_ = 0;
    mutable Pose world_;
    std::vector<Transform*> children_;
    // The channels with a watcher on this transform.
    std::vector<Watchers> channels_;

  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    Transform* Find(const std::string& childName) const;
    // Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* other) const;

    TrackedLocal<Vector3> localPosition{this, Vector3::zero};
    TrackedLocal<Quaternion> localRotation{this, Quaternion::identity};
    TrackedLocal<Vector3> localScale{this, Vector3::one};

    Vector3 position() const { return Composed().position; }
    void SetPosition(const Vector3& world);
    Quaternion rotation() const { return Composed().rotation; }
    void SetRotation(const Quaternion& world);
    // Both at once: a body the physics moves every step composes its pose once, not twice. True when
    // the world pose is now exactly the one given (under an identity parent), so a caller keeping a
    // copy of it need not read it back.
    bool SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
        if (!UnderIdentity()) {
            SetPoseUnderParent(position, rotation);
            return false;
        }
        // One mark for both values, not one per assignment.
        localPosition.value_ = position;
        localRotation.value_ = rotation;
        // The world values are the locals just set: keep them instead of composing them at the next
        // read. A fresh pose already holds the scale, and stays fresh: only what hangs on its values
        // hears of the change (its parent already knows it has a fresh child).
        const bool wasStale = stale_;
        if (wasStale)
            world_.scale = localScale;
        else
            Changed();
        world_.position = position;
        world_.rotation = rotation;
        SetFlags();
        if (wasStale) MarkFresh();
        return true;
    }
    Vector3 lossyScale() const { return Composed().scale; }
    // The world position and scale as composing gives them, leaving a stale transform uncomposed: a
    // box carried by its parent needs only its centre and size, and a child left stale costs its
    // parent's next move nothing.
    void PeekPositionAndScale(Vector3& position, Vector3& scale) const {
        // As in Recompose, to the bit.
        if (!stale_) {
            position = world_.position;
            scale = world_.scale;
        } else if (UnderIdentity()) {
            position = localPosition;
            scale = localScale;
        } else if (UnderTranslation()) {
            position = parent_->world_.position + localPosition;
            scale = localScale;
        } else {
            PeekUnderParent(position, scale);
        }
    }
    bool IsComposed() const { return !stale_; }
    Vector3 localEulerAngles() const { return localRotation->EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { localRotation = Quaternion::Euler(euler); }
    Vector3 EulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Vector3 TransformPoint(const Vector3& local) const {
        const Pose& w = Composed();
        return w.position + w.rotation * Vector3::Scale(w.scale, local);
    }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);
    void Rotate(const Vector3& eulerDegrees);
    void Translate(const Vector3& delta) { SetPosition(position() + delta); }

    // Called by the tracked locals; marks the world values of this subtree stale.
    void MarkChanged() {
        if (!stale_) MarkStale();
    }
    // Moves on whenever the world values may have changed, so a cache built on them can tell.
    unsigned Version() const { return version_; }
    // Subsystems that skip their unchanged objects watch those objects' transforms, each on a channel
    // of its own that it opens in its context: a change to any watched transform moves its channel's
    // count. A change is counted when it makes a composed transform stale, so a watcher composes what
    // it watches before it trusts the count (a change to a stale transform was counted when it went
    // stale).
    static int OpenWatchChannel();
    void Watch(int channel);
    // Ends one Watch on the channel.
    void Unwatch(int channel);
    static unsigned WatchedChanges(int channel) { return Context::Current().changes().watched[channel]; }

  private:
    friend class GameObject;
    friend class World;
    const Pose& Composed() const {
        if (stale_) Recompose();
        return world_;
    }
    void Recompose() const;
    void MarkStale() {
        stale_ = true;
        Changed();
    }
    // Counts a change of the world values and marks the children's stale.
    void Changed();
    void DetachFromParent();
    bool UnderIdentity() const { return !parent_ || parent_->Composed().identity; }
    bool UnderTranslation() const { return parent_->Composed().translation; }
    void SetFlags() const {
        // Only a parent's pose matters here; a leaf skips the tests.
        if (children_.empty()) {
            world_.identity = world_.translation = false;
            return;
        }
        SetParentFlags();
    }
    void SetParentFlags() const;
    void PeekUnderParent(Vector3& position, Vector3& scale) const;
    void SetPoseUnderParent(const Vector3& position, const Quaternion& rotation);
    void MarkFresh() const {
        stale_ = false;
        if (parent_) parent_->freshChild_ = true;
    }
};

template <class Value>
TrackedLocal<Value>& TrackedLocal<Value>::operator=(const Value& value) {
    value_ = value;
    owner_->MarkChanged();
    return *this;
}

}  // namespace engine

/*
 * Maintains a tree of transforms whose world poses are composed on demand from local values and
 * cached. Writing a local value or changing the parent marks the pose and its composed descendants
 * stale; the next world query reaches Recompose, which brings the parent's pose up to date first.
 * Setters for world values convert into the parent's space and store locals, so the locals stay
 * the source from which everything else is derived.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : children_)
        if (child->owner_->name == childName) return child;
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    MarkChanged();
    owner_->RefreshHierarchyActive();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from this transform's own subtree would close the chain into a loop, and walks up
    // it would not end. IsChildOf counts a transform as its own child, so parenting to itself is
    // refused as well.
    if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
    const bool wasActive = owner_->activeInHierarchy();
    // Read while the old parent still applies. Only position and rotation are restored below; the
    // local scale is left alone, so the world scale can change with the parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkChanged();
    owner_->RefreshHierarchyActive();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    owner_->OnHierarchyActiveChanged(wasActive);
}

int Transform::OpenWatchChannel() {
    std::vector<unsigned>& watched = Context::Current().changes().watched;
    watched.push_back(0);
    return static_cast<int>(watched.size()) - 1;
}

void Transform::Watch(int channel) {
    ENGINE_ASSERT(channel >= 0 && channel < static_cast<int>(Context::Current().changes().watched.size()),
                  "a transform is watched on a channel its context never opened");
    watched_ = true;
    for (Watchers& w : channels_)
        if (w.channel == channel) {
            ++w.count;
            return;
        }
    channels_.push_back({channel, 1});
}

void Transform::Unwatch(int channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [channel](const Watchers& w) { return w.channel == channel; });
    if (it == channels_.end()) {
        ENGINE_ASSERT(false, "a transform is unwatched on a channel it is not watched on");
        return;
    }
    // Watches are counted: two Watch calls on a channel take two Unwatch calls before its entry
    // goes. When the last entry goes, Changed stops counting for this transform.
    if (--it->count == 0) channels_.erase(it);
    watched_ = !channels_.empty();
}

void Transform::Changed() {
    ++version_;
    if (watched_) {
        std::vector<unsigned>& counts = Context::Current().changes().watched;
        for (const Watchers& w : channels_)
            ++counts[w.channel];
    }
    // With no child composed since the last mark, everything below is stale already. Otherwise the
    // flag is cleared here, and a child sets it again through MarkFresh when it is next composed.
    if (!freshChild_) return;
    freshChild_ = false;
    for (Transform* child : children_)
        child->MarkChanged();
}

namespace {

inline bool IsTranslation(const Quaternion& rotation, const Vector3& scale) {
    return rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 1.0f &&
           scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f;
}

}  // namespace

void Transform::SetParentFlags() const {
    // The comparison is exact, so a pose that is merely close to a translation takes the long way
    // in Recompose. So does a rotation with w of -1, although it is the same turn.
    world_.translation = IsTranslation(world_.rotation, world_.scale);
    world_.identity = world_.translation && world_.position.x == 0.0f && world_.position.y == 0.0f &&
                      world_.position.z == 0.0f;
}

void Transform::Recompose() const {
    // The same operations in the same order as composing along the chain on every query, so cached
    // and uncached values agree to the bit. Under an identity parent they would give the locals, and
    // under a parent that only moves its position plus the locals (up to the sign of a zero: turning
    // by the identity adds zeros), so those are taken as they are.
    if (UnderIdentity()) {
        world_.position = localPosition;
        world_.rotation = localRotation;
        world_.scale = localScale;
    } else if (UnderTranslation()) {
        // The Under tests compose the parent before they answer, so its cached pose can be read
        // directly here.
        world_.position = parent_->world_.position + localPosition;
        world_.rotation = localRotation;
        world_.scale = localScale;
    } else {
        const Pose& p = parent_->Composed();
        // Scale first, then turn, then shift: under an unturned parent at (10, 0, 0) with scale 2,
        // a local (1, 0, 0) lands at (12, 0, 0).
        world_.position = p.position + p.rotation * Vector3::Scale(p.scale, localPosition);
        world_.rotation = p.rotation * localRotation;
        world_.scale = Vector3::Scale(p.scale, localScale);
    }
    SetFlags();
    MarkFresh();
}

void Transform::PeekUnderParent(Vector3& position, Vector3& scale) const {
    const Pose& p = parent_->Composed();
    position = p.position + p.rotation * Vector3::Scale(p.scale, localPosition);
    scale = Vector3::Scale(p.scale, localScale);
}

void Transform::SetPosition(const Vector3& world) {
    if (!UnderIdentity()) {
        // Undoing no turn and no scale is the difference alone.
        localPosition =
            UnderTranslation() ? world - parent_->world_.position : parent_->InverseTransformPoint(world);
        return;
    }
    // Written past the tracked assignment, which would mark the whole pose stale. If it is stale
    // already, the next query composes it from this value and nothing cached needs patching.
    localPosition.value_ = world;
    if (stale_) return;
    // Only the position changed and it is the local one: the rest of the cached pose still holds, and
    // with it whether turn and scale leave a pure translation. It stays fresh.
    Changed();
    world_.position = world;
    world_.identity = world_.translation && world.x == 0.0f && world.y == 0.0f && world.z == 0.0f;
}

void Transform::SetRotation(const Quaternion& world) {
    // Recompose multiplies the parent's rotation in from the left, so its inverse goes on the left
    // to cancel it.
    localRotation =
        UnderIdentity() || UnderTranslation() ? world : Quaternion::Inverse(parent_->rotation()) * world;
}

void Transform::SetPoseUnderParent(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 scale = lossyScale();
    const Vector3 unrotated = Quaternion::Inverse(rotation()) * (world - position());
    // An axis with zero scale gives 0 instead of a division by zero: with scale (2, 0, 1), an
    // unrotated offset of (4, 3, 5) becomes (2, 0, 5).
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return Vector3(safeDiv(unrotated.x, scale.x), safeDiv(unrotated.y, scale.y),
                   safeDiv(unrotated.z, scale.z));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    // A target at this very position gives no direction, so the rotation is kept.
    if (direction.SqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes, not the parent's.
    localRotation = localRotation * Quaternion::Euler(eulerDegrees);
}

}  // namespace engine

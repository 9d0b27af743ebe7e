#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Bounds.h"

namespace engine {

class Transform;

// Counts the changes to every box's centre, size and kind.
class BoxShapeChanges {
  public:
    static unsigned Count() { return Current<Changes>().count; }

  protected:
    static void Changed() { ++Current<Changes>().count; }

  private:
    struct Changes {
        unsigned count = 0;
    };
};

// A box's centre or size: it reads as the plain value, and every assignment is counted, so the trigger
// pass can leave boxes that keep still alone. Assign whole values (a write to one coordinate goes unseen).
class BoxVector : public Vector3, BoxShapeChanges {
  public:
    BoxVector(const Vector3& value) : Vector3(value) {}
    BoxVector(const BoxVector&) = default;
    BoxVector& operator=(const Vector3& value) {
        Vector3::operator=(value);
        Changed();
        return *this;
    }
    BoxVector& operator=(const BoxVector& other) { return *this = static_cast<const Vector3&>(other); }
    BoxVector& operator+=(const Vector3& v) { return *this = *this + v; }
    BoxVector& operator-=(const Vector3& v) { return *this = *this - v; }
    BoxVector& operator*=(float d) { return *this = *this * d; }
};

// Whether a box is a trigger, counted like its centre and size.
class BoxFlag : BoxShapeChanges {
  public:
    BoxFlag(bool value) : value_(value) {}
    BoxFlag(const BoxFlag&) = default;
    BoxFlag& operator=(bool value) {
        value_ = value;
        Changed();
        return *this;
    }
    BoxFlag& operator=(const BoxFlag& other) { return *this = other.value_; }
    operator bool() const { return value_; }

  private:
    bool value_;
};

// An oriented box in world space: centre and size in its object's local
// frame, turned and scaled by the object's transform.
class BoxCollider : public Component {
  public:
    BoxVector center{Vector3::zero};
    BoxVector size{Vector3::one};
    BoxFlag isTrigger{false};

    ~BoxCollider() override;
    void Awake() override;
    void OnDestroy() override;

    // The world-space axis-aligned box around it.
    Bounds bounds() const;
    bool Overlaps(const BoxCollider& other) const;

    struct WorldBox {
        Vector3 centre;
        Vector3 axis[3];
        float half[3];
        // The box's reach along each of its axes.
        float ownRadius[3];
        Bounds aabb;
        const Transform* root;
    };
    // Rebuilt only when the transform, the centre or the size changed; true when it was.
    bool RefreshBox() const;
    const WorldBox& Box() const {
        RefreshBox();
        return box_;
    }

    static bool BoxesOverlap(const WorldBox& a, const WorldBox& b);
    // The box as last rebuilt, without checking for changes.
    const WorldBox& CachedBox() const { return box_; }
    // How many times the box was rebuilt.
    unsigned BoxBuilds() const { return boxBuilds_; }

    // Kept by the trigger pass between steps.
    struct PassState {
        int order = 0;
        // The transform's version, centre and size at the last pass.
        unsigned seenVersion = 0;
        Vector3 seenCenter;
        Vector3 seenSize;
        bool seen = false;
        // Whether the centre was the object's origin when last seen.
        bool atOrigin = true;
        // Whether the transform was composed when last seen, and its parent's version then.
        bool seenComposed = false;
        unsigned parentVersion = 0;
        // A ball that holds the box however it is turned: the sweep needs no box for far pairs.
        Vector3 ballCentre;
        float ballRadius = 0.0f;
        Vector3 ballScale;
        bool live = false;
        bool wasLive = false;
        bool wasTrigger = false;
        bool moved = true;
        // Held in the pass's list of boxes that move, or in one of its lists of boxes that keep still
        // (whose transforms the pass watches).
        bool inMoving = false;
        bool inStill = false;
    } pass;

  private:
    mutable WorldBox box_{};
    mutable unsigned boxVersion_ = 0;
    mutable bool boxBuilt_ = false;
    mutable unsigned boxBuilds_ = 0;
    mutable Vector3 boxCenter_;
    mutable Vector3 boxSize_;
};

}  // namespace engine

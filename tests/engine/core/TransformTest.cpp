#include <vector>

#include <gmock/gmock.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using ::testing::Each;
using ::testing::ElementsAre;

// World values composed along the parent chain with no cache, the way the cached
// values must come out.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

Pose Slow(const Transform& t) {
    if (!t.parent()) return {t.localPosition, t.localRotation, t.localScale};
    const Pose p = Slow(*t.parent());
    return {p.position + p.rotation * Vector3::Scale(p.scale, t.localPosition), p.rotation * t.localRotation,
            Vector3::Scale(p.scale, t.localScale)};
}

// A write to one coordinate of a local value would go unseen by the cached world values, so it must
// not compile; whole values can be written.
template <class T>
concept CoordinateWritable = requires(T& t) {
    t.localScale->x = 1.0f;
}
|| requires(T& t) {
    t.localScale.x = 1.0f;
}
|| requires(T& t) {
    t.localPosition->y *= 2.0f;
}
|| requires(T& t, Vector3& v) {
    &v == &static_cast<Vector3&>(t.localPosition);
};
static_assert(!CoordinateWritable<Transform>);
static_assert(requires(Transform & t) { t.localScale = Vector3::one; });

bool SlowActive(const GameObject* object) {
    for (const Transform* t = &object->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

float Between(float a, float b) {
    return engine::Random::Range(a, b);
}

Vector3 AnyVector(float size) {
    return Vector3(Between(-size, size), Between(-size, size), Between(-size, size));
}

class Transforms : public EngineTestWorld {
  protected:
    // A chain eight deep with a side branch at every level.
    void SetUp() override {
        EngineTestWorld::SetUp();
        GameObject* parent = nullptr;
        for (int i = 0; i < 8; ++i) {
            GameObject* link = GameObject::Create("link", parent);
            objects.push_back(link);
            objects.push_back(GameObject::Create("branch", link));
            parent = link;
        }
        for (GameObject* object : objects)
            Pose(*object);
    }

    static void Pose(GameObject& object) {
        Transform& t = object.transform();
        t.localPosition = AnyVector(5.0f);
        t.localRotation = Quaternion::Euler(AnyVector(180.0f));
        t.localScale = Vector3(Between(0.5f, 2.0f), Between(0.5f, 2.0f), Between(0.5f, 2.0f));
    }

    void ExpectAllMatchSlow() const {
        for (const GameObject* object : objects) {
            const Transform& t = object->transform();
            const struct Pose slow = Slow(t);
            // The same operations in the same order: equal to the bit, not just close.
            EXPECT_EQ(t.position().x, slow.position.x);
            EXPECT_EQ(t.position().y, slow.position.y);
            EXPECT_EQ(t.position().z, slow.position.z);
            EXPECT_EQ(t.rotation().w, slow.rotation.w);
            EXPECT_EQ(t.rotation().x, slow.rotation.x);
            EXPECT_EQ(t.lossyScale().z, slow.scale.z);
            EXPECT_EQ(object->activeInHierarchy(), SlowActive(object));
        }
    }

    GameObject* Any() const { return objects[engine::Random::Range(0, static_cast<int>(objects.size()))]; }

    std::vector<GameObject*> objects;
};

TEST_F(Transforms, CachedWorldValuesFollowEveryKindOfChange) {
    ExpectAllMatchSlow();
    for (int round = 0; round < 200; ++round) {
        GameObject* object = Any();
        Transform& t = object->transform();
        switch (engine::Random::Range(0, 10)) {
            case 0:
                Pose(*object);
                break;
            case 1:
                t.SetPosition(AnyVector(20.0f));
                break;
            case 2:
                t.SetRotation(Quaternion::Euler(AnyVector(180.0f)));
                break;
            case 3:
                t.Rotate(AnyVector(30.0f));
                break;
            case 4:
                t.localPosition += AnyVector(1.0f);
                break;
            case 5: {
                // Re-parent under any object that is not below it, keeping or not keeping the pose.
                GameObject* parent = Any();
                if (!parent->transform().IsChildOf(&t)) t.SetParent(&parent->transform(), round % 2 == 0);
                break;
            }
            case 6:
                t.SetParent(nullptr);
                break;
            case 7:
                t.SetPositionAndRotation(AnyVector(20.0f), Quaternion::Euler(AnyVector(180.0f)));
                break;
            case 8:
                // An identity pose, under which children's world values are their locals.
                t.localPosition = Vector3::zero;
                t.localRotation = Quaternion::identity;
                t.localScale = Vector3::one;
                break;
            case 9:
                // Only moved, as a racer's root is: children's world values are their locals shifted.
                t.localPosition = AnyVector(5.0f);
                t.localRotation = Quaternion::identity;
                t.localScale = Vector3::one;
                break;
        }
        // Only some rounds read, so changes also pile up on stale values; the others read one object,
        // leaving a composed chain among stale branches for the next change to find.
        if (round % 3 == 0)
            ExpectAllMatchSlow();
        else
            (void)Any()->transform().position();
    }
    ExpectAllMatchSlow();
}

TEST_F(Transforms, ActiveInHierarchyFollowsDeactivationAndReparenting) {
    for (int round = 0; round < 200; ++round) {
        GameObject* object = Any();
        if (round % 4 == 0) {
            GameObject* parent = Any();
            if (!parent->transform().IsChildOf(&object->transform()))
                object->transform().SetParent(&parent->transform());
        } else {
            object->SetActive(!object->activeSelf());
        }
        for (const GameObject* each : objects)
            ASSERT_EQ(each->activeInHierarchy(), SlowActive(each)) << "round " << round;
    }
}

TEST_F(Transforms, KeepingThePoseWhenReparentedGivesTheSameWorldPlace) {
    GameObject* child = objects.back();
    const Vector3 before = child->transform().position();
    child->transform().SetParent(&objects[2]->transform(), true);
    EXPECT_NEAR((child->transform().position() - before).Magnitude(), 0.0f, 1e-3f);
    ExpectAllMatchSlow();
}

// A cache built on the watch count stays right: every change that can move a watched transform's
// world values moves the count once the transform was composed, whoever made the change.
TEST_F(Transforms, WatchedTransformsCountEveryChangeThatReachesThem) {
    const int kChannel = Transform::OpenWatchChannel();
    Transform& watched = objects[9]->transform();  // a branch four links down
    watched.Watch(kChannel);
    struct Case {
        const char* change;
        void (*apply)(std::vector<GameObject*>&);
    };
    const Case cases[] = {
        {"own local",
         [](std::vector<GameObject*>& o) { o[9]->transform().localPosition = Vector3(1, 2, 3); }},
        {"root moved", [](std::vector<GameObject*>& o) { o[0]->transform().SetPosition(Vector3(4, 5, 6)); }},
        {"link turned", [](std::vector<GameObject*>& o) { o[4]->transform().Rotate(Vector3(0, 30, 0)); }},
        {"parent scaled",
         [](std::vector<GameObject*>& o) { o[8]->transform().localScale = Vector3::one * 3; }},
        {"re-parented",
         [](std::vector<GameObject*>& o) { o[9]->transform().SetParent(&o[1]->transform(), false); }},
    };
    for (const Case& c : cases) {
        // Stale siblings and cousins around the watched one: marking skips them, not the watched.
        for (int i = 0; i < 3; ++i)
            objects[i * 2 + 1]->transform().localPosition = AnyVector(2.0f);
        const Vector3 before = watched.position();
        const unsigned count = Transform::WatchedChanges(kChannel);
        c.apply(objects);
        const bool moved = !(watched.position() == before);
        EXPECT_TRUE(moved) << c.change;
        EXPECT_NE(Transform::WatchedChanges(kChannel), count) << c.change;
        ExpectAllMatchSlow();
    }
    // Unrelated changes and an unwatched transform leave the count alone.
    const unsigned count = Transform::WatchedChanges(kChannel);
    objects[15]->transform().localPosition = AnyVector(1.0f);
    watched.Unwatch(kChannel);
    watched.localPosition = AnyVector(1.0f);
    EXPECT_EQ(Transform::WatchedChanges(kChannel), count);
}

// Channels are opened by whoever needs one, as many as are needed, and each counts only its own
// watchers: a transform watched once on some channels and twice on others moves each as long as one
// of its watchers stays, and never moves a channel it is not watched on.
TEST_F(Transforms, EachWatchChannelCountsItsOwnWatchers) {
    std::vector<int> channels;
    for (int i = 0; i < 12; ++i)
        channels.push_back(Transform::OpenWatchChannel());
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(channels[i], channels[0] + i);
    Transform& t = objects[3]->transform();
    // Channel i has i % 3 watchers on t.
    for (int i = 0; i < 12; ++i)
        for (int w = 0; w < i % 3; ++w)
            t.Watch(channels[i]);
    const auto movesAfterChange = [&] {
        std::vector<unsigned> before;
        for (int c : channels)
            before.push_back(Transform::WatchedChanges(c));
        t.position();  // composed, so the next change is counted
        t.localPosition = AnyVector(3.0f);
        std::vector<int> moved;
        for (int i = 0; i < 12; ++i)
            moved.push_back(static_cast<int>(Transform::WatchedChanges(channels[i]) - before[i]));
        return moved;
    };
    EXPECT_THAT(movesAfterChange(), ElementsAre(0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1));
    for (int i = 0; i < 12; ++i)
        if (i % 3 != 0) t.Unwatch(channels[i]);
    EXPECT_THAT(movesAfterChange(), ElementsAre(0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1))
        << "one watcher is left on each second";
    for (int i = 2; i < 12; i += 3)
        t.Unwatch(channels[i]);
    EXPECT_THAT(movesAfterChange(), Each(0));
}

// Setting a root's pose keeps its cached flags and scale right: its children compose under the new
// pose whether it is the identity, only a move or a turn, and a pose reported as kept is the one given.
TEST_F(Transforms, SettingARootsPoseKeepsWhatChildrenComposeUnder) {
    struct Case {
        const char* pose;
        Quaternion turn;
        Vector3 scale;
        Vector3 to;
    };
    const Case cases[] = {
        {"identity to identity", Quaternion::identity, Vector3::one, Vector3::zero},
        {"identity moved", Quaternion::identity, Vector3::one, Vector3(2, -1, 3)},
        {"moved back to identity", Quaternion::identity, Vector3::one, Vector3::zero},
        {"turned", Quaternion::Euler(0, 0, 40), Vector3::one, Vector3::zero},
        {"scaled", Quaternion::identity, Vector3(2, 1, 1), Vector3::zero},
        {"turned and moved", Quaternion::Euler(10, 0, 0), Vector3::one, Vector3(1, 0, 0)},
    };
    Transform& root = objects[0]->transform();
    Transform& leaf = objects[1]->transform();
    for (int round = 0; round < 4; ++round) {
        const bool both = round % 2 == 1;
        for (const Case& c : cases) {
            root.localRotation = c.turn;
            root.localScale = c.scale;
            root.localPosition = Vector3(5, 5, 5);
            // Set on a composed pose, and on one still stale from the changes above.
            if (round < 2) ExpectAllMatchSlow();
            if (both) {
                EXPECT_TRUE(root.SetPositionAndRotation(c.to, c.turn)) << c.pose;
            } else {
                root.SetPosition(c.to);
            }
            EXPECT_TRUE(root.position() == c.to) << c.pose;
            ExpectAllMatchSlow();
            // A link kept fresh by such a write still follows its parent's next change.
            Transform& link = objects[2]->transform();
            if (both)
                link.SetPositionAndRotation(Vector3(1, 2, 3), c.turn);
            else
                link.SetPosition(Vector3(3, 2, 1));
            root.localPosition = Vector3(0, 1, 0);
            ExpectAllMatchSlow();
        }
    }
    // Under a turned parent the world pose is composed back from the locals, not the one given.
    objects[0]->transform().localRotation = Quaternion::Euler(0, 0, 33);
    const Quaternion turn = Quaternion::Euler(0, 0, 10);
    EXPECT_FALSE(leaf.SetPositionAndRotation(Vector3(1, 2, 3), turn));
    ExpectAllMatchSlow();
}

}  // namespace

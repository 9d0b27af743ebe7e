#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "park/sim/ScenePoint.h"

class CustomersObjectPool;
class CustomerSpawner;
namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

// A park visitor: walks to its place in the line, waits hidden in the lobby,
// rides a slide into the pool, pays its ticket there, and walks to the exit.
class Customer : public engine::Component {
  public:
    // Closer than this to its agent's destination, a visitor has arrived.
    static constexpr float kArrivalDistance = 1.0f;
    // With this many visitors out, riders skip the walk to the exit.
    static constexpr int kCrowdedCount = 40;
    static constexpr float kSplashHeight = 0.34f;

    // The ride (and the walk into the lobby) as one sequence of moves, played
    // by Update. Its storage is kept between rides, so a ride allocates nothing.
    struct MoveSequence {
        enum class After { None, StartSliding, Land, Hide };
        struct Move {
            engine::Vector3 to;
            engine::Quaternion rotation;
            float duration = 0.0f;
            engine::Ease ease = engine::Easing::kDefault;
            bool rotate = false;
            After after = After::None;
        };
        std::vector<Move> moves;
        size_t index = 0;
        float elapsed = 0.0f;
        engine::Vector3 from;
        engine::Quaternion fromRotation;
        bool active = false;
        bool paused = false;
        bool rideComplete = false;  // a ride (not a walk-in) ends with the walk to the exit
    };

    engine::NavMeshAgent* nmAgent = nullptr;
    CustomersObjectPool* pool = nullptr;
    CustomerSpawner* spawner = nullptr;
    MoveSequence tweenSequence;
    engine::Animator* animator = nullptr;
    bool destinationReached = true;
    bool sliding = false;
    bool speedUp = false;
    bool walkingToFinish = false;
    engine::Vector3 lastDestination;
    engine::GameObject* speedParticles = nullptr;
    engine::GameObject* speedParticlesStars = nullptr;

    // Experience a served visitor brings, by player level.
    static float ExperienceFor(int playerLevel);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Slide(const std::vector<ScenePoint>& entrancePath, const std::vector<ScenePoint>& slidePath,
               const std::vector<ScenePoint>& swimingPath, const engine::Vector3& exit, float slideSpeed);
    void SetDestination(const engine::Vector3& point, std::function<void()> action = {});
    void WarpAgent(const engine::Vector3& point);
    bool ReachedDestination() const;
    void ActivateAgent(bool active);
    // Moves along +z over the given time and hides at the end (into the lobby).
    void WalkInAndHide(const engine::Vector3& to, float duration);
    bool IsWalkingIn() const { return tweenSequence.active && !tweenSequence.rideComplete; }

    void StartSpeedParticles();
    void StopSpeedParticles();
    void NewSlidePackUnlocked();

  private:
    friend class CustomersObjectPool;

    void SetState(int state);
    void AddMove(const engine::Vector3& to, const engine::Quaternion& rotation, float duration,
                 engine::Ease ease, bool rotate, MoveSequence::After after);
    void BeginMove();
    void PlaySequence(float dt);
    void RunAfter(MoveSequence::After after);
    void RideFinished();
    void CustomerDone();
    void ArrivedAtExit();
    void StopSequence();
    static void Show(engine::GameObject* object, bool visible);

    bool waitingForDestination_ = false;
    bool resumeWalk_ = false;
    bool returnOnShow_ = false;
    std::function<void()> arrivalAction_;
    engine::Vector3 exit_;
    int handedOutIndex_ = -1;
};

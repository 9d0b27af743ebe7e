/*
 * Takes one visitor down a slide and out of the park. Slide turns the paths into a list of timed
 * moves that Update plays through PlaySequence; the landing move pays the ticket, and the end of
 * the list hands the visitor to the nav agent, which walks it to the exit and back into the pool.
 * Hiding the object pauses the moves and drops a pending arrival, and OnEnable decides how to go
 * on. The agent is switched off before each return to the pool.
 */
#include "park/sim/Customer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Animator.h"
#include "engine/fx/Camera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "park/sim/CoinLabel.h"
#include "park/sim/CustomerSpawner.h"
#include "park/sim/CustomersObjectPool.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/SplashEffect.h"

using engine::Vector3;

// The bounds are exclusive: level 7 still gives 1, level 8 gives 0.5, and level 40 and up gives
// 0.07.
float Customer::ExperienceFor(int playerLevel) {
    if (playerLevel < 8) return 1.0f;
    if (playerLevel < 15) return 0.5f;
    if (playerLevel < 30) return 0.2f;
    if (playerLevel < 40) return 0.1f;
    return 0.07f;
}

void Customer::Awake() {
    // Room for the longest ride, so a visitor's rides never allocate.
    tweenSequence.moves.reserve(64);
    nmAgent = GetComponent<engine::NavMeshAgent>();
    if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (engine::Transform* t = transform().Find("SpeedParticles")) speedParticles = t->gameObject();
    if (engine::Transform* t = transform().Find("SpeedParticlesStars")) speedParticlesStars = t->gameObject();
    Show(speedParticles, false);
    Show(speedParticlesStars, false);
}

void Customer::OnEnable() {
    if (tweenSequence.active) tweenSequence.paused = false;
    // Shown again with its location: pick up where it was.
    if (walkingToFinish && !sliding) {
        // Only a flag is set here; the next Update does the return. The arrival that would have
        // done it was dropped by OnDisable.
        returnOnShow_ = true;
    } else if (nmAgent && nmAgent->enabled() && !destinationReached) {
        resumeWalk_ = true;
    }
}

void Customer::OnDisable() {
    if (tweenSequence.active) tweenSequence.paused = true;
    // Like a routine, the wait for the destination ends with the object.
    waitingForDestination_ = false;
    arrivalAction_ = nullptr;
}

void Customer::Update() {
    if (returnOnShow_) {
        returnOnShow_ = false;
        walkingToFinish = false;
        ActivateAgent(false);
        if (pool) pool->ReturnToPool(this);
        return;
    }
    if (resumeWalk_) {
        resumeWalk_ = false;
        // Sets the agent going again towards the old point. The action given with the first call
        // is gone, because OnDisable cleared it.
        SetDestination(lastDestination);
    }
    if (tweenSequence.active && !tweenSequence.paused) PlaySequence(engine::Time::DeltaTime());
    if (waitingForDestination_ && ReachedDestination()) {
        waitingForDestination_ = false;
        destinationReached = true;
        if (speedUp) {
            Show(speedParticles, false);
            Show(speedParticlesStars, false);
        }
        SetState(0);
        // Moved out and cleared before the call, since the action may call SetDestination and
        // store a new action, which must neither be wiped afterwards nor replace the one being
        // run.
        auto action = std::move(arrivalAction_);
        arrivalAction_ = nullptr;
        if (action) action();
    }
}

void Customer::Slide(const std::vector<ScenePoint>& entrancePath, const std::vector<ScenePoint>& slidePath,
                     const std::vector<ScenePoint>& swimingPath, const Vector3& exit, float slideSpeed) {
    // The code below reads two entrance points and the first point of the other paths, and divides
    // by the speed. A ride that lacks any of these is not started and the visitor stays as it was.
    if (entrancePath.size() < 2 || slidePath.empty() || swimingPath.empty() || slideSpeed <= 0.0f) return;
    sliding = true;
    if (speedUp) {
        Show(speedParticlesStars, false);
        Show(speedParticles, true);
    }
    SetState(1);
    exit_ = exit;
    const float v = slideSpeed;
    using After = MoveSequence::After;
    tweenSequence.moves.clear();
    // A move of zero duration: BeginMove plays it at once, so the visitor jumps to the entrance
    // and takes its rotation in the same call.
    AddMove(entrancePath[0].position, entrancePath[0].rotation, 0.0f, engine::Easing::kDefault, true,
            After::None);
    AddMove(entrancePath[1].position, entrancePath[1].rotation,
            Vector3::Distance(entrancePath[0].position, entrancePath[1].position) / v,
            engine::Easing::kDefault, false, After::None);
    // This move and the first one into the swimming path last a time taken from v, not from the
    // distance: at v 5 they take 0.5 and 0.25 seconds.
    AddMove(slidePath[0].position, slidePath[0].rotation, v * 0.1f, engine::Easing::kDefault, false,
            After::StartSliding);
    // Linear easing with distance over speed keeps the pace even across points: 6 units at v 3
    // take 2 seconds. The last point carries Land, which pays the ticket.
    for (size_t k = 1; k < slidePath.size(); ++k)
        AddMove(slidePath[k].position, slidePath[k].rotation,
                Vector3::Distance(slidePath[k - 1].position, slidePath[k].position) / v, engine::Ease::Linear,
                true, k + 1 == slidePath.size() ? After::Land : After::None);
    // With a single slide point the loop adds nothing, so the move onto that point has to carry
    // Land itself, in place of StartSliding.
    if (slidePath.size() == 1) tweenSequence.moves.back().after = After::Land;
    AddMove(swimingPath[0].position, swimingPath[0].rotation, v * 0.05f, engine::Easing::kDefault, false,
            After::None);
    for (size_t k = 1; k < swimingPath.size(); ++k)
        AddMove(swimingPath[k].position, swimingPath[k].rotation,
                Vector3::Distance(swimingPath[k - 1].position, swimingPath[k].position) / v,
                engine::Ease::Linear, true, After::None);
    // Makes PlaySequence call RideFinished at the end. WalkInAndHide uses the same move list and
    // sets this to false.
    tweenSequence.rideComplete = true;
    BeginMove();
}

// A second call replaces the first: the earlier action is discarded without being run.
void Customer::SetDestination(const Vector3& point, std::function<void()> action) {
    if (speedUp) {
        Show(speedParticlesStars, true);
        Show(speedParticles, false);
    }
    SetState(1);
    if (nmAgent) nmAgent->SetDestination(point);
    destinationReached = false;
    lastDestination = point;
    waitingForDestination_ = true;
    arrivalAction_ = std::move(action);
}

void Customer::WarpAgent(const Vector3& point) {
    // An agent that is off cannot be warped, so the transform is moved directly.
    if (nmAgent && nmAgent->isActiveAndEnabled())
        nmAgent->Warp(point);
    else
        transform().SetPosition(point);
}

bool Customer::ReachedDestination() const {
    // Without an agent the walk counts as done, so the next Update runs the arrival action.
    if (!nmAgent) return true;
    return Vector3::Distance(transform().position(), nmAgent->destination()) <= kArrivalDistance;
}

void Customer::ActivateAgent(bool active) {
    if (!nmAgent) nmAgent = GetComponent<engine::NavMeshAgent>();
    if (nmAgent) nmAgent->SetEnabled(active);
}

void Customer::WalkInAndHide(const Vector3& to, float duration) {
    tweenSequence.moves.clear();
    AddMove(to, transform().rotation(), duration, engine::Easing::kDefault, false, MoveSequence::After::Hide);
    tweenSequence.rideComplete = false;
    BeginMove();
}

// Riders get one effect and walkers the other. A visitor standing still only has speedUp set, and
// SetDestination shows the stars when it next walks.
void Customer::StartSpeedParticles() {
    speedUp = true;
    if (sliding)
        Show(speedParticles, true);
    else if (!destinationReached)
        Show(speedParticlesStars, true);
}

void Customer::StopSpeedParticles() {
    speedUp = false;
    Show(speedParticles, false);
    Show(speedParticlesStars, false);
}

void Customer::NewSlidePackUnlocked() {
    if (!sliding) return;
    // Drops the remaining moves, so a rider that has not landed yet leaves without paying.
    StopSequence();
    // Cleared too, so the visitor is not taken for a rider when it comes out of the pool again.
    sliding = false;
    Show(speedParticles, false);
    ActivateAgent(false);
    if (pool) pool->ReturnToPool(this);
}

void Customer::SetState(int state) {
    if (animator) animator->SetInteger("State", state);
}

void Customer::AddMove(const Vector3& to, const engine::Quaternion& rotation, float duration,
                       engine::Ease ease, bool rotate, MoveSequence::After after) {
    tweenSequence.moves.push_back({to, rotation, duration, ease, rotate, after});
}

void Customer::BeginMove() {
    MoveSequence& s = tweenSequence;
    s.index = 0;
    s.elapsed = 0.0f;
    s.active = !s.moves.empty();
    // A sequence begun while the object is hidden waits for OnEnable to release it.
    s.paused = !gameObject()->activeInHierarchy();
    s.from = transform().position();
    s.fromRotation = transform().rotation();
    // A step of zero time applies moves without duration right away instead of one frame later.
    if (s.active) PlaySequence(0.0f);
}

// Plays the moves in order; time left over at the end of a move carries into the next.
void Customer::PlaySequence(float dt) {
    MoveSequence& s = tweenSequence;
    float left = dt;
    while (s.active && s.index < s.moves.size()) {
        const MoveSequence::Move& m = s.moves[s.index];
        // With 0.15 of 0.2 seconds played, a dt of 0.1 ends the move and leaves 0.05 for the next.
        s.elapsed += left;
        if (s.elapsed < m.duration) {
            const float t = engine::Easing::Evaluate(m.ease, s.elapsed / m.duration);
            transform().SetPosition(Vector3::LerpUnclamped(s.from, m.to, t));
            // Rotation follows the plain fraction of time, while position follows the eased one.
            if (m.rotate)
                transform().SetRotation(
                    engine::Quaternion::Slerp(s.fromRotation, m.rotation, s.elapsed / m.duration));
            return;
        }
        left = s.elapsed - m.duration;
        transform().SetPosition(m.to);
        if (m.rotate) transform().SetRotation(m.rotation);
        s.from = m.to;
        s.fromRotation = transform().rotation();
        s.elapsed = 0.0f;
        ++s.index;
        // m points into the move list, which StopSequence may empty while RunAfter runs, so the
        // value is copied and the index advanced beforehand.
        const MoveSequence::After after = m.after;
        RunAfter(after);
    }
    // An active flag that is still set means the list ran out by itself; Hide and StopSequence
    // clear it, and then RideFinished is not called.
    if (s.active && s.index >= s.moves.size()) {
        s.active = false;
        if (s.rideComplete) RideFinished();
    }
}

void Customer::RunAfter(MoveSequence::After after) {
    switch (after) {
        case MoveSequence::After::None:
            break;
        case MoveSequence::After::StartSliding:
            SetState(2);
            break;
        case MoveSequence::After::Land:
            CustomerDone();
            break;
        case MoveSequence::After::Hide:
            // Cleared before the object is hidden, so OnDisable does not pause a finished sequence
            // and the loop in PlaySequence stops.
            tweenSequence.active = false;
            gameObject()->SetActive(false);
            break;
    }
}

void Customer::RideFinished() {
    sliding = false;
    ActivateAgent(true);
    walkingToFinish = true;
    // With kCrowdedCount or more visitors about, the walk to the exit is skipped and the visitor
    // goes straight back to the pool.
    if (pool && pool->CurSpawnCount() >= kCrowdedCount) {
        walkingToFinish = false;
        ActivateAgent(false);
        pool->ReturnToPool(this);
        return;
    }
    // If the object is hidden no walk begins, but walkingToFinish stays true, so OnEnable has it
    // returned when it is shown again.
    if (gameObject()->activeInHierarchy()) SetDestination(exit_, [this] { ArrivedAtExit(); });
}

void Customer::ArrivedAtExit() {
    StopSequence();
    ActivateAgent(false);
    walkingToFinish = false;
    if (pool) pool->ReturnToPool(this);
}

void Customer::CustomerDone() {
    SetState(3);
    const Vector3 at = transform().position();
    engine::GameObject* splash = pool ? pool->GetSplash() : nullptr;
    if (splash) {
        splash->transform().SetPosition({at.x, kSplashHeight, at.z});
        if (auto* effect = splash->GetComponent<SplashEffect>()) effect->Restart();
    }
    // Without a spawner the price is 0: nothing is credited and the label reads zero, but the
    // visitor still counts as served and still gives experience.
    const int64_t amount = spawner ? spawner->GetTicketPrice() : 0;
    GameManager* manager = GameManager::Instance();
    if (manager && spawner && amount > 0)
        manager->AddSoftCurrency(static_cast<uint64_t>(amount), spawner->LocationNumber());
    if (engine::GameObject* coin = pool ? pool->GetCoin() : nullptr) {
        if (auto* label = coin->GetComponent<CoinLabel>()) {
            const engine::Camera* camera = engine::Camera::main();
            // The label takes the splash along because it returns both to the pool when it has
            // faded.
            label->Rise(at + Vector3(0.0f, 1.0f, 0.0f),
                        camera ? camera->transform().rotation() : engine::Quaternion::identity,
                        static_cast<uint64_t>(amount < 0 ? 0 : amount), pool, splash);
        }
    }
    // Counts the amount that was really credited, so it is 0 when there was no manager to take the
    // money.
    CustomerSpawner::CountServed(manager && spawner && amount > 0 ? amount : 0);
    if (manager) manager->AddProgress(ExperienceFor(GameManager::CurrentPlayLv()));
    EventManager::TriggerEvent(EventKind::CUSTOMER_HIT_POOL);
}

void Customer::StopSequence() {
    tweenSequence.active = false;
    tweenSequence.paused = false;
    tweenSequence.moves.clear();
}

void Customer::Show(engine::GameObject* object, bool visible) {
    // Accepts a missing object, as the particle children are optional, and skips SetActive when
    // nothing would change.
    if (object && object->activeSelf() != visible) object->SetActive(visible);
}

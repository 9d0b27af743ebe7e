/*
 * Checks the racers' bodies on the unrolled slide, a flat plane where x runs across the tube and
 * the distance travelled is -y. The tests add racers, start the race, set places and velocities
 * directly, and then advance by fixed steps, after which the results show in the body and in its
 * Movement. They cover steering, rims, boosts, ramp jumps, bumps and iron tubes. Many checks count
 * steps of 0.02 seconds, so a change of the step length or of the order of calls shifts their
 * timing.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "race/track/Ramp.h"
#include "race/track/SpeedBooster.h"
#include "tests/race/track/TrackTestWorld.h"

namespace {

// Serves as the half width of the unrolled plane: x = C is one rim, at horizontal -1, and x = -C
// the other, at horizontal 1.
constexpr float C = Slide::SlideCircumference;

class RacePhysics : public TrackTestWorld {
  protected:
    void SetUp() override {
        TrackTestWorld::SetUp();
        ASSERT_NE(LoadTrack(1), nullptr);
    }
    const GameSettings& Settings() const { return RaceSettings::Current(); }
};

TEST(UnrolledPlane, HorizontalIsMinusXOverTheHalfWidthAndGrowsPastTheRims) {
    // Inside the rims a whole C makes one unit of horizontal, but past them each unit of x counts
    // as one. So -C - 0.75 gives 1 + 0.75 = 1.75, and C + 2 gives -3.
    struct Case {
        float x, h;
    };
    for (Case c : {Case{0.0f, 0.0f}, Case{-C, 1.0f}, Case{C, -1.0f}, Case{-C / 2, 0.5f},
                   Case{C * 0.25f, -0.25f}, Case{-C - 0.75f, 1.75f}, Case{C + 2.0f, -3.0f}}) {
        EXPECT_NEAR(PhysicsCharacter::HorizontalOf(c.x), c.h, 1e-5f) << "x = " << c.x;
        // The simple way back, x = -h * C, holds only up to the rims, because the scale changes
        // beyond them.
        if (std::abs(c.h) <= 1.0f) {
            EXPECT_NEAR(-c.h * C, c.x, 1e-5f) << "back from h = " << c.h;
        }
    }
}

TEST_F(RacePhysics, BodyAndMovementAgreeOnDistanceAndHorizontal) {
    PhysicsCharacter* racer = AddRacer("Player", "Player", 300);
    StartRace();
    Step();
    Place(racer, 0.4f, CurrentSlide().NodeDistances()[400] + 0.3f);
    Step();
    const Movement& movement = *racer->CharacterMovement();
    // The distance is the body's negated y. The slack of 1.5 leaves room for the way the racer
    // travels within a step.
    EXPECT_NEAR(movement.DistanceCovered(), -racer->Body()->position().y, 1.5f);
    EXPECT_NEAR(movement.RawHorizontal(), 0.4f, 0.05f);
    // A search from node 0 must find the same section as the movement, which followed the racer
    // from its start.
    EXPECT_EQ(movement.CurrentNodeIndex(), CurrentSlide().FindNodeIndex(movement.DistanceCovered(), 0));
}

// The debug tools change the race's tuning in place while a race runs; a body looks it up once, when
// it is enabled, and must still feel the change at its next step.
TEST_F(RacePhysics, TuningChangedMidRaceIsFeltAtTheNextStep) {
    PhysicsCharacter* racer = AddRacer("Player", "Player", 300);
    StartRace();
    // Far below the target speed, so the step steers gravity up to accelerate.
    racer->Body()->SetVelocity({0.0f, -1.0f});
    Step();
    ASSERT_GT(racer->Body()->gravityScale(), 0.0f);
    // Changes a copy of the whole settings, so that only the acceleration differs between the two
    // steps.
    GameSettings tuned = Settings();
    tuned.AccelerationMultiplier = 0.0f;
    RaceSettings::SetFallback(&tuned);
    // Restores the speed of the first step, so that a different gravity can come only from the
    // changed setting.
    racer->Body()->SetVelocity({0.0f, -1.0f});
    Step();
    EXPECT_EQ(racer->Body()->gravityScale(), 0.0f);
}

TEST_F(RacePhysics, ExactlyOnTheRimIsNotOverItJustPastIsPushedBack) {
    PhysicsCharacter* racer = AddRacer("Player", "Player", 300);
    StartRace();
    const float d = -racer->Body()->position().y;
    // Exactly at horizontal -1. The comparison is strict, so the rim itself still belongs to the
    // slide.
    racer->Body()->SetPosition({C, -d});
    Step();
    EXPECT_FALSE(racer->IsOverEdge());
    racer->Body()->SetPosition({C + 1.0f, -d});
    // No sideways speed is given, so the negative x velocity after the step is the push back
    // towards the middle.
    racer->Body()->SetVelocity({0.0f, -40.0f});
    Step();
    EXPECT_TRUE(racer->IsOverEdge());
    EXPECT_LT(racer->Body()->velocity().x, 0.0f);
    // The other rim: a negative x is a positive horizontal, so the push has to go the other way.
    // The raw horizontal starts at 2 and stays above 1 after one step, while the one used for
    // drawing is held at 0.95.
    racer->Body()->SetPosition({-C - 1.0f, racer->Body()->position().y});
    racer->Body()->SetVelocity({0.0f, -40.0f});
    Step();
    EXPECT_GT(racer->Body()->velocity().x, 0.0f);
    EXPECT_GT(racer->CharacterMovement()->RawHorizontal(), 1.0f);
    EXPECT_FLOAT_EQ(racer->CharacterMovement()->Horizontal(), 0.95f);
}

TEST_F(RacePhysics, BoostsAddUpAndEachLastsItsDuration) {
    // Without the slide's own boosters, the two calls below are the only source of boosts.
    for (SpeedBooster* booster : CurrentSlide().SpeedBoosters())
        booster->gameObject()->SetActive(false);
    PhysicsCharacter* racer = AddRacer("Player", "Player", 300);
    StartRace();
    racer->SetSpeedBoost();
    Step(10);
    racer->SetSpeedBoost();
    ASSERT_EQ(racer->SpeedBoosts().size(), 2u);
    Step();
    const float both = racer->TotalSpeedBoost();
    // Rounds to the nearest step, as the float division may land just under a whole number. A
    // duration of 3 seconds would be 150 steps.
    const int duration = static_cast<int>(std::lround(Settings().SpeedBoosterDuration / 0.02f));
    // The loaded scene may leave a part step in the accumulator: one step of slack either way.
    Step(duration - 14);
    ASSERT_EQ(racer->SpeedBoosts().size(), 2u);
    // Kept by value: once the first boost goes, the second moves from index 1 to index 0.
    const float second = racer->SpeedBoosts()[1].time;
    // Brings the first boost to duration + 1 steps and the second to duration - 9, so exactly one
    // has run out.
    Step(4);
    ASSERT_EQ(racer->SpeedBoosts().size(), 1u) << "the first boost ends after its duration";
    // The one left is the later boost, still running.
    EXPECT_GT(racer->SpeedBoosts()[0].time, second);
    EXPECT_LT(racer->SpeedBoosts()[0].time, 1.0f);
    EXPECT_GT(both, 1.0f + Settings().SpeedBoosterMultiplier * 0.5f);
    // The second boost reaches duration + 3 steps and ends as well. The points for both stay
    // awarded.
    Step(12);
    EXPECT_TRUE(racer->SpeedBoosts().empty());
    EXPECT_EQ(racer->AwardedPoints(PointType::SpeedBooster), 2);
}

TEST_F(RacePhysics, ABoostedRacerOutrunsAnUnboostedTwin) {
    PhysicsCharacter* plain = AddRacer("Left", "Opponent", 300);
    PhysicsCharacter* boosted = AddRacer("Right", "Opponent", 300);
    const float d = -plain->Body()->position().y;
    // Side by side at the same distance but far apart across the slide, so that the twins start
    // level and keep clear of each other.
    Place(plain, 0.8f, d);
    Place(boosted, -0.8f, d);
    StartRace();
    // Both run 150 equal steps, 3 seconds, before the boost. The 100 steps after it are the 2
    // seconds in which the lead must grow past 5 units.
    Step(150);
    boosted->SetSpeedBoost();
    Step(100);
    EXPECT_GT(boosted->CharacterMovement()->DistanceCovered(),
              plain->CharacterMovement()->DistanceCovered() + 5.0f);
}

// The speed upgrade raises the racer's top speed and the boost upgrade the push of each booster it takes:
// of two twins the upgraded one sets the higher target and takes the stronger boost.
TEST_F(RacePhysics, TheUpgradesRaiseTheirRacersTopSpeedAndBoost) {
    for (SpeedBooster* booster : CurrentSlide().SpeedBoosters())
        booster->gameObject()->SetActive(false);
    PhysicsCharacter* plain = AddRacer("Left", "Opponent", 300);
    PhysicsCharacter* upgraded = AddRacer("Right", "Opponent", 300);
    const float d = -plain->Body()->position().y;
    Place(plain, 0.5f, d);
    Place(upgraded, -0.5f, d);
    // The speed upgrade acts on the target speed, the boost upgrade on the magnitude of a boost
    // when it is taken, so both are set before the boosts.
    upgraded->SetUpgradeSpeed(1.5f);
    upgraded->SetBoost(1.5f);
    StartRace();
    Step();
    // Asks for a factor of 1.3 and not the full 1.5, while the magnitude of the boost below must
    // scale by exactly 1.5.
    EXPECT_GT(upgraded->TargetSpeed(), plain->TargetSpeed() * 1.3f);
    plain->SetSpeedBoost();
    upgraded->SetSpeedBoost();
    ASSERT_EQ(plain->SpeedBoosts().size(), 1u);
    ASSERT_EQ(upgraded->SpeedBoosts().size(), 1u);
    EXPECT_FLOAT_EQ(upgraded->SpeedBoosts()[0].magnitude, 1.5f * plain->SpeedBoosts()[0].magnitude);
    Step(10);
    EXPECT_GT(upgraded->TotalSpeedBoost(), plain->TotalSpeedBoost());
}

TEST_F(RacePhysics, RampTriggerLiftsThenThrowsTheRacerIntoAJumpOverGroundRacers) {
    Ramp* ramp = CurrentSlide().Ramps()[0];
    const int node = ramp->ClosestNodeIndex();
    PhysicsCharacter* racer = AddRacer("Player", "Player", node - 40);
    StartRace();
    // Lines the racer up with the ramp across the slide, 40 nodes before it, so that going
    // straight leads onto the ramp.
    Place(racer, ramp->HorizontalPosition(), CurrentSlide().NodeDistances()[node - 40]);
    racer->Body()->SetVelocity({0.0f, -60.0f});
    bool climbed = false;
    // Stops as soon as the jump begins; 200 steps, 4 seconds, is the limit if the ramp is missed.
    for (int i = 0; i < 200 && !racer->IsRampJumping(); ++i) {
        Step();
        // Remembers an elevation reached at any step, since the climb comes before the jump and
        // may be over when the loop ends.
        climbed = climbed || racer->CharacterMovement()->CurrentElevation() > 1.0f;
    }
    ASSERT_TRUE(racer->IsRampJumping());
    EXPECT_TRUE(climbed);
    // The jumper changes its layer, and the two layers ignore each other. That is how it passes
    // over racers on the water.
    EXPECT_EQ(racer->gameObject()->layer, PhysicsCharacter::jumpLayer);
    EXPECT_EQ(racer->AwardedPoints(PointType::WaterRamp), 1);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(PhysicsCharacter::jumpLayer,
                                                           PhysicsCharacter::normalLayer));
    // Steering is ignored for the whole jump.
    const float vx = racer->Body()->velocity().x;
    racer->Move(0.8f);
    EXPECT_FLOAT_EQ(racer->Body()->velocity().x, vx);
    int steps = 0;
    while (racer->IsRampJumping() && steps < 200) {
        Step();
        ++steps;
    }
    // Turns steps into seconds: a jump of 1 second would take 50 steps, and the tolerance of 0.05
    // allows about two steps either way.
    EXPECT_NEAR(steps * 0.02f, Settings().WaterRampJumpLength, 0.05f);
    EXPECT_EQ(racer->gameObject()->layer, PhysicsCharacter::normalLayer);
}

class Bumps : public RacePhysics {
  protected:
    // A striker `gap` units behind the target on the same line, much faster.
    void Collide(PhysicsCharacter* striker, PhysicsCharacter* target, engine::Vector2 strikerVelocity,
                 engine::Vector2 targetVelocity, engine::Vector2 offset) {
        StartRace();
        const float d = CurrentSlide().NodeDistances()[500];
        Place(target, 0.0f, d);
        // Distance is -y, so an offset of +3 in y puts the striker 3 units behind the target, and
        // one in x puts it beside.
        striker->Body()->SetPosition(target->Body()->position() + offset);
        // Sets both velocities again before each step, so that nothing else bends the approach. At
        // 70 against 30 the gap closes by 40 * 0.02 = 0.8 units a step. A disable time under 0.5
        // means that a bump has just restarted the timer, which ends the loop.
        for (int i = 0; i < 30; ++i) {
            target->Body()->SetVelocity(targetVelocity);
            striker->Body()->SetVelocity(strikerVelocity);
            Step();
            if (target->CurrentBumpInputDisableTime() < 0.5f || striker->CurrentBumpInputDisableTime() < 0.5f)
                break;
        }
        // These steps run without forced velocities, so what the tests read afterwards is the
        // effect of the bump.
        Step(3);
    }
};

TEST_F(Bumps, PlayerHittingAnOpponentFromBehindScoresAndTheOpponentShowsIt) {
    PhysicsCharacter* player = AddRacer("Player", "Player", 480);
    PhysicsCharacter* opponent = AddRacer("Opponent", "Opponent", 480);
    Collide(player, opponent, {0.0f, -70.0f}, {0.0f, -30.0f}, {0.0f, 3.0f});
    // One bump scores once, even if the bodies touch for several steps.
    EXPECT_EQ(player->AwardedPoints(PointType::BackBump), 1);
    EXPECT_EQ(player->AwardedTrophies(TrophyType::BackBump), 1);
    EXPECT_EQ(opponent->opponentsBumpedByPlayerAmount(), 1);
    EXPECT_EQ(player->playerBumpedByOpponentsAmount(), 0);
    EXPECT_GT(opponent->CharacterMovement()->BackBumpGlow(), 0.0f);
    EXPECT_LT(opponent->Body()->velocity().y, -30.0f) << "the struck racer is pushed on down the slide";
}

TEST_F(Bumps, OpponentHittingThePlayerFromBehindOnlyCountsForThePlayer) {
    PhysicsCharacter* player = AddRacer("Player", "Player", 480);
    PhysicsCharacter* opponent = AddRacer("Opponent", "Opponent", 480);
    Collide(opponent, player, {0.0f, -70.0f}, {0.0f, -30.0f}, {0.0f, 3.0f});
    EXPECT_EQ(player->playerBumpedByOpponentsAmount(), 1);
    // The bump is counted on the player's side only: it earns no points, and the opponent's own
    // counter stays at zero.
    EXPECT_EQ(player->AwardedPoints(PointType::BackBump), 0);
    EXPECT_EQ(opponent->opponentsBumpedByPlayerAmount(), 0);
}

TEST_F(Bumps, ASideBumpIsNoBackBump) {
    PhysicsCharacter* player = AddRacer("Player", "Player", 480);
    PhysicsCharacter* opponent = AddRacer("Opponent", "Opponent", 480);
    // Both go down the slide at 40 and only the striker moves sideways, so they meet flank to
    // flank without a difference in forward speed.
    Collide(player, opponent, {-25.0f, -40.0f}, {0.0f, -40.0f}, {3.0f, 0.0f});
    EXPECT_LT(player->CurrentBumpInputDisableTime(), 1.0f) << "the bump happened";
    EXPECT_EQ(player->AwardedPoints(PointType::BackBump), 0);
    EXPECT_EQ(opponent->opponentsBumpedByPlayerAmount(), 0);
    EXPECT_EQ(player->playerBumpedByOpponentsAmount(), 0);
    // The opponent takes up less than the striker's sideways speed of 25.
    EXPECT_GT(opponent->Body()->velocity().x, -25.0f);
    EXPECT_LT(opponent->Body()->velocity().y, -20.0f) << "a bump is felt but does not stop a race";
}

TEST_F(Bumps, AnIronTubeIsNeverPushedButSlowsTheRacerItHits) {
    // The last argument gives this racer the iron tube, which shows in its mass of 10.
    PhysicsCharacter* player = AddRacer("Player", "Player", 480, true);
    PhysicsCharacter* opponent = AddRacer("Opponent", "Opponent", 480);
    EXPECT_FLOAT_EQ(player->Body()->mass(), 10.0f);
    Collide(player, opponent, {0.0f, -70.0f}, {0.0f, -30.0f}, {0.0f, 3.0f});
    EXPECT_GE(player->CurrentBumpInputDisableTime(), 5.0f) << "no bump lock on the iron tube";
    // The hit restarts the opponent's iron-tube timer and locks its input for at least 10 seconds,
    // while the striker's own bump timer keeps running undisturbed.
    EXPECT_LT(opponent->CurrentIronTubeHitTime(), 0.2f);
    EXPECT_GE(opponent->BumpInputDisableTime(), 10.0f);
    Step();
    const float slowed = opponent->TargetSpeed();
    // 500 steps, the 10 seconds the hit takes to wear off.
    Step(static_cast<int>(10.0f / 0.02f));
    // Measured on a straight, where no bend of the slide brakes it as well.
    for (int i = 0; i < 500 && std::fabs(opponent->CharacterMovement()->CurveOffset()) > 1e-3f; ++i)
        Step();
    EXPECT_LT(slowed, opponent->TargetSpeed()) << "the iron-tube hit curve recovers over its reset time";
    // Dividing by the racer's current multiplier leaves the base speed, which for an iron tube is
    // 60 times its setting.
    EXPECT_FLOAT_EQ(player->TargetSpeed() / player->SpeedMultiplier(),
                    60.0f * Settings().IronTubeSpeedMultiplier);
}

TEST_F(RacePhysics, BumpLockBlendsThePlayersSteeringBackAndHoldsAnOpponents) {
    PhysicsCharacter* player = AddRacer("Player", "Player", 480);
    PhysicsCharacter* opponent = AddRacer("Opponent", "Opponent", 520);
    StartRace();
    Step(5);
    // The collision is built by hand and passed straight to the handlers, so no real contact is
    // needed. The rigidbody in it is always the other racer's.
    engine::Collision2D hit;
    hit.rigidbody = opponent->Body();
    hit.relativeVelocity = {10.0f, -10.0f};
    player->OnCollisionEnter2D(hit);
    hit.rigidbody = player->Body();
    opponent->OnCollisionEnter2D(hit);
    // Set after the collisions, so that any push from them is gone and only Move can change x.
    player->Body()->SetVelocity({0.0f, -50.0f});
    opponent->Body()->SetVelocity({0.0f, -50.0f});
    player->Move(1.0f);
    opponent->Move(1.0f);
    // Both steer fully at the very start of the lock. The opponent is held for its duration, while
    // the player's steering comes back gradually and so has no weight yet.
    EXPECT_FLOAT_EQ(opponent->Body()->velocity().x, 0.0f);
    EXPECT_NEAR(player->Body()->velocity().x, 0.0f, 1e-4f) << "lock just began: the old sideways speed holds";
}

}  // namespace

namespace {

// A field larger than the controller's first table: each racer still finds its own body after growth,
// a second add returns the body it has, and a new race forgets them all.
TEST_F(RacePhysics, EveryRacerOfALargeFieldFindsItsOwnBody) {
    std::vector<PhysicsCharacter*> bodies;
    // Racers start at 70 neighbouring indices, 300 to 369.
    for (int i = 0; i < 70; ++i)
        bodies.push_back(AddRacer("Opponent", "Opponent", 300 + i));
    EXPECT_EQ(Physics().CharacterCount(), 70);
    for (PhysicsCharacter* body : bodies) {
        EXPECT_EQ(Physics().Find(body->CharacterMovement()), body);
        // Adding a racer again must neither create a second body nor change the count, which is
        // checked after the loop.
        EXPECT_EQ(Physics().AddPhysicsCharacter(body->CharacterMovement(), false, 300), body);
    }
    EXPECT_EQ(Physics().CharacterCount(), 70);
    EXPECT_EQ(Physics().Find(nullptr), nullptr);
    // This racer exists in the scene but was never added, so the lookup must miss instead of
    // returning some other body.
    Movement* stranger = RacerPrefab::Create("Stranger", "Opponent");
    EXPECT_EQ(Physics().Find(stranger), nullptr);
    // After this no old movement may lead to a body, or the next race would find one from the
    // last.
    Physics().Initialize();
    EXPECT_EQ(Physics().CharacterCount(), 0);
    for (PhysicsCharacter* body : bodies)
        EXPECT_EQ(Physics().Find(body->CharacterMovement()), nullptr);
}

}  // namespace

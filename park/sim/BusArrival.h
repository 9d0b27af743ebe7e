#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// The visitor bus of the bus booster, seen arriving: it drives in along its
// road, stops by the gate while its visitors get off, and drives away. Only
// a sight: the visitors themselves come with the booster's event.
class BusArrival : public engine::Component {
  public:
    std::vector<engine::Vector3> route;  // from where it appears to where it goes
    size_t stop = 1;                     // the route point where it waits
    float speed = 9.0f;                  // world units a second
    float waitSeconds = 2.5f;
    engine::GameObject* bus = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Arrive();
    bool Driving() const { return leg_ < route.size(); }

  private:
    void Place(const engine::Vector3& at, const engine::Vector3& heading);

    size_t leg_ = SIZE_MAX;  // heading for route[leg_]; past the end when parked away
    engine::Vector3 at_;
    float waited_ = 0.0f;
};

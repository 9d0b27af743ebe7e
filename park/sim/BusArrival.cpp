/*
 * Drives the bus along its route when CUSTOMER_BUS_ARRIVED comes in. leg_ is the index of the
 * point being driven to, and any value from route.size() up means parked; Arrive sets it to 1 and
 * Update advances it.
 */
#include "park/sim/BusArrival.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "park/sim/EventManager.h"

void BusArrival::OnEnable() {
    EventManager::StartListening(EventKind::CUSTOMER_BUS_ARRIVED, this, &BusArrival::Arrive);
}

void BusArrival::OnDisable() {
    EventManager::StopListening(EventKind::CUSTOMER_BUS_ARRIVED, this, &BusArrival::Arrive);
    leg_ = SIZE_MAX;
    if (bus) bus->SetActive(false);
}

void BusArrival::Arrive() {
    // Two points are the least that give a start and a heading. An arrival during a drive starts
    // over from route[0].
    if (!bus || route.size() < 2 || !engine::Application::visualsShown()) return;
    at_ = route[0];
    leg_ = 1;
    waited_ = 0.0f;
    bus->SetActive(true);
    Place(at_, route[1] - route[0]);
    SetUpdateWanted(true);
}

void BusArrival::Update() {
    if (!Driving()) {
        SetUpdateWanted(false);
        return;
    }
    const float dt = engine::Time::DeltaTime();
    // leg_ already names the point after the stop while the bus stands there: with stop 1, it
    // waits at leg_ 2.
    if (leg_ == stop + 1 && waited_ < waitSeconds && (at_ - route[stop]).SqrMagnitude() < 1e-6f) {
        waited_ += dt;
        return;
    }
    // Distance left over at a corner goes into the next leg: a step of 3 with 1 unit to the corner
    // leaves 2.
    float step = speed * dt;
    while (step > 0.0f && leg_ < route.size()) {
        const engine::Vector3 to = route[leg_];
        const engine::Vector3 way = to - at_;
        const float left = way.Magnitude();
        if (left > step) {
            at_ = at_ + way * (step / left);
            Place(at_, way);
            return;
        }
        at_ = to;
        step -= left;
        ++leg_;
        if (leg_ == stop + 1) {
            // At the stop: it waits there before the next leg.
            Place(at_, way);
            return;
        }
    }
    if (!Driving()) bus->SetActive(false);
}

void BusArrival::Place(const engine::Vector3& at, const engine::Vector3& heading) {
    bus->transform().SetPosition(at);
    // Turns about the vertical axis only: heading (1, 0, 0) gives 90 degrees. A heading of almost
    // no length keeps the old rotation.
    if (heading.SqrMagnitude() > 1e-6f)
        bus->transform().SetRotation(
            engine::Quaternion::Euler(0.0f, std::atan2(heading.x, heading.z) * engine::Mathf::Rad2Deg, 0.0f));
}

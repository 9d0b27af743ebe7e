/*
 * Hands a customer the paths of one slide, builds such paths from bare positions, and plays the
 * slide's particles when the new-slide panel closes. The effect takes two steps:
 * PlayParticleEffect sets a flag, and the NEW_SLIDE_CLOSE event, heard while the component is
 * enabled, uses it up.
 */
#include "park/sim/Slide.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "park/sim/Customer.h"
#include "park/sim/EventManager.h"

namespace LAGOONA {

void Slide::OnEnable() {
    EventManager::StartListening(EventKind::NEW_SLIDE_CLOSE, this, &Slide::PanelClosed);
}

void Slide::OnDisable() {
    EventManager::StopListening(EventKind::NEW_SLIDE_CLOSE, this, &Slide::PanelClosed);
}

void Slide::SendCustomerDownTheSlide(Customer* customer, float slideSpeed) {
    if (!customer) return;
    customer->Slide(customerEntrancePath, customerSlidePath, customerSwimPath, customerExit, slideSpeed);
}

std::vector<ScenePoint> Slide::PathThrough(const std::vector<engine::Vector3>& positions) {
    std::vector<ScenePoint> points;
    engine::Vector3 heading = engine::Vector3::forward;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (i + 1 < positions.size()) {
            const engine::Vector3 d = positions[i + 1] - positions[i];
            // Points closer than about 0.001 give no usable direction, so the previous heading
            // stays. For A, A, B the first point faces forward, and the second and third face from
            // A to B.
            if (d.SqrMagnitude() > 1e-6f) heading = d;
        }
        points.push_back({positions[i], engine::Quaternion::LookRotation(heading)});
    }
    return points;
}

void Slide::PanelClosed() {
    if (!showEffect) return;
    // Cleared at once, so one request plays at most once, however often the panel closes.
    showEffect = false;
    if (!effectparticlesParent) return;
    for (engine::ParticleSystem* particles :
         effectparticlesParent->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->Play(false);
}

}  // namespace LAGOONA

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "park/sim/ScenePoint.h"

class Customer;

namespace LAGOONA {

// One slide of a pack: the way up to its start, the ride down, the swim out
// of the pool and the point visitors walk to afterwards.
class Slide : public engine::Component {
  public:
    std::vector<ScenePoint> customerEntrancePath;
    std::vector<ScenePoint> customerSlidePath;
    std::vector<ScenePoint> customerSwimPath;
    engine::Vector3 customerExit;
    engine::GameObject* effectparticlesParent = nullptr;
    bool showEffect = false;

    void OnEnable() override;
    void OnDisable() override;

    void SendCustomerDownTheSlide(Customer* customer, float slideSpeed);
    void PlayParticleEffect() { showEffect = true; }
    // Each point faces the next one; the last keeps the direction it came from.
    static std::vector<ScenePoint> PathThrough(const std::vector<engine::Vector3>& positions);

  private:
    void PanelClosed();
};

}  // namespace LAGOONA

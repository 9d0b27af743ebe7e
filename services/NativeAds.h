#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A panel that shows the medium-rectangle ad while it is open, in place of
// the bottom banner.
class NativeAds : public engine::Component {
  public:
    engine::Ref<engine::GameObject> rootTrans;
    std::string page = "Native";
    static constexpr engine::ContextValue<bool, struct NativeAdsEnabled> isNativeAdsEnabled{};
    static constexpr float kShowDelay = 2.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine ShowMRecLater();

    engine::RoutineId pendingShow_ = 0;
};

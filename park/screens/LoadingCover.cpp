#include "park/screens/LoadingCover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void LoadingCover::LateUpdate() {
    // The frame after the park's first: every component has started and shown its values by then.
    if (lifted_ || ++frames_ < 2) return;
    lifted_ = true;
    engine::Ref<engine::GameObject> cover(gameObject());
    if (!group) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Tweens::Fade(*group, 0.0f, kFadeSeconds)->SetUpdate(true).SetTarget(this).OnComplete([cover] {
        if (cover) cover->SetActive(false);
    });
}

/*
 * Measures the frame rate on each update and writes it to the text from a slower real-time loop,
 * which OnEnable starts and OnDisable stops.
 */
#include "shell/DebugOverlayView.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "race/progress/FormatUtility.h"

void DebugOverlayView::OnEnable() {
    // Stopping the previous loop first keeps two from running together.
    StopRoutine(refresh_);
    refresh_ = StartRoutine(Refresh());
}

void DebugOverlayView::OnDisable() {
    StopRoutine(refresh_);
}

void DebugOverlayView::Update() {
    const float frame = engine::Time::UnscaledDeltaTime();
    if (frame <= 0.0f) return;
    currentFPS = static_cast<int>(1.0f / frame);
    // A running mean that stores no samples: rates of 60 and then 30 give 0 + 60/1 = 60, then 60 -
    // 30/2 = 45.
    currentAverageFPS += (currentFPS - currentAverageFPS) / (quantity + 1);
    ++quantity;
}

void DebugOverlayView::UpdateView() {
    if (textFPS)
        textFPS->text =
            std::to_string(currentFPS) + "\n" + FormatUtility::SingleDecimalValue(currentAverageFPS);
}

engine::Routine DebugOverlayView::Refresh() {
    while (true) {
        co_await engine::RealtimeSeconds{updateViewDelay};
        UpdateView();
    }
}

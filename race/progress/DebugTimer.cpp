/*
 * Adds up each frame's game time and shows it as text, with a button that resets the count while
 * the timer is enabled.
 */
#include "race/progress/DebugTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void DebugTimer::OnEnable() {
    if (!clearBtn) return;
    engine::Ref<DebugTimer> self(this);
    clearBtn->onClick.Subscribe([self] {
        if (self) self->Clear();
    });
}

void DebugTimer::OnDisable() {
    if (clearBtn) clearBtn->onClick.Clear();
}

void DebugTimer::Update() {
    timerSeconds += engine::Time::DeltaTime();
    if (timerTxt) timerTxt->text = Format(timerSeconds);
}

std::string DebugTimer::Format(float seconds) {
    // Rounds down: 59.9 shows 00:59. Minutes run on past 99, as no hours are split off.
    const long whole = std::lround(std::floor(std::max(0.0f, seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return text;
}

#include "park/sim/LobbyCrowd.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "park/sim/Customer.h"
#include "park/sim/Lobby.h"

void LobbyCrowd::LateUpdate() {
    // After every Update, so a visitor hidden or shown by the lobby this frame is drawn as a figure or
    // not in the same frame.
    if (!lobby || !engine::Application::visualsShown()) return;
    int waiting = 0;
    for (size_t i = 0; i < lobby->customersInLobby.size(); ++i)
        if (!lobby->customersInLobby[i]->gameObject()->activeSelf()) ++waiting;
    if (waiting == shown_) return;
    for (size_t k = 0; k < figures.size(); ++k)
        figures[k]->SetActive(static_cast<int>(k) < waiting);
    shown_ = waiting;
}

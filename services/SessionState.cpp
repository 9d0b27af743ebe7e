/*
 * Holds one session object per engine context: the first Load creates it and fills it from its
 * JSON asset, and later calls return the same object, so changes made through the reference are
 * seen by every caller.
 */
#include "services/SessionState.h"

#include <memory>

#include "engine/core/Context.h"
#include "engine/storage/DataReader.h"

namespace {
// The session of one engine context.
struct Shared {
    std::unique_ptr<SessionState> state;
};
}  // namespace

SessionState& SessionState::Load() {
    std::unique_ptr<SessionState>& shared = engine::Current<Shared>().state;
    if (!shared) {
        shared = std::make_unique<SessionState>();
        auto reader = engine::DataReader::Open("state/SessionState.json");
        shared->runCount = reader.Int("runCount", 0, 1000000000);
        shared->isRevive = reader.Bool("isRevive");
        shared->isReload = reader.Bool("isReload");
        reader.WarnUnread();
    }
    return *shared;
}

// A revive wins over the count. Otherwise a runCount of 0 or 1 gives "new", and 2 or more gives
// "restart".
std::string SessionState::startRunType() const {
    if (isRevive) return "revive";
    return runCount < 2 ? "new" : "restart";
}

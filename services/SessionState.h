#pragma once

#include <string>

// What the running session remembers about the current run: a reload after a
// lost race, a revive, and how many runs started. One shared object per
// engine context, read from its data asset on first use.
class SessionState {
  public:
    static constexpr const char* PATH = "data/state/SessionState";

    int runCount = 0;
    bool isRevive = false;
    bool isReload = false;

    static SessionState& Load();
    std::string startRunType() const;
};

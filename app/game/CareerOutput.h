#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/RunReport.h"

// What one career of --seeds prints and reports while careers play side by side: the career's thread
// adds its lines and race rows, the printer takes them career by career in seed order, so the output
// reads the same whichever careers ran at once.
class CareerOutput {
  public:
    explicit CareerOutput(uint32_t seed) : seed_(seed), prefix_("seed=" + std::to_string(seed) + " ") {}
    CareerOutput(const CareerOutput&) = delete;
    CareerOutput& operator=(const CareerOutput&) = delete;

    uint32_t seed() const { return seed_; }

    // A line without its newline; the career's "seed=S " goes in front.
    void Line(std::string_view line);
    void Row(const RaceRow& row);
    // The career is over: nothing more comes.
    void Finish(int exitCode);

    struct Batch {
        std::string text;
        std::vector<RaceRow> rows;
        bool finished = false;
        int exitCode = 0;
    };
    // Everything added since the last call, once there is something or the career is over.
    Batch Take();

  private:
    const uint32_t seed_;
    const std::string prefix_;
    std::mutex mutex_;
    std::condition_variable added_;
    Batch pending_;
};

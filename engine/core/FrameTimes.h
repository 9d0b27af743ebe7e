#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Durations of whole frames, in milliseconds, and what a profile reports of them.
class FrameTimes {
  public:
    void Add(double ms) { ms_.push_back(ms); }
    void Clear() { ms_.clear(); }
    std::size_t Count() const { return ms_.size(); }

    double Mean() const;
    // The smallest duration that at least the given share (0 ... 1) of the frames do not exceed.
    double Percentile(double share) const;
    double Max() const;
    // Frames a second at the mean duration: what the frames add up to, slow ones included.
    double Fps() const;

  private:
    std::vector<double> ms_;
};

}  // namespace engine

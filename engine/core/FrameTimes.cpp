/*
 * Summarises frame times in milliseconds as mean, percentile, maximum and rate, giving 0.0 when
 * there are no samples.
 */
#include "engine/core/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

double FrameTimes::Mean() const {
    if (ms_.empty()) return 0.0;
    return std::accumulate(ms_.begin(), ms_.end(), 0.0) / static_cast<double>(ms_.size());
}

double FrameTimes::Percentile(double share) const {
    if (ms_.empty()) return 0.0;
    // Sorts a copy, so the recorded order stays.
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the k-th smallest of n with k = ceil(share x n).
    const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(sorted.size()));
    // Ten samples and a share of 0.95 give rank 10, the largest; share 0 gives 0, raised to 1.
    const size_t k = std::max<size_t>(1, static_cast<size_t>(rank));
    return sorted[std::min(k, sorted.size()) - 1];
}

double FrameTimes::Max() const {
    return ms_.empty() ? 0.0 : *std::max_element(ms_.begin(), ms_.end());
}

double FrameTimes::Fps() const {
    const double mean = Mean();
    return mean > 0.0 ? 1000.0 / mean : 0.0;
}

}  // namespace engine

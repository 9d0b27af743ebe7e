/*
 * Settles which labels show and eases their opacity towards that. Arrange ranks by distance, picks
 * labels greedily, fades out the rest, then fades in the picked ones that have room. Opacities are
 * carried between calls by id, so the caller may reorder its list.
 */
#include "engine/ui/LabelDeclutter.h"

#include <algorithm>

namespace engine {

bool LabelDeclutter::Cover(const Rect& a, const Rect& b) const {
    const float g = settings_.gap;
    // With a gap of 4, a box ending at x 100 covers one starting at 103 but not one at 104.
    return a.x < b.x + b.width + g && b.x < a.x + a.width + g && a.y < b.y + b.height + g &&
           b.y < a.y + a.height + g;
}

void LabelDeclutter::Arrange(std::vector<Label>& labels, float deltaSeconds) {
    const size_t n = labels.size();
    order_.resize(n);
    for (size_t i = 0; i < n; ++i)
        order_[i] = i;
    // Ties by id, so two labels at one distance always settle the same way.
    std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        if (labels[a].distance != labels[b].distance) return labels[a].distance < labels[b].distance;
        return labels[a].id < labels[b].id;
    });
    chosen_.assign(n, 0);
    int shown = 0;
    for (size_t i : order_) {
        if (shown >= settings_.maxShown) break;
        bool clear = true;
        // Only chosen labels block, so one that lost its place hides nobody.
        for (size_t j = 0; j < n && clear; ++j)
            clear = !chosen_[j] || !Cover(labels[i].box, labels[j].box);
        if (clear) {
            chosen_[i] = 1;
            ++shown;
        }
    }
    // A fade of 0.2 seconds and a frame of 0.05 give steps of 0.25, four frames in all.
    const float step = settings_.fadeSeconds > 0.0f ? deltaSeconds / settings_.fadeSeconds : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        const auto it = std::find_if(opacity_.begin(), opacity_.end(),
                                     [&](const auto& entry) { return entry.first == labels[i].id; });
        labels[i].opacity = it != opacity_.end() ? it->second : 0.0f;
        if (!chosen_[i]) labels[i].opacity = std::max(0.0f, labels[i].opacity - step);
    }
    // Runs after all fade-outs, so it sees this frame's opacities. A waiting label holds its
    // opacity.
    for (size_t i = 0; i < n; ++i) {
        if (!chosen_[i]) continue;
        bool covered = false;  // by one still fading out: this one waits
        for (size_t j = 0; j < n && !covered; ++j)
            covered = j != i && labels[j].opacity > 0.0f && Cover(labels[i].box, labels[j].box);
        if (!covered) labels[i].opacity = std::min(1.0f, labels[i].opacity + step);
    }
    opacity_.clear();
    for (const Label& label : labels)
        opacity_.emplace_back(label.id, label.opacity);
}

}  // namespace engine

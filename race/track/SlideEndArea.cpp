/*
 * Hands out finish places from three stacks of world positions, one for each lane. Reset copies
 * the positions from the scene objects and must run before any are asked for; moving an object
 * later has no effect until the next one.
 */
#include "race/track/SlideEndArea.h"

namespace {
void Fill(std::vector<engine::Vector3>& stack, const std::vector<engine::Ref<engine::GameObject>>& places) {
    stack.clear();
    // Empty references are skipped, so a lane can hold fewer places than its list.
    for (const auto& place : places)
        if (place) stack.push_back(place->transform().position());
}
}  // namespace

void SlideEndArea::Reset() {
    Fill(centerNodeStack, centerNodeTransforms);
    Fill(leftNodeStack, leftNodeTransforms);
    Fill(rightNodeStack, rightNodeTransforms);
}

std::vector<engine::Vector3>& SlideEndArea::StackOf(EndAreaLocation location) {
    switch (location) {
        case EndAreaLocation::Left:
            return leftNodeStack;
        case EndAreaLocation::Right:
            return rightNodeStack;
        default:
            return centerNodeStack;
    }
}

const std::vector<engine::Vector3>& SlideEndArea::StackOf(EndAreaLocation location) const {
    // Shares one switch between both versions; the other only selects a stack and changes nothing.
    return const_cast<SlideEndArea*>(this)->StackOf(location);
}

int SlideEndArea::FreeCount(EndAreaLocation location) const {
    return static_cast<int>(StackOf(location).size());
}

engine::Vector3 SlideEndArea::PopFrom(EndAreaLocation first, EndAreaLocation second, EndAreaLocation third) {
    // Later lanes are tried only once the earlier ones are empty.
    for (EndAreaLocation lane : {first, second, third}) {
        auto& stack = StackOf(lane);
        if (stack.empty()) continue;
        const engine::Vector3 place = stack.back();
        stack.pop_back();
        return place;
    }
    return engine::Vector3::zero;
}

engine::Vector3 SlideEndArea::GetNextFreePosition(EndAreaLocation location) {
    using L = EndAreaLocation;
    switch (location) {
        case L::Left:
            return PopFrom(L::Left, L::Center, L::Right);
        case L::Center:
            // A full centre spills to the right before the left.
            return PopFrom(L::Center, L::Right, L::Left);
        case L::Right:
            return PopFrom(L::Right, L::Center, L::Left);
    }
    // Reached only by a value outside the enum.
    return engine::Vector3::zero;
}

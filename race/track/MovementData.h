/*
 * Carries one physics step of a racer from its flat 2D body to the movement that places it in 3D,
 * built in a single constructor call whose arguments must keep the field order.
 */
#pragma once

#include "engine/math/Vector2.h"

// A racer body's state after one physics step, handed to its movement.
struct MovementData {
    float distanceCovered = 0.0f;
    // Beyond -1 or 1 the racer is over the rim.
    float rawHorizontal = 0.0f;
    engine::Vector2 nextFaceDirection;
    float jumpYOffset = 0.0f;
    float offsetRotation = 0.0f;  // degrees
    // Movement picks the finish lane from it: above 0.1 right, below -0.1 left.
    float horizontalDelta = 0.0f;
    bool onRamp = false;
    float torque = 0.0f;
    float totalSpeedBoost = 1.0f;
    float verticalBlend = 0.0f;

    MovementData() = default;
    MovementData(float distanceCovered, float rawHorizontal, engine::Vector2 nextFaceDirection,
                 float jumpYOffset, float offsetRotation, float horizontalDelta, bool onRamp, float torque,
                 float totalSpeedBoost, float verticalBlend)
        : distanceCovered(distanceCovered),
          rawHorizontal(rawHorizontal),
          nextFaceDirection(nextFaceDirection),
          jumpYOffset(jumpYOffset),
          offsetRotation(offsetRotation),
          horizontalDelta(horizontalDelta),
          onRamp(onRamp),
          torque(torque),
          totalSpeedBoost(totalSpeedBoost),
          verticalBlend(verticalBlend) {}
};

/*
 * Numbers objects from 1 and, on destruction, nulls the cell that Refs share.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : alive_(std::make_shared<Object*>(this)), instanceId_(nextInstanceId++) {}

Object::~Object() {
    *alive_ = nullptr;
}

}  // namespace engine

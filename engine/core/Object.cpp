/*
 * Numbers objects from 1 within an engine context and nulls the shared cell when one dies.
 */
#include "engine/core/Object.h"

#include "engine/core/Context.h"

namespace engine {
namespace {
struct InstanceIds {
    int next = 1;
};
}  // namespace

Object::Object() : alive_(std::make_shared<Object*>(this)), instanceId_(Current<InstanceIds>().next++) {}

Object::~Object() {
    *alive_ = nullptr;
}

}  // namespace engine

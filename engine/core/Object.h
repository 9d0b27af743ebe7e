#pragma once

#include <memory>
#include <string>

namespace engine {

// Base of everything that lives in a scene. Each object owns a small shared
// cell that points back at it; weak handles (Ref) read through the cell, which
// is cleared when the object is really destroyed.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int InstanceId() const { return instanceId_; }
    const std::shared_ptr<Object*>& AliveCell() const { return alive_; }

    std::string name;

  private:
    std::shared_ptr<Object*> alive_;
    int instanceId_;
};

}  // namespace engine

#pragma once

namespace ObjectPool {

// Told by the pool when an object is made for it, handed out or given back;
// the pool itself never activates, parents or resets what it stores.
class IPoolable {
  public:
    virtual ~IPoolable() = default;
    virtual void OnInstantiated() = 0;
    virtual void OnDestroyed() = 0;
    virtual void OnPopulated() = 0;
};

}  // namespace ObjectPool

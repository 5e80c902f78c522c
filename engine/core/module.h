#pragma once
// An engine module's place in the frame. The world calls its modules in the order they were
// added, at these points of every frame (see World::frame).

namespace engine {

class Object;
class World;

class Module {
public:
    virtual ~Module() = default;
    virtual void beginFrame() {}   ///< 1. input is polled
    virtual void afterStarts() {}  ///< 1. the components queued to start have (frames with starts)
    virtual void physicsStep(float dt) {}          ///< 2. after the components' physics-step calls
    virtual void afterLateUpdate(float dt) {}      ///< 4. animation and the hand-IK pass
    virtual void render() {}                       ///< 4. skipped when headless
    virtual void endFrame() {}                     ///< 5. after removals and scene changes
    virtual void objectRemoved(Object& object) {}  ///< before an object's components go
    virtual void shutdown() {}                     ///< on quit, before the world goes

protected:
    /// The world this module was added to; where it finds the other modules.
    World& world() const { return *owner_; }

private:
    friend class World;
    World* owner_ = nullptr;
};

}  // namespace engine

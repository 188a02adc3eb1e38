#pragma once
// A service that runs inside the scene's frame (tweens, routines, input, rendering, the store's
// commit) and hears about objects going inactive or away.

namespace zorvik {

class GameObject;
class Component;

// The moments of one frame, in the order the scene runs them.
enum class FramePhase {
    Input,           // before Start and Update: touches, pointer and UI events
    AfterUpdate,     // routines waiting for the next frame or for time; tweens
    AfterLateUpdate, // cameras, layout
    Render,          // after the frame's destroys
    EndOfFrame,      // routines waiting for the end of the frame
    FrameEnd,        // after everything: saved state is committed here
};

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Systems of one phase run in ascending priority.
    virtual int Priority() const { return 0; }
    virtual void OnFramePhase(FramePhase phase) { (void)phase; }
    // The object stopped being active in the hierarchy (itself or an ancestor was deactivated).
    virtual void OnGameObjectDeactivated(GameObject& object) { (void)object; }
    // Called just before the object's memory goes; its components are already out of every hook.
    virtual void OnGameObjectDestroyed(GameObject& object) { (void)object; }
    virtual void OnComponentDestroyed(Component& component) { (void)component; }
};

}  // namespace zorvik

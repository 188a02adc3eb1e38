#pragma once
// A service that runs inside the scene's frame (tweens, routines, input, rendering, the store's
// commit) and hears about objects going inactive or away.

#include "engine/core/frame_demand.h"

namespace zorvik {

class GameObject;
class Component;

// The moments of one frame, in the order the scene runs them.
enum class FramePhase {
    Input,            // before Start and Update: touches, pointer and UI events
    AfterUpdate,      // routines waiting for the next frame or for time; tweens
    AfterLateUpdate,  // cameras, layout
    PrepareRender,    // after the frame's destroys: what would be drawn, and whether it changed
    Render,           // drawing, when something changed (see Redraw)
    EndOfFrame,       // routines waiting for the end of the frame
    FrameEnd,         // after everything: saved state is committed here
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
    // After a frame: what of the system's still moves or waits (see FrameDemand).
    virtual void ReportDemand(FrameDemand& demand) const { (void)demand; }
};

}  // namespace zorvik

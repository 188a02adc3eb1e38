#pragma once
// The UI's work after LateUpdate, once per frame: every canvas fits itself to the screen,
// rectangles catch up with reparenting, and the layout controllers whose inputs changed run again,
// from the outermost controller of their chain down, widths before heights. Made by the first
// Canvas (or layout component) of a scene.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/scene_system.h"

namespace zorvik {

class Canvas;
class LayoutController;
class RectTransform;
class Transform;

class CanvasUpdateSystem : public SceneSystem {
public:
    // After the cameras (which settle at priority 0 of the same phase).
    int Priority() const override { return 100; }
    void OnFramePhase(FramePhase phase) override;
    void OnComponentDestroyed(Component& component) override;

    // Enabled canvases in drawing order: ascending sortingOrder, then creation.
    const std::vector<Canvas*>& Canvases();

    void SetCanvasEnabled(Canvas& canvas, bool enabled);
    void AddController(LayoutController& controller);
    void RemoveController(LayoutController& controller);

    // Everything this system does in a frame, now: tests and code that must read a finished
    // layout in the same frame call it.
    void Update();
    // Runs the layout of `rect`'s chain at once, whatever the fingerprints say.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

    // How many layout chains ran since the system was made (tests check nothing reruns idly).
    long long RebuildCount() const { return _rebuilds; }

private:
    void SyncTrees();
    void RunLayouts();
    bool RunLayoutPass();
    static Transform& LayoutRoot(Transform& start);
    void Rebuild(Transform& root);
    void Remember(Transform& root);

    std::vector<Canvas*> _canvases;
    bool _sorted = true;
    std::unordered_map<LayoutController*, std::size_t> _controllers;  // with their fingerprints
    long long _rebuilds = 0;
    // The tree's structure when SyncTree last walked it, and whether a canvas came or went since.
    unsigned long long _syncedMadeOrRemoved = 0, _syncedParentChanges = 0;
    bool _canvasesChanged = true;
};

}  // namespace zorvik

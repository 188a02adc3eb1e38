#pragma once
// Playing the stage being edited as a player would: the game's sea, ship, block models and dock,
// the game manager and gameplay controller with a one-stage level, started as soon as the ship is
// in. When the stage is won or lost (or Escape is pressed) the scene ends and the window goes back
// to the editor, with the result in its text pane. Scripts and tests let a player of the solver's
// choosing tap through it instead of a person.

#include "app/imgui_layer.h"
#include "engine/core/scene.h"

namespace zorvik {

class EditorSession;

class PlayTest {
public:
    PlayTest() = delete;

    // Seconds the result stays on screen before the editor returns.
    static constexpr float kResultSeconds = 1.5f;
    // Seconds between the solver player's taps.
    static constexpr float kTapSeconds = 0.35f;

    // Builds the scene for the session's stage (before Scene::Start).
    static void Build(Scene& scene, EditorSession& session, bool solverTaps);
};

// A line over the play-test window: which stage plays and how to get back.
class PlayTestNote : public ImGuiLayer {
public:
    PlayTestNote(Scene& scene, const EditorSession& session)
        : ImGuiLayer(scene, 1.25f), _session(session) {}

private:
    bool IsShown() const override { return true; }
    void DrawWindows() override;

    const EditorSession& _session;
};

}  // namespace zorvik

#pragma once
// The level editor's property panel, a Dear ImGui window along the right of the screen: the six
// action buttons in their colours, the kind of block to add, its colour, box and spawn queue (each
// shown exactly when the grid says it applies), the layer, undo and redo, Save, the two prints
// and Play, the solver's verdict with the colour counts, the stage's own settings and the text
// pane. Every change goes through the StageEditor.

#include <functional>
#include <string>

#include "app/imgui_layer.h"

namespace zorvik {

class EditorSession;
class StageEditor;

class EditorPanel : public ImGuiLayer {
public:
    static constexpr float kWidth = 440.0f;

    EditorPanel(Scene& scene, EditorSession& session);

    // Set once the scene is built.
    StageEditor* editor = nullptr;
    // Told the window's title whenever it changes (the window is not the panel's).
    std::function<void(const std::string&)> showTitle;

    // Keeps the frames coming for a moment after input, while ImGui settles.
    void ReportDemand(FrameDemand& demand) const override;

private:
    bool IsShown() const override { return editor != nullptr; }
    void Prepare() override;
    void DrawWindows() override;
    void DrawActions();
    void DrawProperties();
    void DrawSpawnList();
    void DrawView();
    void DrawCommands();
    void DrawVerdict();
    void DrawStage();
    void DrawPane();
    void DrawDraftQuestion();
    void DrawQuitQuestion();
    void DrawRecoveryQuestion();

    EditorSession& _session;
    int _settleFrames = 0;
    char _tutorialText[256] = {};
    bool _tutorialTextActive = false;
    std::string _shownTitle;
};

}  // namespace zorvik

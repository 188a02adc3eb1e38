#pragma once
// The developer console's face in the desktop game: a Dear ImGui window over the game, shown and
// hidden with F1. It shows the frame times of the game's thread as a graph with what the last
// frame drew (draw calls, triangles) and the memory of textures, meshes and sounds; it lists
// every console command with fields for its arguments (filled with their current values when the
// window opens, so the level field shows the saved level), the pending notifications, the latest
// analytics reports and haptic pulses, as they arrive.

#include <map>
#include <string>
#include <vector>

#include "app/frame_stats.h"
#include "app/imgui_layer.h"

namespace zorvik {

class DeveloperOverlay : public ImGuiLayer {
public:
    // Adds the commands only this console offers (the clock skip).
    explicit DeveloperOverlay(Scene& scene);

    // Times each frame besides drawing the layer.
    void OnFramePhase(FramePhase phase) override;
    // While it shows, the console wants every frame.
    void ReportDemand(FrameDemand& demand) const override;

    bool IsVisible() const { return _visible; }
    void SetVisible(bool visible);

private:
    struct Field {
        int number = 0;
        float real = 0;
        bool flag = false;
        std::string text;
    };

    bool IsShown() const override { return _visible; }
    void Prepare() override;
    void DrawWindows() override;
    // The five level cheats of the gameplay controller, or every other command.
    void DrawCommands(bool cheats);
    static bool IsCheat(const std::string& name);
    void DrawReports();
    void DrawFrame();
    void ResetFields();

    bool _visible = false;
    std::map<std::string, std::vector<Field>> _fields;
    std::string _output;
    FrameStats _frames;
    double _frameStart = 0;
};

}  // namespace zorvik

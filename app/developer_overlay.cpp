/*
 * Draws the console window with Dear ImGui and times the frames around it. Prepare handles F1 and
 * asks for redraws, and DrawWindows lays out the sections. What is typed for the arguments lives
 * between frames in _fields, keyed by command name: ResetFields fills it when the window opens and
 * again after a command runs, while DrawCommands edits it in place and hands the values to Invoke.
 */
#include "app/developer_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/redraw.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/services/analytics.h"
#include "engine/services/developer_console.h"
#include "engine/services/haptics_service.h"
#include "engine/services/notifications.h"
#include "engine/services/service_commands.h"

namespace zorvik {

namespace {

// Indexes the table by the enum's integer value, so names and enumerators must keep the same
// order, and a new enumerator needs its name here too.
const char* HapticName(HapticType type) {
    static const char* const names[] = {"Selection",   "Success",      "Warning",    "Failure",
                                        "LightImpact", "MediumImpact", "HeavyImpact"};
    return names[int(type)];
}

}  // namespace

DeveloperOverlay::DeveloperOverlay(Scene& scene) : ImGuiLayer(scene, 1.5f) {
    RegisterClockCommand();
}

// Fields are refilled only on the change from hidden to shown, so a repeated call with true keeps
// what has been typed.
void DeveloperOverlay::SetVisible(bool visible) {
    if (visible && !_visible) ResetFields();
    _visible = visible;
    if (!visible) ReleasePointer();
}

void DeveloperOverlay::OnFramePhase(FramePhase phase) {
    // The frame's time on this thread, from its input to its end (the console's own drawing in).
    if (phase == FramePhase::Input) _frameStart = Platform::Current().Seconds();
    // A difference of 0.0125 s is recorded as 12.5, in the milliseconds that DrawFrame prints.
    if (phase == FramePhase::FrameEnd)
        _frames.Record(float((Platform::Current().Seconds() - _frameStart) * 1000.0));
    // This override stands in for the base class's handler, so the phase has to be passed on for
    // the layer to do its own work.
    ImGuiLayer::OnFramePhase(phase);
}

// On the frame where F1 hides the console the last test is already false, so the request inside
// the key branch is what gets the window cleared from the picture.
void DeveloperOverlay::Prepare() {
    if (Input::GetKeyDown(Key::F1)) {
        SetVisible(!_visible);
        Redraw::Request();  // shown or taken away, the picture changes
    }
    // The console is drawn afresh every frame while it shows.
    if (_visible && !HasFailed()) Redraw::Request();
}

// Uses the same test as Prepare's lasting redraw request, so a failed layer adds no demand even
// while _visible is true.
void DeveloperOverlay::ReportDemand(FrameDemand& demand) const {
    if (_visible && !HasFailed()) demand.AddMotion();
}

// Makes one Field per argument, in the arguments' order, because DrawCommands matches them by
// index. An argument without a current value still gets a Field, left at 0, false or empty text.
void DeveloperOverlay::ResetFields() {
    _fields.clear();
    for (const DeveloperConsole::Command* command : DeveloperConsole::Commands()) {
        std::vector<Field>& fields = _fields[command->name];
        for (const DeveloperConsole::Argument& argument : command->arguments) {
            Field field;
            if (argument.current)
                if (const auto value = argument.current()) {
                    // Goes by the type of the value returned, while DrawCommands reads the member
                    // for argument.type; the two must agree for the current value to show.
                    switch (value->GetType()) {
                        case DeveloperConsole::Type::Int:
                            field.number = value->Int();
                            break;
                        case DeveloperConsole::Type::Float:
                            field.real = value->Float();
                            break;
                        case DeveloperConsole::Type::Bool:
                            field.flag = value->Bool();
                            break;
                        case DeveloperConsole::Type::Text:
                            field.text = value->Text();
                            break;
                    }
                }
            fields.push_back(field);
        }
    }
}

void DeveloperOverlay::DrawWindows() {
    // Applied once per session, so a window the user has moved or resized stays that way. On a
    // 1280 by 720 screen it starts 1260 wide and 504 high.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(float(Screen::Width()) - 20, float(Screen::Height()) * 0.7f),
                             ImGuiCond_Once);
    bool open = true;
    const bool expanded = ImGui::Begin("Developer Console (F1)", &open);
    KeepWindowRect();
    if (expanded) {
        DrawFrame();
        if (ImGui::CollapsingHeader("Level cheats", ImGuiTreeNodeFlags_DefaultOpen))
            DrawCommands(true);
        if (ImGui::CollapsingHeader("More commands")) DrawCommands(false);
        DrawReports();
    }
    // ImGui needs an End for every Begin, also when Begin returned false for a collapsed window,
    // so this stays outside the branch.
    ImGui::End();
    // ImGui clears open when the window's close button is clicked; acting on it after End lets the
    // window be finished first.
    if (!open) SetVisible(false);
}

// Exact, case-sensitive match that puts a command under one of the two headings. A cheat renamed
// at its registration moves to "More commands" unless its name is changed here as well.
bool DeveloperOverlay::IsCheat(const std::string& name) {
    static const char* const cheats[] = {"next-level", "restart-level", "previous-level",
                                         "goto-level", "delete-preferences"};
    for (const char* cheat : cheats)
        if (name == cheat) return true;
    return false;
}

// Draws a row for each command of the chosen group: its inputs, then the button that runs it. The
// values are gathered again every frame in argument order, so a click sends what the inputs hold
// in that same frame.
void DeveloperOverlay::DrawCommands(bool cheats) {
    bool any = false;
    for (const DeveloperConsole::Command* command : DeveloperConsole::Commands()) {
        if (IsCheat(command->name) != cheats) continue;
        any = true;
        // ImGui tells widgets apart by label and id stack. The command name here and the argument
        // index below keep equal labels in different rows from sharing state.
        ImGui::PushID(command->name.c_str());
        std::vector<Field>& fields = _fields[command->name];
        // A command registered since the last ResetFields has no fields yet; sizing the vector
        // here keeps fields[i] valid for every argument.
        fields.resize(command->arguments.size());
        DeveloperConsole::Values values;
        for (std::size_t i = 0; i < command->arguments.size(); ++i) {
            const DeveloperConsole::Argument& argument = command->arguments[i];
            Field& field = fields[i];
            ImGui::PushID(int(i));
            ImGui::SetNextItemWidth(160);
            switch (argument.type) {
                case DeveloperConsole::Type::Int:
                    ImGui::InputInt(argument.name.c_str(), &field.number);
                    values.emplace_back(field.number);
                    break;
                case DeveloperConsole::Type::Float:
                    ImGui::InputFloat(argument.name.c_str(), &field.real);
                    values.emplace_back(field.real);
                    break;
                case DeveloperConsole::Type::Bool:
                    ImGui::Checkbox(argument.name.c_str(), &field.flag);
                    values.emplace_back(field.flag);
                    break;
                case DeveloperConsole::Type::Text: {
                    // ImGui edits a char array, so at most 255 bytes are copied in and the zeroed
                    // last byte ends the string. The field is written back only on an edit, so a
                    // longer text is still sent whole until someone changes it.
                    char buffer[256] = {};
                    field.text.copy(buffer, sizeof buffer - 1);
                    if (ImGui::InputText(argument.name.c_str(), buffer, sizeof buffer))
                        field.text = buffer;
                    values.emplace_back(field.text);
                    break;
                }
            }
            ImGui::PopID();
            ImGui::SameLine();
        }
        if (ImGui::Button(command->description.empty() ? command->name.c_str()
                                                       : command->description.c_str())) {
            std::string output;
            DeveloperConsole::Invoke(command->name, values, &output);
            _output = command->name + ": " + (output.empty() ? "done" : output);
            // The command may have changed what its arguments report, so they are read again. This
            // also destroys the vector that fields refers to, so nothing after it in the loop body
            // may use that reference.
            ResetFields();
        }
        // Popped before the possible break, so the id stack stays balanced when the loop ends
        // early.
        ImGui::PopID();
        if (_fields.empty()) break;  // the command list changed under us; draw afresh next frame
    }
    if (!any) ImGui::TextDisabled("none registered");
    // Both groups end here, so with both headings open the last output shows under each. The "%s"
    // keeps a percent sign in the output from being read as a format.
    if (!_output.empty()) ImGui::TextWrapped("%s", _output.c_str());
}

void DeveloperOverlay::DrawFrame() {
    if (!ImGui::CollapsingHeader("Frame", ImGuiTreeNodeFlags_DefaultOpen)) return;
    char caption[64];
    std::snprintf(caption, sizeof caption, "avg %.2f ms, worst %.2f ms", _frames.Average(),
                  _frames.Worst());
    // PlotLines starts at the sample given by Offset and wraps round. The scale reaches at least
    // 16.7 ms, one frame at 60 per second: a worst frame of 9 ms keeps 16.7, one of 40 ms raises
    // it to 40.
    ImGui::PlotLines("##frame times", _frames.Values(), _frames.Count(), _frames.Offset(), caption,
                     0.0f, std::max(16.7f, _frames.Worst()), ImVec2(-1, 90));
    const FrameStats::Costs costs = FrameStats::Measure(_scene);
    auto megabytes = [](std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); };
    ImGui::Text("draw calls %d   triangles %d", costs.drawCalls, costs.triangles);
    ImGui::Text("textures %.1f MB   meshes %.1f MB   audio %.1f MB", megabytes(costs.textureBytes),
                megabytes(costs.meshBytes), megabytes(costs.audioBytes));
}

// Notifications keep the order Pending gives them; analytics and haptics are walked backwards, so
// the last entry of each list is drawn first.
void DeveloperOverlay::DrawReports() {
    if (ImGui::CollapsingHeader("Pending notifications", ImGuiTreeNodeFlags_DefaultOpen)) {
        const auto pending = Notifications::Pending();
        if (pending.empty()) ImGui::TextDisabled("none");
        for (const Notifications::Notification& n : pending)
            ImGui::BulletText("#%d %s at %s: %s", n.id, n.title.c_str(),
                              n.fireTime.ToInvariantString().c_str(), n.text.c_str());
    }
    if (ImGui::CollapsingHeader("Analytics", ImGuiTreeNodeFlags_DefaultOpen)) {
        const auto& reports = Analytics::Recent();
        if (reports.empty()) ImGui::TextDisabled("none yet");
        for (auto it = reports.rbegin(); it != reports.rend(); ++it)
            ImGui::TextWrapped("%s", Analytics::ToJsonLine(*it).c_str());
    }
    if (ImGui::CollapsingHeader("Haptics")) {
        const auto& pulses = HapticsService::Recent();
        for (auto it = pulses.rbegin(); it != pulses.rend(); ++it)
            ImGui::BulletText("%.2f s  %s", it->realTime, HapticName(it->type));
    }
}

}  // namespace zorvik

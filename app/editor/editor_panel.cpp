/*
 * Draws the editor's side panel and its questions with ImGui, afresh in each drawn frame, from the
 * session and the grid controller. Changes to the stage go through the stage editor, so `editor`
 * must be set before the first draw. What the session holds decides whether a question is open,
 * and an answer has to change that as well as close the popup. An answer that quits also sets
 * where the session goes next, which the app reads once the scene has ended. A short count of
 * frames after each input keeps redraws coming until the widgets have settled.
 */
#include "app/editor/editor_panel.h"

#include <imgui.h>

#include <ctime>
#include <string>

#include "app/editor/editor_session.h"
#include "app/editor/stage_editor.h"
#include "engine/core/frame_demand.h"
#include "engine/core/redraw.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "game/puzzle/grid_helper.h"

namespace zorvik {

namespace {

using Action = GridController::Action;

// Frames drawn after the last input, so that hover and press looks catch up.
constexpr int kSettleFrames = 4;
constexpr float kSwatch = 26.0f;
// Questions wrap their words at this width rather than stretching across the window.
constexpr float kDialogWidth = 560.0f;

ImVec4 ToImGui(const Rgba& c) {
    return {c.r, c.g, c.b, c.a};
}

// Dark text on a light button, light text on a dark one.
ImVec4 TextOn(const Rgba& c) {
    // Green weighs most because the eye sees it as brightest: pure green gives 0.587 and gets dark
    // text, pure red gives 0.299 and gets light text.
    const float light = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return light > 0.5f ? ImVec4{0, 0, 0, 1} : ImVec4{1, 1, 1, 1};
}

bool ColoredButton(const char* label, const Rgba& color, const ImVec2& size = {0, 0}) {
    // Hovering lightens each channel by 0.12, capped at 1: 0.5 becomes 0.62, while 0.95 stops at 1
    // instead of reaching 1.07.
    const Rgba hovered{std::min(1.0f, color.r + 0.12f), std::min(1.0f, color.g + 0.12f),
                       std::min(1.0f, color.b + 0.12f), 1};
    ImGui::PushStyleColor(ImGuiCol_Button, ToImGui(color));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ToImGui(hovered));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ToImGui(color));
    ImGui::PushStyleColor(ImGuiCol_Text, TextOn(color));
    const bool pressed = ImGui::Button(label, size);
    // Must match the four pushes above. The style stack is shared by everything drawn afterwards,
    // so a miscount would tint other widgets.
    ImGui::PopStyleColor(4);
    return pressed;
}

// The hint for the item drawn last, shown while the pointer rests on it.
void Hint(const char* text) {
    // A disabled item counts as hovered too, so a greyed-out button can still say why it is grey.
    // ImGui asks this of the last item, so the call has to come straight after the item it
    // explains.
    if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 24);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

// When a draft was kept, as a designer says it: "at 14:05 on 24 Dec".
std::string KeptAt(std::time_t when) {
    // The result is empty when the time cannot be converted or the text does not fit the buffer;
    // strftime returns 0 in the second case, and the buffer must not be read then.
    std::tm local{};
    if (!localtime_r(&when, &local)) return "";
    char text[32];
    return std::strftime(text, sizeof text, "at %H:%M on %d %b", &local) ? text : "";
}

const char* ColorName(TileColor color) {
    // The callers hand this pointer to "%s" formats, so the name behind it must end in a null
    // character and outlive this call.
    return GridHelper::TileColorName(color).data();
}

// A row of the nine colours; the one pressed, if any.
std::optional<TileColor> ColorRow(const char* id) {
    std::optional<TileColor> chosen;
    ImGui::PushID(id);
    for (int c = 0; c < GridHelper::kColorCount; ++c) {
        const TileColor color = TileColor(c);
        // The buttons all have the label "##c", so the index is what keeps their ImGui IDs apart;
        // the caller's `id` does the same for whole rows.
        ImGui::PushID(c);
        if (c > 0) ImGui::SameLine();
        if (ColoredButton("##c", GridHelper::TileColorToColor(color), {kSwatch, kSwatch}))
            chosen = color;
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ColorName(color));
        ImGui::PopID();
    }
    ImGui::PopID();
    return chosen;
}

}  // namespace

EditorPanel::EditorPanel(Scene& scene, EditorSession& session)
    : ImGuiLayer(scene, 1.25f), _session(session) {}

void EditorPanel::Prepare() {
    // Input restarts the count at 4 and this same call takes it down to 3, so the input's own
    // frame and the three after it ask for a redraw. Further input on the way starts the count
    // again.
    if (Input::ArrivedThisFrame()) _settleFrames = kSettleFrames;
    if (_settleFrames > 0) {
        --_settleFrames;
        Redraw::Request();
    }
}

void EditorPanel::ReportDemand(FrameDemand& demand) const {
    // Reports motion for as long as the count has not run out; at 0 the panel by itself asks for
    // no more frames.
    if (_settleFrames > 0) demand.AddMotion();
}

void EditorPanel::DrawWindows() {
    // This runs in every drawn frame, so the title is handed on only when it differs from the one
    // shown last. The callback may be unset, and then nothing is remembered either.
    if (showTitle && _session.WindowTitle() != _shownTitle) {
        _shownTitle = _session.WindowTitle();
        showTitle(_shownTitle);
    }
    const float height = float(Screen::Height());
    // Position and size are set each time, so the panel stays at the right edge and at full height
    // when the window is resized.
    ImGui::SetNextWindowPos({float(Screen::Width()) - kWidth, 0}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({kWidth, height}, ImGuiCond_Always);
    // ImGui takes the window's ID only from the part that starts at "###". Without it, the
    // "(changed)" that comes and goes would make a different window each time.
    const std::string title = _session.File().filename().string() +
                              (_session.IsModified() ? " (changed)" : "") + "###Stage editor";
    if (ImGui::Begin(
            title.c_str(), nullptr,
            ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse)) {
        KeepWindowRect();
        DrawActions();
        DrawProperties();
        DrawView();
        DrawCommands();
        DrawVerdict();
        DrawStage();
        DrawPane();
    }
    // ImGui wants End even when Begin returned false. The popups differ: their EndPopup belongs
    // only to a begin that returned true.
    ImGui::End();
    // The questions are drawn after End, so they do not depend on the panel's contents being
    // drawn, and each opens and begins its popup at the same level of the ID stack.
    DrawDraftQuestion();
    DrawQuitQuestion();
    DrawRecoveryQuestion();
}

void EditorPanel::DrawActions() {
    GridController& grid = *editor->grid;
    const struct {
        const char* label;
        Action action;
        Rgba color;
        const char* hint;
    } buttons[] = {
        {"None", Action::None, grid.GetNoneButtonColor(),
         "Clicks on the box change nothing (Escape)."},
        {"Add", Action::Add, grid.GetAddButtonColor(),
         "Add a block of the kind below: two neighbouring cells, one for a static block."},
        {"Remove", Action::Remove, grid.GetRemoveButtonColor(), "Remove the block clicked."},
        {"Edit", Action::Edit, grid.GetEditButtonColor(),
         "Select a block to change its colour, box or spawn queue."},
        {"Connect", Action::Connect, grid.GetConnectButtonColor(),
         "Click two blocks one after the other: the pair leaves the box together."},
        {"Disconnect", Action::Disconnect, grid.GetDisconnectButtonColor(),
         "Click a connected block to part the pair."},
    };
    // Three buttons share a row with two gaps between them: 316 of room and gaps of 8 give (316 -
    // 16) / 3 = 100 each. Buttons 0 and 3 start a row.
    const float width =
        (ImGui::GetContentRegionAvail().x - 2 * ImGui::GetStyle().ItemSpacing.x) / 3;
    for (int i = 0; i < 6; ++i) {
        if (i % 3 != 0) ImGui::SameLine();
        if (ColoredButton(buttons[i].label, buttons[i].color, {width, 0}))
            editor->SelectAction(buttons[i].action);
        Hint(buttons[i].hint);
    }
    // Two lines are kept for the instruction whatever its length, so that nothing below moves
    // under the pointer as it changes.
    const std::string instruction = editor->Instruction();
    // Measured with the same wrap width that TextWrapped uses inside this window, or the filler
    // below would not match the lines drawn.
    const float height =
        ImGui::CalcTextSize(instruction.c_str(), nullptr, false, ImGui::GetContentRegionAvail().x)
            .y;
    ImGui::TextWrapped("%s", instruction.c_str());
    const float twoLines = 2 * ImGui::GetTextLineHeight();
    // ImGui puts its own spacing before the filler, so that is taken off. With lines of 16 and a
    // spacing of 4, one line of text gets a filler of 12: 16 + 4 + 12 = 32, the two lines wanted.
    if (height < twoLines) ImGui::Dummy({0, twoLines - height - ImGui::GetStyle().ItemSpacing.y});
}

void EditorPanel::DrawProperties() {
    GridController& grid = *editor->grid;
    ImGui::Separator();
    static const char* const kinds[] = {"Playable", "Spawner", "Static"};
    // The combo works on an index that is cast to and from BlockType, so the names above must
    // stand in the order of its values.
    int kind = int(grid.blockType);
    ImGui::SetNextItemWidth(160);
    if (ImGui::Combo("Block kind to add", &kind, kinds, 3)) editor->SetBlockType(BlockType(kind));

    if (grid.ShouldShowTileColor()) {
        // The grid shows the field for a static block in Edit, but never gives it that block's
        // colour nor applies a change: it stays greyed out rather than pretend to edit.
        const bool staticEdited = grid.action == Action::Edit && grid.editActionSelectedBlock &&
                                  grid.editActionSelectedBlock->type == BlockType::Static;
        // The name shown changes with the colour, but the ID comes from "###colour" and stays the
        // same, so a press is not lost when the label changes.
        const std::string label = std::string(ColorName(grid.tileColor)) + "###colour";
        ImGui::BeginDisabled(staticEdited);
        if (ColoredButton(label.c_str(), grid.GetTileColorButtonColor(), {160, 0}))
            ImGui::OpenPopup("colours");
        ImGui::EndDisabled();
        if (staticEdited) Hint("A static block keeps the colour it was added with.");
        ImGui::SameLine();
        ImGui::TextUnformatted("Colour");
        if (ImGui::BeginPopup("colours")) {
            // The popup is an ImGui window of its own and may reach past the panel, so it makes
            // this call as well.
            KeepWindowRect();
            if (const std::optional<TileColor> color = ColorRow("choice")) {
                editor->SetTileColor(*color);
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }
    }
    if (grid.ShouldShowBoxed()) {
        bool boxed = grid.boxed;
        if (ImGui::Checkbox("Boxed", &boxed)) editor->SetBoxed(boxed);
    }
    if (grid.ShouldShowSpawnList()) DrawSpawnList();
}

void EditorPanel::DrawSpawnList() {
    // A copy, because the buttons below can change the queue while the loop is still walking it.
    // What they change shows in the next frame.
    const std::vector<TileColor> list = editor->grid->spawnList;
    // The colours to add stay above the queue, so that they keep their place as it grows.
    ImGui::TextUnformatted("Add to the spawn queue:");
    if (const std::optional<TileColor> color = ColorRow("add")) editor->AddToSpawnList(*color);
    ImGui::Text("Spawn queue, first out at the top (%d)", int(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Each row repeats the same labels, so the row number keeps its buttons apart from those
        // of the other rows.
        ImGui::PushID(int(i));
        ColoredButton("##swatch", GridHelper::TileColorToColor(list[i]), {kSwatch, kSwatch});
        ImGui::SameLine();
        ImGui::Text("%d. %s", int(i) + 1, ColorName(list[i]));
        ImGui::SameLine(kWidth - 150);
        // The button stands before the bounds test on purpose: it is drawn in each row, and only
        // the move is held back at the ends. With the test first, the top row would lose its arrow
        // and the others would shift.
        if (ImGui::ArrowButton("up", ImGuiDir_Up) && i > 0) editor->MoveInSpawnList(i, i - 1);
        ImGui::SameLine();
        if (ImGui::ArrowButton("down", ImGuiDir_Down) && i + 1 < list.size())
            editor->MoveInSpawnList(i, i + 1);
        ImGui::SameLine();
        if (ImGui::Button("Remove")) editor->RemoveFromSpawnList(i);
        ImGui::PopID();
    }
}

void EditorPanel::DrawView() {
    ImGui::Separator();
    const int layers = editor->grid->resolution.y;
    ImGui::TextUnformatted("Layer");
    ImGui::SameLine();
    if (ImGui::RadioButton("All", _session.layer == CellPicker::kAnyLayer))
        editor->SetLayer(CellPicker::kAnyLayer);
    // Layers are numbered from 0 at the bottom: a box 3 cells high offers 0, 1 and 2.
    for (int y = 0; y < layers; ++y) {
        ImGui::SameLine();
        ImGui::PushID(y);
        if (ImGui::RadioButton(std::to_string(y).c_str(), _session.layer == y)) editor->SetLayer(y);
        ImGui::PopID();
    }
    bool hide = _session.hideAboveLayer;
    if (ImGui::Checkbox("Hide blocks above the layer", &hide)) {
        _session.hideAboveLayer = hide;
        // The layer stays as it was; the call lets the editor act on the new flag, which the line
        // above only stores.
        editor->SetLayer(_session.layer);
    }
    // EditorControls empties this while the pointer is over the panel or dragging the view, and
    // the help line takes its place.
    if (editor->hoverCell) {
        const Int3 c = *editor->hoverCell;
        ImGui::Text("Cell (%d, %d, %d): %s", c.x, c.y, c.z, editor->Describe(c).c_str());
    } else {
        ImGui::TextDisabled("Drag: turn the view. Wheel: zoom. Up/Down: layer.");
    }
}

void EditorPanel::DrawCommands() {
    ImGui::Separator();
    // Both are read before either button is drawn, so an Undo pressed here lets Redo light up in
    // the next frame, not halfway through this one.
    const bool canUndo = _session.history.CanUndo(), canRedo = _session.history.CanRedo();
    ImGui::BeginDisabled(!canUndo);
    if (ImGui::Button("Undo (Ctrl+Z)")) editor->Undo();
    ImGui::EndDisabled();
    Hint("Take back the last change to the stage.");
    ImGui::SameLine();
    ImGui::BeginDisabled(!canRedo);
    if (ImGui::Button("Redo (Ctrl+Y)")) editor->Redo();
    ImGui::EndDisabled();
    Hint("Make the change taken back again (also Ctrl+Shift+Z).");
    ImGui::SameLine();
    if (ImGui::Button("Save (Ctrl+S)")) editor->RequestSave();
    Hint(
        "Write the stage to its file. A stage whose colours do not all come in threes is kept "
        "only as a draft, after a question.");
    if (ImGui::Button("Print grid")) editor->PrintGrid();
    Hint("Write the grid, layer by layer, to the messages and the log.");
    ImGui::SameLine();
    if (ImGui::Button("Print counts")) editor->PrintCounts();
    Hint("Write the number of blocks of each colour to the messages and the log.");
    ImGui::SameLine();
    // A stage the game would not load has no play-test: the button says so, and why.
    const bool playable = _session.Problem().empty();
    // ImGui's disabled button does not report a press, so this is what keeps Play from being
    // called while the stage has a problem.
    ImGui::BeginDisabled(!playable);
    if (ColoredButton(playable ? "Play" : "Play (not yet)###Play",
                      playable ? Rgba{0.1f, 0.55f, 0.25f, 1} : Rgba{0.3f, 0.3f, 0.3f, 1}))
        editor->Play();
    ImGui::EndDisabled();
    if (playable)
        Hint("Play the stage as the game would; Escape comes back.");
    else
        Hint(("Cannot be played yet: " + _session.Problem() + ".").c_str());
}

void EditorPanel::DrawVerdict() {
    ImGui::Separator();
    const ImVec4 red{1, 0.4f, 0.35f, 1};
    // The order of the cases matters: a problem hides whatever verdict the session may still hold,
    // and the verdict is dereferenced only when no search is running and there is one.
    if (!_session.Problem().empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, red);
        ImGui::TextWrapped("Cannot be played or saved yet: %s.", _session.Problem().c_str());
        ImGui::PopStyleColor();
    } else if (_session.IsJudging() || !_session.Verdict()) {
        ImGui::TextUnformatted("Solver: searching...");
    } else {
        const StageVerdict& verdict = *_session.Verdict();
        const bool good = verdict.kind == StageVerdict::Kind::Winnable;
        const std::vector<std::string> lines = verdict.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Only the first line is coloured, green for Winnable and red for any other kind. Push
            // and pop hang on the same test, so the style stack stays balanced.
            if (i == 0) ImGui::PushStyleColor(ImGuiCol_Text, good ? ImVec4{0.4f, 1, 0.5f, 1} : red);
            ImGui::TextWrapped("%s", lines[i].c_str());
            if (i == 0) ImGui::PopStyleColor();
        }
    }
    ImGui::TextUnformatted("Blocks per colour (in threes):");
    bool any = false;
    const std::array<int, 9>& counts = _session.ColorCounts();
    // `counts` has 9 entries, so kColorCount must not grow past that without the array growing
    // too.
    for (int c = 0; c < GridHelper::kColorCount; ++c) {
        const int n = counts[std::size_t(c)];
        if (n == 0) continue;
        any = true;
        ImGui::PushID(c);
        ColoredButton("##count", GridHelper::TileColorToColor(TileColor(c)), {kSwatch * 0.7f, 0});
        ImGui::SameLine();
        // 6 blocks make two full threes and pass; 7 leave one over and are shown in red. Colours
        // with no blocks were skipped above.
        if (n % 3 != 0) {
            ImGui::TextColored(red, "%s %d: not a multiple of 3", ColorName(TileColor(c)), n);
        } else {
            ImGui::Text("%s %d", ColorName(TileColor(c)), n);
        }
        ImGui::PopID();
    }
    if (!any) ImGui::TextDisabled("no blocks yet");
    if (_session.IsDraft()) {
        ImGui::PushStyleColor(ImGuiCol_Text, red);
        ImGui::TextWrapped(
            "A draft: zorvik-levels check refuses it until every colour comes in "
            "threes.");
        ImGui::PopStyleColor();
    }
}

void EditorPanel::DrawStage() {
    // Each scene has a panel of its own (a new ship builds the scene again): the session keeps
    // whether the section is open.
    ImGui::SetNextItemOpen(_session.stageSettingsOpen);
    // The header starts from the state set just above, flips it on a click and returns the result,
    // which goes back to the session for the next frame.
    _session.stageSettingsOpen = ImGui::CollapsingHeader("Stage settings");
    if (!_session.stageSettingsOpen) return;
    const GridLevelData& stage = *_session.Stage();
    int ship = int(stage.shipType);
    static const char* const ships[] = {"Small", "Big"};
    ImGui::SetNextItemWidth(160);
    if (ImGui::Combo("Ship", &ship, ships, 2)) editor->SetShipType(GridLevelData::ShipType(ship));
    Hint("The ship that carries the stage in the game.");
    ImGui::Text("Box: %d x %d x %d cells", stage.resolution.x, stage.resolution.y,
                stage.resolution.z);
    bool hand = stage.showTapTutorial, bubble = stage.showTutorialText;
    // The field shows the stage's words, also after an undo, except while they are typed.
    if (!_tutorialTextActive) {
        // string::copy writes no terminator. Clearing the whole buffer and holding back its last
        // byte keeps the text ended, however long the stage's words are.
        std::fill(std::begin(_tutorialText), std::end(_tutorialText), '\0');
        stage.tutorialText.copy(_tutorialText, sizeof _tutorialText - 1);
    }
    bool changed = ImGui::Checkbox("Tutorial hand", &hand);
    Hint("A hand shows the player where to tap when the ship is in.");
    // `|=` draws the checkbox whatever came before; with `||` it would vanish in the frame in
    // which the hand was toggled.
    changed |= ImGui::Checkbox("Tutorial text", &bubble);
    Hint("A bubble shows the words below when the ship is in.");
    ImGui::InputTextWithHint("##tutorial", "words of the tutorial bubble", _tutorialText,
                             sizeof _tutorialText);
    // Asks about the text field, so it must directly follow it. The answer is used in the next
    // frame, to decide whether the buffer may be refilled from the stage.
    _tutorialTextActive = ImGui::IsItemActive();
    // True once, when the field is left after an edit, so a typed sentence reaches the editor as
    // one change and not one for each letter. The buffer still holds the typed words at this
    // point.
    changed |= ImGui::IsItemDeactivatedAfterEdit();
    if (changed) editor->SetTutorial(hand, bubble, _tutorialText);
}

// Has to come last in the panel: the child window's size of {0, 0} takes all the room that is
// left.
void EditorPanel::DrawPane() {
    ImGui::Separator();
    ImGui::TextUnformatted("Messages");
    ImGui::SameLine();
    if (ImGui::SmallButton("Clear")) _session.ClearPane();
    // Long lines wrap: a message is read whole, without scrolling sideways.
    ImGui::BeginChild("pane", {0, 0}, true);
    ImGui::PushTextWrapPos(0.0f);
    // Drawn unformatted, so a percent sign in a message or a file name is not read as a format.
    for (const std::string& line : _session.Pane()) ImGui::TextUnformatted(line.c_str());
    ImGui::PopTextWrapPos();
    // Follows new messages only when the pane is already at its end; a designer who has scrolled
    // up to read is left there.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

void EditorPanel::DrawDraftQuestion() {
    // While the flag stands, the popup is opened again in each frame. Closing it therefore takes
    // both steps below: with only CloseCurrentPopup, the question would be back in the next frame.
    if (!_session.askSaveDraft) return;
    ImGui::OpenPopup("Save a draft?");
    // The pivot of {0.5, 0.5} puts the dialog's middle, not its corner, at the middle of the
    // screen.
    ImGui::SetNextWindowPos({float(Screen::Width()) * 0.5f, float(Screen::Height()) * 0.5f},
                            ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSize({kDialogWidth, 0}, ImGuiCond_Always);
    if (!ImGui::BeginPopupModal("Save a draft?", nullptr, ImGuiWindowFlags_NoResize)) return;
    KeepWindowRect();
    ImGui::TextWrapped("%s is not a finished stage: %s.",
                       _session.File().filename().string().c_str(),
                       _session.UnevenColours().c_str());
    ImGui::TextWrapped(
        "The game plays it, but blocks stay behind in the dock, and zorvik-levels check refuses "
        "it until every colour comes in threes.");
    const bool save = ImGui::Button("Save as draft");
    ImGui::SameLine();
    const bool cancel =
        ImGui::Button("Keep editing") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape));
    if (save) editor->SaveDraft();
    if (save || cancel) {
        _session.askSaveDraft = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void EditorPanel::DrawQuitQuestion() {
    if (!_session.askBeforeQuit) return;
    ImGui::OpenPopup("Unsaved changes");
    ImGui::SetNextWindowPos({float(Screen::Width()) * 0.5f, float(Screen::Height()) * 0.5f},
                            ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSize({kDialogWidth, 0}, ImGuiCond_Always);
    if (!ImGui::BeginPopupModal("Unsaved changes", nullptr, ImGuiWindowFlags_NoResize)) return;
    KeepWindowRect();
    ImGui::Text("%s has changes that are not saved.", _session.File().filename().string().c_str());
    // A problem rules out saving altogether, so the draft wording is for a stage whose only fault
    // is its uneven colours.
    const bool draft = _session.Problem().empty() && _session.IsDraft();
    if (!_session.Problem().empty())
        ImGui::TextWrapped("It cannot be saved as it is: %s.", _session.Problem().c_str());
    if (draft)
        ImGui::TextWrapped("It can be saved only as a draft: %s.",
                           _session.UnevenColours().c_str());
    // A stage the game would not load cannot be saved: the button is there but greyed out.
    ImGui::BeginDisabled(!_session.Problem().empty());
    // The save is tried only when the button is pressed, and the editor quits only when it
    // succeeds. After a refused save the question stays open and the changes are still there.
    if (ImGui::Button(draft ? "Save draft and quit" : "Save and quit") &&
        (draft ? editor->SaveDraft() : editor->Save())) {
        _session.askBeforeQuit = false;
        // Set before the quit is requested, because the app reads it when the scene has ended:
        // Quit ends the program, while Edit would build the editing scene again.
        _session.next = EditorSession::Next::Quit;
        _scene.RequestQuit();
    }
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Quit without saving")) {
        _session.askBeforeQuit = false;
        // Tells the session that the changes are given up on purpose, which `next` alone would not
        // show.
        _session.quitWithoutSaving = true;
        _session.next = EditorSession::Next::Quit;
        _scene.RequestQuit();
    }
    ImGui::SameLine();
    // Escape answers as in the draft's question: nothing is lost by going back.
    if (ImGui::Button("Keep editing") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
        _session.askBeforeQuit = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void EditorPanel::DrawRecoveryQuestion() {
    if (!_session.recovery) return;
    // Refers into the session's own recovery, which the two calls at the end may clear, so `draft`
    // must not be read after them. The app offers only a draft it could read and whose stage
    // differs from the file's.
    const RecoveryDraft::Found& draft = *_session.recovery;
    ImGui::OpenPopup("Recover unsaved changes?");
    ImGui::SetNextWindowPos({float(Screen::Width()) * 0.5f, float(Screen::Height()) * 0.5f},
                            ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSize({kDialogWidth, 0}, ImGuiCond_Always);
    if (!ImGui::BeginPopupModal("Recover unsaved changes?", nullptr, ImGuiWindowFlags_NoResize))
        return;
    KeepWindowRect();
    const std::string stage = _session.File().filename().string();
    ImGui::TextWrapped(
        "The editor ended before the changes to %s were saved. They were kept in %s, as they "
        "stood %s.",
        stage.c_str(), draft.file.filename().string().c_str(), KeptAt(draft.keptAt).c_str());
    if (draft.fileSavedSince)
        ImGui::TextWrapped(
            "%s has been saved since then: recovering puts back the stage as it was in the "
            "draft.",
            stage.c_str());
    ImGui::TextWrapped("Recovered changes are one step of undo; %s changes only when you save.",
                       stage.c_str());
    const bool recover = ImGui::Button("Recover changes");
    ImGui::SameLine();
    const bool discard = ImGui::Button("Discard them");
    // Nothing here clears the recovery itself; the question stays away only if these calls do.
    // Escape is no answer here, unlike in the other two questions, so the designer has to choose.
    if (recover) editor->Recover();
    if (discard) editor->DiscardRecovery();
    if (recover || discard) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

}  // namespace zorvik

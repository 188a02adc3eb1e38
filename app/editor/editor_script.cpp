/*
 * Turns a text of commands into calls on the StageEditor in two stages. Parse splits the text into
 * words and passes each line to Check, which settles the verb, the argument count and the spelling
 * of values, so a bad line stops the script before anything is changed. Run then takes the
 * commands in order, handing each to Perform and stepping the scene once. Perform repeats none of
 * the checks: a new verb or a looser rule has to go into Check and Perform together.
 */
#include "app/editor/editor_script.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "app/editor/editor_controls.h"
#include "app/editor/editor_scene.h"
#include "app/editor/editor_session.h"
#include "app/editor/orbit_camera.h"
#include "app/editor/stage_editor.h"
#include "engine/core/float_text.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "game/puzzle/grid_helper.h"

namespace zorvik {

namespace {

using Action = GridController::Action;

// Shared by Check and Perform. Perform looks names up with at(), which would throw on a name that
// Check let through without an entry here.
const std::map<std::string, Action> kActions = {
    {"none", Action::None}, {"add", Action::Add},         {"remove", Action::Remove},
    {"edit", Action::Edit}, {"connect", Action::Connect}, {"disconnect", Action::Disconnect},
};

// The whole text must be one integer that fits: 12 and -3 pass, while 12x, +3, an empty text and
// an overflowing number fail.
bool ReadInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end;
}

bool ReadFloat(const std::string& text, float& out) {
    return float_text::Parse(text, out);
}

// Falls back to 0 on unreadable text, which Check has already ruled out for the words Perform
// passes in.
int Int(const std::string& text) {
    int n = 0;
    ReadInt(text, n);
    return n;
}

float Float(const std::string& text) {
    float n = 0;
    ReadFloat(text, n);
    return n;
}

// Why the words are not a command, or empty when they are one.
std::string Check(const std::vector<std::string>& w) {
    const std::string& verb = w[0];
    const std::size_t n = w.size() - 1;
    // Indexes the words without a bounds test, so callers compare n first and rely on && to stop
    // there. For click 1 2 3, n is 3 and ints(1, 3) reads words 1 to 3.
    const auto ints = [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i) {
            int value = 0;
            if (!ReadInt(w[i], value)) return false;
        }
        return true;
    };
    if (verb == "action")
        return n == 1 && kActions.count(w[1]) ? ""
                                              : "action takes none, add, remove, edit, connect "
                                                "or disconnect";
    if (verb == "kind")
        return n == 1 && GridHelper::ParseBlockType(w[1])
                   ? ""
                   : "kind takes Playable, Spawner or Static";
    if (verb == "color")
        return n == 1 && GridHelper::ParseTileColor(w[1]) ? "" : "color takes a colour name";
    if (verb == "boxed")
        return n == 1 && (w[1] == "on" || w[1] == "off") ? "" : "boxed takes on or off";
    if (verb == "spawn") {
        if (n == 2 && w[1] == "add" && GridHelper::ParseTileColor(w[2])) return "";
        if (n == 2 && w[1] == "remove" && ints(2, 1)) return "";
        if (n == 3 && w[1] == "move" && ints(2, 2)) return "";
        return "spawn takes add COLOUR, remove N or move FROM TO";
    }
    if (verb == "click") return n == 3 && ints(1, 3) ? "" : "click takes a cell: X Y Z";
    if (verb == "pick") return n == 2 && ints(1, 2) ? "" : "pick takes a pixel: X Y";
    if (verb == "layer")
        return n == 1 && (w[1] == "all" || ints(1, 1)) ? "" : "layer takes all or N";
    if (verb == "view") {
        float value = 0;
        for (std::size_t i = 1; i < w.size(); ++i)
            if (!ReadFloat(w[i], value)) return "view takes YAW PITCH DISTANCE";
        return n == 3 ? "" : "view takes YAW PITCH DISTANCE";
    }
    if (verb == "ship")
        return n == 1 && (w[1] == "Small" || w[1] == "Big") ? "" : "ship takes Small or Big";
    if (verb == "print")
        return n == 1 && (w[1] == "grid" || w[1] == "counts") ? "" : "print takes grid or counts";
    if (verb == "save")
        return n == 0 || (n == 1 && w[1] == "draft") ? "" : "save takes nothing or draft";
    if (verb == "undo" || verb == "redo" || verb == "play" || verb == "verdict")
        return n == 0 ? "" : verb + " takes nothing";
    return "unknown command '" + verb + "'";
}

std::string CellText(Int3 c) {
    std::ostringstream out;
    out << c;
    return out.str();
}

}  // namespace

std::optional<EditorScript> EditorScript::Parse(const std::string& text, const std::string& name,
                                                std::string* error) {
    EditorScript script;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Cut before the line is split, so click 1 2 3 # door still has three arguments.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        Command command{number, {}};
        for (std::string word; words >> word;) command.words.push_back(word);
        if (command.words.empty()) continue;
        if (const std::string problem = Check(command.words); !problem.empty()) {
            if (error) *error = name + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        script._commands.push_back(std::move(command));
    }
    return script;
}

std::optional<EditorScript> EditorScript::Load(const std::filesystem::path& file,
                                               std::string* error) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // On some systems a directory opens as a stream without an error, so it is ruled out
    // separately; the error_code form keeps that test from throwing.
    if (!in || std::filesystem::is_directory(file, ec)) {
        if (error) *error = file.string() + ": the editor script cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), error);
}

void EditorScript::Run(const EditorScene& editor, Scene& scene, std::ostream& out) {
    while (!IsDone() && !scene.IsQuitRequested()) {
        // _next moves on before the command runs, so when play or a new ship ends the scene, the
        // following Run starts at the next command instead of repeating this one.
        const Command& command = _commands[_next++];
        const std::size_t said = editor.editor->session->Pane().size();
        Perform(command, editor, out);
        scene.Step(1.0f / 60.0f);
        const std::vector<std::string>& pane = editor.editor->session->Pane();
        for (std::size_t i = std::min(said, pane.size()); i < pane.size(); ++i)
            out << pane[i] << "\n";
        out.flush();
    }
}

void EditorScript::Perform(const Command& command, const EditorScene& built, std::ostream& out) {
    StageEditor& editor = *built.editor;
    EditorSession& session = *editor.session;
    const std::vector<std::string>& w = command.words;
    const std::string& verb = w[0];
    if (verb == "action") {
        editor.SelectAction(kActions.at(w[1]));
    } else if (verb == "kind") {
        // Check refused names that do not parse, for kinds and for the colours below, so the
        // optional holds a value here.
        editor.SetBlockType(*GridHelper::ParseBlockType(w[1]));
    } else if (verb == "color") {
        editor.SetTileColor(*GridHelper::ParseTileColor(w[1]));
    } else if (verb == "boxed") {
        editor.SetBoxed(w[1] == "on");
    } else if (verb == "spawn") {
        if (w[1] == "add") editor.AddToSpawnList(*GridHelper::ParseTileColor(w[2]));
        // The script counts queue entries from 1 and the editor from 0: spawn move 1 3 becomes
        // MoveInSpawnList(0, 2).
        if (w[1] == "remove") editor.RemoveFromSpawnList(std::size_t(Int(w[2]) - 1));
        if (w[1] == "move")
            editor.MoveInSpawnList(std::size_t(Int(w[2]) - 1), std::size_t(Int(w[3]) - 1));
    } else if (verb == "click") {
        editor.Click({Int(w[1]), Int(w[2]), Int(w[3])});
    } else if (verb == "pick") {
        // Aims at the middle of the pixel and turns the script's rows, counted from the top, into
        // heights from the bottom. On a screen 1080 high, row 0 becomes 1079.5 and row 1079
        // becomes 0.5.
        const Vec2 point{float(Int(w[1])) + 0.5f, float(Screen::Height() - Int(w[2])) - 0.5f};
        const std::optional<Int3> cell = built.controls->CellAt(point);
        out << "pick " << w[1] << " " << w[2] << ": "
            << (cell ? "cell " + CellText(*cell) : std::string("no cell")) << "\n";
        if (cell) editor.Click(*cell);
    } else if (verb == "layer") {
        editor.SetLayer(w[1] == "all" ? CellPicker::kAnyLayer : Int(w[1]));
    } else if (verb == "view") {
        built.orbit->yaw = Float(w[1]);
        built.orbit->pitch = Float(w[2]);
        built.orbit->distance = Float(w[3]);
        built.orbit->Apply();
    } else if (verb == "ship") {
        editor.SetShipType(w[1] == "Small" ? GridLevelData::ShipType::Small
                                           : GridLevelData::ShipType::Big);
    } else if (verb == "undo") {
        if (!editor.Undo()) out << "nothing to undo\n";
    } else if (verb == "redo") {
        if (!editor.Redo()) out << "nothing to redo\n";
    } else if (verb == "save") {
        // Two words can only mean save draft, since Check lets nothing else follow save. A failure
        // is remembered for HasFailed and a later successful save does not clear it; the script
        // carries on.
        if (!(w.size() == 2 ? editor.SaveDraft() : editor.Save())) _failed = true;
    } else if (verb == "play") {
        editor.Play();
    } else if (verb == "print") {
        if (w[1] == "grid") editor.PrintGrid();
        if (w[1] == "counts") editor.PrintCounts();
    } else if (verb == "verdict") {
        // Waiting comes first so that the verdict read below is the one for the stage last judged.
        // When that stage has a problem the wait returns at once and only the problem is printed,
        // as Judge has cleared the verdict.
        session.WaitForVerdict();
        if (!session.Problem().empty())
            out << "Cannot be played or saved yet: " << session.Problem() << ".\n";
        if (session.Verdict())
            for (const std::string& line : session.Verdict()->Lines()) out << line << "\n";
    }
}

}  // namespace zorvik

#pragma once
// The level editor driven by a file of commands instead of the mouse, one per line ('#' starts a
// comment), for tests and for batch changes to stages. Each command does what the panel or a
// click would, and what it says goes to standard output as it would to the text pane:
//
//   action none|add|remove|edit|connect|disconnect
//   kind Playable|Spawner|Static          the kind of block to add
//   color Red                             the colour field (in Edit: the selected block's)
//   boxed on|off
//   spawn add Red | spawn remove N | spawn move FROM TO     queue entries numbered from 1
//   click X Y Z                           a click on that cell
//   pick X Y                              a click at that pixel of the window (from its top
//                                         left, as in a screenshot), through the cell picker
//   layer all|N                           the layer selector
//   view YAW PITCH DISTANCE               the camera, in degrees and cells
//   ship Small|Big
//   undo | redo | play
//   save                                  refused while a colour does not come in threes
//   save draft                            saves such a stage all the same
//   print grid | print counts
//   verdict                               waits for the solver and prints its verdict
//
// The whole file is checked before the editor opens; a line it cannot read is refused with its
// number.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zorvik {

class Scene;
struct EditorScene;

class EditorScript {
public:
    struct Command {
        int line = 0;
        std::vector<std::string> words;
    };

    // Null (and `error` says why, with the line) when the text is not a script of these commands.
    static std::optional<EditorScript> Parse(const std::string& text, const std::string& name,
                                             std::string* error);
    static std::optional<EditorScript> Load(const std::filesystem::path& file, std::string* error);

    // Runs commands, a frame of the scene after each, until the script ends or a command ends the
    // editing scene (play, a new ship); the next call goes on from there.
    void Run(const EditorScene& editor, Scene& scene, std::ostream& out);
    bool IsDone() const { return _next >= _commands.size(); }
    // Whether a save was refused or failed.
    bool HasFailed() const { return _failed; }

private:
    void Perform(const Command& command, const EditorScene& editor, std::ostream& out);

    std::vector<Command> _commands;
    std::size_t _next = 0;
    bool _failed = false;
};

}  // namespace zorvik

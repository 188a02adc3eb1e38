#pragma once
// A headless editing scene around a session, and small stages written in code, for the editor's
// tests.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/editor/editor_panel.h"
#include "app/editor/editor_scene.h"
#include "app/editor/editor_session.h"
#include "app/editor/stage_editor.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/store/store.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/stage_file.h"

namespace zorvik::test {

inline GridBlockPtr Domino(TileColor color, Int3 a, Int3 b) {
    auto block = std::make_shared<GridBlock>();
    block->tileColor = color;
    block->tiles = {{block.get(), a}, {block.get(), b}};
    return block;
}

// `count` dominoes of different colours along x, in a box `layers` high: six of them are won with
// one dock slot to spare, a seventh loses.
inline std::shared_ptr<GridLevelData> Rainbow(int count, int layers = 2) {
    auto stage = std::make_shared<GridLevelData>();
    stage->resolution = {8, layers, 2};
    for (int x = 0; x < count; ++x)
        stage->gridBlocks.push_back(Domino(TileColor(x), {x, 0, 0}, {x, 0, 1}));
    return stage;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        Store::OpenInMemory();
        Screen::Set(1280, 800);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~EditorTest() override {
        built = {};
        scene.reset();
        session.reset();
        Store::Close();
        std::filesystem::remove_all(folder);
    }

    // Opens the editor on `stage`, as if it had been read from `file` (which holds `savedText`).
    void Open(GridLevelDataPtr stage, const std::string& savedText = "",
              const std::string& file = "stage.json") {
        // An editing scene still open hands its fields to its own session as it goes.
        built = {};
        scene.reset();
        session = std::make_unique<EditorSession>(folder / file, std::move(stage), savedText);
        Reopen();
    }
    // A fresh editing scene on the same session, as after a play-test.
    void Reopen() {
        built = {};
        scene.reset();
        scene = std::make_unique<Scene>();
        built = EditorScene::Build(*scene, *session, nullptr, EditorPanel::kWidth);
        scene->Start();
        scene->Step(1.0f / 60.0f);
    }

    StageEditor& Editor() const { return *built.editor; }
    GridController& Grid() const { return *built.grid; }
    int Models() const { return int(scene->FindObjectsOfType<GameBlock>(true).size()); }
    const std::string& LastSaid() const {
        static const std::string none;
        return session->Pane().empty() ? none : session->Pane().back();
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("zorvik_editor_test_" + std::to_string(long(::getpid())));
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<Scene> scene;
    EditorScene built;
};

}  // namespace zorvik::test

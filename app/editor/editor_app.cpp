#include "app/editor/editor_app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/editor/editor_panel.h"
#include "app/editor/editor_scene.h"
#include "app/editor/editor_script.h"
#include "app/editor/editor_session.h"
#include "app/editor/play_test.h"
#include "app/editor/recovery_draft.h"
#include "app/editor/stage_editor.h"
#include "app/leak_check.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/frame_capture.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "game/puzzle/stage_file.h"

namespace zorvik {

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
// A play-test the solver plays ends long before this; a stuck one is cut off.
constexpr float kLongestScriptedPlay = 600.0f;

int Refuse(const std::string& reason) {
    std::fprintf(stderr, "zorvik: %s\n", reason.c_str());
    return 2;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Offers the session the changes an earlier one could not save, when there are any to offer.
void OfferRecovery(EditorSession& session, std::optional<RecoveryDraft::Found> draft) {
    if (!draft) return;
    if (!draft->stage) {
        // Left as it is: the designer may still want what is in it.
        session.Say("Unsaved changes from an earlier session are in " + draft->file.string() +
                    ", but the editor cannot read them: " + draft->problem);
        return;
    }
    if (StageFile::Write(*draft->stage) == session.history.CurrentText()) {
        RecoveryDraft::Forget(session.File());  // nothing in it that the file lacks
        return;
    }
    session.recovery = std::move(draft);
}

// The session for the file the options name, or null (with the reason) when there is none.
std::unique_ptr<EditorSession> OpenSession(const AppOptions& options, std::string& error) {
    const fs::path file = options.editorFile;
    std::optional<RecoveryDraft::Found> draft = RecoveryDraft::Look(file);
    std::error_code ec;
    if (fs::exists(file, ec) || fs::is_symlink(file, ec)) {
        if (options.editorSize) {
            error = "--size makes a new stage, but " + file.string() + " already exists";
            return nullptr;
        }
        const StageFile::Result read = StageFile::Load(file);
        if (!read.Ok()) {
            error = read.problems.Summary();
            if (draft)
                error += "\n(unsaved changes of an earlier session are kept in " +
                         draft->file.string() + ")";
            return nullptr;
        }
        for (const ContentErrors::Problem& warning : read.problems.Warnings())
            std::fprintf(stderr, "zorvik: warning: %s\n", warning.ToString().c_str());
        auto session = std::make_unique<EditorSession>(file, read.data, ReadAll(file));
        OfferRecovery(*session, std::move(draft));
        return session;
    }
    // A new stage never saved has its box from the changes kept of it, when there are any.
    const bool fromDraft = !options.editorSize && draft && draft->stage;
    if (!options.editorSize && !fromDraft) {
        error = file.string() + " does not exist; give --size XxYxZ to start a new stage there";
        return nullptr;
    }
    const Int3 box = fromDraft ? draft->stage->resolution : *options.editorSize;
    if (std::max({box.x, box.y, box.z}) > StageFile::kMaxSide) {
        error = "--size: a stage's box has at most " + std::to_string(StageFile::kMaxSide) +
                " cells along each side";
        return nullptr;
    }
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(folder, ec)) {
        error = "the folder " + folder.string() + " does not exist";
        return nullptr;
    }
    auto stage = std::make_shared<GridLevelData>();
    stage->resolution = box;
    stage->name = file.stem().string();
    auto session = std::make_unique<EditorSession>(file, stage, std::string());
    OfferRecovery(*session, std::move(draft));
    return session;
}

// Plays the stage with the solver's taps, headless, until the play-test hands back.
void PlayHeadless(EditorSession& session) {
    Scene scene;
    PlayTest::Build(scene, session, true);
    scene.Start();
    for (float t = 0; t < kLongestScriptedPlay && !scene.IsQuitRequested(); t += kFrame)
        scene.Step(kFrame);
    if (!scene.IsQuitRequested()) session.Say("Play-test stopped: it did not end.");
    session.next = EditorSession::Next::Edit;
}

int RunHeadless(const AppOptions& options, EditorSession& session, EditorScript& script) {
    HeadlessPlatform platform;
    Platform::SetCurrent(&platform);
    AudioMixer::Current().SetSilent(true);
    Screen::Set(options.windowWidth, options.windowHeight);
    while (!FrameLoop::IsStopRequested()) {
        session.next = EditorSession::Next::Quit;
        {
            Scene scene;
            // The panel is not drawn, but the view leaves its room as in the window, so that a
            // script's pixels pick what they would there.
            const EditorScene built =
                EditorScene::Build(scene, session, nullptr, EditorPanel::kWidth);
            scene.Start();
            scene.Step(kFrame);
            script.Run(built, scene, std::cout);
            if (!scene.IsQuitRequested()) session.next = EditorSession::Next::Quit;
        }
        if (session.next == EditorSession::Next::Play) PlayHeadless(session);
        if (session.next == EditorSession::Next::Quit) break;
    }
    Platform::SetCurrent(nullptr);
    return script.HasFailed() ? 1 : 0;
}

// What the window shows: the editing scene or a play-test, with its renderer and panel.
class WindowedEditor {
public:
    WindowedEditor(const AppOptions& options, EditorSession& session, EditorScript* script)
        : _options(options), _session(session), _script(script) {}

    int Run() {
        // The driver's allocations on this thread are not ours (see leak_check.h).
        const leak_check::IgnoreOnThisThread driverAllocations;
        SdlPlatform::Options window;
        window.title = _session.WindowTitle();
        window.width = _options.windowWidth;
        window.height = _options.windowHeight;
        window.fullscreen = _options.fullscreen;
        std::string error;
        if (!_platform.Open(window, &error)) return Fail(error);
        Platform::SetCurrent(&_platform);
        const int status = Loop();
        Platform::SetCurrent(nullptr);
        // Our objects are gone and the GL driver is still loaded: the moment to look for leaks.
        leak_check::RunNow();
        return status;
    }

private:
    int Fail(const std::string& reason) {
        std::fprintf(stderr, "zorvik: %s\n", reason.c_str());
        return 1;
    }

    int Loop() {
        for (;;) {
            _session.next = EditorSession::Next::Quit;
            const int status = Edit();
            if (status >= 0) return status;
            if (_session.next == EditorSession::Next::Play && !Play()) return 0;
            if (_session.next == EditorSession::Next::Quit) return 0;
        }
    }

    // Adds the renderer; false (and the window ends) when the GL context cannot run it.
    bool AddRenderer(Scene& scene) {
        auto renderer = std::make_unique<Renderer>();
        std::string error;
        if (!renderer->Initialize(&error)) {
            Fail("the renderer cannot run on this GL context: " + error);
            return false;
        }
        scene.AddSystem(std::move(renderer));
        return true;
    }

    // The editing scene until it ends: -1 to go on (play, or a new ship), or the exit status.
    int Edit() {
        Scene scene;
        if (!AddRenderer(scene)) return 1;
        auto owned = std::make_unique<EditorPanel>(scene, _session);
        EditorPanel& panel = *owned;
        scene.AddSystem(std::move(owned));
        const EditorScene built = EditorScene::Build(scene, _session, &panel, EditorPanel::kWidth);
        panel.editor = built.editor;
        panel.showTitle = [this](const std::string& title) { _platform.SetTitle(title); };
        scene.Start();
        if (_script) {
            scene.Step(kFrame);
            _script->Run(built, scene, std::cout);
        }
        if (!_options.screenshotPath.empty() && !scene.IsQuitRequested()) return Screenshot(scene);
        for (;;) {
            FrameLoop loop(scene, _platform);
            loop.Run();
            if (scene.IsQuitRequested()) return _session.next == EditorSession::Next::Quit ? 0 : -1;
            if (FrameLoop::IsStopRequested()) return 0;
            // The window was closed: changes not saved are asked about first, and a close while
            // the question is open leaves it open, so a second click loses nothing.
            if (_session.MayCloseWindow()) return 0;
        }
    }

    int Screenshot(Scene& scene) {
        const long long frames =
            std::max(1LL, std::llround(_options.screenshotAt / double(kFrame)));
        for (long long i = 0; i < frames; ++i) {
            if (i > 0) _platform.Present();
            _platform.PumpEvents();
            scene.Step(kFrame);
        }
        std::string error;
        if (!FrameCapture::SaveScreen(_options.screenshotPath, &error)) return Fail(error);
        return _script && _script->HasFailed() ? 1 : 0;
    }

    // The play-test until it hands back; false when the window was closed meanwhile.
    bool Play() {
        Scene scene;
        if (!AddRenderer(scene)) return false;
        scene.AddSystem(std::make_unique<PlayTestNote>(scene, _session));
        PlayTest::Build(scene, _session, false);
        scene.Start();
        FrameLoop loop(scene, _platform);
        loop.Run();
        if (FrameLoop::IsStopRequested()) return false;
        if (scene.IsQuitRequested()) return true;
        // The window was closed during the play-test: changes not saved are asked about.
        if (_session.MayCloseWindow()) return false;
        _session.next = EditorSession::Next::Edit;
        return true;
    }

    const AppOptions& _options;
    EditorSession& _session;
    EditorScript* _script;
    SdlPlatform _platform;
};

}  // namespace

int RunEditor(const AppOptions& options) {
    std::string error;
    std::unique_ptr<EditorSession> session = OpenSession(options, error);
    if (!session) return Refuse(error);
    std::optional<EditorScript> script;
    if (!options.editorScript.empty()) {
        script = EditorScript::Load(options.editorScript, &error);
        if (!script) return Refuse(error);
    }
    if (options.headless && !script)
        return Refuse("--editor --headless has nothing to do without --editor-script FILE");
    if (options.headless && session->recovery)
        std::cout << session->recovery->file.string()
                  << " holds unsaved changes from an earlier session; open the stage in the "
                     "editor's window to recover or discard them.\n";
    // A play-test never touches a player's save.
    Store::OpenInMemory();
    const int status = options.headless
                           ? RunHeadless(options, *session, *script)
                           : WindowedEditor(options, *session, script ? &*script : nullptr).Run();
    // Stopped from outside (a quit signal), the editor keeps what the designer could not save;
    // ended as the designer asked, it leaves no draft of its own behind.
    if (FrameLoop::IsStopRequested())
        session->KeepUnsavedChanges();
    else
        session->EndDraft();
    session.reset();
    Store::Close();
    return status;
}

}  // namespace zorvik

#pragma once
// A strip near the top of the screen that tells the player when progress cannot be saved (a full
// disk, a read-only or locked save file), and once more when saving works again. It watches the
// store, so a fault at start and one that comes up later both show without anyone telling it.
// Touches go through it: it never stands between the player and the game.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/store/store_problem.h"

namespace zorvik {

class CanvasGroup;
class Text;

class SaveNotice : public Component {
public:
    static constexpr float kProblemSeconds = 10.0f;
    static constexpr float kSavedAgainSeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.25f;

    Ref<CanvasGroup> group;
    Ref<Text> message;
    // The strip itself, inactive while nothing is shown.
    Ref<GameObject> banner;

    // What the player reads for the store's state: `problem` with or without values for the rest
    // of the run (`keptForTheRun`: the file could not be used at all), or saving working again.
    static std::string MessageFor(StoreProblem problem, bool keptForTheRun);
    bool IsShowing() const;
    const std::string& ShownText() const { return _text; }

protected:
    void Update() override;

private:
    void Show(std::string text, float seconds);
    void Fade();

    StoreProblem _seen = StoreProblem::None;
    std::string _text;
    double _shownAt = 0;
    double _hideAt = 0;
};

// Builds the notice at the top of `parent` (a full-screen rectangle of a canvas above the game).
SaveNotice& BuildSaveNotice(Transform& parent);

}  // namespace zorvik

// The shared click notification: every click of a registered button raises it once, after the
// button's own handler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event_data.h"
#include "game/ui/extension_method.h"

namespace zorvik {
namespace {

// Registers two of three buttons with PlayButtonClickSound, raises their clicks and reads the
// order of handlers back from one log. LogClickSound captures nothing, so it reaches the test's
// local vector through this pointer, which must be set before the first click.
std::vector<std::string>* g_log = nullptr;
void LogClickSound() {
    g_log->push_back("click sound");
}

TEST(ExtensionMethodTest, RegisteredButtonsRaiseTheClickOnceAfterTheirOwnHandler) {
    Scene scene;
    std::vector<std::string> log;
    g_log = &log;
    ExtensionMethod::OnButtonClicked.Subscribe(&LogClickSound);
    auto& first = scene.CreateGameObject("First").AddComponent<Button>();
    auto& second = scene.CreateGameObject("Second").AddComponent<Button>();
    auto& silent = scene.CreateGameObject("Silent").AddComponent<Button>();
    int key = 0;
    first.onClick.Subscribe(&first, &key, [&] { log.push_back("first handler"); });
    ExtensionMethod::PlayButtonClickSound(first);
    ExtensionMethod::PlayButtonClickSound(second);
    // Never passed to PlayButtonClickSound, so its click must leave a single entry.
    silent.onClick.Subscribe(&silent, &key, [&] { log.push_back("silent handler"); });

    first.onClick.Raise();
    second.onClick.Raise();
    silent.onClick.Raise();
    first.onClick.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first handler", "click sound", "click sound",
                                             "silent handler", "first handler", "click sound"}));
    // The event outlives this test, so a leftover subscription would write through g_log into a
    // destroyed vector.
    ExtensionMethod::OnButtonClicked.Unsubscribe(&LogClickSound);
}

}  // namespace
}  // namespace zorvik

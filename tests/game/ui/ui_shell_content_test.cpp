// The shell's authored file: the shipped one reads cleanly, left-out members keep their values,
// and each kind of mistake is refused with the file and the field named.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/ui/ui_shell_content.h"

namespace zorvik {
namespace {

// Runs literal JSON through the same Read the shipped file's content has to satisfy. The name
// "shell.json" is only a label, and the mistakes test expects it back in each problem. json::parse
// throws on malformed text, so a literal here must be valid JSON even when its content is meant to
// be refused.
std::optional<UiShellContent> Parse(const std::string& text, ContentErrors& errors) {
    return UiShellContent::Read(nlohmann::json::parse(text), "shell.json", errors);
}

TEST(UiShellContentTest, ShippedFileReadsCleanly) {
    ContentErrors errors;
    const auto content = UiShellContent::LoadDefault(errors);
    // ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(content) << errors.Summary();
    // The optional tells only whether content came back, so warnings need a check of their own.
    EXPECT_TRUE(errors.Warnings().empty());
    EXPECT_GE(content->loading.tips.size(), 1u);
    // Accepts 0.5 to 1.5 seconds, which leaves room to tune the file without touching the test.
    EXPECT_NEAR(content->intro.startWaitTime, 1.0f, 0.5f);
    EXPECT_EQ(content->settings.qualityOptions.size(), 3u);
    // The menu is entered behind the cover, so the level is rebuilt unseen.
    const GameStateTransition intoMenu{GameState::Loading, GameState::Menu};
    EXPECT_NE(
        std::find(content->fade.transitions.begin(), content->fade.transitions.end(), intoMenu),
        content->fade.transitions.end());
}

TEST(UiShellContentTest, LeftOutMembersKeepTheirValues) {
    ContentErrors errors;
    // The privacy address is given only because a document without it is refused; the other
    // members are the ones under test.
    const auto content = Parse(R"({
        "settings": {"privacyPolicyUrl": "https://example.org/p"},
        "fade": {"fadeType": "Grow", "transitions": [{"from": "Menu", "to": "Gameplay"}]},
        "loading": {"startWaitTime": 2.5}
    })",
                               errors);
    ASSERT_TRUE(content) << errors.Summary();
    EXPECT_EQ(content->fade.fadeType, FadePanel::FadeType::Grow);
    // Left out of a "fade" object that is present: defaults are kept member by member, not just
    // for whole missing sections.
    EXPECT_FLOAT_EQ(content->fade.fadeDuration, 0.5f);
    // Exactly one entry, so an authored list stands alone and is not appended to defaults. ASSERT
    // guards the index below.
    ASSERT_EQ(content->fade.transitions.size(), 1u);
    EXPECT_EQ(content->fade.transitions[0],
              (GameStateTransition{GameState::Menu, GameState::Gameplay}));
    EXPECT_FLOAT_EQ(content->loading.startWaitTime, 2.5f);
    EXPECT_FALSE(content->loading.tips.empty());
    EXPECT_EQ(content->settings.title, "Settings");
    EXPECT_EQ(content->settings.privacyPolicyUrl, "https://example.org/p");
}

// Each document carries one mistake. Cases about other sections include a valid privacy address,
// since its absence would add an error of its own.
TEST(UiShellContentTest, MistakesAreRefusedWithTheFieldNamed) {
    const std::string privacy = R"("settings": {"privacyPolicyUrl": "https://example.org/p"})";
    // path must match a reported problem exactly, while says needs only to occur in its message.
    // An empty says matches whatever the wording, because find("") returns 0.
    struct Case {
        std::string json;
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {"{" + privacy + R"(, "fade": {"fadeType": "Sideways"}})", "fade.fadeType",
         "VerticalFade, HorizontalFade or Grow"},
        {"{" + privacy + R"(, "fade": {"fadeDuration": 0}})", "fade.fadeDuration", "above 0"},
        {"{" + privacy + R"(, "fade": {"transitions": [{"from": "Menu", "to": "Shop"}]}})",
         "fade.transitions[0].to", "\"Shop\""},
        {"{" + privacy + R"(, "fade": {"transitions": [{"from": "Menu"}]}})",
         "fade.transitions[0].to", "missing"},
        {"{" + privacy + R"(, "fade": {"color": "blue"}})", "fade.color", "#rrggbb"},
        {"{" + privacy + R"(, "intro": {"startWaitTime": -1}})", "intro.startWaitTime",
         "0 or more"},
        {"{" + privacy + R"(, "loading": {"tips": []}})", "loading.tips", "at least one"},
        {"{" + privacy + R"(, "loading": {"tips": ["ok", ""]}})", "loading.tips[1]", "empty"},
        {"{" + privacy + R"(, "loading": {"startWaitTime": "long"}})", "loading.startWaitTime", ""},
        {"{" + privacy + R"(, "menu": {"startLabel": "Go", "colour": 3}})", "menu.colour", ""},
        {R"({"settings": {"privacyPolicyUrl": "javascript:void"}})", "settings.privacyPolicyUrl",
         "http or https"},
        {R"({"settings": {"privacyPolicyUrl": "https://example.org/p",
                          "qualityOptions": ["Low", "High"]}})",
         "settings.qualityOptions", "three levels"},
        {R"({"menu": {}})", "settings", "privacy"},
        {"{" + privacy + R"(, "looks": {}})", "looks", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh list for each case, so an earlier problem cannot satisfy a later one.
        ContentErrors errors;
        EXPECT_FALSE(Parse(c.json, errors));
        ASSERT_TRUE(errors.HasErrors());
        bool found = false;
        // Further errors are tolerated as long as one has the right path and wording, but each
        // must name the file.
        for (const auto& problem : errors.Errors()) {
            EXPECT_EQ(problem.file, "shell.json");
            if (problem.path == c.path && problem.message.find(c.says) != std::string::npos)
                found = true;
        }
        EXPECT_TRUE(found) << errors.Summary();
    }
}

TEST(UiShellContentTest, UnreadableFileIsRefusedNotFatal) {
    ContentErrors errors;
    EXPECT_FALSE(UiShellContent::Load("/nonexistent/shell.json", errors, "content/ui/shell.json"));
    EXPECT_TRUE(errors.HasErrors());
    // Cleared so that the second HasErrors check cannot pass on the error left by Load.
    errors = {};
    // Valid JSON of the wrong shape: the root has to be an object.
    EXPECT_FALSE(UiShellContent::Read(nlohmann::json::array(), "shell.json", errors));
    EXPECT_TRUE(errors.HasErrors());
}

}  // namespace
}  // namespace zorvik

/*
 * Feeds argument lists to ParseOptions and checks the ParsedOptions it returns, without starting
 * the game. A table covers which lines are accepted and what the error says for the others. Two
 * further tests check that values reach their option fields and how the window size depends on the
 * editor. An empty error means the line was accepted, so the tests look at it before they rely on
 * the fields.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace zorvik {
namespace {

struct Case {
    std::vector<std::string> arguments;
    // Only a part of the message is matched, so the wording around it may change without breaking
    // the case.
    std::string errorFragment;  // empty: the line is good
};

TEST(OptionsTest, BadLinesSayWhatIsWrong) {
    // Some refused values are well-formed but out of bounds: "nan" and "inf" for --at, 10x10 for
    // --window, a zero side in --size. In "--data-dir --headless" the next option must not be
    // swallowed as the folder's name.
    const Case cases[] = {
        {{"--headless", "--seed", "12", "--data-dir", "/tmp/x"}, ""},
        {{"--autoplay", "3"}, ""},
        {{"--screenshot", "a.png", "--at", "2.5"}, ""},
        {{"--window", "800x600"}, ""},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "whole number"},
        {{"--seed", "12abc"}, "whole number"},
        {{"--autoplay", "0"}, "1 or more"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--window", "800"}, "WIDTHxHEIGHT"},
        {{"--window", "10x10"}, "WIDTHxHEIGHT"},
        {{"--screenshot", "a.png"}, "needs --at"},
        {{"--screenshot", "a.png", "--frames", "2"}, ""},
        {{"--screenshot", "a.png", "--frames", "2", "--at", "1"}, "not both"},
        {{"--at", "1"}, "goes with --screenshot"},
        {{"--screenshot", "a.png", "--at", "soon"}, "seconds"},
        {{"--screenshot", "a.png", "--at", "nan"}, "seconds"},
        {{"--screenshot", "a.png", "--at", "inf"}, "seconds"},
        {{"--data-dir", ""}, "not an empty name"},
        {{"--content-dir", ""}, "not an empty name"},
        {{"--content-dir"}, "--content-dir needs a value"},
        {{"--frames", "1"}, ""},
        {{"--frames", "0"}, "1 or more"},
        {{"--frames", "many"}, "1 or more"},
        {{"--frame-log", "f.txt"}, ""},
        {{"--frame-log"}, "--frame-log needs a value"},
        {{"--frame-log", ""}, "not an empty name"},
        {{"--frame-log", "f.txt", "--headless"}, "a window someone plays in"},
        {{"--frame-log", "f.txt", "--screenshot", "a.png", "--at", "1"}, "a window someone"},
        {{"--editor", "s.json", "--size", "4x2x4", "--editor-script", "e.txt"}, ""},
        {{"--editor", ""}, "not an empty name"},
        {{"--editor", "s.json", "--size", "4x2"}, "XxYxZ"},
        {{"--editor", "s.json", "--size", "4x0x4"}, "XxYxZ"},
        {{"--editor", "s.json", "--size", "4x2x4x1"}, "XxYxZ"},
        {{"--size", "4x2x4"}, "--size goes with --editor FILE"},
        {{"--editor-script", "e.txt"}, "--editor-script goes with --editor FILE"},
        {{"--editor", "s.json", "--autoplay", "2"}, "not the level editor"},
        {{"--editor", "s.json", "--ui-gallery"}, "two different screens"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.arguments);
        // Good lines need their own branch: searching for an empty fragment succeeds in any
        // string, so an unexpected error would pass unnoticed.
        if (c.errorFragment.empty()) {
            // Naming the first argument tells failing rows apart, which requires every row to hold
            // at least one.
            EXPECT_EQ(parsed.error, "") << c.arguments.front();
        } else {
            EXPECT_NE(parsed.error.find(c.errorFragment), std::string::npos)
                << c.arguments.front() << " gave: " << parsed.error;
        }
    }
}

TEST(OptionsTest, ValuesLandInTheirFields) {
    const ParsedOptions parsed = ParseOptions(
        {"--headless", "--seed", "99", "--data-dir", "d", "--autoplay", "5", "--window",
         "1080x1920", "--content-dir", "c", "--fullscreen", "--frames", "3"});
    // Stops here on a refused line, since the field checks below would only add noise.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.fullscreen);
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.seed, 99u);
    EXPECT_EQ(parsed.options.dataDir, "d");
    EXPECT_EQ(parsed.options.contentDir, "c");
    EXPECT_EQ(parsed.options.autoplayLevels, 5);
    EXPECT_EQ(parsed.options.windowWidth, 1080);
    EXPECT_EQ(parsed.options.windowHeight, 1920);
    EXPECT_EQ(parsed.options.quitAfterFrames, 3);
    // Parsed on its own because --frame-log is refused together with --headless, which the line
    // above uses.
    EXPECT_EQ(ParseOptions({"--frame-log", "f.txt"}).options.frameLogPath, "f.txt");
}

TEST(OptionsTest, TheEditorOpensLandscapeUnlessToldOtherwise) {
    const ParsedOptions editor = ParseOptions({"--editor", "s.json", "--size", "3x2x5"});
    ASSERT_EQ(editor.error, "");
    EXPECT_EQ(editor.options.editorFile, "s.json");
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ(editor.options.editorSize, (Int3{3, 2, 5}));
    EXPECT_EQ(editor.options.windowWidth, 1280);
    EXPECT_EQ(editor.options.windowHeight, 800);

    // Here --window comes before --editor, so the editor's 1280x800 must not overwrite a size that
    // was already given.
    const ParsedOptions sized = ParseOptions({"--window", "900x700", "--editor", "s.json"});
    ASSERT_EQ(sized.error, "");
    EXPECT_EQ(sized.options.windowWidth, 900);
    // Without --size the field stays empty, which differs from holding some default size.
    EXPECT_FALSE(sized.options.editorSize);

    // Guards against the editor's landscape default reaching an ordinary game start.
    const ParsedOptions game = ParseOptions({"--seed", "3"});
    EXPECT_EQ(game.options.windowWidth, 540) << "the game keeps its portrait window";
}

}  // namespace
}  // namespace zorvik

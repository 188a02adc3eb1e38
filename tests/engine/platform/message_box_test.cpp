// The error dialog's text, laid out for dialogs that do not wrap it themselves.

#include "engine/platform/sdl/message_box.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zorvik {
namespace {

TEST(MessageBoxTest, LongTextIsBrokenAtSpacesIntoShortLines) {
    struct Case {
        std::string text;
        std::size_t width;
        std::string wrapped;
    };
    // A line may be exactly as long as the width, as "exactly" is at 7. At 9, "three four" would
    // be 10 long and so is broken. A path has no space to break at, so it stays whole on a line of
    // its own.
    const Case cases[] = {
        {"short enough", 20, "short enough"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"exactly nine", 7, "exactly\nnine"},
        {"a /a/very/long/path/of/its/own b", 8, "a\n/a/very/long/path/of/its/own\nb"},
        {"kept\nbreaks stay", 40, "kept\nbreaks stay"},
        {"", 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapDialogText(c.text, c.width), c.wrapped);
    }
}

TEST(MessageBoxTest, NoWordIsLostAndNoLineIsLongerThanNeeded) {
    const std::string text =
        "Zorvik is already running (process 4242) on the data folder /home/someone/.local/share/"
        "zorvik. Two copies on one save would overwrite each other's progress: close the other "
        "copy first, or give this one its own --data-dir.";
    const std::string wrapped = WrapDialogText(text);
    std::istringstream lines(wrapped);
    std::string line, joined;
    int count = 0;
    for (; std::getline(lines, line); ++count) {
        EXPECT_LE(line.size(), 72u) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_GE(count, 3);
    // The text has no line breaks of its own, so each break must stand for one space; a lost or
    // split word, or a space left at a line's end, would show here.
    EXPECT_EQ(joined, text);
}

}  // namespace
}  // namespace zorvik

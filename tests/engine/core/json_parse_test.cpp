// Parsing what people write: every way a text can be wrong gives a message with the place and the
// member path, never an exception, and a key given twice is refused.

#include "engine/core/json_parse.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvik {
namespace {

// One text that must be refused. The path is compared whole, but the message only needs to contain
// the given part, so rows can leave out the place or the closing advice.
struct Refused {
    const char* name;
    std::string text;
    std::string path;
    std::string message;
};

TEST(JsonParseTest, EveryFaultSaysWhereItIs) {
    // Lines and columns count from 1. In the first row two spaces, the quoted key, a colon and a
    // space fill columns 1 to 11, so the number starts at 12. A repeated key is placed at its
    // opening quote. Text that is not JSON at all names no member, so its path is empty.
    const Refused cases[] = {
        {"a number beyond a double", "{\n  \"speed\": 1e400\n}", "speed",
         "holds the number 1e400 at line 2, column 12, too large to be read"},
        {"its negative", "{\"a\": {\"b\": -1e400}}", "a.b", "holds the number -1e400"},
        {"in a field nobody reads, inside a list", "{\"list\": [1, {\"x\": 2}, 9e999]}", "list[2]",
         "holds the number 9e999"},
        {"inside a nested element", "{\"list\": [{\"x\": 1}, {\"y\": [1e309]}]}", "list[1].y[0]",
         "holds the number 1e309"},
        {"a key twice", "{\n  \"resolution\": [1, 2, 3],\n  \"resolution\": [4, 5, 6]\n}",
         "resolution",
         "appears twice in one object, at line 2, column 3 and at line 3, column 3; keep one of "
         "them"},
        {"a key twice, deeper", "{\"a\": [{\"k\": 1, \"j\": 2, \"k\": 3}]}", "a[0].k",
         "appears twice in one object, at line 1, column 9 and at line 1, column 25"},
        {"a key with an escaped quote twice", R"({"a\"b": 1, "a\"b": 2})", "a\"b",
         "at line 1, column 2 and at line 1, column 13"},
        {"a syntax error", "{\n  \"a\": 1,,\n}", "", "is not valid JSON at line 2, column 10"},
        {"nothing at all", "", "", "is not valid JSON at line 1, column 1"},
        {"a broken character", "{\"a\": \"\xff\"}", "", "is not valid JSON"},
        {"text after the document", "{} {}", "", "is not valid JSON"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so a path or message left from the case before cannot satisfy the
        // checks.
        JsonParseError error;
        EXPECT_FALSE(JsonParse::Parse(c.text, error));
        EXPECT_EQ(error.path, c.path);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST(JsonParseTest, GoodTextReadsAsTheLibraryReadsIt) {
    // 18446744073709551615 is the largest unsigned 64-bit integer and would lose digits as a
    // double. 1e-400 is too small for a double, yet it is accepted, unlike 1e400.
    const std::string text =
        R"({"name": "Zorvik", "sizes": [1, -2, 3.5, 18446744073709551615], "on": true,
            "none": null, "nested": {"k": {"k": [[], {}]}}, "tiny": 1e-400})";
    JsonParseError error;
    const auto parsed = JsonParse::Parse(text, error);
    ASSERT_TRUE(parsed) << error.message;
    // The library's own parser is the reference, so the added checks must not change any value.
    EXPECT_EQ(*parsed, nlohmann::json::parse(text));
    // The same key in two different objects is no repetition.
    EXPECT_TRUE(JsonParse::Parse(R"({"a": {"k": 1}, "b": {"k": 2}, "k": 3})", error));
}

TEST(JsonParseTest, NestingIsBounded) {
    // Depth 3 gives "[[[]]]", so the bracket that goes one level too deep is in column depth + 1:
    // with a limit of 64, column 65.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    JsonParseError error;
    EXPECT_TRUE(JsonParse::Parse(nested(JsonParse::kMaxDepth), error));
    EXPECT_FALSE(JsonParse::Parse(nested(JsonParse::kMaxDepth + 1), error));
    EXPECT_NE(error.message.find("nested more than 64 levels deep at line 1, column 65"),
              std::string::npos)
        << error.message;
    // The refusal has to come on the way down; a parser that recursed to the bottom first could
    // run out of stack here.
    EXPECT_FALSE(JsonParse::Parse(nested(100000), error)) << "a long way past the bound";
}

}  // namespace
}  // namespace zorvik

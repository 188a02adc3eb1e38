/*
 * Runs commands through the developer console, by typed values and by text lines, and checks what
 * they do, what they print and how bad input is refused. A line is split into a name and
 * arguments, these are parsed by their declared types, and only then does the command's function
 * run. The registry is static, so the fixture clears it around each test. The last tests add the
 * service and clock commands, which change static state that has to be put back by hand.
 */
#include "engine/services/developer_console.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/services/network.h"
#include "engine/services/notifications.h"
#include "engine/services/service_commands.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"

namespace zorvik {
namespace {

using Console = DeveloperConsole;
using Type = Console::Type;

class CheatOwner : public Component {
public:
    int level = 0;
};

class DeveloperConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { Console::Clear(); }
    // Commands hold references to a test's locals, so they must not stay registered after it.
    void TearDown() override { Console::Clear(); }
};

TEST_F(DeveloperConsoleTest, CommandsRunWithTypedArgumentsFromCodeOrText) {
    int savedLevel = 4;
    std::vector<int> wentTo;
    Console::Register({"goto",
                       "Go to level n",
                       {{"level", Type::Int, [&] { return Console::Value(savedLevel); }}},
                       [&](const Console::Values& v) {
                           wentTo.push_back(v[0].Int());
                           return "going to " + v[0].ToString();
                       }});
    Console::Register({"next", "Next level", {}, [&](const Console::Values&) { return ""; }});

    ASSERT_EQ(Console::Commands().size(), 2u);
    EXPECT_EQ(Console::Commands()[0]->name, "goto");
    // The argument's third field is a function asked for the present value, here the saved level
    // 4.
    EXPECT_EQ(Console::Commands()[0]->arguments[0].current(), Console::Value(4));

    std::string output;
    EXPECT_TRUE(Console::Invoke("goto", {12}, &output));
    EXPECT_EQ(output, "going to 12");
    // Surrounding and repeated spaces are dropped, and -3 is read as a number.
    EXPECT_TRUE(Console::InvokeLine("  goto   -3 ", &output));
    EXPECT_TRUE(Console::InvokeLine("next", &output));
    EXPECT_EQ(wentTo, (std::vector<int>{12, -3}));
}

TEST_F(DeveloperConsoleTest, WrongInputIsExplainedAndRunsNothing) {
    int runs = 0;
    Console::Register({"goto", "", {{"level", Type::Int, nullptr}}, [&](const Console::Values&) {
                           return std::to_string(++runs);
                       }});
    // The texts are matched exactly. 99999999999 does not fit a 32-bit int and is refused like a
    // word, not wrapped round.
    const std::pair<const char*, const char*> lines[] = {
        {"goto", "goto takes 1 argument(s), got 0"},
        {"goto 1 2", "goto takes 1 argument(s), got 2"},
        {"goto five", "goto: level must be a whole number, not \"five\""},
        {"goto 1.5", "goto: level must be a whole number, not \"1.5\""},
        {"goto 99999999999", "goto: level must be a whole number, not \"99999999999\""},
        {"warp 3", "unknown command \"warp\""},
        {"", "no command given"},
    };
    for (const auto& [line, why] : lines) {
        std::string output;
        EXPECT_FALSE(Console::InvokeLine(line, &output)) << line;
        EXPECT_EQ(output, why);
    }
    std::string output;
    // Values passed from code are not converted: the text "3" is refused for a whole number, while
    // the arguments of a line are parsed first.
    EXPECT_FALSE(Console::Invoke("goto", {std::string("3")}, &output));
    EXPECT_EQ(output, "goto: level must be a whole number");
    EXPECT_EQ(runs, 0);
}

TEST_F(DeveloperConsoleTest, ValuesParseByType) {
    EXPECT_EQ(Console::Value::Parse("2.5", Type::Float), Console::Value(2.5f));
    EXPECT_EQ(Console::Value::Parse("on", Type::Bool), Console::Value(true));
    // Compared with a value, because "0" parses to false while a failed parse gives no value at
    // all.
    EXPECT_EQ(Console::Value::Parse("0", Type::Bool), Console::Value(false));
    EXPECT_FALSE(Console::Value::Parse("maybe", Type::Bool));
    EXPECT_EQ(Console::Value::Parse("any text", Type::Text), Console::Value("any text"));
}

// A command of a destroyed owner is gone, so the console never calls into freed memory.
TEST_F(DeveloperConsoleTest, CommandsGoWithTheirOwner) {
    Scene scene;
    auto& owner = scene.CreateGameObject("Cheats").AddComponent<CheatOwner>();
    scene.Start();
    Console::Register(&owner, {"restart", "", {}, [&owner](const Console::Values&) {
                                   ++owner.level;
                                   return "";
                               }});
    // This one has no owner, so it outlasts the scene object destroyed below.
    Console::Register({"always", "", {}, nullptr});
    EXPECT_TRUE(Console::Invoke("restart", {}));
    EXPECT_EQ(owner.level, 1);
    scene.DestroyImmediate(owner.gameObject);
    EXPECT_FALSE(Console::Find("restart"));
    EXPECT_FALSE(Console::Invoke("restart", {}));
    ASSERT_EQ(Console::Commands().size(), 1u);
    EXPECT_EQ(Console::Commands()[0]->name, "always");
}

// Registering a name again replaces its entry, so the count stays at two.
TEST_F(DeveloperConsoleTest, ANameIsRegisteredOnce) {
    Console::Register({"a", "first", {}, nullptr});
    Console::Register({"b", "", {}, nullptr});
    Console::Register({"a", "second", {}, nullptr});
    ASSERT_EQ(Console::Commands().size(), 2u);
    EXPECT_EQ(Console::Find("a")->description, "second");
    Console::Unregister("a");
    EXPECT_FALSE(Console::Find("a"));
}

// The service commands show what the console is for: the schedule, the store, the switches.
TEST_F(DeveloperConsoleTest, ServiceCommandsReportAndSwitch) {
    Store::OpenInMemory();
    RegisterServiceCommands();
    Notifications::RegisterChannel({"zorvik_1", "Zorvik Channel", "Generic notifications"});
    Notifications::Send({100, "zorvik_1", "Back soon", "text", "icon_0", "icon_1",
                         DateTime::Make(2030, 1, 2, 3, 4, 5)});
    PlayerPrefs::SetInt("Level", 3);
    PlayerPrefs::SetString("PlayerName", "Ada");

    std::string output;
    ASSERT_TRUE(Console::InvokeLine("notifications", &output));
    // Month first: 01/02/2030 is the second of January.
    EXPECT_EQ(output, "100  01/02/2030 03:04:05  Back soon - text\n");
    ASSERT_TRUE(Console::InvokeLine("prefs", &output));
    EXPECT_EQ(output, "Level (int) = 3\nPlayerName (text) = \"Ada\"\n");
    ASSERT_TRUE(Console::InvokeLine("network off", &output));
    EXPECT_FALSE(Network::IsReachable());
    EXPECT_EQ(Console::Find("network")->arguments[0].current(), Console::Value(false));
    // The command leaves a static override that clearing the console does not lift; without this,
    // later tests would find the network off.
    Network::SetOverride(std::nullopt);
    Store::Close();
}

// The clock skip leaves the clock running (the countdowns go on from the new time), adds up, shows
// how far ahead it is, and 0 brings the real time back; a clock frozen by a test just moves.
TEST_F(DeveloperConsoleTest, TheClockSkipMovesTheRunningClockOnAndZeroGoesBack) {
    RegisterClockCommand();
    const DateTime before = Clock::Now();
    std::string output;
    ASSERT_TRUE(Console::InvokeLine("skip-time 5", &output));
    EXPECT_FALSE(Clock::IsFixed()) << "still running";
    // 0.01 h is 36 s, room for the time that passes while the test runs.
    EXPECT_NEAR((Clock::Now() - before).TotalHours(), 5.0, 0.01);
    ASSERT_TRUE(Console::InvokeLine("skip-time 1.5", &output));
    EXPECT_NEAR(Clock::Skipped().TotalHours(), 6.5, 1e-6);
    EXPECT_NE(output.find("6.50 h ahead"), std::string::npos) << output;
    // The argument shows the total, 5 + 1.5, not the last skip.
    EXPECT_EQ(Console::Find("skip-time")->arguments[0].current(), Console::Value(6.5f));
    ASSERT_TRUE(Console::InvokeLine("skip-time 0", &output));
    EXPECT_NEAR((Clock::Now() - before).TotalHours(), 0.0, 0.01);
    EXPECT_FALSE(Console::InvokeLine("skip-time soon", &output)) << "hours are a number";

    // On a fixed clock the skip moves the set time itself: 23:00 plus two hours is 01:00 on the
    // next day.
    Clock::Set(DateTime::Make(2030, 1, 1, 23));
    ASSERT_TRUE(Console::InvokeLine("skip-time 2", &output));
    EXPECT_EQ(Clock::Now(), DateTime::Make(2030, 1, 2, 1));
    Clock::UseSystem();
    // UseSystem has to drop a skip made on the running clock, not only a fixed time; this also
    // leaves the real time for the next test.
    Clock::Skip(TimeSpan::FromHours(3));
    Clock::UseSystem();
    EXPECT_NEAR((Clock::Now() - before).TotalHours(), 0.0, 0.01) << "the real time again";
}

}  // namespace
}  // namespace zorvik

#pragma once
// The developer console's commands: named, with typed arguments, callable from code and tests and
// listed by the on-screen console. An argument may show a current value (the level field shows
// the saved level). Commands registered for an owner disappear with it.
//
//   DeveloperConsole::Register(this, {"goto", "Go to level n", {{"level", Type::Int, current}},
//                                     [this](const Values& v) { GotoLevel(v[0].Int() - 1); return
//                                     ""; }});
//   DeveloperConsole::InvokeLine("goto 12");

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/object.h"

namespace zorvik {

class DeveloperConsole {
public:
    enum class Type { Int, Float, Bool, Text };

    class Value {
    public:
        Value(int v) : _value(v) {}
        Value(float v) : _value(v) {}
        Value(bool v) : _value(v) {}
        Value(std::string v) : _value(std::move(v)) {}
        Value(const char* v) : _value(std::string(v)) {}

        Type GetType() const { return Type(_value.index()); }
        int Int() const { return std::get<int>(_value); }
        float Float() const { return std::get<float>(_value); }
        bool Bool() const { return std::get<bool>(_value); }
        const std::string& Text() const { return std::get<std::string>(_value); }
        std::string ToString() const;
        // Reads text typed into the console as a value of `type`.
        static std::optional<Value> Parse(std::string_view text, Type type);
        friend bool operator==(const Value&, const Value&) = default;

    private:
        std::variant<int, float, bool, std::string> _value;
    };
    using Values = std::vector<Value>;

    struct Argument {
        std::string name;
        Type type = Type::Int;
        // The value the console shows in the argument's field; none means empty.
        std::function<std::optional<Value>()> current;
    };

    struct Command {
        std::string name;
        std::string description;
        std::vector<Argument> arguments;
        // Runs with one value per argument, of the argument's type; returns text to show.
        std::function<std::string(const Values&)> run;
    };

    // Adds a command, replacing one of the same name. With an owner the command goes when the
    // owner is destroyed.
    static void Register(Command command);
    static void Register(const Object* owner, Command command);
    static void Unregister(std::string_view name);
    static void UnregisterAll(const Object* owner);
    static void Clear();

    // Every command whose owner (if any) is still alive, in registration order.
    static std::vector<const Command*> Commands();
    static const Command* Find(std::string_view name);

    // Runs a command; false with the reason in `output` when the name is unknown or the values
    // do not fit its arguments.
    static bool Invoke(std::string_view name, const Values& values, std::string* output = nullptr);
    // "goto 12": the name, then the arguments separated by spaces.
    static bool InvokeLine(std::string_view line, std::string* output = nullptr);
    static std::string TypeName(Type type);
};

}  // namespace zorvik

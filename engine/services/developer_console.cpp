/*
 * Keeps one process-wide list of named commands and runs them from ready values or from a typed
 * line. InvokeLine splits the line, parses each word as the type its argument declares and passes
 * the values to Invoke, which checks count and types before it calls the command. Both look the
 * name up with Find, which passes over entries whose owner is no longer alive; such entries stay
 * in the list until something removes them. Pointers returned by Find and Commands lead into that
 * list, so a later registration or removal can leave them dangling.
 */
#include "engine/services/developer_console.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/float_text.h"

namespace zorvik {

namespace {

// The life state is held apart from the owner, so IsLive never has to follow a pointer to an
// object that may be destroyed. An entry without an owner is always live; one with an owner but no
// life state counts as dead.
struct Entry {
    DeveloperConsole::Command command;
    const Object* owner = nullptr;
    std::shared_ptr<const LifeState> life;
    bool IsLive() const { return !owner || (life && *life == LifeState::Alive); }
};

std::vector<Entry>& Entries() {
    // Built on the first call, so commands can be registered even while other static objects are
    // still being constructed.
    static std::vector<Entry> entries;
    return entries;
}

void Forget(std::string_view name) {
    auto& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.command.name == name; }),
                  entries.end());
}

// The views point into the caller's line, which must outlive them. Runs of spaces and tabs count
// as one break, and there is no quoting, so a typed text argument cannot contain a space.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        // For the last word the search gives npos, which min turns into the end of the line.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

void Say(std::string* output, std::string text) {
    if (output) *output = std::move(text);
}

}  // namespace

std::string DeveloperConsole::Value::ToString() const {
    switch (GetType()) {
        case Type::Int:
            return std::to_string(Int());
        case Type::Float: {
            std::ostringstream out;
            // A stream drops trailing zeros: 1.5 prints as "1.5", where std::to_string would give
            // "1.500000".
            out << Float();
            return out.str();
        }
        case Type::Bool:
            return Bool() ? "true" : "false";
        case Type::Text:
            break;
    }
    return Text();
}

std::optional<DeveloperConsole::Value> DeveloperConsole::Value::Parse(std::string_view text,
                                                                      Type type) {
    const char* end = text.data() + text.size();
    switch (type) {
        case Type::Int: {
            int value = 0;
            auto [ptr, ec] = std::from_chars(text.data(), end, value);
            // from_chars stops at the first character that does not fit, so "12x" parses 12 but
            // leaves ptr short of end and is refused. A number too large for int sets ec.
            if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
            return Value(value);
        }
        case Type::Float: {
            float value = 0;
            if (!float_text::Parse(text, value)) return std::nullopt;
            return Value(value);
        }
        case Type::Bool:
            // The words are matched exactly, so "True" or "ON" is not accepted.
            if (text == "true" || text == "1" || text == "on") return Value(true);
            if (text == "false" || text == "0" || text == "off") return Value(false);
            return std::nullopt;
        case Type::Text:
            break;
    }
    return Value(std::string(text));
}

void DeveloperConsole::Register(Command command) {
    Register(nullptr, std::move(command));
}

void DeveloperConsole::Register(const Object* owner, Command command) {
    // Removing first keeps names unique, and it also clears an entry left by a dead owner. A
    // replaced command therefore moves to the end of the listing order.
    Forget(command.name);
    Entries().push_back({std::move(command), owner, owner ? owner->Life() : nullptr});
}

void DeveloperConsole::Unregister(std::string_view name) {
    Forget(name);
}

void DeveloperConsole::UnregisterAll(const Object* owner) {
    auto& entries = Entries();
    // A null owner matches nothing, so commands registered without an owner are not swept away by
    // a null argument.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return owner && e.owner == owner; }),
                  entries.end());
}

void DeveloperConsole::Clear() {
    Entries().clear();
}

std::vector<const DeveloperConsole::Command*> DeveloperConsole::Commands() {
    std::vector<const Command*> commands;
    for (const Entry& entry : Entries())
        if (entry.IsLive()) commands.push_back(&entry.command);
    return commands;
}

const DeveloperConsole::Command* DeveloperConsole::Find(std::string_view name) {
    for (const Entry& entry : Entries())
        if (entry.command.name == name && entry.IsLive()) return &entry.command;
    return nullptr;
}

bool DeveloperConsole::Invoke(std::string_view name, const Values& values, std::string* output) {
    const Command* command = Find(name);
    if (!command) {
        Say(output, "unknown command \"" + std::string(name) + "\"");
        return false;
    }
    if (values.size() != command->arguments.size()) {
        Say(output, command->name + " takes " + std::to_string(command->arguments.size()) +
                        " argument(s), got " + std::to_string(values.size()));
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Argument& argument = command->arguments[i];
        // Types must be equal, with no conversion: an Int value is refused for a Float argument.
        if (values[i].GetType() == argument.type) continue;
        Say(output, command->name + ": " + argument.name + " must be " + TypeName(argument.type));
        return false;
    }
    // The command may replace itself while it runs; run a copy.
    const auto run = command->run;
    // A command without a run function succeeds with empty output. The command pointer must not be
    // used after this call, because run may have changed the list.
    Say(output, run ? run(values) : std::string());
    return true;
}

bool DeveloperConsole::InvokeLine(std::string_view line, std::string* output) {
    const auto words = Words(line);
    if (words.empty()) {
        Say(output, "no command given");
        return false;
    }
    const Command* command = Find(words[0]);
    // Invoke words the message for an unknown name, so both entry points report it alike.
    if (!command) return Invoke(words[0], {}, output);
    Values values;
    // Stops at the declared argument count. Missing words are left for Invoke to report: "goto"
    // alone gives no values, and Invoke answers that it takes 1 and got 0.
    for (std::size_t i = 1; i < words.size() && i <= command->arguments.size(); ++i) {
        const Argument& argument = command->arguments[i - 1];
        auto value = Value::Parse(words[i], argument.type);
        if (!value) {
            Say(output, command->name + ": " + argument.name + " must be " +
                            TypeName(argument.type) + ", not \"" + std::string(words[i]) + "\"");
            return false;
        }
        values.push_back(std::move(*value));
    }
    // Surplus words have to be caught here, since they never reach values: "goto 12 5" would leave
    // just 12, which Invoke would accept.
    if (words.size() - 1 > command->arguments.size()) {
        Say(output, command->name + " takes " + std::to_string(command->arguments.size()) +
                        " argument(s), got " + std::to_string(words.size() - 1));
        return false;
    }
    return Invoke(words[0], values, output);
}

std::string DeveloperConsole::TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "a whole number";
        case Type::Float:
            return "a number";
        case Type::Bool:
            return "true or false";
        case Type::Text:
            break;
    }
    return "a text";
}

}  // namespace zorvik

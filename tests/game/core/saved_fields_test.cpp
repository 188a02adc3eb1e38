// Every public field of a saved component must be in its class's field list, or it is silently
// never saved. C++ cannot list a class's fields, so this test reads the game's sources: it finds
// every class built on SaveData (directly or through another saved class), takes its public data
// fields, and looks for each one's `.Add("name", &Class::name` entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zorvik {
namespace {

std::string StripComments(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The statements of a class body at its own level: data members, declarations and access labels.
// A nested body (a function's, a nested type's) is dropped; a brace initialiser stays as "{}".
std::vector<std::string> TopLevelStatements(const std::string& body) {
    static const std::regex label(R"(^\s*(public|protected|private)\s*:$)");
    std::vector<std::string> statements;
    std::string current;
    int depth = 0;
    auto finish = [&] {
        if (current.find_first_not_of(" \t\n") != std::string::npos) statements.push_back(current);
        current.clear();
    };
    for (char c : body) {
        if (c == '{') {
            if (depth++ == 0) current += "{}";
        } else if (c == '}') {
            // A function body ends its statement; a brace initialiser waits for its ';'.
            if (--depth == 0 && current.find('(') != std::string::npos) finish();
        } else if (depth == 0) {
            current += c;
            if (c == ';') {
                finish();
            } else if (c == ':' && std::regex_search(current, label)) {
                finish();
            }
        }
    }
    return statements;
}

// The name of the data member a statement declares, or empty when it declares something else.
std::string DataMemberName(std::string statement) {
    static const std::regex skip(
        R"(^\s*(static|using|typedef|friend|enum|struct|class|template)\b)");
    if (std::regex_search(statement, skip)) return {};
    for (const char* end : {"=", "{}"})
        if (const std::size_t at = statement.find(end); at != std::string::npos)
            statement.erase(at);
    if (statement.find('(') != std::string::npos) return {};
    static const std::regex member(R"(^[\s\S]*[\w>\*&]\s+\**&?(\w+)\s*;?\s*$)");
    std::smatch match;
    return std::regex_match(statement, match, member) ? match[1].str() : std::string();
}

struct ClassInfo {
    std::string base;
    std::vector<std::string> publicFields;
};

// Every class with a public base in `source`, with the public data fields it declares itself.
std::map<std::string, ClassInfo> ClassesWithABase(const std::string& source) {
    std::map<std::string, ClassInfo> classes;
    static const std::regex head(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+)[^{;]*\{)");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), head);
         it != std::sregex_iterator(); ++it) {
        const std::size_t open = std::size_t(it->position(0) + it->length(0));
        std::size_t close = open;
        for (int depth = 1; close < source.size() && depth > 0; ++close)
            depth += source[close] == '{' ? 1 : source[close] == '}' ? -1 : 0;
        ClassInfo& info = classes[(*it)[1].str()];
        info.base = (*it)[2].str();
        static const std::regex access(R"((public|protected|private)\s*:$)");
        bool isPublic = false;  // a class starts private
        for (const std::string& statement :
             TopLevelStatements(source.substr(open, close - 1 - open))) {
            std::smatch label;
            if (std::regex_search(statement, label, access)) {
                isPublic = label[1] == "public";
                continue;
            }
            if (!isPublic) continue;
            if (std::string name = DataMemberName(statement); !name.empty())
                info.publicFields.push_back(name);
        }
    }
    return classes;
}

// What the saved classes in `sources` fail to list: "Class::field" for a field left off its
// list, "Class::field as \"key\"" for one listed under another name.
std::vector<std::string> UnlistedFields(const std::vector<std::string>& sources,
                                        std::set<std::string>* savedClasses = nullptr) {
    std::map<std::string, ClassInfo> classes;
    std::string all;
    for (const std::string& source : sources) {
        const std::string text = StripComments(source);
        all += text;
        classes.merge(ClassesWithABase(text));
    }
    std::set<std::string> saved = {"SaveData"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, info] : classes)
            if (saved.count(info.base) && saved.insert(name).second) grew = true;
    }
    saved.erase("SaveData");
    std::map<std::string, std::string> listed;  // "Class::field" -> key
    static const std::regex entry(R"re(\.Add\(\s*"(\w+)"\s*,\s*&(\w+)::(\w+))re");
    for (auto it = std::sregex_iterator(all.begin(), all.end(), entry);
         it != std::sregex_iterator(); ++it)
        listed[(*it)[2].str() + "::" + (*it)[3].str()] = (*it)[1].str();
    std::vector<std::string> problems;
    for (const std::string& name : saved)
        for (const std::string& field : classes[name].publicFields) {
            const std::string member = name + "::" + field;
            const auto found = listed.find(member);
            if (found == listed.end())
                problems.push_back(member);
            else if (found->second != field)
                problems.push_back(member + " as \"" + found->second + "\"");
        }
    if (savedClasses) *savedClasses = saved;
    return problems;
}

TEST(SavedFieldsTest, AFieldLeftOffItsClasssListIsFound) {
    const std::string header = R"(
        class BaseSaveData : public SaveData {
        public:
            int level = 1;
            const FieldList& Fields() const override;
        };
        // A class with every kind of member the scan must tell apart.
        class HeroSaveData final : public BaseSaveData {
        public:
            Vec3 spot{0.0f, 0.0f, 0.0f};
            std::map<std::string, std::vector<int>> items;
            const Ship* ship = nullptr;
            bool forgotten = false;  /* never listed */
            static int created;
            using Items = std::vector<int>;
            struct Nested { int notAField = 0; };
            const FieldList& Fields() const override;
            void Move(int by) { spot.x += float(by); }
            int renamed = 0;
        protected:
            int _inner = 0;
        };
        class Unrelated : public Component {
        public:
            int notSaved = 0;
        };
    )";
    const std::string source = R"(
        const SaveData::FieldList& BaseSaveData::Fields() const {
            static const FieldList fields = FieldList().Add("level", &BaseSaveData::level);
            return fields;
        }
        const SaveData::FieldList& HeroSaveData::Fields() const {
            static const FieldList fields = FieldList(BaseSaveData::Fields())
                .Add("spot", &HeroSaveData::spot)
                .Add("items", &HeroSaveData::items)
                .Add("ship", &HeroSaveData::ship, NotSaved{})
                .Add("renamedOld", &HeroSaveData::renamed);
            return fields;
        }
    )";
    std::set<std::string> saved;
    EXPECT_EQ(UnlistedFields({header, source}, &saved),
              (std::vector<std::string>{"HeroSaveData::forgotten",
                                        "HeroSaveData::renamed as \"renamedOld\""}));
    EXPECT_EQ(saved, (std::set<std::string>{"BaseSaveData", "HeroSaveData"}));
}

TEST(SavedFieldsTest, EverySavedClassOfTheGameListsEveryPublicField) {
    std::vector<std::string> sources;
    const std::filesystem::path game = std::filesystem::path(ZORVIK_SOURCE_DIR) / "game";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        sources.push_back(text.str());
    }
    std::set<std::string> saved;
    EXPECT_EQ(UnlistedFields(sources, &saved), std::vector<std::string>{});
    // The scan really found the game's saved classes.
    for (const char* name : {"PlayerSaveData", "FactorySaveData", "UpgradeSaveData"})
        EXPECT_TRUE(saved.count(name)) << name;
}

}  // namespace
}  // namespace zorvik

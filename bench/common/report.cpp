/*
 * Formats figures for markdown and prints a table of them against their budgets. Rows and notes
 * are kept in the order added until Print, whose result can serve as a program's exit status.
 */
#include "bench/common/report.h"

#include <cmath>
#include <cstdio>

namespace zorvik::bench {

// Fewer decimals as the size grows: 123.4 gives 123, 12.34 gives 12.3 and 1.234 gives 1.23. The
// sign plays no part in the choice.
std::string FormatNumber(double value) {
    char text[32];
    const double magnitude = std::fabs(value);
    std::snprintf(text, sizeof text,
                  magnitude >= 100  ? "%.0f"
                  : magnitude >= 10 ? "%.1f"
                                    : "%.2f",
                  value);
    return text;
}

Report::Report(std::string program, std::string setting)
    : _program(std::move(program)), _setting(std::move(setting)) {}

void Report::Add(const std::string& figure, double value, double budget, const std::string& unit) {
    _rows.push_back({figure, unit, value, budget});
}

void Report::Note(const std::string& line) {
    _notes.push_back(line);
}

int Report::Print() const {
    bool within = true;
    std::printf("\n%s (%s)\n\n| Figure | Measured | Budget | |\n|---|---|---|---|\n",
                _program.c_str(), _setting.c_str());
    for (const Row& row : _rows) {
        // Compares the unrounded values: 100.4 against a budget of 100 prints as 100 on both
        // sides, yet is over. Equal values meet the budget.
        const bool ok = row.value <= row.budget;
        within = within && ok;
        std::printf("| %s | %s %s | %s %s | %s |\n", row.figure.c_str(),
                    FormatNumber(row.value).c_str(), row.unit.c_str(),
                    FormatNumber(row.budget).c_str(), row.unit.c_str(), ok ? "met" : "over");
    }
    for (const std::string& note : _notes) std::printf("\n%s\n", note.c_str());
    std::fflush(stdout);
    return within ? 0 : 1;
}

}  // namespace zorvik::bench

#pragma once
// The figures a budget benchmark prints: one markdown table row per figure with its budget and
// whether it is met, so that bench/README.md is refreshed by pasting one run's output and a
// figure that no longer holds shows as "over" where it is measured.

#include <string>
#include <vector>

namespace zorvik::bench {

std::string FormatNumber(double value);

class Report {
public:
    Report(std::string program, std::string setting);
    // `value` against `budget` (at most); `unit` says what it counts.
    void Add(const std::string& figure, double value, double budget, const std::string& unit);
    void Note(const std::string& line);
    // Prints the table; 0 when every figure is within its budget, else 1.
    int Print() const;

private:
    struct Row {
        std::string figure, unit;
        double value, budget;
    };
    std::string _program, _setting;
    std::vector<Row> _rows;
    std::vector<std::string> _notes;
};

}  // namespace zorvik::bench

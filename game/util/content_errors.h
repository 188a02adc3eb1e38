#pragma once
// What went wrong while reading one authored file. Each problem names the file, the field path
// inside it (currencyData.valueData[2].startValue) and what is wrong, so a designer can go straight
// to the line. Errors make the game refuse the file; warnings are logged and the file is used.

#include <string>
#include <vector>

namespace zorvik {

class ContentErrors {
public:
    struct Problem {
        std::string file;
        std::string path;  // empty for the file as a whole
        std::string message;
        std::string ToString() const;
    };

    void AddError(std::string file, std::string path, std::string message);
    void AddWarning(std::string file, std::string path, std::string message);

    bool HasErrors() const { return !_errors.empty(); }
    const std::vector<Problem>& Errors() const { return _errors; }
    const std::vector<Problem>& Warnings() const { return _warnings; }
    // Every error, one per line.
    std::string Summary() const;
    // Writes every error and warning to the debug log.
    void Log() const;

private:
    std::vector<Problem> _errors;
    std::vector<Problem> _warnings;
};

}  // namespace zorvik

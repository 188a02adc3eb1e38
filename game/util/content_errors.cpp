/*
 * Keeps errors and warnings in two separate lists, each in the order reported, and formats them as
 * text for a message or the log.
 */
#include "game/util/content_errors.h"

#include "engine/core/log.h"

namespace zorvik {

std::string ContentErrors::Problem::ToString() const {
    std::string text = file;
    // Gives "file: path: message", or "file: message" without a path.
    if (!path.empty()) text += ": " + path;
    return text + ": " + message;
}

void ContentErrors::AddError(std::string file, std::string path, std::string message) {
    _errors.push_back({std::move(file), std::move(path), std::move(message)});
}

void ContentErrors::AddWarning(std::string file, std::string path, std::string message) {
    _warnings.push_back({std::move(file), std::move(path), std::move(message)});
}

std::string ContentErrors::Summary() const {
    std::string text;
    for (const Problem& problem : _errors) {
        // Breaks go between errors only, so no newline trails.
        if (!text.empty()) text += '\n';
        text += problem.ToString();
    }
    return text;
}

void ContentErrors::Log() const {
    // Qualified because the member function Log hides the logger's name here.
    for (const Problem& problem : _errors) zorvik::Log::Error(problem.ToString());
    for (const Problem& problem : _warnings) zorvik::Log::Warning(problem.ToString());
}

}  // namespace zorvik

#pragma once
// printf-style text for the tools' tables and reports, so that the compiler checks every call's
// pattern against its values.

#include <cstdarg>
#include <cstdio>
#include <string>

namespace zorvik {

[[gnu::format(printf, 1, 2)]] inline std::string Format(const char* pattern, ...) {
    char buffer[512];
    va_list values;
    va_start(values, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, values);
    va_end(values);
    return buffer;
}

}  // namespace zorvik

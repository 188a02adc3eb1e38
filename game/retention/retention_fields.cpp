/*
 * Reads a number into a local value, checks its sign and only then writes it out, with one
 * template serving both the int and float overloads.
 */
#include "game/retention/retention_fields.h"

#include "game/util/number_text.h"

namespace zorvik::retention {

namespace {

template <class T>
bool ReadAbove(const JsonField& parent, const char* name, T& out, bool allowZero) {
    T value{};
    if (!parent.Read(name, value)) return false;
    if (allowZero ? value < 0 : value <= 0) {
        // Reported on the member, not the parent, so the message names the field. A 0 lands here
        // only without allowZero, and out keeps its previous value.
        parent.Member(name).Error(std::string(allowZero ? "must be 0 or more" : "must be above 0") +
                                  ", found " + NumberText::General(float(value)));
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool ReadPositive(const JsonField& parent, const char* name, int& out, bool allowZero) {
    return ReadAbove(parent, name, out, allowZero);
}

bool ReadPositive(const JsonField& parent, const char* name, float& out, bool allowZero) {
    return ReadAbove(parent, name, out, allowZero);
}

}  // namespace zorvik::retention

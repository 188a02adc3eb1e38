/*
 * Reads the wheel's authored values and refuses a document that breaks the rules the controller
 * relies on. Read works in two stages: the fields one by one, then, if all of them were good, the
 * rules within and between them. Problems go to `errors`, and a single one, warnings aside, makes
 * the result nullopt.
 */
#include "game/retention/wheel_data.h"

#include "game/retention/retention_fields.h"

namespace zorvik {

namespace {

bool CheckAngles(const JsonField& field, const std::vector<int>& angles) {
    bool ok = true;
    if (angles.size() < 2) {
        field.Error("needs at least two segments, found " + std::to_string(angles.size()));
        ok = false;
    }
    for (std::size_t i = 0; i < angles.size(); ++i) {
        if (angles[i] < 0 || angles[i] >= 360) {
            field.Element(i).Error("must lie from 0 up to 360, found " + std::to_string(angles[i]));
            ok = false;
        } else if (i > 0 && angles[i] <= angles[i - 1]) {
            // Equal angles are refused too: with 0, 90, 90 WheelController::SegmentAt would never
            // pick segment 1.
            field.Element(i).Error("must be above the angle before it (" +
                                   std::to_string(angles[i - 1]) + "), found " +
                                   std::to_string(angles[i]));
            ok = false;
        }
    }
    // Only a warning: with a first start of 30, the angles from 0 to 30 still pay segment 0, as
    // SegmentAt falls back to it.
    if (ok && angles[0] != 0)
        field.Element(0).Warning("the pin angles below it pay the first segment too");
    return ok;
}

bool CheckTimes(const JsonField& root, const WheelData& data) {
    bool ok = true;
    const Vec3& t = data.freeSpinTime;
    if (t.x < 0 || t.y < 0 || t.z < 0 || t.x * 3600 + t.y * 60 + t.z <= 0) {
        root["freeSpinTime"].Error("must be a wait above 0 of hours, minutes and seconds");
        ok = false;
    }
    if (data.rotateRange.x < 0 || data.rotateRange.y < data.rotateRange.x) {
        root["rotateRange"].Error("must run from 0 or more up to a larger turn");
        ok = false;
    }
    return ok;
}

}  // namespace

bool ReadJson(const JsonField& field, WheelData::Gift& out) {
    if (!field.ExpectObject({"giftType", "amount"})) return false;
    WheelData::Gift read;
    bool ok = field.Read("giftType", read.giftType);
    ok = retention::ReadPositive(field, "amount", read.amount) && ok;
    // `out` changes only when both fields were good.
    if (ok) out = read;
    return ok;
}

std::optional<WheelData> WheelData::Read(const nlohmann::json& document, const std::string& file,
                                         ContentErrors& errors) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject(
            {"freeSpinTime", "angles", "gifts", "rotateDuration", "rotateRange", "spinPrice"}))
        return std::nullopt;
    WheelData data;
    bool ok = root.Read("freeSpinTime", data.freeSpinTime);
    ok = root.Read("angles", data.angles) && ok;
    ok = root.Read("gifts", data.gifts) && ok;
    ok = root.ReadOptional("rotateRange", data.rotateRange) && ok;
    // Left out, this key keeps the default of 4; it is checked only when present.
    if (root["rotateDuration"].Exists())
        ok = retention::ReadPositive(root, "rotateDuration", data.rotateDuration) && ok;
    if (root["spinPrice"].Exists())
        ok = retention::ReadPositive(root, "spinPrice", data.spinPrice) && ok;
    // The checks below compare values with one another, so on half-read data they would report
    // misleading errors.
    if (!ok) return std::nullopt;
    ok = CheckAngles(root["angles"], data.angles);
    ok = CheckTimes(root, data) && ok;
    // The controller finds a gift by its segment's index: with 8 angles and 7 gifts the last
    // segment would pay nothing.
    if (data.gifts.size() != data.angles.size()) {
        root["gifts"].Error("needs one gift per angle (" + std::to_string(data.angles.size()) +
                            "), found " + std::to_string(data.gifts.size()));
        ok = false;
    }
    if (!ok) return std::nullopt;
    return data;
}

std::optional<WheelData> WheelData::Load(const std::string& path, ContentErrors& errors,
                                         const std::string& file) {
    return LoadContentFile(path, errors, file, &WheelData::Read);
}

}  // namespace zorvik

#pragma once
// A key-to-value map for authored data. Designers edit pairs, which files keep as two parallel
// lists (keyData, valueData); game code reads the map. OnAfterDeserialize rebuilds the map from the
// lists and OnBeforeSerialize writes the lists from the map. Pairs enumerate in the order they were
// first set, so a saved file keeps the designer's order.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/util/json_field.h"

namespace zorvik {

template <class TKey, class TValue>
class SerializedDictionary {
public:
    using Pair = std::pair<TKey, TValue>;

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // The value under `key`, made with its default when the key is new.
    TValue& operator[](const TKey& key) {
        auto it = _index.find(key);
        if (it != _index.end()) return _pairs[it->second].second;
        _index.emplace(key, _pairs.size());
        return _pairs.emplace_back(key, TValue{}).second;
    }
    void Set(const TKey& key, TValue value) { (*this)[key] = std::move(value); }

    // Null for a key that is not in the map.
    const TValue* Find(const TKey& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_pairs[it->second].second;
    }
    TValue* Find(const TKey& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_pairs[it->second].second;
    }
    bool ContainsKey(const TKey& key) const { return _index.contains(key); }

    bool Remove(const TKey& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        _pairs.erase(_pairs.begin() + std::ptrdiff_t(it->second));
        RebuildIndex();
        return true;
    }
    void Clear() {
        _pairs.clear();
        _index.clear();
    }
    int Count() const { return int(_pairs.size()); }

    auto begin() const { return _pairs.cbegin(); }
    auto end() const { return _pairs.cend(); }

    // Writes the lists from the map, in the map's order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const Pair& pair : _pairs) {
            keyData.push_back(pair.first);
            valueData.push_back(pair.second);
        }
    }

    // Rebuilds the map from the lists: a repeated key keeps its last value, and entries past the
    // end of the shorter list are left out.
    void OnAfterDeserialize() {
        Clear();
        for (std::size_t i = 0; i < keyData.size() && i < valueData.size(); ++i)
            (*this)[keyData[i]] = valueData[i];
    }

protected:
    SerializedDictionary() = default;
    ~SerializedDictionary() = default;
    SerializedDictionary(const SerializedDictionary&) = default;
    SerializedDictionary& operator=(const SerializedDictionary&) = default;
    SerializedDictionary(SerializedDictionary&&) = default;
    SerializedDictionary& operator=(SerializedDictionary&&) = default;

private:
    void RebuildIndex() {
        _index.clear();
        for (std::size_t i = 0; i < _pairs.size(); ++i) _index.emplace(_pairs[i].first, i);
    }

    std::vector<Pair> _pairs;
    std::unordered_map<TKey, std::size_t> _index;
};

// Reads {"keyData": [...], "valueData": [...]} and rebuilds the map. Lists of different lengths
// and repeated keys are loaded as the map's rules say, with a warning, since either is more often a
// slip than a plan.
template <class TKey, class TValue>
bool ReadJson(const JsonField& field, SerializedDictionary<TKey, TValue>& out) {
    if (!field.ExpectObject({"keyData", "valueData"})) return false;
    std::vector<TKey> keys;
    std::vector<TValue> values;
    const bool keysOk = field.Read("keyData", keys);
    const bool valuesOk = field.Read("valueData", values);
    if (!keysOk || !valuesOk) return false;
    if (keys.size() != values.size())
        field.Warning("keyData has " + std::to_string(keys.size()) + " entries but valueData has " +
                      std::to_string(values.size()) + "; the surplus is ignored");
    for (std::size_t j = 1; j < keys.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (keys[i] == keys[j]) {
                field.Member("keyData").Element(j).Warning("repeats keyData[" + std::to_string(i) +
                                                           "]; the later value wins");
                break;
            }
    out.keyData = std::move(keys);
    out.valueData = std::move(values);
    out.OnAfterDeserialize();
    return true;
}

template <class TKey, class TValue>
void WriteJson(nlohmann::json& out, SerializedDictionary<TKey, TValue>& map) {
    map.OnBeforeSerialize();
    out = nlohmann::json::object();
    WriteJson(out["keyData"], map.keyData);
    WriteJson(out["valueData"], map.valueData);
}

}  // namespace zorvik

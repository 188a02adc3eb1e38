#pragma once
// The bookkeeping every pool shares: a last-in-first-out stack of idle items, and the items that go
// back by themselves at a given real time. Items are scene objects or components, so any of them
// can be destroyed behind the pool's back; an entry remembers the item's life and is skipped once
// the item is gone.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/frame_demand.h"
#include "engine/core/object.h"

namespace zorvik::detail {

template <class Item>
class PoolStack {
public:
    // False when the item already waits on the stack: handing one copy to two callers would let
    // two effects fight over the same object.
    bool Push(Item& item) {
        CancelReturn(item);
        if (Contains(item)) return false;
        _stack.push_back({&item, item.Life()});
        _idle[&item] = item.Life();
        return true;
    }

    // The most recently pushed item that still exists, or null.
    Item* Pop() {
        while (!_stack.empty()) {
            const Entry entry = _stack.back();
            _stack.pop_back();
            auto it = _idle.find(entry.item);
            if (it != _idle.end() && it->second == entry.life) _idle.erase(it);
            if (entry.Alive()) return entry.item;
        }
        return nullptr;
    }

    bool Contains(const Item& item) const {
        auto it = _idle.find(&item);
        return it != _idle.end() && it->second == item.Life();
    }

    // Idle items that still exist.
    std::size_t Count() const {
        return std::size_t(
            std::count_if(_stack.begin(), _stack.end(), [](const Entry& e) { return e.Alive(); }));
    }

    void ScheduleReturn(Item& item, double due) {
        CancelReturn(item);
        _pending.push_back({{&item, item.Life()}, due});
    }

    // A copy returned by hand no longer goes back by itself later, when someone else may hold it.
    void CancelReturn(const Item& item) {
        std::erase_if(_pending, [&item](const Pending& p) { return p.entry.item == &item; });
    }

    std::size_t PendingCount() const { return _pending.size(); }

    // Hands every item whose time has come to `send` (which is expected to push it back), and
    // asks the frame loop to wake when the next one's comes.
    template <class Send>
    void ReturnDue(double now, Send&& send) {
        std::vector<Entry> due;
        double next = FrameDemand::kNever;
        std::erase_if(_pending, [&](const Pending& p) {
            if (!p.entry.Alive()) return true;
            if (p.due > now) {
                next = std::min(next, p.due);
                return false;
            }
            due.push_back(p.entry);
            return true;
        });
        for (const Entry& entry : due)
            if (entry.Alive()) send(*entry.item);
        if (next != FrameDemand::kNever) FrameDemand::RequestWakeIn(next - now);
    }

private:
    struct Entry {
        Item* item;
        std::shared_ptr<const LifeState> life;
        // An item on its way out (destroyed this frame) is as good as gone.
        bool Alive() const { return *life == LifeState::Alive; }
    };
    struct Pending {
        Entry entry;
        double due;
    };

    std::vector<Entry> _stack;
    // Keyed by address and checked against the life, so an item made later at the address of a
    // destroyed one is never taken for it.
    std::unordered_map<const Item*, std::shared_ptr<const LifeState>> _idle;
    std::vector<Pending> _pending;
};

}  // namespace zorvik::detail

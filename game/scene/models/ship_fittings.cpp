/*
 * Keeps a short queue of mesh jobs, keyed by style, size and paint version. Prepare adds an entry
 * and posts its three pieces to the model worker; Take looks up the same entry, or adds one, and
 * finishes each piece before handing out the set. The queue is shared static state, so the jobs
 * capture their inputs by value and never look into it.
 */
#include "game/scene/models/ship_fittings.h"

#include <array>
#include <atomic>
#include <deque>
#include <memory>

#include "engine/core/ahead_job.h"

#include "game/scene/models/model_worker.h"

namespace zorvik {

namespace {

using Piece = AheadJob<MeshPtr>;

struct Entry {
    ShipStyle style;
    Int3 size;
    unsigned paintVersion;
    std::array<std::shared_ptr<Piece>, 3> pieces;  // hull, cabin, frame

    bool Fits(ShipStyle s, Int3 z, unsigned paint) const {
        return style == s && size == z && paintVersion == paint;
    }
};

// The ship on screen, the one coming and a spare: a stage within a level may change the size.
constexpr std::size_t kKept = 4;

struct State {
    std::deque<Entry> entries;  // the most recent last
    int madeInPlace = 0;
};

State& Fittings() {
    static State state;
    return state;
}

Entry* Find(ShipStyle style, Int3 size) {
    const unsigned paint = ShipMeshes::PaintVersion();
    for (Entry& entry : Fittings().entries)
        if (entry.Fits(style, size, paint)) return &entry;
    return nullptr;
}

Entry& Add(ShipStyle style, Int3 size) {
    // Copied here so the hull job doesn't read the shared paint, which SetPaint may change before
    // the job runs.
    const ShipMeshes::Paint paint = ShipMeshes::CurrentPaint(style);
    Entry entry{style, size, ShipMeshes::PaintVersion(), {}};
    entry.pieces[0] = std::make_shared<Piece>(
        [style, size, paint] { return ShipMeshes::Hull(style, size, paint); });
    entry.pieces[1] =
        std::make_shared<Piece>([style, size] { return ShipMeshes::Cabin(style, size); });
    entry.pieces[2] = std::make_shared<Piece>([size] { return ShipMeshes::GridFrame(size); });
    std::deque<Entry>& entries = Fittings().entries;
    entries.push_back(std::move(entry));
    // Drops the oldest added, not the least used: a fifth entry pushes out the first, even if it
    // was just taken.
    if (entries.size() > kKept) entries.pop_front();
    return entries.back();
}

}  // namespace

void ShipFittings::Prepare(ShipStyle style, Int3 size) {
    if (Find(style, size)) return;
    // One job a mesh: without a thread each is a step of its own frame.
    for (const std::shared_ptr<Piece>& piece : Add(style, size).pieces) {
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        // The job holds its own reference to the piece, which therefore outlives an entry dropped
        // from the queue.
        ModelWorker().Post({[piece, cancel] {
                                if (!*cancel) piece->Run();
                            },
                            cancel});
    }
}

ShipFittings::Set ShipFittings::Take(ShipStyle style, Int3 size) {
    Entry* entry = Find(style, size);
    if (!entry) entry = &Add(style, size);
    Set set;
    // Same order as Entry::pieces; the loop pairs them by index.
    MeshPtr* out[] = {&set.hull, &set.cabin, &set.frame};
    for (std::size_t i = 0; i < entry->pieces.size(); ++i) {
        bool madeHere = false;
        *out[i] = entry->pieces[i]->Finish(&madeHere);
        if (madeHere) ++Fittings().madeInPlace;
    }
    return set;
}

bool ShipFittings::IsReady(ShipStyle style, Int3 size) {
    const Entry* entry = Find(style, size);
    if (!entry) return false;
    for (const std::shared_ptr<Piece>& piece : entry->pieces)
        if (!piece->IsDone()) return false;
    return true;
}

void ShipFittings::Settle() {
    ModelWorker().Settle();
}

int ShipFittings::MadeInPlace() {
    return Fittings().madeInPlace;
}

void ShipFittings::Clear() {
    // Settling comes first, so that posted jobs are done before their entries go; the reset also
    // zeroes the MadeInPlace count.
    Settle();
    Fittings() = State{};
}

}  // namespace zorvik

/*
 * Turns the JSON text of a stage into a GridLevelData and back. Parse hands the parsed root to
 * ReadStage, which reads the fields, then each block by itself, then drops overlaps and checks the
 * blocks against each other. The helpers throw a Refusal at the first problem, and Parse turns it
 * into the one error of the Result. A list of source indices runs beside the block list, so that
 * messages still name a block's place in the file after others were dropped. Write builds its text
 * by hand and leaves out what the reader would fill in by itself.
 */
#include "game/puzzle/stage_file.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/text_file.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/stage_targets.h"
#include "game/util/json_field.h"

namespace zorvik {

namespace {

using Json = nlohmann::json;

// Thrown inside the reader only, to stop at the first problem; the caller gets it as a result.
struct Refusal {
    // Where the problem lies, counted from the root, such as gridBlocks[2].tiles[0]; empty when it
    // concerns the whole file.
    std::string path;
    std::string message;
};

std::string CellText(Int3 p) {
    std::ostringstream out;
    out << p;
    return out.str();
}

std::string BoxText(Int3 r) {
    return std::to_string(r.x) + " x " + std::to_string(r.y) + " x " + std::to_string(r.z);
}

std::string Indexed(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// An empty path stands for the root, so a top-level name gets no leading dot: "" and "shipType"
// give "shipType", while "gridBlocks[2]" and "tiles" give "gridBlocks[2].tiles".
std::string Field(const std::string& path, const char* name) {
    return path.empty() ? name : path + "." + name;
}

// Being noreturn lets ReadShipType end on a call to this without a return value, and lets code
// after a failed test rely on what was tested.
[[noreturn]] void Refuse(const std::string& path, const std::string& message) {
    throw Refusal{path, message};
}

// A misspelt optional field would otherwise look like an absent one and quietly take its default.
void ExpectKeys(const Json& object, const std::string& path,
                std::initializer_list<const char*> known) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (const char* name : known) found = found || key == name;
        if (!found) Refuse(Field(path, key.c_str()), "unknown field");
    }
}

// An absent field counts as false, but one that is present must be a real boolean: 0, "true" and
// null are refused.
bool ReadBool(const Json& object, const std::string& path, const char* name) {
    if (!object.contains(name)) return false;
    const Json& value = object[name];
    if (!value.is_boolean()) Refuse(Field(path, name), "must be true or false");
    return value.get<bool>();
}

Int3 ReadCell(const Json& value, const std::string& path) {
    if (!value.is_array() || value.size() != 3) Refuse(path, "must be a cell [x, y, z]");
    int c[3];
    for (std::size_t i = 0; i < 3; ++i) {
        // A number written with a fraction part, even 1.0, is not an integer to the JSON library
        // and is refused.
        if (!value[i].is_number_integer()) Refuse(Indexed(path, i), "must be a whole number");
        const auto n = value[i].get<long long>();
        // The limit keeps the cast to int exact and leaves the sums and differences of cells taken
        // later far from overflow. It is no check against the box; CheckInside does that where it
        // is needed.
        if (n < -1000000 || n > 1000000) Refuse(Indexed(path, i), "is far out of range");
        c[i] = int(n);
    }
    return {c[0], c[1], c[2]};
}

TileColor ReadColor(const Json& value, const std::string& path) {
    if (!value.is_string()) Refuse(path, "must be a colour name such as \"Red\"");
    const auto color = GridHelper::ParseTileColor(value.get<std::string>());
    if (!color)
        Refuse(path, "unknown colour \"" + value.get<std::string>() +
                         "\" (Green, Red, Blue, Yellow, Purple, Pink, Orange, Gray, DarkGray)");
    return *color;
}

void CheckInside(Int3 cell, Int3 resolution, const std::string& path) {
    if (!GridHelper::IsInside(cell, resolution))
        Refuse(path, "cell " + CellText(cell) + " lies outside the box " + BoxText(resolution));
}

// True when the cells share a face. (0, 0, 0) and (1, 0, 0) differ by 1 in all; a diagonal step
// adds up to 2 and a cell compared with itself to 0, so both fail. A two-tile block therefore
// cannot hold one cell twice.
bool AreNeighbours(Int3 a, Int3 b) {
    const Int3 d = a - b;
    return std::abs(d.x) + std::abs(d.y) + std::abs(d.z) == 1;
}

// Checks only what the block shows by itself. Rules that involve other blocks wait until ReadStage
// has the whole list and the overlaps are gone. `check` matters here only for a spawner's spawn
// cells.
GridBlockPtr ReadBlock(const Json& value, const std::string& path, Int3 resolution,
                       StageFile::Check check) {
    if (!value.is_object()) Refuse(path, "must be an object");
    ExpectKeys(value, path,
               {"type", "tileColor", "tiles", "isConnected", "isConnector", "connectedBlockPos",
                "isBoxed", "isSpawned", "spawnPos1", "spawnPos2", "spawnList"});
    if (!value.contains("type")) Refuse(Field(path, "type"), "is missing");
    const Json& typeValue = value["type"];
    // A type that is not a string becomes nullopt as well, so it ends in the same refusal as an
    // unknown name.
    const auto type = typeValue.is_string()
                          ? GridHelper::ParseBlockType(typeValue.get<std::string>())
                          : std::nullopt;
    if (!type) Refuse(Field(path, "type"), "unknown block type (Playable, Spawner, Static)");

    auto block = std::make_shared<GridBlock>();
    block->type = *type;
    // Only a spawner may leave its colour out, because the colours of what it spawns come from
    // spawnList; the block then keeps the default of GridBlock.
    if (value.contains("tileColor")) {
        block->tileColor = ReadColor(value["tileColor"], Field(path, "tileColor"));
    } else if (*type != BlockType::Spawner) {
        Refuse(Field(path, "tileColor"), "is missing");
    }

    const std::string tilesPath = Field(path, "tiles");
    if (!value.contains("tiles") || !value["tiles"].is_array())
        Refuse(tilesPath, "must be a list of cells");
    const Json& tiles = value["tiles"];
    // The exact count is enforced before anything else looks at the tiles: the code below and the
    // later checks index tiles[0], and for two-tile blocks tiles[1], without testing the size.
    const std::size_t wanted = *type == BlockType::Static ? 1 : 2;
    if (tiles.size() != wanted)
        Refuse(tilesPath, "a " + std::string(GridHelper::BlockTypeName(*type)) + " block has " +
                              std::to_string(wanted) + " tile" + (wanted == 1 ? "" : "s") +
                              ", not " + std::to_string(tiles.size()));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Int3 cell = ReadCell(tiles[i], Indexed(tilesPath, i));
        CheckInside(cell, resolution, Indexed(tilesPath, i));
        // The tile keeps a plain pointer to its block. It stays valid while the shared pointer
        // moves between lists, because the block itself never moves on the heap.
        block->tiles.push_back(GridTile{block.get(), cell});
    }
    if (wanted == 2 && !AreNeighbours(block->tiles[0].position, block->tiles[1].position))
        Refuse(tilesPath, "the two tiles " + CellText(block->tiles[0].position) + " and " +
                              CellText(block->tiles[1].position) + " are not neighbours");

    block->isBoxed = ReadBool(value, path, "isBoxed");
    block->isSpawned = ReadBool(value, path, "isSpawned");
    block->isConnected = ReadBool(value, path, "isConnected");
    block->isConnector = ReadBool(value, path, "isConnector");
    // The cell is not held against the box here. On a connected block a cell outside it fails
    // later in CheckConnections, since no block has its first tile there; on an unconnected block
    // the value is read but not checked further.
    if (value.contains("connectedBlockPos"))
        block->connectedBlockPos =
            ReadCell(value["connectedBlockPos"], Field(path, "connectedBlockPos"));
    else if (block->isConnected)
        Refuse(Field(path, "connectedBlockPos"), "is missing on a connected block");
    if (block->isConnector && !block->isConnected)
        Refuse(Field(path, "isConnector"), "is set on a block that is not connected");
    if (block->isConnected && *type != BlockType::Playable)
        Refuse(Field(path, "isConnected"), "only Playable blocks can be connected");

    const bool spawner = *type == BlockType::Spawner;
    for (const char* name : {"spawnPos1", "spawnPos2", "spawnList"})
        if (!spawner && value.contains(name)) Refuse(Field(path, name), "only a Spawner has it");
    if (spawner) {
        // The default spawn cell lies beside the first tile, at the step between the tiles turned
        // a quarter about the y axis. Tiles (1, 0, 3) and (0, 0, 3) give d = (-1, 0, 0), turned
        // (0, 0, -1), so the spawn cells are (1, 0, 2) and (0, 0, 2). An upright spawner, d = (0,
        // 1, 0), gets its own second tile this way, which CheckSpawnCells refuses, so it needs its
        // cells written out.
        const Int3 t0 = block->tiles[0].position;
        const Int3 d = block->tiles[1].position - t0;
        block->spawnPos1 = value.contains("spawnPos1")
                               ? ReadCell(value["spawnPos1"], Field(path, "spawnPos1"))
                               : t0 + Int3{-d.z, d.y, d.x};
        // Derived from the spawnPos1 in use, so a file may give the first cell alone and the
        // second follows in the same direction as the tiles.
        block->spawnPos2 = value.contains("spawnPos2")
                               ? ReadCell(value["spawnPos2"], Field(path, "spawnPos2"))
                               : block->spawnPos1 + d;
        // Derived cells are tested like written ones, so a spawner facing a wall can be refused
        // for a spawnPos1 that its file does not contain.
        if (check == StageFile::Check::Whole) {
            CheckInside(block->spawnPos1, resolution, Field(path, "spawnPos1"));
            CheckInside(block->spawnPos2, resolution, Field(path, "spawnPos2"));
        }
        // Asked in both modes. When spawnPos2 is derived this holds by itself, because the cells
        // then differ by d, which has already passed the same test.
        if (!AreNeighbours(block->spawnPos1, block->spawnPos2))
            Refuse(Field(path, "spawnPos2"), "the spawn cells " + CellText(block->spawnPos1) +
                                                 " and " + CellText(block->spawnPos2) +
                                                 " are not neighbours");
        if (value.contains("spawnList")) {
            const Json& list = value["spawnList"];
            const std::string listPath = Field(path, "spawnList");
            if (!list.is_array()) Refuse(listPath, "must be a list of colour names");
            for (std::size_t i = 0; i < list.size(); ++i)
                block->spawnList.push_back(ReadColor(list[i], Indexed(listPath, i)));
        }
    }
    return block;
}

// Drops blocks that overlap an earlier one, as the grid does when it loads the layout.
void DropOverlaps(std::vector<GridBlockPtr>& blocks, std::vector<std::size_t>& sourceIndex,
                  const std::string& file, ContentErrors& problems) {
    // Maps each taken cell to the file index of the kept block that holds it.
    std::map<Int3, std::size_t> owner;
    std::vector<GridBlockPtr> kept;
    std::vector<std::size_t> keptIndex;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const GridBlock& block = *blocks[i];
        const GridTile* clash = nullptr;
        for (const GridTile& tile : block.tiles)
            if (!clash && owner.count(tile.position)) clash = &tile;
        if (clash) {
            problems.AddWarning(file, Indexed("gridBlocks", sourceIndex[i]),
                                "overlaps gridBlocks[" + std::to_string(owner[clash->position]) +
                                    "] at " + CellText(clash->position) + "; the block is dropped");
            continue;
        }
        // Cells are entered only for kept blocks, so a dropped block cannot push out a later one.
        // With block 0 on x = 0 and 1, block 1 on x = 1 and 2, and block 2 on x = 2 and 3 of one
        // row, block 1 goes and block 2 stays.
        for (const GridTile& tile : block.tiles) owner[tile.position] = sourceIndex[i];
        kept.push_back(blocks[i]);
        keptIndex.push_back(sourceIndex[i]);
    }
    // Both lists are replaced together, since the later checks read them in parallel. After
    // dropping the middle one of three blocks, sourceIndex is {0, 2}.
    blocks.swap(kept);
    sourceIndex.swap(keptIndex);
}

// Needs the overlaps dropped first, so that each cell has one owner and dropped blocks do not
// count. A spawner's own tiles are among the filled cells, so it may not spawn onto itself either.
// When two spawners share a spawn cell, the later one in the list is refused and the message names
// the earlier.
void CheckSpawnCells(const std::vector<GridBlockPtr>& blocks,
                     const std::vector<std::size_t>& index) {
    std::map<Int3, std::size_t> filled;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (const GridTile& tile : blocks[i]->tiles) filled[tile.position] = index[i];
    std::map<Int3, std::size_t> spawnOwner;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const GridBlock& block = *blocks[i];
        if (block.type != BlockType::Spawner) continue;
        const std::string path = Indexed("gridBlocks", index[i]);
        for (const auto& [cell, name] :
             {std::pair{block.spawnPos1, "spawnPos1"}, std::pair{block.spawnPos2, "spawnPos2"}}) {
            if (auto on = filled.find(cell); on != filled.end())
                Refuse(Field(path, name), "spawn cell " + CellText(cell) + " lies on gridBlocks[" +
                                              std::to_string(on->second) + "]");
            if (auto other = spawnOwner.find(cell); other != spawnOwner.end())
                Refuse(Field(path, name), "spawn cell " + CellText(cell) +
                                              " is also a spawn cell of gridBlocks[" +
                                              std::to_string(other->second) + "]");
        }
        spawnOwner[block.spawnPos1] = index[i];
        spawnOwner[block.spawnPos2] = index[i];
    }
}

// Partners are looked up by first tile, which is unique because overlaps are already gone.
// Dropping a block can therefore turn into a refusal here: if it was half of a pair, the other
// half no longer finds its partner.
void CheckConnections(const std::vector<GridBlockPtr>& blocks,
                      const std::vector<std::size_t>& index) {
    // Holds positions in `blocks`, not file indices; index[p] translates one for the messages.
    std::map<Int3, std::size_t> byFirstTile;
    for (std::size_t i = 0; i < blocks.size(); ++i) byFirstTile[blocks[i]->tiles[0].position] = i;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const GridBlock& block = *blocks[i];
        if (!block.isConnected) continue;
        const std::string path = Field(Indexed("gridBlocks", index[i]), "connectedBlockPos");
        const auto partnerAt = byFirstTile.find(block.connectedBlockPos);
        if (partnerAt == byFirstTile.end())
            Refuse(path, "no block has its first tile at " + CellText(block.connectedBlockPos));
        const std::size_t p = partnerAt->second;
        const GridBlock& partner = *blocks[p];
        const std::string partnerName = Indexed("gridBlocks", index[p]);
        // Tested before the link back, which a block naming its own first tile would satisfy.
        if (p == i) Refuse(path, "a block cannot be connected with itself");
        // Demanding the link back keeps pairs closed: a third block that names a member of an
        // existing pair is refused, because that member points elsewhere.
        if (!partner.isConnected || partner.connectedBlockPos != block.tiles[0].position)
            Refuse(path, "its partner " + partnerName + " is not connected back to it");
        if (block.isConnector == partner.isConnector)
            Refuse(Field(Indexed("gridBlocks", index[i]), "isConnector"),
                   "exactly one block of the pair with " + partnerName + " must be the connector");
    }
}

// This asks only that a block to take can exist, not that the stage can be won. A spawner with an
// empty spawnList does not count, and an empty block list is refused.
void CheckSomethingToTake(const std::vector<GridBlockPtr>& blocks) {
    for (const GridBlockPtr& block : blocks) {
        if (block->type == BlockType::Playable) return;
        if (block->type == BlockType::Spawner && !block->spawnList.empty()) return;
    }
    Refuse("gridBlocks", "the stage has no Playable block and no spawner with colours to spawn");
}

// Borrows ReadCell for its three whole numbers, then holds each side to the tighter range from 1
// to kMaxSide, so a side of 0 or 17 is refused by its index.
Int3 ReadResolution(const Json& root) {
    if (!root.contains("resolution")) Refuse("resolution", "is missing");
    const Int3 r = ReadCell(root["resolution"], "resolution");
    const int side[3] = {r.x, r.y, r.z};
    for (std::size_t i = 0; i < 3; ++i)
        if (side[i] < 1 || side[i] > StageFile::kMaxSide)
            Refuse(Indexed("resolution", i),
                   "must be from 1 to " + std::to_string(StageFile::kMaxSide));
    return r;
}

GridLevelData::ShipType ReadShipType(const Json& root) {
    if (!root.contains("shipType")) return GridLevelData::ShipType::Big;
    const Json& value = root["shipType"];
    // Comparing a JSON value of another type with a string is simply false, so a number or null
    // also ends at the refusal below.
    if (value == "Small") return GridLevelData::ShipType::Small;
    if (value == "Big") return GridLevelData::ShipType::Big;
    Refuse("shipType", "must be \"Small\" or \"Big\"");
}

// The generator's record of what it was asked for. The game does not act on it; it is kept so that
// the stage can be made again and so that saving the stage keeps it.
std::shared_ptr<const StageTargets> ReadGeneratorRecord(const Json& root, const std::string& file) {
    if (!root.contains("generator")) return nullptr;
    // A separate list, because the field reader may record several errors while the caller is
    // promised one at most. The first is passed on as a Refusal and the rest are discarded.
    ContentErrors problems;
    auto targets = std::make_shared<StageTargets>();
    if (!JsonField(root, file, problems).Member("generator").Read(*targets)) {
        const ContentErrors::Problem& first = problems.Errors().front();
        Refuse(first.path, first.message);
    }
    return targets;
}

// The order matters: the resolution is read before the blocks, which are tested against it, and
// overlaps are dropped before the checks that compare blocks. LayoutOnly skips the spawn cell and
// something-to-take checks, but connections must be right in both modes.
std::shared_ptr<GridLevelData> ReadStage(const Json& root, const std::string& file,
                                         StageFile::Check check, ContentErrors& problems) {
    if (!root.is_object()) Refuse("", "a stage file holds one JSON object");
    ExpectKeys(root, "",
               {"shipType", "showTapTutorial", "showTutorialText", "tutorialText", "resolution",
                "gridBlocks", "generator"});
    auto data = std::make_shared<GridLevelData>();
    data->shipType = ReadShipType(root);
    data->showTapTutorial = ReadBool(root, "", "showTapTutorial");
    data->showTutorialText = ReadBool(root, "", "showTutorialText");
    if (root.contains("tutorialText")) {
        if (!root["tutorialText"].is_string()) Refuse("tutorialText", "must be a text");
        data->tutorialText = root["tutorialText"].get<std::string>();
    }
    data->resolution = ReadResolution(root);
    if (!root.contains("gridBlocks") || !root["gridBlocks"].is_array())
        Refuse("gridBlocks", "must be a list of blocks");
    const Json& list = root["gridBlocks"];
    // The two lists grow in step, with index starting as 0, 1, 2 and so on; only DropOverlaps
    // makes it differ from the position in `blocks`.
    std::vector<GridBlockPtr> blocks;
    std::vector<std::size_t> index;
    for (std::size_t i = 0; i < list.size(); ++i) {
        blocks.push_back(ReadBlock(list[i], Indexed("gridBlocks", i), data->resolution, check));
        index.push_back(i);
    }
    DropOverlaps(blocks, index, file, problems);
    if (check == StageFile::Check::Whole) CheckSpawnCells(blocks, index);
    CheckConnections(blocks, index);
    if (check == StageFile::Check::Whole) CheckSomethingToTake(blocks);
    data->gridBlocks = std::move(blocks);
    data->generator = ReadGeneratorRecord(root, file);
    return data;
}

}  // namespace

// A file that cannot be read gives null data and an error with an empty field path. One that can
// be read is always checked as Whole, the default of Parse.
StageFile::Result StageFile::Load(const std::filesystem::path& file) {
    std::string problem;
    const std::optional<std::string> text = ReadTextFile(file.string(), problem);
    if (!text) {
        Result result;
        result.problems.AddError(file.string(), "", problem);
        return result;
    }
    return Parse(*text, file.string());
}

StageFile::Result StageFile::Parse(std::string_view text, const std::string& fileName,
                                   Check check) {
    Result result;
    // When the text is not valid JSON the result goes back with null data and whatever ParseJson
    // put into its problems.
    const std::optional<Json> root = ParseJson(text, fileName, result.problems);
    if (!root) return result;
    try {
        auto data = ReadStage(*root, fileName, check, result.problems);
        // The stem drops both folder and extension: "levels/07.json" names the layout "07".
        data->name = std::filesystem::path(fileName).stem().string();
        // Set only after everything has passed, so a Refusal leaves data null and Ok() false.
        // Overlap warnings recorded before the refusal stay in problems beside the error.
        result.data = std::move(data);
    } catch (const Refusal& refusal) {
        result.problems.AddError(fileName, refusal.path, refusal.message);
    }
    return result;
}

}  // namespace zorvik

namespace zorvik {

namespace {

std::string CellJson(Int3 p) {
    return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
           "]";
}

// Going through the JSON library escapes quotes, backslashes and line breaks in the text and adds
// the outer quotes.
std::string Quoted(std::string_view text) {
    return Json(std::string(text)).dump();
}

// Flags are written only when true, as the reader takes an absent one for false. A spawner must
// have two tiles here, because its default spawn cells are worked out from them.
std::string BlockLine(const GridBlock& block) {
    std::string line = "{\"type\": " + Quoted(GridHelper::BlockTypeName(block.type));
    if (block.type != BlockType::Spawner)
        line += ", \"tileColor\": " + Quoted(GridHelper::TileColorName(block.tileColor));
    line += ", \"tiles\": [";
    for (std::size_t i = 0; i < block.tiles.size(); ++i)
        line += (i ? ", " : "") + CellJson(block.tiles[i].position);
    line += "]";
    if (block.isBoxed) line += ", \"isBoxed\": true";
    if (block.isSpawned) line += ", \"isSpawned\": true";
    // The connector flag and the partner's cell are written only inside this branch: the reader
    // refuses a connector that is not connected, and a connected block without its partner's cell.
    if (block.isConnected) {
        line += ", \"isConnected\": true";
        if (block.isConnector) line += ", \"isConnector\": true";
        line += ", \"connectedBlockPos\": " + CellJson(block.connectedBlockPos);
    }
    if (block.type == BlockType::Spawner) {
        // Repeats the default rule of ReadBlock, and the two must change together, or a file that
        // leaves the cells out would load with other ones. If either cell differs from the rule,
        // both are written.
        const Int3 t0 = block.tiles[0].position;
        const Int3 d = block.tiles[1].position - t0;
        const Int3 side = t0 + Int3{-d.z, d.y, d.x};
        if (block.spawnPos1 != side || block.spawnPos2 != side + d)
            line += ", \"spawnPos1\": " + CellJson(block.spawnPos1) +
                    ", \"spawnPos2\": " + CellJson(block.spawnPos2);
        line += ", \"spawnList\": [";
        for (std::size_t i = 0; i < block.spawnList.size(); ++i)
            line += (i ? ", " : "") + Quoted(GridHelper::TileColorName(block.spawnList[i]));
        line += "]";
    }
    return line + "}";
}

}  // namespace

// Writes what it is given without checking it, so a layout the reader would refuse can still be
// saved. Optional fields can each end in a comma because resolution and gridBlocks always follow
// them.
std::string StageFile::Write(const GridLevelData& data) {
    std::string out = "{\n";
    out += "  \"shipType\": ";
    out += data.shipType == GridLevelData::ShipType::Small ? "\"Small\"" : "\"Big\"";
    out += ",\n";
    if (data.showTapTutorial) out += "  \"showTapTutorial\": true,\n";
    if (data.showTutorialText) out += "  \"showTutorialText\": true,\n";
    if (!data.tutorialText.empty())
        out += "  \"tutorialText\": " + Quoted(data.tutorialText) + ",\n";
    out += "  \"resolution\": " + CellJson(data.resolution) + ",\n";
    out += "  \"gridBlocks\": [\n";
    // JSON allows no comma after the last element, so that line ends without one; an empty list
    // leaves just the brackets.
    for (std::size_t i = 0; i < data.gridBlocks.size(); ++i)
        out += "    " + BlockLine(*data.gridBlocks[i]) +
               (i + 1 < data.gridBlocks.size() ? ",\n" : "\n");
    out += "  ]";
    // The record comes last and is optional, so it brings its own leading comma; its text goes in
    // as it is, without quoting.
    if (data.generator) out += ",\n  \"generator\": " + data.generator->ToJson();
    out += "\n}\n";
    return out;
}

}  // namespace zorvik

/*
 * Keeps a tile's kind, car colour and lock in step with a three-number code name and with the
 * child models on show. SetTileByCodeName parses the text, stores the values and calls SetTile,
 * which hides everything and then shows what the kind needs. CreateCodeName writes the same three
 * values back.
 */
#include "template/levels/Tiles.h"

#include <charconv>
#include <vector>

using engine::Handle;
using engine::Object;
using engine::Transform;

namespace {

// An unset handle is skipped, so a tile may lack some of its models.
void Show(const Handle<Object>& model, bool shown) {
    if (model) model->SetActive(shown);
}
void Show(const Handle<Transform>& group, bool shown) {
    if (group) group->gameObject().SetActive(shown);
}
void ShowChildren(const Handle<Transform>& group, bool shown) {
    if (!group) return;
    for (Transform* child : group->Children())
        child->gameObject().SetActive(shown);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::optional<int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits 32 bits: "12a" and an empty field are both
    // refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

} // namespace

std::optional<Tiles::CodeName> Tiles::ParseCodeName(std::string_view codeName) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Reading stops after three fields, so "2,1,0,9" is taken as 2, 1, 0.
    while (parts.size() < 3) {
        size_t comma = codeName.find(',', start);
        // Without a further comma the length is still larger than what is left, and substr cuts it
        // to the rest of the text.
        parts.push_back(codeName.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts.size() < 3) return {};
    auto type = ParseInt(parts[0]);
    auto color = ParseInt(parts[1]);
    auto lock = ParseInt(parts[2]);
    if (!type || !color || !lock) return {};
    // A lock value other than 0 counts as locked, so a 7 is written back as 1 by CreateCodeName.
    return CodeName{*type, *color, *lock != 0};
}

std::string Tiles::CreateCodeName() const {
    return std::to_string(static_cast<int32_t>(TileType)) + "," +
           std::to_string(static_cast<int32_t>(CarColor)) + "," + (HasLocked ? "1" : "0");
}

bool Tiles::SetTileByCodeName(std::string_view codeName) {
    auto parsed = ParseCodeName(codeName);
    // Nothing has been assigned yet, so a malformed name leaves the tile as it was.
    if (!parsed) return false;
    TileType = static_cast<TileTypes>(parsed->tileType);
    CarColor = static_cast<CarColors>(parsed->carColor);
    HasLocked = parsed->hasLocked;
    SetTile();
    return true;
}

void Tiles::SetTile() {
    // The cases below only switch models on, so leftovers of the previous kind must go first.
    HideAll();
    switch (TileType) {
    case TileTypes::Inside:
        Show(InsideTileModel, true);
        break;
    case TileTypes::Outside:
        Show(OutsideTileModel, true);
        break;
    case TileTypes::Car: {
        Show(InsideTileModel, true);
        Show(Cars, true);
        int index = static_cast<int>(CarColor);
        // CarColor comes from text and may be any number. One outside the children shows the
        // inside tile without a car.
        if (Cars && index >= 0 && index < Cars->ChildCount())
            Cars->GetChild(index)->gameObject().SetActive(true);
        // The lock is shown for cars alone; other kinds keep HasLocked but do not display it.
        Show(Lock, HasLocked);
        break;
    }
    case TileTypes::Obstacle:
        Show(InsideTileModel, true);
        Show(Obstacles, true);
        break;
    case TileTypes::Exit:
        Show(ExitTileModel, true);
        break;
    default: // an unknown kind shows nothing
        break;
    }
}

// A cloned tile's handles have to lead to its own children, or SetTile on the copy would switch
// the template's models.
void Tiles::OnCloned(const engine::CloneMap& map) {
    InsideTileModel = map.Remap(InsideTileModel);
    OutsideTileModel = map.Remap(OutsideTileModel);
    ExitTileModel = map.Remap(ExitTileModel);
    Cars = map.Remap(Cars);
    Walls = map.Remap(Walls);
    Obstacles = map.Remap(Obstacles);
    Lock = map.Remap(Lock);
}

void Tiles::HideAll() {
    Show(OutsideTileModel, false);
    Show(InsideTileModel, false);
    Show(ExitTileModel, false);
    Show(Cars, false);
    // The single cars are hidden as well as their group, or a car of an earlier colour would
    // reappear beside the new one.
    ShowChildren(Cars, false);
    Show(Lock, false);
    Show(Obstacles, false);
    ShowChildren(Walls, false);
}

// Kept for the editor's tile reset; nothing in the game calls it.
void Tiles::ClearTile() {
    // CarColor keeps its value, so the code name of a cleared tile still carries the old colour.
    HasLocked = false;
    TileType = TileTypes::Inside;
    HideAll();
    Show(InsideTileModel, true);
}

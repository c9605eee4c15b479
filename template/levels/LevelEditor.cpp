/*
 * Both build calls replace the grid held in CreatedLevel through TileGrid::Build, one without code
 * text and one with it. SaveLevel reads the codes back from the tiles themselves, so changes made
 * to them after the build reach the record.
 */
#include "template/levels/LevelEditor.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "template/levels/TileGrid.h"

void LevelEditor::CreateLevel() {
    if (!HasSampleTile()) return;
    TileGrid::Build(CreatedLevel, *SampleTile, HorizontalTileCount, VerticalTileCount, nullptr);
}

void LevelEditor::SetLevelByGoogleSheet(const std::string& SheetData, int RowCount,
                                        int ColumnCount) {
    if (!HasSampleTile()) return;
    TileGrid::Build(CreatedLevel, *SampleTile, ColumnCount, RowCount, &SheetData);
}

std::optional<SavedLevel> LevelEditor::SaveLevel() const {
    if (!CreatedLevel) return std::nullopt;
    SavedLevel saved;
    saved.Data.LevelCodeNames = TileGrid::CodeText(*CreatedLevel);
    size_t stored = engine::Resources::List(LevelData::kFolder).size();
    // With 6 records in the folder the new one is numbered 7, giving LevelScriptable/Level-7.
    saved.ResourcePath = LevelData::ResourcePath(std::to_string(stored + 1));
    saved.Data.HorizontalTileCount = HorizontalTileCount;
    saved.Data.VerticalTileCount = VerticalTileCount;
    return saved;
}

bool LevelEditor::HasSampleTile() const {
    if (SampleTile) return true;
    engine::Log::Error("LevelEditor has no sample tile to build a grid from");
    return false;
}

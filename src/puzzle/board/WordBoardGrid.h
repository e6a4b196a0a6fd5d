#pragma once
// The crossword board: a grid of placements (every position keeps its space) with a
// cell wherever a word passes. Cells shared by crossing words are made once.
#include <functional>
#include <vector>

#include "platform/core/scene/ObjectPool.h"
#include "puzzle/board/WordBoard.h"

namespace lollan {

class WordBoardGrid : public ComponentBase<WordBoardGrid, WordBoard> {
public:
    float maxCellSize = 200.0f;
    float cellSpacing = 10.0f;
    Node* wordBoardCellPrototype = nullptr;
    ObjectPool cellPlacementPool;
    ObjectPool wordBoardCellPool;
    Node* boardContainer = nullptr;
    float gridCellSize = 0.0f;
    std::vector<std::vector<Node*>> cellPlacements;
    std::vector<std::vector<WordBoardCell*>> wordBoardCells;
    // Restyling hook of the theme layer; called with each cell object.
    std::function<void(Node&)> changeWordBoardCell;

    WordBoardGrid() = default;
    // A copy is configuration only: no pools, no layout.
    WordBoardGrid(const WordBoardGrid& o);

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) override;
    void changeAllWordBoardCellPool();

    WordBoardCell* cellAt(int row, int col) const;

    static const ComponentFields<WordBoardGrid>& fields();

private:
    WordBoardCell* CreateCell(int row, int col);
    bool initialised_ = false;
};

}  // namespace lollan

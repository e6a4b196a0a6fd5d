/*
 * Builds a crossword board from pooled nodes. Initialize makes the pools and the container once;
 * each Setup then empties the board, computes a cell size that fits, fills the rectangle with
 * placements and puts letter cells on those that a word covers. Both row-by-column tables hold
 * pointers to pooled objects, so they are filled in Setup and emptied together with the pools in
 * Clear. Found words are shown last, when the cells they need exist.
 */
#include "puzzle/board/WordBoardGrid.h"

#include <algorithm>

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/LayoutGroup.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/board/BoardLayout.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/ActiveLevel.h"
#include "puzzle/level/LevelData.h"

namespace lollan {

// initialised_ is left at false, so the copy builds its own pools and container on its first
// Initialize.
WordBoardGrid::WordBoardGrid(const WordBoardGrid& o)
    : ComponentBase<WordBoardGrid, WordBoard>(o),
      maxCellSize(o.maxCellSize),
      cellSpacing(o.cellSpacing),
      wordBoardCellPrototype(o.wordBoardCellPrototype) {}

const ComponentFields<WordBoardGrid>& WordBoardGrid::fields() {
    static const ComponentFields<WordBoardGrid> list([](auto& f) {
        f.value("maxCellSize", &WordBoardGrid::maxCellSize);
        f.value("cellSpacing", &WordBoardGrid::cellSpacing);
        f.node("wordBoardCellPrototype", &WordBoardGrid::wordBoardCellPrototype);
    });
    return list;
}

void WordBoardGrid::Initialize() {
    if (initialised_) return;
    initialised_ = true;
    cellPlacements.clear();
    wordBoardCells.clear();
    Node* board = node();
    Node* cellTemplate = board->createChild("cell_template");
    cellTemplate->setActive(false);
    Node* pool = board->createChild("pool_container");
    pool->setActive(false);
    // The prototype goes through the restyling hook before the pool receives it, so the pool
    // starts from the restyled look.
    if (changeWordBoardCell && wordBoardCellPrototype) changeWordBoardCell(*wordBoardCellPrototype);
    cellPlacementPool.init(*cellTemplate, 9, *pool);
    if (wordBoardCellPrototype) wordBoardCellPool.init(*wordBoardCellPrototype, 9, *pool);

    boardContainer = board->createChild("board_container");
    auto* grid = boardContainer->addComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    auto* fitter = boardContainer->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
}

// Null means either a position outside the board or one that no word covers; callers can't tell
// the two apart.
WordBoardCell* WordBoardGrid::cellAt(int row, int col) const {
    if (row < 0 || row >= int(wordBoardCells.size())) return nullptr;
    if (col < 0 || col >= int(wordBoardCells[row].size())) return nullptr;
    return wordBoardCells[row][col];
}

void WordBoardGrid::Setup(const ActiveLevel& level) {
    Initialize();
    Clear();
    const LevelData& data = *level.levelData;
    const int rows = std::max(0, data.BoardRows());
    const int cols = std::max(0, data.BoardCols());
    const Vec2 size = node()->size();
    // The namespace is spelled out because the member gridCellSize hides the free function of the
    // same name here.
    gridCellSize = lollan::gridCellSize(rows, cols, size.x, size.y, cellSpacing, maxCellSize);

    auto* grid = boardContainer->getComponent<GridLayoutGroup>();
    grid->constraintCount = std::max(1, cols);
    grid->spacing = {cellSpacing, cellSpacing};
    grid->cellSize = {gridCellSize, gridCellSize};
    // Sized at once too, so positions are right before the next layout pass.
    boardContainer->setSize({cols * gridCellSize + std::max(0, cols - 1) * cellSpacing,
                             rows * gridCellSize + std::max(0, rows - 1) * cellSpacing});

    cellPlacements.assign(rows, std::vector<Node*>(cols, nullptr));
    wordBoardCells.assign(rows, std::vector<WordBoardCell*>(cols, nullptr));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            Node* p = cellPlacementPool.getObject(*boardContainer);
            p->setName("cell_" + std::to_string(r) + "_" + std::to_string(c));
            p->setSize({gridCellSize, gridCellSize});
            cellPlacements[r][c] = p;
        }
    }
    PuzzleController* gc = puzzleOf(*this);
    // Levels already completed show no coins when they are played again.
    const bool completed = gc && gc->IsLevelCompleted(data);
    for (const WordData& w : data.Words()) {
        const std::u16string letters = toUtf16(w.Word);
        for (int i = 0; i < int(letters.size()); ++i) {
            // The start position moves along one axis: letter 2 of a vertical word starting at row
            // 1, column 4 lands on row 3, column 4.
            const int r = w.IsVerticalOnBoard ? w.BoardRowStartIndex + i : w.BoardRowStartIndex;
            const int c = w.IsVerticalOnBoard ? w.BoardColStartIndex : w.BoardColStartIndex + i;
            if (r < 0 || r >= rows || c < 0 || c >= cols) continue;  // content error, see the level checker
            WordBoardCell* cell = wordBoardCells[r][c];
            // A crossing word finds the cell made by the earlier word and reuses it, so both words
            // point to the same object.
            if (!cell) cell = wordBoardCells[r][c] = CreateCell(r, c);
            if (!cell) continue;
            if (cell->letterText) cell->letterText->setText(toUtf8(letters[i]));
            // A coin from either crossing word counts: once one word has set it, the other can't
            // clear it again.
            if (!cell->HasCoin) {
                cell->HasCoin =
                    !completed && std::find(w.CoinIndices.begin(), w.CoinIndices.end(), i) != w.CoinIndices.end();
                cell->ShowCoinMarker(cell->HasCoin);
            }
        }
    }
    ShowFoundWords(level);
}

// The placement at this position must already exist, as the cell becomes its child. Null comes
// back when there is no prototype to pool or the pooled object has no WordBoardCell.
WordBoardCell* WordBoardGrid::CreateCell(int row, int col) {
    if (!wordBoardCellPool.initialised()) return nullptr;
    Node* n = wordBoardCellPool.getObject(*cellPlacements[row][col]);
    auto* cell = n->getComponent<WordBoardCell>();
    if (!cell) return nullptr;
    n->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->setPivot({0.5f, 0.5f});
    cell->Row = row;
    cell->Col = col;
    // Pooled cells may come from an earlier level, so coin, callback and state are all set anew.
    cell->HasCoin = false;
    // The callback is copied at this moment, so a handler assigned to the board later doesn't
    // reach cells already made.
    cell->OnCellClicked = OnWordBoardCellClicked;
    cell->SetState(WordBoardCell::State::Blank);
    const Vec2 sz = n->size();
    const float edge = std::max(sz.x, sz.y);
    // The longer side decides, which keeps the proportions: an 80 by 100 cell with gridCellSize 50
    // gets scale 0.5 and shows as 40 by 50.
    n->setScale(edge > 0 ? gridCellSize / edge : 1.0f);
    resetCellAnimations(*cell);
    return cell;
}

std::vector<WordBoardCell*> WordBoardGrid::GetWordGridCells(const WordData& word) {
    std::vector<WordBoardCell*> out;
    const int len = utf16Length(word.Word);
    for (int i = 0; i < len; ++i) {
        const int r = word.IsVerticalOnBoard ? word.BoardRowStartIndex + i : word.BoardRowStartIndex;
        const int c = word.IsVerticalOnBoard ? word.BoardColStartIndex : word.BoardColStartIndex + i;
        // Nulls are kept in the list so that its index stays equal to the letter index.
        out.push_back(cellAt(r, c));
    }
    return out;
}

void WordBoardGrid::Clear() {
    if (cellPlacementPool.initialised()) cellPlacementPool.returnAllObjects();
    if (wordBoardCellPool.initialised()) wordBoardCellPool.returnAllObjects();
    cellPlacements.clear();
    // The tables go with the pooled objects; pointers kept here would refer to nodes that may be
    // handed out again.
    wordBoardCells.clear();
}

void WordBoardGrid::changeAllWordBoardCellPool() {
    if (!changeWordBoardCell) return;
    for (Node* n : wordBoardCellPool.allObjects()) changeWordBoardCell(*n);
}

}  // namespace lollan

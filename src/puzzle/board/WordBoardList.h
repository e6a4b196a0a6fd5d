/*
 * Declares a board whose pools are built once by Initialize, then filled by Setup and emptied by
 * Clear for each level.
 */
#pragma once
// The word-list board: the level's words in columns, one row of cells per word.
#include <map>
#include <string>
#include <vector>

#include "platform/core/scene/ObjectPool.h"
#include "puzzle/board/WordBoard.h"

namespace lollan {

class WordBoardList : public ComponentBase<WordBoardList, WordBoard> {
public:
    // This and preferredWordsPerColumn must be at least 1; configure reports smaller values.
    int maxNumberOfColumns = 3;
    int preferredWordsPerColumn = 5;
    int spaceBetweenLetters = 5;
    int spaceBetweenRows = 10;
    int spaceBetweenColumns = 20;
    Node* wordBoardCellPrototype = nullptr;
    ObjectPool wordBoardCellPool;
    ObjectPool columnContainerPool;
    ObjectPool rowContainerPool;
    ObjectPool cellContainerPool;
    Node* boardContainer = nullptr;
    // Keyed by the word's text, with cells in letter order. The cells belong to pooled nodes, so
    // the pointers count only until the next Clear.
    std::map<std::string, std::vector<WordBoardCell*>> wordBoardCells;

    WordBoardList() = default;
    // Takes over settings only; pools, container and cells are left for the copy to build.
    WordBoardList(const WordBoardList& o);

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) override;

    static const ComponentFields<WordBoardList>& fields();
    void configure(ComponentSettings& s) override;

protected:
    bool shakesSideways(const WordData&) const override { return false; }

private:
    WordBoardCell* CreateCell(Node& row, const std::string& letter, const WordData& word, int wordIndex,
                              int letterIndex);
    // Makes Initialize a one-time step, so Setup can call it each time.
    bool initialised_ = false;
};

}  // namespace lollan

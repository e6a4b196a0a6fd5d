/*
 * Shows a level's words as rows spread over several columns, with all nodes taken from pools.
 * Initialize builds the hidden templates, the pools and a container that fits its content; Setup
 * clears the board, asks listColumnSizes how many words go in each column and builds column, row,
 * holder and cell from the outside in. The cells of a word are remembered under its text, which is
 * how GetWordGridCells finds them later. Clear gives back the nodes and forgets that map.
 */
#include "puzzle/board/WordBoardList.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/LayoutGroup.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/board/BoardLayout.h"
#include "puzzle/board/ShrinkToFit.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/ActiveLevel.h"
#include "puzzle/level/LevelData.h"
#include "state/Session.h"

namespace lollan {

// Only the settings and the prototype pointer are taken over. The copy starts uninitialised and
// builds its own pools.
WordBoardList::WordBoardList(const WordBoardList& o)
    : ComponentBase<WordBoardList, WordBoard>(o),
      maxNumberOfColumns(o.maxNumberOfColumns),
      preferredWordsPerColumn(o.preferredWordsPerColumn),
      spaceBetweenLetters(o.spaceBetweenLetters),
      spaceBetweenRows(o.spaceBetweenRows),
      spaceBetweenColumns(o.spaceBetweenColumns),
      wordBoardCellPrototype(o.wordBoardCellPrototype) {}

const ComponentFields<WordBoardList>& WordBoardList::fields() {
    static const ComponentFields<WordBoardList> list([](auto& f) {
        f.value("maxNumberOfColumns", &WordBoardList::maxNumberOfColumns);
        f.value("preferredWordsPerColumn", &WordBoardList::preferredWordsPerColumn);
        f.value("spaceBetweenLetters", &WordBoardList::spaceBetweenLetters);
        f.value("spaceBetweenRows", &WordBoardList::spaceBetweenRows);
        f.value("spaceBetweenColumns", &WordBoardList::spaceBetweenColumns);
        f.node("wordBoardCellPrototype", &WordBoardList::wordBoardCellPrototype);
    });
    return list;
}

void WordBoardList::configure(ComponentSettings& s) {
    // The base reads the fields first, so the checks below see the configured values rather than
    // the defaults.
    ComponentBase::configure(s);
    if (maxNumberOfColumns < 1) s.fail("maxNumberOfColumns", "must be at least 1");
    if (preferredWordsPerColumn < 1) s.fail("preferredWordsPerColumn", "must be at least 1");
}

namespace {

// A hidden template of a column or row of the list, laying its children out unstretched.
template <class Group>
Node* groupTemplate(Node& board, const char* name, float spacing, bool sizeChildren) {
    Node* t = board.createChild(name);
    auto* group = t->addComponent<Group>();
    group->spacing = spacing;
    // Width and height are switched together: true lets the group size its children, false leaves
    // them the size they set themselves.
    group->childControlWidth = group->childControlHeight = sizeChildren;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    // The template itself stays hidden; it serves as the model given to a pool.
    t->setActive(false);
    return t;
}

}  // namespace

void WordBoardList::Initialize() {
    if (initialised_) return;
    initialised_ = true;
    wordBoardCells.clear();
    Node* board = node();

    // A column sizes its rows; a row leaves its cells their own size.
    Node* columnTemplate =
        groupTemplate<VerticalLayoutGroup>(*board, "column_container_template", float(spaceBetweenRows), true);
    Node* rowTemplate =
        groupTemplate<HorizontalLayoutGroup>(*board, "row_container_template", float(spaceBetweenLetters), false);

    Node* cellTemplate = board->createChild("cell_template");
    cellTemplate->setActive(false);

    Node* pool = board->createChild("pool_container");
    pool->setActive(false);
    // Without a prototype this pool stays uninitialised, and CreateCell then returns null for each
    // letter.
    if (wordBoardCellPrototype) wordBoardCellPool.init(*wordBoardCellPrototype, 10, *pool);
    columnContainerPool.init(*columnTemplate, 10, *pool);
    rowContainerPool.init(*rowTemplate, 10, *pool);
    cellContainerPool.init(*cellTemplate, 10, *pool);

    boardContainer = board->createChild("board_container");
    auto* columns = boardContainer->addComponent<HorizontalLayoutGroup>();
    columns->spacing = float(spaceBetweenColumns);
    columns->childControlWidth = true;
    columns->childControlHeight = true;
    columns->childForceExpandWidth = true;
    columns->childForceExpandHeight = true;
    auto* fitter = boardContainer->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    boardContainer->addComponent<ShrinkToFit>();
}

void WordBoardList::Setup(const ActiveLevel& level) {
    Initialize();
    Clear();
    const auto& words = level.levelData->Words();
    // The sizes must not add up to more than the number of words, since wordIndex runs on across
    // columns. Sizes 5 and 3 would show words 0 to 4 in the first column and 5 to 7 in the second.
    const auto sizes = listColumnSizes(int(words.size()), maxNumberOfColumns, preferredWordsPerColumn);
    int wordIndex = 0;
    for (int count : sizes) {
        Node* column = columnContainerPool.getObject(*boardContainer);
        for (int k = 0; k < count; ++k, ++wordIndex) {
            const WordData& w = words[wordIndex];
            Node* row = rowContainerPool.getObject(*column);
            const std::u16string letters = toUtf16(w.Word);
            std::vector<WordBoardCell*> cells;
            for (int i = 0; i < int(letters.size()); ++i) {
                // A null from CreateCell is stored too, so position i in the list remains letter
                // i.
                cells.push_back(CreateCell(*row, toUtf8(letters[i]), w, wordIndex, i));
            }
            // The word's text is the key, so if a word were listed twice, the later row's cells
            // would replace the earlier ones here.
            wordBoardCells[w.Word] = std::move(cells);
        }
    }
    // This comes after the loops because showing a found word looks up its cells in the map.
    ShowFoundWords(level);
}

// Row and Col carry the word index and the letter index instead of a board position. The
// controller's click handler for list levels reads them that way, so both sides have to change
// together.
WordBoardCell* WordBoardList::CreateCell(Node& row, const std::string& letter, const WordData& word, int wordIndex,
                                         int letterIndex) {
    if (!wordBoardCellPool.initialised()) return nullptr;
    Node* holder = cellContainerPool.getObject(row);
    Node* n = wordBoardCellPool.getObject(*holder);
    auto* cell = n->getComponent<WordBoardCell>();
    if (!cell) return nullptr;
    n->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->setPivot({0.5f, 0.5f});
    n->setScale(1.0f);
    // Rows don't size their children, so the holder has to take over the cell's size to get its
    // space in the row.
    holder->setSize(n->size());
    if (cell->letterText) cell->letterText->setText(letter);
    if (cell->letterBackground) cell->letterBackground->setColor(sessionOf(*this).packInfoColor);
    cell->SetState(WordBoardCell::State::Blank);
    // The coin is set after the state: SetState with Blank leaves the marker alone, so a marker
    // left from an earlier use is corrected here.
    cell->HasCoin = word.AwardCoins;
    cell->ShowCoinMarker(cell->HasCoin);
    resetCellAnimations(*cell);
    cell->Row = wordIndex;
    cell->Col = letterIndex;
    cell->OnCellClicked = OnWordBoardCellClicked;
    return cell;
}

// Returns a copy of the list, which is empty when the word isn't on this board.
std::vector<WordBoardCell*> WordBoardList::GetWordGridCells(const WordData& word) {
    auto it = wordBoardCells.find(word.Word);
    return it == wordBoardCells.end() ? std::vector<WordBoardCell*>{} : it->second;
}

void WordBoardList::Clear() {
    // Nodes go back from the inside out, cells before their holders and rows before columns.
    if (wordBoardCellPool.initialised()) wordBoardCellPool.returnAllObjects();
    if (cellContainerPool.initialised()) cellContainerPool.returnAllObjects();
    if (rowContainerPool.initialised()) rowContainerPool.returnAllObjects();
    if (columnContainerPool.initialised()) columnContainerPool.returnAllObjects();
    wordBoardCells.clear();
}

}  // namespace lollan

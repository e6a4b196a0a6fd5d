// Board cells and wheel letters are copies of a prototype in the scene: each copy's
// references must lead into that copy, or every cell would light the prototype's text.
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/board/WordBoardCell.h"
#include "puzzle/board/WordBoardGrid.h"
#include "puzzle/board/WordBoardList.h"
#include "puzzle/wheel/LetterUI.h"
#include "puzzle/wheel/LetterWheel.h"

namespace lollan {
namespace {

struct Reference {
    const char* field;
    const Node* target;  // null: the field was left empty
};

// The copies one pool made, each with the node each of its reference fields leads to.
struct Copies {
    const char* what;
    std::vector<std::pair<const Node*, std::vector<Reference>>> made;
    const Node* prototype;
};

std::vector<Reference> cellReferences(const WordBoardCell& c) {
    return {{"letterText", c.letterText ? c.letterText->node() : nullptr},
            {"letterBackground", c.letterBackground ? c.letterBackground->node() : nullptr},
            {"coinObject", c.coinObject}};
}

std::vector<Reference> letterReferences(const LetterUI& l) {
    return {{"letterText", l.letterText ? l.letterText->node() : nullptr}, {"selectedIndicator", l.selectedIndicator}};
}

template <class T, class F>
Copies copiesOf(const char* what, const ObjectPool& pool, F references) {
    Copies c{what, {}, pool.prototype()};
    for (Node* n : pool.allObjects()) c.made.push_back({n, references(*n->getComponent<T>())});
    return c;
}

TEST(PooledCopies, EveryReferenceOfACopyLeadsIntoThatCopy) {
    testing::PuzzleScreen screen;
    screen.play(1);  // a grid
    const auto grid =
        copiesOf<WordBoardCell>("grid cell", screen.gc().wordBoardGrid->wordBoardCellPool, cellReferences);
    const auto wheel = copiesOf<LetterUI>("wheel letter", screen.gc().letterWheel->letterUIPool, letterReferences);
    screen.play(2);  // a list
    const auto list =
        copiesOf<WordBoardCell>("list cell", screen.gc().wordBoardList->wordBoardCellPool, cellReferences);

    for (const Copies* copies : {&grid, &wheel, &list}) {
        SCOPED_TRACE(copies->what);
        ASSERT_NE(copies->prototype, nullptr);
        ASSERT_GE(copies->made.size(), 2u);
        std::set<const Node*> seen;
        for (const auto& [copy, refs] : copies->made) {
            ASSERT_NE(copy, copies->prototype);
            for (const auto& r : refs) {
                if (!r.target) continue;
                EXPECT_TRUE(r.target == copy || r.target->isDescendantOf(copy))
                    << r.field << " of " << copy->path() << " leads to " << r.target->path();
                EXPECT_TRUE(seen.insert(r.target).second) << r.field << " is shared by two copies";
            }
        }
        // Every field is filled in some copy, so none of them went unchecked.
        for (std::size_t i = 0; i < copies->made.front().second.size(); ++i) {
            bool filled = false;
            for (const auto& made : copies->made) filled = filled || made.second[i].target;
            EXPECT_TRUE(filled) << copies->made.front().second[i].field << " is empty in every copy";
        }
    }
}

}  // namespace
}  // namespace lollan

/*
 * Speaks the lengths of the words still hidden when the board's button is clicked, and reports
 * spoken phrases to the automation dump. readBoard compares the running level's words with its
 * save data, and ReadAloud makes the phrase and decides whether it is said.
 */
#include "puzzle/board/BoardReader.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Button.h"
#include "platform/services/speech/NullSpeech.h"
#include "puzzle/ReadAloud.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/LevelData.h"
#include "state/Session.h"

namespace lollan {

// The component takes no settings, so its field list is empty.
const ComponentFields<BoardReader>& BoardReader::fields() {
    static const ComponentFields<BoardReader> list([](auto&) {});
    return list;
}

void BoardReader::start() {
    if (auto* button = node()->getComponent<Button>()) button->onClick.addListener([this] { readBoard(); });
}

void BoardReader::readBoard() {
    PuzzleController* gc = puzzleOf(*this);
    if (!gc || !gc->CurrentActiveLevel) return;
    const ActiveLevel& level = *gc->CurrentActiveLevel;
    // Both halves are needed, the words and the record of what was found; without either, nothing
    // is said rather than a wrong count.
    if (!level.levelData || !level.levelSaveData) return;
    std::vector<int> left;
    for (const WordData& w : level.levelData->Words()) {
        // Length is counted in UTF-16 units, not bytes, so an accented letter stored as two UTF-8
        // bytes does not count twice.
        if (!level.levelSaveData->IsFound(w.Word)) left.push_back(int(toUtf16(w.Word).size()));
    }
    readAloud(*this, wordsLeftPhrase(left), true);
}

void BoardReader::registerAutomation(AutomationRegistry& registry) {
    registry.addDumpSection("speech", [this] {
        nlohmann::ordered_json said = nlohmann::ordered_json::array();
        const Session* session = findSession(*this);
        if (session) {
            // Any other voice, or none, fails the cast and leaves "said" as an empty array, so the
            // section keeps its shape.
            if (const auto* kept = dynamic_cast<const NullSpeech*>(session->services().speech)) {
                for (const auto& s : kept->said()) said.push_back(s);
            }
        }
        return nlohmann::ordered_json{{"said", said}};
    });
}

}  // namespace lollan

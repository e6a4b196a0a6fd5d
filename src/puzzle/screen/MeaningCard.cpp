/*
 * Builds the title and body of a pop-up card from the last found word or the list of extra words,
 * then shows it over the level. The two Show methods ask the puzzle controller for words and for
 * the meanings table, which is null while it loads, and both end in show(), which fills the texts
 * and reopens the card. start() connects the tap targets to these methods. show() also notes which
 * level was running, and update() closes the card as soon as that level is no longer the current
 * one.
 */
#include "puzzle/screen/MeaningCard.h"

#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/widgets/Button.h"
#include "platform/core/widgets/Text.h"
#include "puzzle/controller/PuzzleController.h"
#include "puzzle/level/WordMeanings.h"
#include "puzzle/wheel/LetterWheel.h"
#include "state/SoundPlayer.h"

namespace lollan {

namespace {

constexpr const char* kAccent = "#ffd23f";  // the screen's highlight yellow

// Works on its own copy and changes only the bytes a to z, so the bytes of a multi-byte UTF-8
// letter pass through unharmed and such a letter keeps its case.
std::string upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

void playSound(const Component& from, const char* id) {
    if (SoundPlayer* sound = soundPlayerOf(from)) sound->PlaySound(id, false);
}

}  // namespace

// For the word "ran" with lemma "run" and part of speech "verb", the head is a coloured "verb", a
// middle dot and "a form of RUN" in bold; when word and lemma are equal that part is left out.
// Without a gloss the head stands alone, with no trailing line break.
std::string MeaningCard::describe(const WordMeaning& meaning) {
    std::string head = "<color=" + std::string(kAccent) + ">" + meaning.partOfSpeech + "</color>";
    // A hex escape swallows every hex digit after it, so the space before "a form" is what ends
    // \xB7; keep it when editing the text.
    if (meaning.lemma != meaning.word) head += " \xC2\xB7 a form of <b>" + upper(meaning.lemma) + "</b>";
    if (meaning.gloss.empty()) return head;
    return head + "\n" + meaning.gloss;
}

void MeaningCard::ShowLastFoundWord() {
    PuzzleController* gc = puzzleOf(*this);
    // A missing controller gives an empty word, so the early return below covers both cases and gc
    // is not null after it.
    const std::string word = gc ? gc->LastFoundWord() : std::string();
    if (word.empty()) {
        show("MEANINGS", "Find a word, then tap it here to see what it means.");
        return;
    }
    const WordMeanings* meanings = gc->Meanings();
    if (!meanings) {
        show(upper(word), "Meanings are still loading\xE2\x80\xA6");
        return;
    }
    auto meaning = meanings->find(word);
    show(upper(word), meaning ? describe(*meaning) : "No meaning of this word is on file.");
}

void MeaningCard::ShowExtraWords() {
    PuzzleController* gc = puzzleOf(*this);
    // As with the last word, no controller means an empty list, and gc can be used once the list
    // is known to have entries.
    const auto words = gc ? gc->FoundExtraWords() : std::vector<std::string>();
    if (words.empty()) {
        show("EXTRA WORDS", "None yet. A real word that is not on the board counts here.");
        return;
    }
    const WordMeanings* meanings = gc->Meanings();
    std::string body;
    int listed = 0;
    // The newest first: the one just found is the one a player asks about.
    for (auto it = words.rbegin(); it != words.rend() && listed < maxListed; ++it, ++listed) {
        if (!body.empty()) body += "\n";
        body += "<b>" + upper(*it) + "</b>  ";
        // Three outcomes share this optional: a gloss to print, no usable entry, or no table yet.
        // The else branch tells the last two apart by testing the table again; an entry with an
        // empty gloss counts as no meaning here.
        auto meaning = meanings ? meanings->find(*it) : std::nullopt;
        if (meaning && !meaning->gloss.empty()) {
            body += "<color=" + std::string(kAccent) + ">" + meaning->partOfSpeech + "</color> " + meaning->gloss;
        } else {
            body += meanings ? "no meaning on file" : "meaning still loading\xE2\x80\xA6";
        }
    }
    // With 10 words and maxListed 7 the loop stops after 7 and the last line reads "+ 3 more",
    // while the title still gives all 10.
    const int rest = static_cast<int>(words.size()) - listed;
    if (rest > 0) body += "\n+ " + std::to_string(rest) + " more";
    show("EXTRA WORDS \xC2\xB7 " + std::to_string(words.size()), body);
}

namespace {

// The save record's address serves as the level's identity: it is compared, never read through.
// Without a level it is null, so a card opened then stays open until a level starts.
const void* runningLevel(const Component& from) {
    PuzzleController* gc = puzzleOf(from);
    return gc && gc->CurrentActiveLevel ? gc->CurrentActiveLevel->levelSaveData.get() : nullptr;
}

}  // namespace

void MeaningCard::update(float) {
    // Closes without the "back" sound, which belongs to Hide(), the player's own way of closing.
    if (IsShown() && runningLevel(*this) != shownFor_) card->setActive(false);
}

void MeaningCard::show(const std::string& title, const std::string& body) {
    // Must be taken on every showing; with an old value the next update() would find a different
    // level and close the card at once.
    shownFor_ = runningLevel(*this);
    if (titleText) titleText->setText(title);
    if (bodyText) bodyText->setText(body);
    if (card) {
        // Shown again from the start, like the game's other short effects.
        card->setActive(false);
        card->setActive(true);
    }
    playSound(*this, "btnClick");
}

void MeaningCard::Hide() {
    // A card already closed returns here, so no "back" sound is heard for nothing.
    if (!card || !card->activeSelf()) return;
    card->setActive(false);
    playSound(*this, "back");
}

bool MeaningCard::IsShown() const { return card && card->activeSelf(); }

void MeaningCard::start() {
    if (selectionTap) {
        selectionTap->onClick.addListener([this] {
            // With tap spelling the display is the word's "enter" while letters wait.
            PuzzleController* gc = puzzleOf(*this);
            if (gc && gc->letterWheel && gc->letterWheel->SubmitTapped()) return;
            ShowLastFoundWord();
        });
    }
    if (extraWordsTap) extraWordsTap->onClick.addListener([this] { ShowExtraWords(); });
    if (closeTap) closeTap->onClick.addListener([this] { Hide(); });
}

const ComponentFields<MeaningCard>& MeaningCard::fields() {
    static const ComponentFields<MeaningCard> list([](auto& f) {
        f.node("card", &MeaningCard::card);
        f.component("titleText", &MeaningCard::titleText);
        f.component("bodyText", &MeaningCard::bodyText);
        f.component("selectionTap", &MeaningCard::selectionTap);
        f.component("extraWordsTap", &MeaningCard::extraWordsTap);
        f.component("closeTap", &MeaningCard::closeTap);
        f.value("maxListed", &MeaningCard::maxListed);
    });
    return list;
}

}  // namespace lollan

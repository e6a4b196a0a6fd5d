/*
 * Runs the word puzzle between the letter wheel, the two boards and the save records. start()
 * connects the callbacks, loads packs and progress and sets the dictionary worker going;
 * StartLevel then makes a level current and fills the board for its type. Selected words and hints
 * update the level's LevelSaveData first and the board after it, and both routes end in
 * CompleteLevel once the board words are found. That record is shared by CurrentActiveLevel and
 * levelSaveDatas, so Save() sees progress as it is made, until completion takes the record out of
 * the list.
 */
#include "puzzle/controller/PuzzleController.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/loader/ComponentSettings.h"
#include "platform/core/loader/Field.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/storage/AssetFile.h"
#include "platform/core/storage/AtomicFile.h"
#include "platform/core/storage/JsonDepth.h"
#include "platform/core/time/Clock.h"
#include "platform/core/time/TimerService.h"
#include "puzzle/ReadAloud.h"
#include "puzzle/board/WordBoardGrid.h"
#include "puzzle/board/WordBoardList.h"
#include "puzzle/controller/LevelSaveData.h"
#include "puzzle/controller/SaveDocReader.h"
#include "puzzle/controller/Utf16.h"
#include "puzzle/level/LenientJson.h"
#include "puzzle/level/LetterFold.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LoadExtraWordsWorker.h"
#include "puzzle/screen/CoinController.h"
#include "puzzle/screen/ExtraWords.h"
#include "puzzle/screen/UIController.h"
#include "puzzle/wheel/LetterWheel.h"
#include "puzzle/wheel/SelectedLetters.h"
#include "state/Session.h"
#include "state/SoundPlayer.h"
#include "state/StoredKeys.h"

namespace lollan {
namespace {
// Gives the row and column of letter i. With a start of row 2, column 5, letter 3 is at (5, 5) in
// a vertical word and at (2, 8) in a horizontal one. The result isn't checked against the grid;
// gridCell does that.
std::pair<int, int> cellOf(const WordData& w, int i) {
    return w.IsVerticalOnBoard ? std::pair{w.BoardRowStartIndex + i, w.BoardColStartIndex}
                               : std::pair{w.BoardRowStartIndex, w.BoardColStartIndex + i};
}

// Null stands for a position outside the saved grid, whose rows may differ in length after
// loading. The pointer leads into the row's string, so it must not be kept across changes to the
// grid.
char16_t* gridCell(LevelSaveData& save, int r, int c) {
    if (r < 0 || r >= int(save.characterGrid.size())) return nullptr;
    if (c < 0 || c >= int(save.characterGrid[r].size())) return nullptr;
    return &save.characterGrid[r][c];
}
}  // namespace

PuzzleController::PuzzleController(AssetSource assets) : assets_(std::move(assets)) {}

// Copies the settings, the component pointers and the asset source. Levels, progress, callbacks
// and registrations are left out; the copy gets its own packs, progress and registrations in
// start().
PuzzleController::PuzzleController(const PuzzleController& o)
    : ComponentBase<PuzzleController>(o),
      wordBoardGrid(o.wordBoardGrid),
      wordBoardList(o.wordBoardList),
      letterWheel(o.letterWheel),
      selectedLetters(o.selectedLetters),
      extraWords(o.extraWords),
      coinController(o.coinController),
      uiController(o.uiController),
      saveFileName(o.saveFileName),
      wordFile(o.wordFile),
      meaningsFile(o.meaningsFile),
      packsFile(o.packsFile),
      coinsToStart(o.coinsToStart),
      coinsMultiplier(o.coinsMultiplier),
      coinCostPerHint(o.coinCostPerHint),
      coinCostPerTargetHint(o.coinCostPerTargetHint),
      coinCostPerMultiHint(o.coinCostPerMultiHint),
      numToShowForMultiHint(o.numToShowForMultiHint),
      numLevelsTillAd(o.numLevelsTillAd),
      debugDisableLocking(o.debugDisableLocking),
      dataFolder(o.dataFolder),
      assets_(o.assets_) {}

// Undoes what start() registered, so that neither the save manager nor the services keep a pointer
// to a destroyed controller.
PuzzleController::~PuzzleController() {
    if (registeredWith_) registeredWith_->unregisterSaveable(*this);
    // Another controller may have taken the place since, and its entry must stay.
    if (enlistedIn_ && enlistedIn_->puzzle == this) enlistedIn_->puzzle = nullptr;
}

const ComponentFields<PuzzleController>& PuzzleController::fields() {
    static const ComponentFields<PuzzleController> list([](auto& f) {
        f.component("wordBoardGrid", &PuzzleController::wordBoardGrid);
        f.component("wordBoardList", &PuzzleController::wordBoardList);
        f.component("letterWheel", &PuzzleController::letterWheel);
        f.component("selectedLetters", &PuzzleController::selectedLetters);
        f.component("extraWords", &PuzzleController::extraWords);
        f.component("coinController", &PuzzleController::coinController);
        f.component("uiController", &PuzzleController::uiController);
        f.value("saveFileName", &PuzzleController::saveFileName);
        f.value("wordFile", &PuzzleController::wordFile);
        f.value("meaningsFile", &PuzzleController::meaningsFile);
        f.value("packsFile", &PuzzleController::packsFile);
        f.value("coinsToStart", &PuzzleController::coinsToStart);
        f.value("coinsMultiplier", &PuzzleController::coinsMultiplier);
        f.value("coinCostPerHint", &PuzzleController::coinCostPerHint);
        f.value("coinCostPerTargetHint", &PuzzleController::coinCostPerTargetHint);
        f.value("coinCostPerMultiHint", &PuzzleController::coinCostPerMultiHint);
        f.value("numToShowForMultiHint", &PuzzleController::numToShowForMultiHint);
        f.value("numLevelsTillAd", &PuzzleController::numLevelsTillAd);
        f.value("debugDisableLocking", &PuzzleController::debugDisableLocking);
    });
    return list;
}

void PuzzleController::configure(ComponentSettings& s) {
    ComponentBase::configure(s);
    // The name is used for the older save file, for this controller's part of the shared save
    // document and as the path in repair notes.
    if (saveFileName.empty()) s.fail("saveFileName", "must not be empty");
}

// ---------------------------------------------------------------- start

void PuzzleController::start() {
    if (GameServices* services = findServices(*this)) {
        services->puzzle = this;
        enlistedIn_ = services;
    }
    if (SaveFileManager* saves = context().saves) {
        saves->registerSaveable(*this);
        registeredWith_ = saves;
        // A folder set beforehand is kept; otherwise the older save file is looked for next to the
        // shared one.
        if (dataFolder.empty()) dataFolder = saves->filePath().parent_path();
    }
    // The casts give both pointers the common base type that the list needs; a missing board stays
    // null and is skipped.
    for (WordBoard* board : {static_cast<WordBoard*>(wordBoardGrid), static_cast<WordBoard*>(wordBoardList)}) {
        if (!board) continue;
        board->Initialize();
        // Boards copy this callback into each cell they create, so it has to be in place before
        // the first Setup.
        board->OnWordBoardCellClicked = [this](int r, int c) { OnWordGridCellClicked(r, c); };
    }
    if (letterWheel) {
        letterWheel->Initialize();
        letterWheel->OnWordSelected = [this](const std::string& w) { OnWordSelected(w); };
        letterWheel->OnSelectedLettersUpdated = [this](const std::string& l) { OnSelectedLettersUpdated(l); };
        letterWheel->OnSelectionDropped = [this] {
            if (selectedLetters) selectedLetters->SetDropped();
        };
    }
    // Packs that were supplied before start() are used as they are, without reading the pack file.
    if (packInfos.empty() && !assets_.empty()) {
        auto text = assets_.read(assets_.root() / packsFile, kMaxPacksFileBytes);
        if (!text) {
            logOf(*this).error("GameController: cannot read the pack configuration " +
                               (assets_.root() / packsFile).string());
        } else {
            packInfos = loadPackInfos(*text, levelFileReaderForDir(assets_.root() / "levels", assets_));
        }
    }
    // Numbers must be given before LoadSave, because progress from an older save version is worked
    // out from GameLevelNumber.
    numberLevels(packInfos);
    // With nothing to load, the player begins with no completed level and the starting coins.
    if (!LoadSave()) {
        lastCompletedLevelNumber_ = 0;
        coins_ = coinsToStart;
    }
    setCoinsText();
    std::string words;
    if (!assets_.empty()) {
        auto text = assets_.read(assets_.root() / wordFile, kMaxWordListBytes);
        if (!text) {
            logOf(*this).error("GameController: cannot read the word list " + (assets_.root() / wordFile).string());
        } else {
            words = std::move(*text);
        }
    }
    // A word list that couldn't be read is passed on as empty text, so the worker still runs and
    // finishes.
    loadExtraWordsWorker = std::make_unique<LoadExtraWordsWorker>(std::move(words));
    if (!assets_.empty() && !meaningsFile.empty()) {
        loadExtraWordsWorker->meaningsFile = assets_.root() / meaningsFile;
        loadExtraWordsWorker->assets = assets_;
    }
    loadExtraWordsWorker->Start();
}

// Moves the results over once the worker has stopped and then drops the worker, so later calls do
// nothing. update() polls this, which keeps the hand-over on the thread that runs the controller.
void PuzzleController::takeDictionaryIfReady() {
    if (loadExtraWordsWorker && loadExtraWordsWorker->Stopped()) {
        allWords = std::move(loadExtraWordsWorker->allWords);
        meanings = std::move(loadExtraWordsWorker->meanings);
        loadExtraWordsWorker.reset();
    }
}

// Blocks for at most the given time and takes the dictionary if it is ready by then; the result
// says whether it is loaded. The timeout isn't an error, as update() goes on polling.
bool PuzzleController::waitForDictionary(int milliseconds) {
    if (loadExtraWordsWorker) loadExtraWordsWorker->WaitStopped(std::chrono::milliseconds(milliseconds));
    takeDictionaryIfReady();
    return dictionaryLoaded();
}

void PuzzleController::update(float) { takeDictionaryIfReady(); }

void PuzzleController::setCoinsText() {
    if (coinController) coinController->SetCoinsText(coins_);
}

// ---------------------------------------------------------------- levels

void PuzzleController::StartLevel(int gameLevelNumber) {
    // Finds the first category whose last level reaches the number, then turns the number into an
    // index. If a category holds levels 11 to 20, a request for 14 gives index 14 - 11 = 3. This
    // needs ascending numbers without gaps inside a category. A number past the last level starts
    // nothing, and one below the first gives a negative index, which the next overload refuses.
    for (PackInfo& pack : packInfos) {
        for (CategoryInfo& cat : pack.categoryInfos) {
            if (cat.LevelDatas.empty()) continue;
            if (cat.LevelDatas.back().GameLevelNumber >= gameLevelNumber) {
                StartLevel(pack, cat, gameLevelNumber - cat.LevelDatas.front().GameLevelNumber);
                return;
            }
        }
    }
}

// Resumes a level with its saved record if at least one board word is still missing. In the other
// cases, such as no record or an unplayable level, it falls back to a fresh start.
void PuzzleController::ContinueLevel(int gameLevelNumber) {
    const auto where = findLevelByNumber(packInfos, gameLevelNumber);
    const auto saved = where && where->levelData ? GetLevelSaveData(where->levelData->Id()) : nullptr;
    bool unfinished = false;
    if (saved && where->levelData->IsPlayable()) {
        for (const WordData& w : where->levelData->Words()) unfinished = unfinished || !saved->IsFound(w.Word);
    }
    if (!unfinished) {
        StartLevel(gameLevelNumber);
        return;
    }
    // This overload takes the saved record as it is; the one for LevelData would replace it with
    // an empty record and count down towards the next ad.
    StartLevel(ActiveLevel{where->packInfo, where->categoryInfo, where->levelData, saved});
}

void PuzzleController::StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, int levelIndex) {
    if (levelIndex < 0 || levelIndex >= int(categoryInfo.LevelDatas.size())) return;
    StartLevel(packInfo, categoryInfo, categoryInfo.LevelDatas[levelIndex]);
}

void PuzzleController::StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData) {
    // A refused level returns before anything is changed, so the level being played stays current.
    if (!levelData.IsPlayable()) {
        logOf(*this).error("Refused level file in category: " + categoryInfo.displayName);
        return;
    }
    ActiveLevel level;
    level.packInfo = &packInfo;
    level.categoryInfo = &categoryInfo;
    level.levelData = &levelData;
    // A fresh start discards earlier progress on this level: the new record takes the old one's
    // place under the same id. The same object goes into the active level, so later changes reach
    // the save without copying.
    level.levelSaveData = std::make_shared<LevelSaveData>(levelData);
    storeLevelSaveData(levelData.Id(), level.levelSaveData);
    --numLevelsTillAdShows_;
    StartLevel(level);
}

void PuzzleController::StartLevel(const ActiveLevel& level) {
    // The shared last step of both fresh and resumed starts. The level must have data and a save
    // record, as both are used without a check.
    CurrentActiveLevel = level;
    // Each start gets its own serial, even when the same level is started again. CompleteLevel
    // uses it to tell one run from the next.
    ++levelSerial_;
    lastRefusedWord_.clear();
    const auto type = level.levelData->LevelType();
    if (type == LevelData::Type::List) {
        if (wordBoardList) wordBoardList->Setup(level);
        // The other board is emptied so that cells from a previous level of the other type don't
        // remain.
        if (wordBoardGrid) wordBoardGrid->Clear();
    } else if (type == LevelData::Type::Grid) {
        if (wordBoardGrid) wordBoardGrid->Setup(level);
        if (wordBoardList) wordBoardList->Clear();
    }
    if (extraWords) extraWords->SetNumExtraWordsFound(level.levelSaveData->extraWords);
    if (letterWheel) letterWheel->Setup(level);
    if (uiController) uiController->OnNewLevelStarted();
}

// Replaces the record of a known id in place and appends a new one, so an id appears at most once
// and the order of the list is kept.
void PuzzleController::storeLevelSaveData(const std::string& id, std::shared_ptr<LevelSaveData> data) {
    for (auto& [key, value] : levelSaveDatas) {
        if (key == id) {
            value = std::move(data);
            return;
        }
    }
    levelSaveDatas.emplace_back(id, std::move(data));
}

// Can be null even for a known type, when the scene has no such board, so callers check before
// they use it.
WordBoard* PuzzleController::boardFor(const ActiveLevel& level) const {
    switch (level.levelData->LevelType()) {
        case LevelData::Type::Grid: return wordBoardGrid;
        case LevelData::Type::List: return wordBoardList;
    }
    return nullptr;
}

// ---------------------------------------------------------------- words

std::string PuzzleController::LastFoundWord() const {
    // The list also holds extra words, so the last entry need not be a word on the board.
    if (!CurrentActiveLevel || CurrentActiveLevel->levelSaveData->foundWords.empty()) return {};
    return CurrentActiveLevel->levelSaveData->foundWords.back();
}

// Extra words aren't stored apart: they are the found words that the level itself doesn't know.
std::vector<std::string> PuzzleController::FoundExtraWords() const {
    std::vector<std::string> out;
    if (!CurrentActiveLevel) return out;
    for (const auto& w : CurrentActiveLevel->levelSaveData->foundWords) {
        if (!CurrentActiveLevel->levelData->GetLevelWordData(w)) out.push_back(w);
    }
    return out;
}

void PuzzleController::OnSelectedLettersUpdated(const std::string& letters) {
    if (selectedLetters) selectedLetters->SetSelectedLetters(letters, sessionOf(*this).packInfoColor);
}

void PuzzleController::OnWordSelected(const std::string& word) {
    if (!CurrentActiveLevel) return;
    // The copy holds on to the save record, because finding the last word can start another level
    // and replace CurrentActiveLevel while this method is still running.
    const ActiveLevel level = *CurrentActiveLevel;
    const WordData* levelWordData = level.levelData->GetLevelWordData(word);
    LevelSaveData& save = *level.levelSaveData;
    // This test comes first so that a repeated word, on the board or extra, is neither recorded
    // nor counted a second time.
    if (save.IsFound(word)) {
        readAloud(*this, word + ", already found");
        if (AddCombo) AddCombo();
        if (selectedLetters) selectedLetters->SetAlreadyFound();
        // An extra word found earlier has no cells on the board, so there is nothing to shake.
        if (levelWordData) {
            if (WordBoard* board = boardFor(level)) board->ShakeWord(*levelWordData);
        }
        return;
    }
    if (levelWordData) {
        readAloud(*this, word + ", found");
        if (AddCombo) AddCombo();
        FoundWord(level, *levelWordData);
        if (selectedLetters) selectedLetters->SetCorrect();
        if (SoundPlayer* sound = soundPlayerOf(*this)) sound->PlaySound("linkSucess", false);
        return;
    }
    // allWords is unset until the worker has finished; until then, a word that isn't on the board
    // is refused. The lookup uses the folded spelling, while the record keeps the word as it was
    // selected.
    if (allWords && allWords->count(foldWord(word)) > 0) {
        readAloud(*this, word + ", bonus word");
        if (AddCombo) AddCombo();
        FoundExtraWord(level, word);
        if (selectedLetters) selectedLetters->SetExtraWord(extraWords ? extraWords->node() : nullptr);
        return;
    }
    // Shorter spellings are stray taps, never a word a player would stand up for.
    if (toCodePoints(word).size() >= 3) lastRefusedWord_ = word;
    readAloud(*this, word + ", not a word");
    if (comboBroken) comboBroken();
    if (selectedLetters) selectedLetters->SetWrong();
}

// The single place where a word enters foundWords; callers test IsFound first to keep duplicates
// out. The callback gets the total of found words, extra ones included, and the number of board
// words.
void PuzzleController::addFoundWord(LevelSaveData& save, const std::string& word, const ActiveLevel& level) {
    save.foundWords.push_back(word);
    if (foundWord) foundWord(int(save.foundWords.size()), int(level.levelData->Words().size()));
}

// Copies the word into the known letters of the grid. This also fills the cells it shares with
// crossing words, which CheckForFoundWords relies on.
void PuzzleController::writeLetters(const ActiveLevel& level, const WordData& wordData) {
    const std::u16string letters = toUtf16(wordData.Word);
    for (int i = 0; i < int(letters.size()); ++i) {
        const auto [r, c] = cellOf(wordData, i);
        if (char16_t* cell = gridCell(*level.levelSaveData, r, c)) *cell = letters[i];
    }
}

// The order matters: the word is recorded, its letters are written, and only then are crossing
// words tested, since they may have been waiting for just these letters. The completion test comes
// last and so counts the crossing words too.
void PuzzleController::FoundWord(const ActiveLevel& level, const WordData& wordData) {
    addFoundWord(*level.levelSaveData, wordData.Word, level);
    WordBoard* board = boardFor(level);
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        writeLetters(level, wordData);
        for (const WordData* crossing : CheckForFoundWords(level, wordData)) {
            if (board) board->ShowWord(*crossing);
        }
    }
    if (board) board->ShowWord(wordData);
    if (IsBoardComplete(level)) CompleteLevel(level);
}

// Extra words raise the counter and join foundWords, but no completion test is needed, as they
// can't fill the board.
void PuzzleController::FoundExtraWord(const ActiveLevel& level, const std::string& word) {
    LevelSaveData& save = *level.levelSaveData;
    ++save.extraWords;
    addFoundWord(save, word, level);
    if (extraWords) extraWords->SetNumExtraWordsFound(save.extraWords);
}

// Looks at each letter of the word for a word running the other way and returns those that are now
// fully known. If CAT crosses a word at its A and that was the last open letter, the crossing word
// is returned. It is also recorded as found on the way, so the caller only has to show it.
std::vector<const WordData*> PuzzleController::CheckForFoundWords(const ActiveLevel& level, const WordData& wordData) {
    std::vector<const WordData*> out;
    const int len = utf16Length(wordData.Word);
    for (int i = 0; i < len; ++i) {
        const auto [r, c] = cellOf(wordData, i);
        const WordData* other = level.levelData->GetLevelWordData(!wordData.IsVerticalOnBoard, r, c);
        if (!other || level.levelSaveData->IsFound(other->Word)) continue;
        if (CheckIsFoundWord(level, *other)) out.push_back(other);
    }
    return out;
}

// More than a test: when all letters are known, the word is recorded as found unless it already
// was. A cell outside the saved grid counts as not known, so a damaged grid can't complete a word
// this way.
bool PuzzleController::CheckIsFoundWord(const ActiveLevel& level, const WordData& wordData) {
    LevelSaveData& save = *level.levelSaveData;
    const int len = utf16Length(wordData.Word);
    for (int i = 0; i < len; ++i) {
        const auto [r, c] = cellOf(wordData, i);
        const char16_t* cell = gridCell(save, r, c);
        if (!cell || *cell == LevelSaveData::kUnknown) return false;
    }
    if (!save.IsFound(wordData.Word)) addFoundWord(save, wordData.Word, level);
    return true;
}

// Goes by foundWords and not by the letters in the grid, so a word must have been recorded to
// count.
bool PuzzleController::IsBoardComplete(const ActiveLevel& level) const {
    for (const WordData& w : level.levelData->Words()) {
        if (!level.levelSaveData->IsFound(w.Word)) return false;
    }
    return true;
}

void PuzzleController::CompleteLevel(const ActiveLevel& level) {
    // Completion can be reached several times in one run, since ShowHint goes on through the
    // letters of a word after the board is full. The serial lets only the first through.
    if (completedSerial_ == levelSerial_) return;
    completedSerial_ = levelSerial_;
    const int number = level.levelData->GameLevelNumber;
    logOf(*this).info("[GameController] Level " + std::to_string(number) + " complete");
    // Replaying an earlier level must not lower the progress: finishing level 5 after level 12
    // leaves 12.
    lastCompletedLevelNumber_ = std::max(lastCompletedLevelNumber_, number);
    const std::string& id = level.levelData->Id();
    // A completed level needs no record, as its number is enough. The active level still holds the
    // record, so found words can be read until the next level starts.
    std::erase_if(levelSaveDatas, [&](const auto& e) { return e.first == id; });
    // The serial is captured by value, so a late call can see that another level was started in
    // the meantime. An installed completeHandle is called regardless of that.
    auto fire = [this, serial = levelSerial_] {
        ++completeCount_;
        if (completeHandle) {
            completeHandle(nullptr);
        } else if (serial == levelSerial_ && uiController) {
            // No level rules installed (the bare puzzle screen): go on to the next level
            // unless another one was started meanwhile.
            uiController->ContinueAfterComplete();
        }
    };
    if (scene() && context().timers) {
        // The serial in the timer's name keeps the timers of different runs apart. Without a scene
        // or timers, the call is made at once.
        context().timers->startOnce("puzzle_complete_" + std::to_string(levelSerial_), 0.5, fire);
    } else {
        fire();
    }
}

// ---------------------------------------------------------------- hints

int PuzzleController::GetHintIndex(const ActiveLevel& level, const WordData& wordData) const {
    // Returns the index of the first letter a hint could open, or -1 when the word is found, has
    // no flags or has nothing left to open. On a grid, letters known through crossings are skipped
    // too: with flags true, false, false and the second letter already known, the result is 2.
    const LevelSaveData& save = *level.levelSaveData;
    if (save.IsFound(wordData.Word)) return -1;
    const auto* flags = save.HintFlags(wordData.Word);
    if (!flags) return -1;
    int i = 0;
    while (i < int(flags->size()) && (*flags)[i]) ++i;
    if (i >= int(flags->size())) return -1;
    const int len = utf16Length(wordData.Word);
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        // The search goes on by grid cell and no longer looks at the flags, so a cell counts as
        // open only while it is unknown.
        for (; i < len; ++i) {
            const auto [r, c] = cellOf(wordData, i);
            const auto& grid = save.characterGrid;
            if (r >= 0 && r < int(grid.size()) && c >= 0 && c < int(grid[r].size()) &&
                grid[r][c] == LevelSaveData::kUnknown) {
                break;
            }
        }
    }
    return i >= len ? -1 : i;
}

// Picks the word whose next open letter comes earliest, and the first such word on a tie. With
// next indices 2, 0 and 0 the second word wins. The pair is null and -1 when no word has a letter
// left.
std::pair<const WordData*, int> PuzzleController::nextHint(const ActiveLevel& level) const {
    const WordData* chosen = nullptr;
    int best = -1;
    for (const WordData& w : level.levelData->Words()) {
        const int i = GetHintIndex(level, w);
        if (i >= 0 && (best < 0 || i < best)) {
            best = i;
            chosen = &w;
        }
    }
    return {chosen, best};
}

// Opens a whole word, the one nextHint chooses. No coins are taken here; only the coin text is
// refreshed.
void PuzzleController::ShowHint() {
    if (!CurrentActiveLevel) return;
    const ActiveLevel level = *CurrentActiveLevel;
    if (AddCombo) AddCombo();
    setCoinsText();
    const WordData* chosen = nextHint(level).first;
    if (!chosen) return;
    const int len = utf16Length(chosen->Word);
    // Letters already open are run through again, which only sets the same flag and the same
    // letter once more.
    for (int i = 0; i < len; ++i) ShowLetterForHint(level, *chosen, i);
}

// Opens a single letter and reports whether there was one to open, so a caller can tell when no
// hint was given.
bool PuzzleController::ShowLetterHint() {
    if (!CurrentActiveLevel) return false;
    const ActiveLevel level = *CurrentActiveLevel;
    const auto [chosen, best] = nextHint(level);
    if (!chosen) return false;
    ShowLetterForHint(level, *chosen, best);
    return true;
}

// The common end of all hints. It sets the flag, updates the known letters, records words that
// became complete, refreshes the board and then tests for the end of the level. An unknown word or
// an index outside its flags changes nothing.
void PuzzleController::ShowLetterForHint(const ActiveLevel& level, const WordData& wordData, int letterIndex) {
    LevelSaveData& save = *level.levelSaveData;
    auto* flags = save.HintFlags(wordData.Word);
    if (!flags || letterIndex < 0 || letterIndex >= int(flags->size())) return;
    (*flags)[letterIndex] = true;
    WordBoard* board = boardFor(level);
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        const auto [r, c] = cellOf(wordData, letterIndex);
        const std::u16string letters = toUtf16(wordData.Word);
        // The letter must be in the grid before the checks below, which read the cells and not the
        // hint flags.
        if (char16_t* cell = gridCell(save, r, c)) *cell = letters[letterIndex];
        if (CheckIsFoundWord(level, wordData) && board) board->ShowWord(wordData);
        // One letter can finish two words at once, so the word running the other way through this
        // cell is tested as well.
        const WordData* crossing = level.levelData->GetLevelWordData(!wordData.IsVerticalOnBoard, r, c);
        if (crossing && !save.IsFound(crossing->Word) && CheckIsFoundWord(level, *crossing) && board) {
            board->ShowWord(*crossing);
        }
    } else if (level.levelData->LevelType() == LevelData::Type::List) {
        // List words share no cells, so a word is complete here when all of its own flags are set.
        if (std::all_of(flags->begin(), flags->end(), [](bool f) { return f; }) && !save.IsFound(wordData.Word)) {
            addFoundWord(save, wordData.Word, level);
            if (board) board->ShowWord(wordData);
        }
    }
    if (board) board->ShowLetterForHint(wordData, letterIndex);
    if (IsBoardComplete(level)) CompleteLevel(level);
}

// Opens up to numToShowForMultiHint letters, drawn without repeats, and fewer when not enough are
// left.
void PuzzleController::ShowMultiHint() {
    if (!CurrentActiveLevel) return;
    const ActiveLevel level = *CurrentActiveLevel;
    setCoinsText();
    Random* random = scene() ? context().random : nullptr;
    // Draws an index from 0 to count - 1, so count must be at least 1. Without a random source it
    // gives 0, which makes the choice follow the order of the candidates.
    auto pick = [random](int count) { return random ? random->uniformInt(0, count - 1) : 0; };
    LevelSaveData& save = *level.levelSaveData;
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        // The unknown cells are collected once. Opening a letter makes only its own cell known, so
        // the remaining candidates stay valid during the loop.
        std::vector<std::pair<int, int>> candidates;
        for (int r = 0; r < int(save.characterGrid.size()); ++r) {
            for (int c = 0; c < int(save.characterGrid[r].size()); ++c) {
                if (save.characterGrid[r][c] == LevelSaveData::kUnknown) candidates.emplace_back(r, c);
            }
        }
        for (int k = 0; k < numToShowForMultiHint && !candidates.empty(); ++k) {
            const int at = pick(int(candidates.size()));
            const auto [r, c] = candidates[at];
            candidates.erase(candidates.begin() + at);
            int letterIndex = 0;
            if (const WordData* w = level.levelData->GetLevelWordData(r, c, letterIndex)) {
                ShowLetterForHint(level, *w, letterIndex);
            }
        }
    } else if (level.levelData->LevelType() == LevelData::Type::List) {
        // Each candidate pairs a word with its unopened letters. The draw takes a word first and
        // then a letter, so a short word has the same chance of being picked as a long one.
        std::vector<std::pair<const WordData*, std::vector<int>>> candidates;
        for (const WordData& w : level.levelData->Words()) {
            if (save.IsFound(w.Word)) continue;
            const auto* flags = save.HintFlags(w.Word);
            if (!flags) continue;
            std::vector<int> open;
            for (int i = 0; i < int(flags->size()); ++i) {
                if (!(*flags)[i]) open.push_back(i);
            }
            if (!open.empty()) candidates.emplace_back(&w, std::move(open));
        }
        for (int k = 0; k < numToShowForMultiHint && !candidates.empty(); ++k) {
            const int wi = pick(int(candidates.size()));
            auto& [word, open] = candidates[wi];
            const int ii = pick(int(open.size()));
            const int letterIndex = open[ii];
            // The pointer is copied out because word refers into candidates, and the erase below
            // would leave it dangling.
            const WordData* w = word;
            open.erase(open.begin() + ii);
            // A word without open letters is dropped, which keeps the inner draw from being called
            // with a count of 0.
            if (open.empty()) candidates.erase(candidates.begin() + wi);
            ShowLetterForHint(level, *w, letterIndex);
        }
    }
}

// Switches the mode in which the next tap on a cell picks the letter to open. Leaving it goes
// through EndPlayerSelectingHint, so the screen is told in both directions.
void PuzzleController::TogglePlayerSelectingHint() {
    if (!CurrentActiveLevel) return;
    if (playerSelectingHint_) {
        EndPlayerSelectingHint();
        return;
    }
    playerSelectingHint_ = true;
    if (uiController) uiController->UpdatePlayerSelectingHint();
}

void PuzzleController::EndPlayerSelectingHint() {
    if (!playerSelectingHint_) return;
    playerSelectingHint_ = false;
    if (uiController) uiController->UpdatePlayerSelectingHint();
}

// Taps matter only while the player is choosing a letter. For a list level, row is the word's
// index and col the letter's, as WordBoardList::CreateCell sets them; for a grid level they are
// the board position.
void PuzzleController::OnWordGridCellClicked(int row, int col) {
    if (!CurrentActiveLevel || !playerSelectingHint_) return;
    const ActiveLevel level = *CurrentActiveLevel;
    LevelSaveData& save = *level.levelSaveData;
    const auto& words = level.levelData->Words();
    if (level.levelData->LevelType() == LevelData::Type::List) {
        if (row < 0 || row >= int(words.size())) return;
        const WordData& w = words[row];
        const auto* flags = save.HintFlags(w.Word);
        // A tap on a letter that is already open costs nothing and leaves the choosing mode on, so
        // the player can tap again.
        if (save.IsFound(w.Word) || !flags || col < 0 || col >= int(flags->size()) || (*flags)[col]) return;
        ShowLetterForTargetHint(w, col);
    } else if (level.levelData->LevelType() == LevelData::Type::Grid) {
        const char16_t* cell = gridCell(save, row, col);
        // Only unknown cells pass; known letters and positions without a cell are ignored in the
        // same way.
        if (!cell || *cell != LevelSaveData::kUnknown) return;
        int letterIndex = 0;
        if (const WordData* w = level.levelData->GetLevelWordData(row, col, letterIndex)) {
            ShowLetterForTargetHint(*w, letterIndex);
        }
    }
}

// The price is taken and the mode ended before the letter is shown, since showing it may complete
// the level. Callers have already checked that the letter is still closed.
void PuzzleController::ShowLetterForTargetHint(const WordData& wordData, int letterIndex) {
    coins_ -= coinCostPerTargetHint;
    setCoinsText();
    EndPlayerSelectingHint();
    if (CurrentActiveLevel) ShowLetterForHint(*CurrentActiveLevel, wordData, letterIndex);
}

// With a multiplier of 2, 5 coins become 10 when applyMultiplier is set. The coin text isn't
// refreshed here, unlike in GiveCoinsIAP.
void PuzzleController::GiveCoins(int coins, bool applyMultiplier) {
    coins_ += applyMultiplier ? coins * coinsMultiplier : coins;
}

void PuzzleController::GiveCoinsIAP(int coins) {
    coins_ += coins;
    setCoinsText();
}

// ---------------------------------------------------------------- queries

bool PuzzleController::IsLevelLocked(const LevelData& levelData) const {
    // One level past the last completed one is open: after level 4, level 5 can be played and
    // level 6 is locked.
    return levelData.GameLevelNumber > lastCompletedLevelNumber_ + 1;
}
// The first level speaks for the category, as numbers rise within it. An empty category is not
// locked.
bool PuzzleController::IsCategoryLocked(const CategoryInfo& categoryInfo) const {
    return !categoryInfo.LevelDatas.empty() && IsLevelLocked(categoryInfo.LevelDatas.front());
}
// Follows the first category in the same way; a pack without categories is not locked.
bool PuzzleController::IsPackLocked(const PackInfo& packInfo) const {
    return !packInfo.categoryInfos.empty() && IsCategoryLocked(packInfo.categoryInfos.front());
}
bool PuzzleController::IsLevelCompleted(const LevelData& levelData) const {
    return levelData.GameLevelNumber <= lastCompletedLevelNumber_;
}
// The last level decides here, which rests on numbers rising in order. An empty category doesn't
// count as completed.
bool PuzzleController::IsCategoryCompleted(const CategoryInfo& categoryInfo) const {
    return !categoryInfo.LevelDatas.empty() && IsLevelCompleted(categoryInfo.LevelDatas.back());
}
// Only the last category is asked, so if that one is empty, the pack isn't completed.
bool PuzzleController::IsPackCompleted(const PackInfo& packInfo) const {
    return !packInfo.categoryInfos.empty() && IsCategoryCompleted(packInfo.categoryInfos.back());
}
bool PuzzleController::IsLastLevelInGameCompleted() const {
    return !packInfos.empty() && IsPackCompleted(packInfos.back());
}

// Null for an index outside its list at any of the three steps. The pointer leads into packInfos
// and is valid as long as those lists aren't changed.
LevelData* PuzzleController::GetLevelData(int packIndex, int categoryIndex, int levelIndex) {
    if (packIndex < 0 || packIndex >= int(packInfos.size())) return nullptr;
    auto& cats = packInfos[packIndex].categoryInfos;
    if (categoryIndex < 0 || categoryIndex >= int(cats.size())) return nullptr;
    auto& levels = cats[categoryIndex].LevelDatas;
    if (levelIndex < 0 || levelIndex >= int(levels.size())) return nullptr;
    return &levels[levelIndex];
}

// Hands out the shared record itself, so changes made through it end up in the save. Null means
// the level has no stored progress.
std::shared_ptr<LevelSaveData> PuzzleController::GetLevelSaveData(const std::string& levelId) const {
    for (const auto& [key, value] : levelSaveDatas) {
        if (key == levelId) return value;
    }
    return nullptr;
}

// ---------------------------------------------------------------- save

std::filesystem::path PuzzleController::SaveFilePath() const { return dataFolder / (saveFileName + ".json"); }

// Levels are written as an array of id and data pairs in list order. Completed levels aren't among
// them; lastCompletedLevelNumber stands for those.
nlohmann::ordered_json PuzzleController::Save() const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const auto& [id, data] : levelSaveDatas) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry[stored::id] = id;
        entry[stored::data] = data->Save();
        levels.push_back(entry);
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc[stored::version] = SaveVersion;
    doc[stored::levels] = levels;
    doc[stored::coins] = coins_;
    doc[stored::gamePoints] = gamePoints_;
    doc[stored::numLevelsTillAdShown] = numLevelsTillAdShows_;
    doc[stored::lastCompletedLevelNumber] = lastCompletedLevelNumber_;
    return doc;
}

// Looks for progress in two places: first the controller's own older file, then its part of the
// shared save document. The older file is moved or removed after reading so that it doesn't
// override newer progress at the next start. False means nothing could be read, and start() then
// sets the beginning values.
bool PuzzleController::LoadSave() {
    levelSaveDatas.clear();
    const std::filesystem::path older = SaveFilePath();
    std::error_code ec;
    // If saveFileName led to the shared save file, that file would be taken for the older one and
    // removed after reading, hence the comparison of names.
    if (!dataFolder.empty() && older.filename() != SaveFileManager::kFileName &&
        std::filesystem::is_regular_file(older, ec)) {
        std::ifstream in(older, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string contents = text.str();
        nlohmann::json doc = parseBoundedJson(contents);
        if (in && !doc.is_discarded()) {
            ParseSaveData(doc);
            // The file is closed before it is moved or removed, as some platforms refuse both
            // while it is open.
            in.close();
            if (logSaveRepairs()) {
                // What had to be repaired stays readable as it was.
                if (auto aside = AtomicFile::moveAside(sharedLog(), older, clockOf(*this).now().fileStamp())) {
                    logOf(*this).error("GameController: the older save file is kept as " + aside->string());
                }
            } else if (!std::filesystem::remove(older, ec)) {
                logOf(*this).warning("GameController: could not remove the older save file " + older.string());
            }
            return true;
        }
        // Deleting a file we could not read would lose the player's progress for good.
        logOf(*this).error("GameController: the older save file " + older.string() + " is not readable; left in place");
    }
    SaveFileManager* saves = scene() ? context().saves : nullptr;
    if (!saves) return false;
    // The shared document is asked for the part stored under this controller's name; without one
    // there is no progress to load.
    const auto doc = saves->document(saveFileName);
    if (!doc) return false;
    ParseSaveData(*doc);
    // The text as it was read is put aside when repairs were needed, because the next save would
    // write the repaired state over it.
    if (logSaveRepairs()) saves->keepReadTextAside("the puzzle progress needed repairs");
    return true;
}

// Logs each repair of the last parse and tells the caller whether there were any, which decides if
// the original is kept.
bool PuzzleController::logSaveRepairs() const {
    for (const auto& line : saveRepairs_) logOf(*this).error("GameController: save " + line);
    return !saveRepairs_.empty();
}

// Reads version 1 and SaveVersion. Both share the counters and level records, but only SaveVersion
// stores the last completed level; version 1 marks completed levels one by one, and the number is
// worked out from those marks. levelSaveDatas is not emptied here, so the caller has to do that
// first, as LoadSave does.
void PuzzleController::ParseSaveData(const nlohmann::json& json) {
    SaveDocReader reader;
    const std::string path = saveFileName;
    if (!json.is_object()) reader.note(path, json, "not an object; read as empty");
    reader.expectOnly(json,
                      {stored::version, stored::levels, stored::coins, stored::gamePoints, stored::numLevelsTillAdShown,
                       stored::lastCompletedLevelNumber},
                      path);
    const int version = reader.getInt(json, stored::version, path);
    // A missing version isn't refused here; the record is then read by the value getInt returned.
    if (json.is_object() && json.contains(stored::version) && version != 1 && version != SaveVersion) {
        // A later game's progress read as an older one would be written back as nothing.
        reader.note(path + "." + stored::version, json[stored::version],
                    "not a version this game reads; the progress is not read");
        // The counters are reset, and the note goes into saveRepairs_, so LoadSave keeps the
        // unread original aside.
        gamePoints_ = numLevelsTillAdShows_ = coins_ = lastCompletedLevelNumber_ = 0;
        saveRepairs_ = std::move(reader.repairs);
        return;
    }
    gamePoints_ = reader.getInt(json, stored::gamePoints, path);
    numLevelsTillAdShows_ = reader.getInt(json, stored::numLevelsTillAdShown, path);
    coins_ = reader.getInt(json, stored::coins, path);
    lastCompletedLevelNumber_ = 0;
    if (version == SaveVersion) lastCompletedLevelNumber_ = reader.getInt(json, stored::lastCompletedLevelNumber, path);
    std::unordered_set<std::string> completed;
    const auto& levels = reader.getArray(json, stored::levels, path);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const nlohmann::json& entry = levels[i];
        const std::string entryPath = path + ".levels[" + std::to_string(i) + "]";
        reader.expectOnly(entry, {stored::id, stored::data}, entryPath);
        const std::string id = reader.getString(entry, stored::id, entryPath);
        const nlohmann::json& data = reader.getObject(entry, stored::data, entryPath);
        auto record = std::make_shared<LevelSaveData>(data, reader, entryPath + ".data");
        if (version == SaveVersion) {
            storeLevelSaveData(id, std::move(record));
        } else {
            // The mark is read from the raw data, because LevelSaveData accepts that key without
            // storing it.
            if (reader.getBool(data, stored::completed, entryPath + ".data")) completed.insert(id);
            // Older saves may hold records without progress. Dropping them means the list holds
            // only levels that were really begun.
            if (record->HasChanged()) storeLevelSaveData(id, std::move(record));
        }
    }
    saveRepairs_ = std::move(reader.repairs);
    // This waits until all entries are read, since the whole set of completed ids is needed.
    if (version != SaveVersion && !completed.empty()) {
        lastCompletedLevelNumber_ = FindLastCompletedLevelNumber(completed);
    }
}

// Walks the levels in game order and keeps the number of the last match, so completed levels 1, 2
// and 5 give 5. Ids that no longer belong to a level are ignored, and with no match the result is
// 0. The packs must be loaded and numbered by then.
int PuzzleController::FindLastCompletedLevelNumber(const std::unordered_set<std::string>& completedLevelIds) {
    int last = 0;
    for (PackInfo& pack : packInfos) {
        for (CategoryInfo& cat : pack.categoryInfos) {
            for (LevelData& level : cat.LevelDatas) {
                if (completedLevelIds.count(level.Id())) last = level.GameLevelNumber;
            }
        }
    }
    return last;
}

}  // namespace lollan

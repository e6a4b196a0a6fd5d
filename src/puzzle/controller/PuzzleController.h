#pragma once
// The one puzzle controller: the pack configuration and level progress, starting
// levels, judging the words formed on the wheel, hints, coins, completing a level,
// and the save document kept by the save-file manager. The level-rules layer plugs in
// through AddCombo, comboBroken, foundWord and completeHandle.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Automation.h"
#include "platform/core/scene/Component.h"
#include "platform/core/storage/AssetSource.h"
#include "platform/core/storage/SaveFileManager.h"
#include "puzzle/level/ActiveLevel.h"
#include "puzzle/level/PackInfo.h"
#include "puzzle/level/WordMeanings.h"
#include "state/GameServices.h"
#include "state/StoredKeys.h"

namespace lollan {

class WordBoard;
class WordBoardGrid;
class WordBoardList;
class LetterWheel;
class SelectedLetters;
class ExtraWords;
class CoinController;
class UIController;
class LevelSaveData;
class LoadExtraWordsWorker;
class WordData;
class GameServices;

class PuzzleController : public ComponentBase<PuzzleController>, public Saveable, public IAutomationProvider {
public:
    static constexpr int SaveVersion = 2;

    WordBoardGrid* wordBoardGrid = nullptr;
    WordBoardList* wordBoardList = nullptr;
    LetterWheel* letterWheel = nullptr;
    SelectedLetters* selectedLetters = nullptr;
    ExtraWords* extraWords = nullptr;
    CoinController* coinController = nullptr;
    UIController* uiController = nullptr;
    std::string saveFileName = stored::puzzleSaveId;
    std::string wordFile = "words/dictionary.txt";    // below the asset folder
    std::string meaningsFile = "words/meanings.txt";  // below the asset folder; loaded with the words
    std::string packsFile = "packs.json";             // below the asset folder, level files in levels/
    int coinsToStart = 500;
    int coinsMultiplier = 1;
    int coinCostPerHint = 10;
    int coinCostPerTargetHint = 25;
    int coinCostPerMultiHint = 50;
    int numToShowForMultiHint = 3;
    int numLevelsTillAd = 3;
    bool debugDisableLocking = false;
    std::vector<PackInfo> packInfos;
    std::function<void(int, int)> foundWord;
    std::vector<std::pair<std::string, std::shared_ptr<LevelSaveData>>> levelSaveDatas;
    std::unique_ptr<LoadExtraWordsWorker> loadExtraWordsWorker;
    std::optional<std::unordered_set<std::string>> allWords;
    std::optional<WordMeanings> meanings;
    std::optional<ActiveLevel> CurrentActiveLevel;
    std::function<void()> AddCombo;
    std::function<void()> comboBroken;
    std::function<void(const void*)> completeHandle;

    explicit PuzzleController(AssetSource assets = AssetSource(std::filesystem::path()));
    // Where the level files and packs.json are read from; empty in tests that fill packInfos.
    const AssetSource& assets() const { return assets_; }
    PuzzleController(const PuzzleController& o);
    ~PuzzleController() override;

    // --- level control ---
    void StartLevel(int gameLevelNumber);
    // Starts the level with its saved progress when it was left unfinished, else afresh.
    void ContinueLevel(int gameLevelNumber);
    void StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, int levelIndex);
    void StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData);
    void StartLevel(const ActiveLevel& level);

    // --- input ---
    void OnSelectedLettersUpdated(const std::string& letters);
    void OnWordSelected(const std::string& word);
    void OnWordGridCellClicked(int row, int col);

    // --- hints and coins ---
    void ShowHint();
    void ShowMultiHint();
    void TogglePlayerSelectingHint();
    void EndPlayerSelectingHint();
    void GiveCoins(int coins, bool applyMultiplier);
    void GiveCoinsIAP(int coins);

    int CoinCostPerHint() const { return coinCostPerHint; }
    int CoinCostPerTargetHint() const { return coinCostPerTargetHint; }
    int CoinCostPerMultiHint() const { return coinCostPerMultiHint; }
    int Coins() const { return coins_; }
    int GamePoints() const { return gamePoints_; }
    int NumLevelsTillAdShows() const { return numLevelsTillAdShows_; }
    bool PlayerSelectingHint() const { return playerSelectingHint_; }
    int LastCompletedLevelNumber() const { return lastCompletedLevelNumber_; }
    bool DebugDisableLocking() const { return false; }
    std::vector<PackInfo>& PackInfos() { return packInfos; }

    // --- words found ---
    // The last word found in the running level (board or extra), or "".
    std::string LastFoundWord() const;
    // The last word of the running level that counted for nothing (neither an answer nor
    // in the dictionary), as the wheel spelled it; "" when there is none.
    const std::string& LastRefusedWord() const { return lastRefusedWord_; }
    // The running level's extra words, in the order found.
    std::vector<std::string> FoundExtraWords() const;
    // Null until the loader has finished.
    const WordMeanings* Meanings() const { return meanings ? &*meanings : nullptr; }

    // --- queries ---
    bool IsLevelLocked(const LevelData& levelData) const;
    bool IsCategoryLocked(const CategoryInfo& categoryInfo) const;
    bool IsPackLocked(const PackInfo& packInfo) const;
    bool IsLevelCompleted(const LevelData& levelData) const;
    bool IsCategoryCompleted(const CategoryInfo& categoryInfo) const;
    bool IsPackCompleted(const PackInfo& packInfo) const;
    bool IsLastLevelInGameCompleted() const;
    LevelData* GetLevelData(int packIndex, int categoryIndex, int levelIndex);
    std::shared_ptr<LevelSaveData> GetLevelSaveData(const std::string& levelId) const;

    // Hint position of a word: its first letter neither hinted nor (grid) known, or -1.
    int GetHintIndex(const ActiveLevel& level, const WordData& wordData) const;
    // The word whose next hidden letter comes first, and that letter; null when none is left.
    std::pair<const WordData*, int> nextHint(const ActiveLevel& level) const;
    // One letter of the word ShowHint would choose; false when nothing is left to reveal.
    bool ShowLetterHint();

    // --- save ---
    std::string SaveId() const { return saveFileName; }
    std::filesystem::path SaveFilePath() const;
    nlohmann::ordered_json Save() const;
    bool LoadSave();
    void ParseSaveData(const nlohmann::json& json);
    // What the last ParseSaveData had to coerce, clamp or drop, one line each;
    // LoadSave logs them and keeps the file as it was.
    const std::vector<std::string>& SaveRepairs() const { return saveRepairs_; }
    int FindLastCompletedLevelNumber(const std::unordered_set<std::string>& completedLevelIds);

    // Saveable
    std::string saveId() const override { return saveFileName; }
    nlohmann::ordered_json toSaveDocument() override { return Save(); }

    // Times the completion hook came due since start (the hook itself may be empty).
    int completeCount() const { return completeCount_; }
    // The dictionary has been taken from its loader.
    bool dictionaryLoaded() const { return allWords.has_value(); }
    // Waits (bounded) for the loader and takes its words; for scripted runs and tests.
    bool waitForDictionary(int milliseconds);
    // Where the persistent data lives (the older separate save file); set by the app.
    std::filesystem::path dataFolder;

    // Component
    static const ComponentFields<PuzzleController>& fields();
    void configure(ComponentSettings& s) override;
    void start() override;
    void update(float dt) override;
    void registerAutomation(AutomationRegistry& registry) override;

private:
    WordBoard* boardFor(const ActiveLevel& level) const;
    void FoundWord(const ActiveLevel& level, const WordData& wordData);
    void FoundExtraWord(const ActiveLevel& level, const std::string& word);
    std::vector<const WordData*> CheckForFoundWords(const ActiveLevel& level, const WordData& wordData);
    bool CheckIsFoundWord(const ActiveLevel& level, const WordData& wordData);
    bool IsBoardComplete(const ActiveLevel& level) const;
    void CompleteLevel(const ActiveLevel& level);
    void ShowLetterForHint(const ActiveLevel& level, const WordData& wordData, int letterIndex);
    void ShowLetterForTargetHint(const WordData& wordData, int letterIndex);
    void writeLetters(const ActiveLevel& level, const WordData& wordData);
    void addFoundWord(LevelSaveData& save, const std::string& word, const ActiveLevel& level);
    void storeLevelSaveData(const std::string& id, std::shared_ptr<LevelSaveData> data);
    void setCoinsText();
    void takeDictionaryIfReady();
    void dragLetters(const std::string& word, bool release, AutomationDriver& driver);
    nlohmann::ordered_json dumpSection() const;
    bool logSaveRepairs() const;

    AssetSource assets_;
    int coins_ = 0;
    int gamePoints_ = 0;
    int numLevelsTillAdShows_ = 0;
    bool playerSelectingHint_ = false;
    int lastCompletedLevelNumber_ = 0;
    int completeCount_ = 0;
    // Each start of a level gets a new serial; completion happens once per serial.
    int levelSerial_ = 0;
    std::string lastRefusedWord_;
    int completedSerial_ = -1;
    SaveFileManager* registeredWith_ = nullptr;
    GameServices* enlistedIn_ = nullptr;
    std::vector<std::string> saveRepairs_;
};

}  // namespace lollan

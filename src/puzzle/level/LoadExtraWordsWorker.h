#pragma once
// Builds the extra-words dictionary off the main thread: one word per line, trimmed and
// lower-cased into a hash set; then reads and indexes the words' meanings, when a meanings
// file is named. The main thread reads allWords and meanings only after Stopped() is set;
// the worker never touches them after that.
#include <filesystem>
#include <string>
#include <unordered_set>

#include "platform/core/storage/AssetSource.h"
#include "puzzle/level/WordMeanings.h"
#include "puzzle/level/Worker.h"

namespace lollan {

class LoadExtraWordsWorker : public Worker {
public:
    explicit LoadExtraWordsWorker(std::string contents = {});
    ~LoadExtraWordsWorker() override;

    std::string wordFileContents;
    std::unordered_set<std::string> allWords;
    std::filesystem::path meaningsFile;  // empty: no meanings
    AssetSource assets;                  // where meaningsFile is read from
    WordMeanings meanings;

protected:
    void Begin() override;
    void DoWork() override;
};

}  // namespace lollan

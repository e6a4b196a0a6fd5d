#pragma once
// Builds the extra-words dictionary off the main thread: one word per line, trimmed and
// lower-cased into a hash set. The main thread reads allWords only after Stopped() is set;
// the worker never touches it after that.
#include <string>
#include <unordered_set>

#include "puzzle/level/Worker.h"

namespace lollan {

class LoadExtraWordsWorker : public Worker {
public:
    explicit LoadExtraWordsWorker(std::string contents = {});
    ~LoadExtraWordsWorker() override;

    std::string wordFileContents;
    std::unordered_set<std::string> allWords;

protected:
    void Begin() override;
    void DoWork() override;
};

}  // namespace lollan

/*
 * Splits the word text into lines and gathers them, folded, in a hash set on the worker's thread,
 * then indexes the meanings if a file is named. Worker's loop calls Begin, which empties the set,
 * and then DoWork, which does everything in one pass and asks the loop to end.
 */
#include "puzzle/level/LoadExtraWordsWorker.h"

#include <sstream>
#include <string_view>

#include "platform/core/Log.h"
#include "puzzle/level/LetterFold.h"

namespace lollan {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

LoadExtraWordsWorker::LoadExtraWordsWorker(std::string contents) : wordFileContents(std::move(contents)) {}

// Must happen here: by the time the base destructor runs, the set and the meanings that DoWork
// fills are already destroyed.
LoadExtraWordsWorker::~LoadExtraWordsWorker() { StopAndJoin(); }

void LoadExtraWordsWorker::Begin() { allWords = {}; }

void LoadExtraWordsWorker::DoWork() {
    const std::string_view text(wordFileContents);
    std::string word;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        word.clear();
        for (char c : text.substr(start, end - start)) {
            if (c != '\r') word.push_back(c);
        }
        size_t first = 0;
        size_t last = word.size();
        while (first < last && isSpace(word[first])) ++first;
        while (last > first && isSpace(word[last - 1])) --last;
        allWords.insert(foldWord(std::string_view(word).substr(first, last - first)));
        start = end + 1;
    }
    // The words are complete by now, so an unreadable meanings file costs only the meanings.
    if (!meaningsFile.empty()) {
        if (auto text = assets.read(meaningsFile, kMaxWordListBytes)) {
            meanings.parse(*text);
        } else {
            sharedLog().error("Cannot read word meanings: " + meaningsFile.string());
        }
    }
    // The dictionary is read exactly once.
    Stop();
}

}  // namespace lollan

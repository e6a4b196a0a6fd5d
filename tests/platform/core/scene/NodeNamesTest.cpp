/*
 * Checks that the node names the code looks up occur in the shipped scene files. One pass over the
 * scenes folder gathers names into a set, then each listed path is cut at its slashes and every
 * step is looked up in that set. The steps are tested one by one, so the set says nothing about
 * which node is whose parent. The scenes are only parsed as JSON; no loader or component is
 * involved.
 */
#include "platform/core/scene/NodeNames.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace lollan {
namespace {

// Walks the whole document and keeps each string stored under the key "name", at any depth. It
// does not ask whether the object is a node, so a component setting with that key is gathered too.
// Values that are neither object nor array end the walk.
void collectNames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        // The type test matters because get<std::string> throws on another type; an object whose
        // "name" is not a string is still searched further down.
        if (const auto name = j.find("name"); name != j.end() && name->is_string())
            out.insert(name->get<std::string>());
        // Goes through every key and not just "children", so names are found wherever the file
        // nests them.
        for (const auto& [key, value] : j.items()) collectNames(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) collectNames(value, out);
    }
}

std::set<std::string> shippedNodeNames() {
    // A set, because many scenes repeat the same names and only their presence counts.
    std::set<std::string> names;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(LOLLAN_ASSET_DIR) / "scenes")) {
        // Only the last extension is compared, so a file ending in ".json.cbor" is skipped and its
        // JSON is read instead.
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // A file that cannot be read or parsed makes parse throw, which fails the test instead of
        // quietly leaving that file's names out.
        collectNames(nlohmann::json::parse(in), names);
    }
    return names;
}

// A name the code looks up that no shipped scene has finds nothing at run time, silently.
// Each step of each path must be a node of some shipped scene; a prefix is tried with the
// first number the code appends. (The free list's second and third stars are made in code.)
TEST(NodeNamesTest, EveryNameTheCodeLooksUpIsInTheShippedScenes) {
    const auto names = shippedNodeNames();
    // Stops at once when no names were gathered; otherwise every entry below would be reported as
    // missing and bury the real cause.
    ASSERT_FALSE(names.empty());
    // The table is kept by hand: a constant added to the header is checked only once it has a row
    // here. The second value is empty for a complete path, and for a prefix it holds the digits to
    // append, 0 or 1 according to where that series starts.
    const struct {
        std::string_view path;
        std::string_view number;
    } cases[] = {
        {nodes::canvas, ""},
        {nodes::mainMenu, ""},
        {nodes::modeMenu, ""},
        {nodes::storyMap, ""},
        {nodes::freeList, ""},
        {nodes::store, ""},
        {nodes::vipClub, ""},
        {nodes::settings, ""},
        {nodes::dailySignIn, ""},
        {nodes::lives, ""},
        {nodes::cashOut, ""},
        {nodes::level, ""},
        {nodes::levelStart, ""},
        {nodes::levelTimeOut, ""},
        {nodes::pause, ""},
        {nodes::levelResult, ""},
        {nodes::landUnlock, ""},
        {nodes::image, ""},
        {nodes::label, ""},
        {nodes::text, ""},
        {nodes::background, ""},
        {nodes::amount, ""},
        {nodes::packPrice, ""},
        {nodes::loadBar, ""},
        {nodes::loadText, ""},
        {nodes::startButton, ""},
        {nodes::nameInput, ""},
        {nodes::storyButton, ""},
        {nodes::freeButton, ""},
        {nodes::shopButton, ""},
        {nodes::setButton, ""},
        {nodes::dialog, ""},
        {nodes::dialogText, ""},
        {nodes::chapterNumber, ""},
        {nodes::chapterLock, ""},
        {nodes::chapterNeedStars, ""},
        {nodes::chapterOpen, ""},
        {nodes::chapterLeft, ""},
        {nodes::chapterRight, ""},
        {nodes::chapterStar1, ""},
        {nodes::chapterStar2, ""},
        {nodes::chapterStar3, ""},
        {nodes::storyBack, ""},
        {nodes::storyChapter, "1"},
        {nodes::freeBack, ""},
        {nodes::freeEntry, "1"},
        {nodes::entryTitle, ""},
        {nodes::entryLevels, ""},
        {nodes::entryUpdate, ""},
        {nodes::entryAllStars, ""},
        {nodes::entryAllPlayed, ""},
        {nodes::entryGroup, "1"},
        {nodes::entryLevel, "1"},
        {nodes::buttonNumber, ""},
        {nodes::buttonTitle, ""},
        {nodes::buttonLock, ""},
        {nodes::levelStar1, ""},
        {nodes::levelBest, ""},
        {nodes::levelTime, ""},
        {nodes::currentLand, ""},
        {nodes::slotClaimed, ""},
        {nodes::slotMark, ""},
        {nodes::gift, "0"},
        {nodes::gift0, ""},
        {nodes::gift1, ""},
        {nodes::gift2, ""},
        {nodes::gift3, ""},
        {nodes::gift4, ""},
        {nodes::gift5, ""},
        {nodes::gift6, ""},
        {nodes::bundleDiamonds, ""},
        {nodes::bundleHints, ""},
        {nodes::bundleTimes, ""},
        {nodes::cashBundleCash, ""},
        {nodes::cashBundleDiamonds, ""},
        {nodes::progressBar, ""},
        {nodes::resultLayout, "0"},
        {nodes::freeModeResult, ""},
        {nodes::wheelSlice, "0"},
        {nodes::wheelSliceText, "0"},
        {nodes::storePicture, "1"},
        {nodes::storeVipLine, ""},
        {nodes::offerTitle, ""},
        {nodes::offerLabel, ""},
        {nodes::vipPanel, ""},
        {nodes::vipPackDiamonds, ""},
        {nodes::vipPackTimes, ""},
        {nodes::vipPackHints, ""},
        {nodes::vipPackDays, ""},
        {nodes::vipPerk1, ""},
        {nodes::vipPerk2, ""},
        {nodes::refillPrice, ""},
        {nodes::reduceHP, ""},
        {nodes::letterBackground, ""},
        {nodes::sheetFailNote, ""},
        {nodes::sheetProduct, ""},
        {nodes::sheetPrice, ""},
        {nodes::sheetCardStatus, ""},
        {nodes::sheetClose, ""},
        {nodes::sheetCloseLabel, ""},
        {nodes::sheetStatus, ""},
    };
    // The number is joined to the end of the path, so it completes the last step only. With "A/B"
    // and "1" the steps tried are "A" and "B1".
    for (const auto& c : cases) {
        std::string path(c.path);
        path += c.number;
        // Taken after the number is appended, because growing the string may move its characters
        // and leave an earlier view dangling.
        std::string_view rest = path;
        while (!rest.empty()) {
            const auto slash = rest.find('/');
            // With no slash left, find gives npos and substr takes all that remains, so the last
            // step needs no special case here.
            const std::string step(rest.substr(0, slash));
            // EXPECT rather than ASSERT, so one run lists every missing step. An empty step, as
            // "A//B" would give, is looked up like any other name.
            EXPECT_TRUE(names.count(step)) << "\"" << step << "\" of \"" << path << "\"";
            // After the last step the view becomes empty, which ends the loop. The test for npos
            // is needed because npos + 1 wraps round to 0 and would start the same step again, for
            // ever.
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
    }
}

}  // namespace
}  // namespace lollan

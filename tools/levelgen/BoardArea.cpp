/*
 * Works out how many rows and columns a word board can have before its cells become too small to
 * read. The scene file is parsed, its "Board" node supplies width and height, and a grid node
 * below it may supply the cell spacing; these go into the limit calculation. A bad scene gives an
 * error text and no limits.
 */
#include "BoardArea.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Checker.h"

namespace levelgen {

namespace {

// Searches depth first and returns a pointer into the given document, so that document must
// outlive the result.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name) {
    if (!node.is_object()) return nullptr;
    if (node.value("name", std::string()) == name) return &node;
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (const auto& child : *it) {
            if (const auto* found = findNode(child, name)) return found;
        }
    }
    return nullptr;
}

}  // namespace

GridLimits gridLimitsFor(float width, float height, float spacing) {
    GridLimits limits;
    limits.width = width;
    limits.height = height;
    // n cells have n - 1 gaps, so adding one spacing to the length allows a plain division. With a
    // cell of 40 and spacing 10, a length of 290 gives 300 / 50 = 6. A length too short for one
    // cell still yields 1.
    auto fit = [&](float length) {
        const int n = static_cast<int>(std::floor((length + spacing) / (kMinReadableCell + spacing)));
        return std::clamp(n, 1, kMaxGridSide);
    };
    limits.maxRows = fit(height);
    limits.maxCols = fit(width);
    return limits;
}

std::optional<GridLimits> gridLimitsFromScene(const std::filesystem::path& sceneFile, std::string& error) {
    std::ifstream in(sceneFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a missing file reads as empty text and is discarded like
    // malformed JSON.
    const auto scene = nlohmann::json::parse(text.str(), nullptr, false);
    if (scene.is_discarded()) {
        error = "cannot read the scene " + sceneFile.string();
        return std::nullopt;
    }
    const auto* board = findNode(scene, "Board");
    if (!board || !board->contains("size") || !(*board)["size"].is_array() || (*board)["size"].size() != 2) {
        error = sceneFile.filename().string() + " has no \"Board\" node with a size";
        return std::nullopt;
    }
    float spacing = 0;
    if (const auto* grid = findNode(*board, "WordBoardGrid")) {
        for (const auto& c : grid->value("components", nlohmann::json::array())) {
            if (c.value("class", std::string()) == "WordBoardGrid") spacing = c.value("cellSpacing", 0.0f);
        }
    }
    return gridLimitsFor((*board)["size"][0].get<float>(), (*board)["size"][1].get<float>(), spacing);
}

}  // namespace levelgen

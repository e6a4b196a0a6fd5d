#include "ui/TextFitter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/InputField.h"

namespace lollan {
namespace {

// Half a point of slack: a measure that rounds up must not shrink a text that fits.
constexpr float kSlack = 0.5f;

bool fitsAt(const TextMeasurer& measurer, const Text& text, Vec2 box, bool wrapped) {
    const Vec2 m = measurer.measure(text, wrapped ? box.x : 0.0f);
    return m.x <= box.x + kSlack && m.y <= box.y + kSlack;
}

bool ownedByInput(const Node& node) {
    // The field sits on the text's node or on its parent.
    const Node* parent = node.parent();
    for (const Node* n : {&node, parent}) {
        const auto* field = n ? n->getComponent<InputField>() : nullptr;
        if (field && field->textComponent && field->textComponent->node() == &node) return true;
    }
    return false;
}

// The code points of `text`, so an ellipsis never cuts a letter in half.
std::vector<std::string> codePoints(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        n = std::min(n, text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

int TextFitter::floorFor(int designedSize, float scale) {
    const int scaled = std::max(1, int(std::lround(float(designedSize) * scale)));
    return std::min(scaled, std::max(kFloorMin, int(std::lround(float(scaled) * kFloorShare))));
}

void TextFitter::fit(const TextMeasurer& measurer, Text& text, Vec2 box, int designedSize, HorizontalWrap designedWrap,
                     const std::string& source, float scale, bool shrinkOnly) {
    if (text.text() != source) text.setText(source);
    const int full = std::max(1, int(std::lround(float(designedSize) * scale)));
    const int floor = floorFor(designedSize, scale);
    text.setWrap(designedWrap);
    const bool wraps = designedWrap == HorizontalWrap::Wrap;
    // Shrink first, keeping the text's own wrap.
    for (int size = full; size >= floor; --size) {
        text.setFontSize(size);
        if (fitsAt(measurer, text, box, wraps)) return;
    }
    // A field's typing is the player's: it only shrinks.
    if (shrinkOnly) return;
    // Then onto more lines, largest size first.
    if (!wraps) {
        text.setWrap(HorizontalWrap::Wrap);
        for (int size = full; size >= floor; --size) {
            text.setFontSize(size);
            if (fitsAt(measurer, text, box, true)) return;
        }
        text.setWrap(designedWrap);
    }
    // A rich text keeps its tags whole; a plain one ends in an ellipsis at the floor.
    text.setFontSize(floor);
    if (source.find('<') != std::string::npos) return;
    std::vector<std::string> points = codePoints(source);
    while (!points.empty()) {
        points.pop_back();
        std::string cut;
        for (const auto& p : points) cut += p;
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        text.setText(cut + "…");
        if (fitsAt(measurer, text, box, wraps)) return;
    }
}

void TextFitter::setTextScale(float scale) {
    textScale_ = scale > 0 ? scale : 1.0f;
    fitShownTexts();
}

void TextFitter::fitShownTexts() {
    Scene* s = scene();
    Node* canvas = s ? s->findRoot(nodes::canvas) : nullptr;
    // Only real glyph metrics can say what fits: without a renderer's, texts stay as set.
    const TextMeasurer* measurer = s ? s->context().textMeasurer : nullptr;
    if (!canvas || !measurer) return;
    // Forget the texts gone.
    for (auto it = fitted_.begin(); it != fitted_.end();) {
        Node* n = it->second.node.get();
        if (!n || n->getComponent<Text>() != it->first) it = fitted_.erase(it);
        else ++it;
    }
    for (Text* text : canvas->getComponentsInChildren<Text>(false)) {
        Node* n = text->node();
        if (!n || !text->enabled()) continue;
        const Vec2 box = n->size();
        if (box.x <= 0 || box.y <= 0) continue;
        auto [it, fresh] = fitted_.try_emplace(text);
        Fitted& f = it->second;
        if (fresh) {
            f.node = n;
            f.designedSize = text->fontSize();
            f.designedWrap = text->wrap();
        } else if (f.revision == text->revision() && f.box == box && f.scale == textScale_) {
            continue;
        }
        // A change the fitter did not make is the panel's: its text is the new source.
        if (fresh || f.revision != text->revision()) f.source = text->text();
        f.box = box;
        f.scale = textScale_;
        fit(*measurer, *text, box, f.designedSize, f.designedWrap, f.source, textScale_, ownedByInput(*n));
        f.revision = text->revision();
    }
}

void TextFitter::update(float /*dt*/) { fitShownTexts(); }

}  // namespace lollan

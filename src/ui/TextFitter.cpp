#include "ui/TextFitter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/scene/SceneContext.h"
#include "platform/core/widgets/Image.h"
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

// A box on the screen, y up.
struct ScreenBox {
    float x0, y0, x1, y1;
    bool overlaps(const ScreenBox& o) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kSlack && std::min(y1, o.y1) - std::max(y0, o.y0) > kSlack;
    }
    bool inside(const ScreenBox& o) const {
        return x0 >= o.x0 - kSlack && y0 >= o.y0 - kSlack && x1 <= o.x1 + kSlack && y1 <= o.y1 + kSlack;
    }
};

ScreenBox screenBox(const Node& n, float lx0, float ly0, float lx1, float ly1) {
    const Vec2 a = n.localToScreen({lx0, ly0}), b = n.localToScreen({lx1, ly1});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

ScreenBox nodeBox(const Node& n) {
    const Rect r = n.localRect();
    return screenBox(n, r.x, r.y, r.x + r.width, r.y + r.height);
}

// Where a text of measured size `m` is drawn: placed in its node by its alignment.
ScreenBox drawnBox(const Text& text, Vec2 m) {
    const Node& n = *text.node();
    const Rect r = n.localRect();
    const float fx = textAnchorFraction(text.alignment(), 0), fy = textAnchorFraction(text.alignment(), 1);
    const float x0 = r.x + (r.width - m.x) * fx;
    const float top = r.y + r.height - (r.height - m.y) * fy;  // the fraction runs from the top
    return screenBox(n, x0, top - m.y, x0 + m.x, top);
}

// What a growing text must keep clear of: the shown texts and pictures beside it, as
// drawn now. A picture that holds the text whole is its backdrop, not a neighbour, and
// faint sheens and glows lie under everything by design.
struct Neighbours {
    std::vector<ScreenBox> texts, pictures;

    Neighbours(const TextMeasurer& measurer, const Node& self) {
        const Node* parent = self.parent();
        if (!parent) return;
        for (const auto& sibling : parent->children()) {
            const Node& n = *sibling;
            // A neighbour still fading in counts: what is laid out, not what shows this frame.
            if (&n == &self || !n.activeInHierarchy()) continue;
            if (const auto* t = n.getComponent<Text>()) {
                if (!t->enabled() || t->text().empty()) continue;
                const Vec2 m = measurer.measure(*t, t->wrap() == HorizontalWrap::Wrap ? n.width() : 0.0f);
                texts.push_back(drawnBox(*t, m));
            } else if (const auto* i = n.getComponent<Image>(); i && i->enabled() && i->alpha() >= 0.5f &&
                                                                n.width() > 0 && n.height() > 0 &&
                                                                i->sprite.find("glow") == std::string::npos) {
                pictures.push_back(nodeBox(n));
            }
        }
    }
    bool clear(const ScreenBox& b) const {
        for (const auto& t : texts)
            if (b.overlaps(t)) return false;
        for (const auto& p : pictures)
            if (b.overlaps(p) && !b.inside(p)) return false;
        return true;
    }
};

}  // namespace

int TextFitter::floorFor(int designedSize) {
    const int size = std::max(1, designedSize);
    return std::min(size, std::max(kFloorMin, int(std::lround(float(size) * kFloorShare))));
}

namespace {

// The largest size in [lo, hi] at which `fits` holds, or lo - 1. A text that fits at a
// size fits at every smaller one, so halving the range finds it in a few measures.
template <class Fits>
int largestFitting(int lo, int hi, Fits fits) {
    if (lo > hi) return lo - 1;
    if (fits(hi)) return hi;
    int bad = hi, good = lo - 1;
    while (bad - good > 1) {
        const int mid = good + (bad - good) / 2;
        if (fits(mid)) good = mid;
        else bad = mid;
    }
    return good;
}

}  // namespace

void TextFitter::fit(const TextMeasurer& measurer, Text& text, Vec2 box, int designedSize, HorizontalWrap designedWrap,
                     const std::string& source, float scale, bool shrinkOnly, const RoomFor& roomFor) {
    if (text.text() != source) text.setText(source);
    const int designed = std::max(1, designedSize);
    const int full = std::max(designed, int(std::lround(float(designed) * scale)));
    const int floor = floorFor(designed);
    const bool wraps = designedWrap == HorizontalWrap::Wrap;
    auto fitsWith = [&](HorizontalWrap wrap) {
        return [&, wrap](int size) {
            text.setWrap(wrap);
            text.setFontSize(size);
            return fitsAt(measurer, text, box, wrap == HorizontalWrap::Wrap);
        };
    };
    // Grown, a text must also keep clear of what is drawn beside it.
    auto growsWith = [&](HorizontalWrap wrap) {
        return [&, wrap](int size) {
            if (!fitsWith(wrap)(size)) return false;
            return !roomFor || roomFor(measurer.measure(text, wrap == HorizontalWrap::Wrap ? box.x : 0.0f));
        };
    };
    auto settle = [&](int size, HorizontalWrap wrap) {
        text.setWrap(wrap);
        text.setFontSize(size);
    };
    // A larger text option grows the text as far as its box holds it: on its own lines,
    // or else onto more lines if the box has the height; the larger wins.
    if (full > designed) {
        const int own = largestFitting(designed + 1, full, growsWith(designedWrap));
        const int more =
            wraps || shrinkOnly ? designed : largestFitting(own + 1, full, growsWith(HorizontalWrap::Wrap));
        if (more > own && more > designed) return settle(more, HorizontalWrap::Wrap);
        if (own > designed) return settle(own, designedWrap);
    }
    // At its designed size or smaller, keeping its own wrap, down to the floor.
    const int shrunk = largestFitting(floor, designed, fitsWith(designedWrap));
    if (shrunk >= floor) return settle(shrunk, designedWrap);
    // A field's typing is the player's: it only shrinks.
    if (shrinkOnly) return settle(floor, designedWrap);
    // Then onto more lines, largest size first.
    if (!wraps) {
        const int wrapped = largestFitting(floor, designed, fitsWith(HorizontalWrap::Wrap));
        if (wrapped >= floor) return settle(wrapped, HorizontalWrap::Wrap);
    }
    // A rich text keeps its tags whole; a plain one ends in an ellipsis at the floor.
    settle(floor, designedWrap);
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
    if (Scene* s = scene()) s->context().textScale = scale > 0 ? scale : 1.0f;
    fitShownTexts();
}

void TextFitter::fitShownTexts() {
    Scene* s = scene();
    Node* canvas = s ? s->findRoot(nodes::canvas) : nullptr;
    // Only real glyph metrics can say what fits: without a renderer's, texts stay as set.
    const TextMeasurer* measurer = s ? s->context().textMeasurer : nullptr;
    if (!canvas || !measurer) return;
    const float scale = s->context().textScale > 0 ? s->context().textScale : 1.0f;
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
        } else if (!f.stale && f.revision == text->revision() && f.box == box && f.scale == scale) {
            continue;
        }
        const int sizeBefore = text->fontSize();
        const HorizontalWrap wrapBefore = text->wrap();
        // A change the fitter did not make is the panel's: its text is the new source.
        if (fresh || f.revision != text->revision()) f.source = text->text();
        f.box = box;
        f.scale = scale;
        // Its neighbours are looked at only if it may grow, and then once.
        std::optional<Neighbours> neighbours;
        const RoomFor roomFor = [&](Vec2 m) {
            if (!neighbours) neighbours.emplace(*measurer, *n);
            return neighbours->clear(drawnBox(*text, m));
        };
        fit(*measurer, *text, box, f.designedSize, f.designedWrap, f.source, scale, ownedByInput(*n), roomFor);
        f.revision = text->revision();
        f.stale = false;
        // Its neighbours grew against what it was: they fit again against what it is.
        if (text->fontSize() != sizeBefore || text->wrap() != wrapBefore || fresh) markNeighbours(*n);
    }
}

void TextFitter::markNeighbours(const Node& node) {
    const Node* parent = node.parent();
    if (!parent) return;
    for (const auto& sibling : parent->children()) {
        const auto* text = sibling.get() != &node ? sibling->getComponent<Text>() : nullptr;
        if (auto it = text ? fitted_.find(text) : fitted_.end(); it != fitted_.end()) it->second.stale = true;
    }
}

void TextFitter::update(float /*dt*/) { fitShownTexts(); }

}  // namespace lollan

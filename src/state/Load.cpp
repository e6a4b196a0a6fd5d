/*
 * Drives the loading bar: start() looks up the widgets and begins the preparation, then update()
 * polls it, moves the shown count and lets the scene through once.
 */
#include "state/Load.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/widgets/Image.h"
#include "platform/core/widgets/Text.h"

namespace lollan {

namespace {

// A float in the general form: whole numbers without a fraction.
std::string numberText(float value) {
    // Not-a-number, infinite and very large values must not reach the integer cast, which is
    // undefined for what does not fit.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e7f) {
        return std::to_string(static_cast<long long>(value));
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

}  // namespace

std::string Load::progressText(float value) { return "LOADING..." + numberText(value) + "%"; }

void Load::start() {
    if (Node* bar = node()->find(nodes::loadBar)) loading = bar->getComponent<Image>();
    if (Node* text = node()->find(nodes::loadText)) loadingText = text->getComponent<Text>();
    if (!preparer_) {
        sharedLog().error("Load: nothing prepares the main scene");
        return;
    }
    AsyncOp = preparer_(kMainScene);
    if (!AsyncOp) sharedLog().error(std::string("Load: the scene ") + kMainScene + " cannot be prepared");
}

void Load::update(float) {
    if (!AsyncOp || activated_) return;
    const float p = AsyncOp->progress() * 100.0f;
    // From 90 on the count runs by itself, as a held-back scene reports no more. Below that it
    // waits: at p = 40, idx goes from 40 to 41 and stops.
    if (p >= 90.0f || p > idx - 1.0f) {
        idx += 1.0f;
        sharedLog().info("idx:" + numberText(idx));
    }
    SetProgressValue(idx);
    if (p >= 90.0f && idx >= 99.0f) {
        sharedLog().info("进入主场景!!!!");
        activated_ = true;
        AsyncOp->allowSceneActivation();
    }
}

void Load::SetProgressValue(float value) {
    // Bar and text change together or not at all.
    if (!loading || !loadingText) return;
    loading->setFillAmount(value / 100.0f);
    loadingText->setText(progressText(value));
}

}  // namespace lollan

/*
 * Appends "tag:event" to a log borrowed from the test at each lifecycle callback, then runs an
 * optional hook for show and update, from which a test can change the scene.
 */
#pragma once
// Components that record their lifecycle, shared by the scene tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene/Node.h"

namespace lollan::test {

using Log = std::vector<std::string>;

class Recorder : public ComponentBase<Recorder> {
public:
    Recorder(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void onShow() override {
        log_->push_back(tag_ + ":show");
        if (onShowFn) onShowFn();
    }
    void start() override { log_->push_back(tag_ + ":start"); }
    void onHide() override { log_->push_back(tag_ + ":hide"); }
    void update(float) override {
        // Logged before the hook runs, so events the hook causes follow it.
        log_->push_back(tag_ + ":update");
        if (onUpdateFn) onUpdateFn();
    }
    std::function<void()> onShowFn;
    std::function<void()> onUpdateFn;

private:
    Log* log_;
    std::string tag_;
};

}  // namespace lollan::test

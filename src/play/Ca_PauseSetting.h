#pragma once
// The pause panel over a running level: the level's countdown stands still while it
// shows (the pause button set the record's pause flag); its close button clears the
// flag, so the countdown goes on from the second where it stopped.
#include "ui/Ca_BaseUI.h"

namespace lollan {

class Ca_PauseSetting : public ComponentBase<Ca_PauseSetting, Ca_BaseUI> {
public:
    Node* closeBtn = nullptr;

    void initEnterData(BaseInfo& baseInfo, StoryLvList* lvList, FreeLvList& freeLvList) override;
    // A save changes nothing it shows: it keeps only the record's address.
    bool showsChange(const SaveChange&) const override { return false; }
    void start() override;
    void close();

    static const ComponentFields<Ca_PauseSetting>& fields();

private:
    BaseInfo* _baseInfo = nullptr;
};

}  // namespace lollan

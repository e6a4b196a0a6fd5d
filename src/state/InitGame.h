#pragma once
// Boot: runs once at game start, before any panel of the main screen reads the
// session. Keeps the screen awake, loads the save store and assigns the
// seven persistent values from it, building the default content for whatever
// the store lacks. Every assignment writes the store, so a first start leaves
// all seven keys behind. The player's VIP days are recounted for today first
// (state/VipDays.h).
//
// Before the first write, a stored "SaveData" with unreadable parts (the whole
// text, a value that is not its record or list, or a field of one that had to
// be repaired) is kept aside whole in SaveData.unreadable-<yyyyMMdd-HHmmss>.json
// in the data folder; what does parse is still used, field by field.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene/Component.h"
#include "state/Session.h"

namespace lollan {

class InitGame : public ComponentBase<InitGame> {
public:
    // Boots `session` when given, else the session of the scene it is in.
    explicit InitGame(Session* session = nullptr) : session_(session) {}

    bool openAllLvs = false;

    // The boot component runs boot() as its one-time start step.
    void start() override { boot(); }
    void boot();

    BaseInfo getDefaultInfo();
    StoryLvList getDefaultStoryLvList();
    BaseStoryModuleInfo getBaseStoryModuleInfo(int startLv, int totalLvs, int startLvNum);
    BaseStoryModuleInfo getSpecialModuleInfo(const std::string& nameStr, int targetNum, int needStars);
    FreeLvList getDefaultFreeModuleInfo();
    std::vector<BaseFreeGroupInfo> getBaseFreeGroup(int itemIdx);
    std::vector<BaseLvInfo> getGroupLvList(int itemIdx, int groupIdx);

    // The fifty free-mode module names, in order.
    static const std::vector<std::string>& freeModuleNames();

    // Where the unreadable "SaveData" of the last boot was kept, if it was.
    const std::optional<std::string>& keptAside() const { return keptAside_; }

private:
    void keepUnreadableSaveDataAside(const std::vector<std::string>& unreadableKeys);

    Session& session() const { return session_ ? *session_ : sessionOf(*this); }

    Session* session_ = nullptr;
    std::optional<std::string> keptAside_;
};

}  // namespace lollan

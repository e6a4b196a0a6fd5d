// The sound manager against the null backend: what starts, what is cut off,
// what the switches do and what is left on the node after each frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/scene/Node.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/storage/SaveFileManager.h"
#include "platform/core/time/Clock.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "support/TempDir.h"
#include "ui/SoundManager.h"
#include "ui/sound/SoundInfoJson.h"

namespace lollan {
namespace {

using Type = SoundManager::SoundType;

// The clip path is built from the id, so info("good", ...) gives "sounds/good.ogg", the same
// string a test hands to audio.setClipLength. The last two parameters are in the opposite order to
// the struct's fields: the start flag comes before the volume there.
SoundManager::SoundInfo info(std::string id, Type type, float volume = 0.5f, bool onStart = false) {
    return {id, "sounds/" + id + ".ogg", type, onStart, volume};
}

// Three effects and three music tracks. The ids and volumes here are repeated as literals in the
// tests, for example 0.8 for linkSucess, so a change has to be made in both places.
std::vector<SoundManager::SoundInfo> fixtureTable() {
    return {info("btnClick", Type::SoundEffect, 0.7f),
            info("linkSucess", Type::SoundEffect, 0.8f),
            info("good", Type::SoundEffect),
            info("wordMap", Type::Music, 0.4f),
            info("shop", Type::Music),
            info("Gaming", Type::Music)};
}

// Member order matters. Members are destroyed in reverse order, so the scene, and with it the
// manager, goes before the services, the save file manager and the backend it uses. The tests call
// make() themselves because the table, the save file and the register flag have to be settled
// before the manager starts.
class SoundManagerTest : public ::testing::Test {
protected:
    // Effects last one second of game time unless a test says otherwise.
    NullAudioBackend audio{1.0};
    // Outlives the scene: the manager unregisters from it when the scene goes.
    lollan::testing::TempDir saveDir{"sound"};
    // Declared before saves, whose constructor takes both this clock and the folder path from
    // saveDir.
    FakeClock saveClock;
    SaveFileManager saves{saveDir.path(), saveClock, sharedLog()};
    GameServices services;
    Scene scene;
    SoundManager* sound = nullptr;

    // The services are hooked up before a manager can exist, because the manager enters itself as
    // services.sound while it is being added.
    SoundManagerTest() { scene.context().services = &services; }

    // The saves parameter hides the member of the same name. With the default null the scene has
    // no save file; tests of the registration pass &saves.
    void make(std::vector<SoundManager::SoundInfo> table = fixtureTable(), SaveFileManager* saves = nullptr,
              bool registerMusic = true) {
        scene.context().saves = saves;
        auto manager = std::make_unique<SoundManager>(&audio);
        // The fields are filled before addComponent, since the start loops and the save
        // registration are already done when that call returns. Setting them afterwards would be
        // too late for both.
        manager->soundInfos = std::move(table);
        manager->isRegisterMusic = registerMusic;
        Node* root = scene.createRoot("SoundManager");
        // The node takes ownership, so sound is a plain pointer that dangles once the node has
        // been destroyed and flushed.
        sound = static_cast<SoundManager*>(root->addComponent(std::move(manager)));
    }

    // Labels of the voices the backend is sounding, in start order.
    std::vector<std::string> sounding() const {
        // This asks the backend, not the manager's lists, so a voice that the manager has
        // forgotten but not stopped still shows up.
        std::vector<std::string> out;
        for (AudioVoiceId v : audio.playingVoices()) out.push_back(audio.voice(v)->request.label);
        return out;
    }
    // Each playing sound has a child node named "sound_" plus its id, so this shows which objects
    // are still on the manager's node, in the order they were created.
    std::vector<std::string> childNames() const {
        std::vector<std::string> out;
        for (const auto& ch : sound->node()->children()) out.push_back(ch->name());
        return out;
    }
    // Takes either of the manager's two lists, playingAudioSources or loopingAudioSources, so a
    // test can check which one a sound went into.
    static std::vector<std::string> ids(const std::vector<SoundManager::PlayingSound>& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e.soundInfo.id);
        return out;
    }
    using Names = std::vector<std::string>;
};

// The loop argument decides the list and the table's type decides the audio kind. The effect is
// started first, so it is started[0] and the music is started[1].
TEST_F(SoundManagerTest, PlayMakesOneSourceOnANamedChildWithTheConfiguredClip) {
    make();
    sound->Play("linkSucess", false, 0);
    sound->Play("wordMap", true, 0);

    EXPECT_EQ(childNames(), (Names{"sound_linkSucess", "sound_wordMap"}));
    EXPECT_EQ(ids(sound->playingAudioSources), Names{"linkSucess"});
    EXPECT_EQ(ids(sound->loopingAudioSources), Names{"wordMap"});
    auto started = audio.started();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].request.clip, "sounds/linkSucess.ogg");
    EXPECT_FLOAT_EQ(started[0].request.volume, 0.8f);
    EXPECT_FALSE(started[0].request.loop);
    EXPECT_EQ(started[0].request.kind, AudioKind::Effect);
    EXPECT_EQ(started[1].request.kind, AudioKind::Music);
    EXPECT_TRUE(started[1].request.loop);
    // The list entry has to point at the very component on the child node, not at a second source.
    EXPECT_EQ(sound->node()->findChild("sound_linkSucess")->getComponent<AudioSource>(),
              sound->playingAudioSources[0].audioSource);
}

// Ids are matched exactly, including case: neither "BtnClick" nor "btnclick" finds btnClick. Both
// Play and PlaySound report the failure, and no child node is left behind for a sound that could
// not start.
TEST_F(SoundManagerTest, UnknownIdLogsAndPlaysNothing) {
    make();
    LogCapture log;
    for (const char* id : {"nope", "BtnClick", ""}) sound->Play(id, false, 0);
    sound->PlaySound("btnclick", false);

    EXPECT_TRUE(log.contains("[SoundManager] There is no Sound Info with the given id: nope"));
    EXPECT_TRUE(log.contains("[SoundManager] There is no Sound Info with the given id: BtnClick"));
    EXPECT_TRUE(log.contains("[SoundManager] There is no Sound Info with the given id: "));
    EXPECT_TRUE(log.contains("[SoundManager] There is no Sound Info with the given id: btnclick"));
    EXPECT_TRUE(audio.started().empty());
    EXPECT_EQ(sound->node()->childCount(), 0u);
}

// The duplicate differs in clip and type, so the checks on the started voice show which of the two
// entries was used.
TEST_F(SoundManagerTest, TheFirstEntryOfAnIdWins) {
    auto table = fixtureTable();
    table.push_back({"btnClick", "sounds/other.ogg", Type::Music, false, 1.0f});
    make(table);
    sound->PlaySound("btnClick", false);
    ASSERT_EQ(audio.started().size(), 1u);
    EXPECT_EQ(audio.started()[0].request.clip, "sounds/btnClick.ogg");
    EXPECT_EQ(audio.started()[0].request.kind, AudioKind::Effect);
}

// A delayed sound gets its voice at once, with the delay handed to the backend, so it is in the
// playing list from the start. A negative delay is raised to 0.
TEST_F(SoundManagerTest, StartDelayHoldsTheSoundButCountsAsPlaying) {
    make();
    audio.setClipLength("sounds/good.ogg", 0.5);
    sound->Play("good", false, 2.0f);
    sound->Play("btnClick", false, -1.0f);  // no delay at all
    ASSERT_EQ(audio.started().size(), 2u);
    EXPECT_DOUBLE_EQ(audio.started()[0].request.delaySeconds, 2.0);
    EXPECT_DOUBLE_EQ(audio.started()[1].request.delaySeconds, 0.0);

    scene.update(1.5f);  // btnClick (1 s) is over, good still waits
    EXPECT_EQ(ids(sound->playingAudioSources), Names{"good"});
    scene.update(0.75f);  // good sounds 0.25 s of its 0.5
    EXPECT_EQ(ids(sound->playingAudioSources), Names{"good"});
    // The total is now 2.55 s, just past the 2.0 s delay plus the 0.5 s clip, so the entry goes.
    // Counting the clip length without the delay would have dropped it in the first update.
    scene.update(0.3f);
    EXPECT_TRUE(sound->playingAudioSources.empty());
}

// One row of the table below: the sounds started first, the PlaySound call under test and what
// must still be heard after it.
struct StopOtherCase {
    const char* name;
    std::vector<std::string> before;  // effects started first, "~x" = music x
    const char* id;
    bool isStopOther;
    std::vector<std::string> after;  // what the backend sounds afterwards
    // GoogleTest finds this function by argument lookup and prints the case name in messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const StopOtherCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the fixture with GoogleTest's parameter interface, so the test body has both make() and
// GetParam().
class SoundManagerStopOther : public SoundManagerTest, public ::testing::WithParamInterface<StopOtherCase> {};

// The cases start their sounds without cutting anything, then make one call with the flag under
// test. For StopSparesMusic, wordMap and linkSucess sound first; the call removes linkSucess and
// adds btnClick, which leaves wordMap and btnClick.
TEST_P(SoundManagerStopOther, PlaySoundCutsOffOnlyEffectsAndOnlyWhenAsked) {
    const auto& c = GetParam();
    make();
    for (const auto& s : c.before) {
        // substr(1) drops the marker, so "~wordMap" plays wordMap.
        if (s[0] == '~') sound->PlayMusic(s.substr(1));
        else sound->PlaySound(s, false);
    }
    sound->PlaySound(c.id, c.isStopOther);
    EXPECT_EQ(sounding(), c.after);
    // Sets ignore order and repeats, so this part only compares which names remain. The order and
    // number of the voices are covered by the sounding() check above.
    std::set<std::string> expectedChildren;
    for (const auto& s : c.after) expectedChildren.insert("sound_" + s);
    std::set<std::string> children;
    for (const auto& n : childNames()) children.insert(n);
    EXPECT_EQ(children, expectedChildren) << "a stopped sound's object stays behind";
}

// The last argument turns each case's name into the test's suffix. GoogleTest requires these to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundManagerStopOther,
    ::testing::Values(
        StopOtherCase{"StopCutsAWordFoundChime", {"linkSucess"}, "btnClick", true, {"btnClick"}},
        StopOtherCase{
            "NoStopLeavesOthers", {"btnClick", "good"}, "linkSucess", false, {"btnClick", "good", "linkSucess"}},
        StopOtherCase{"StopCutsEveryEffect", {"good", "linkSucess", "good"}, "btnClick", true, {"btnClick"}},
        StopOtherCase{"StopSparesMusic", {"~wordMap", "linkSucess"}, "btnClick", true, {"wordMap", "btnClick"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A looping effect sits in the same list as the music, so the cut has to go by the sound's type
// and not by the list it is in.
TEST_F(SoundManagerTest, StopOtherAlsoCutsEffectsPlayedLooping) {
    make();
    sound->Play("good", true, 0);
    ASSERT_EQ(ids(sound->loopingAudioSources), Names{"good"});
    sound->PlaySound("btnClick", true);
    EXPECT_TRUE(sound->loopingAudioSources.empty());
    EXPECT_EQ(sounding(), Names{"btnClick"});
}

// The old track goes together with its node, while the effect keeps its voice. The effect comes
// first in the expected order because it started before shop.
TEST_F(SoundManagerTest, PlayMusicReplacesOnlyMusic) {
    make();
    sound->PlayMusic("wordMap");
    sound->PlaySound("linkSucess", false);
    sound->PlayMusic("shop");

    EXPECT_EQ(sounding(), (Names{"linkSucess", "shop"}));
    EXPECT_EQ(ids(sound->loopingAudioSources), Names{"shop"});
    EXPECT_EQ(sound->curPlayMusicID, "shop");
    EXPECT_EQ(sound->node()->findChild("sound_wordMap"), nullptr);

    // The same track again restarts it rather than doubling it.
    sound->PlayMusic("shop");
    // A single entry shows that the running copy was removed before the new one was added.
    EXPECT_EQ(ids(sound->loopingAudioSources), Names{"shop"});
    EXPECT_EQ(sounding(), (Names{"linkSucess", "shop"}));
}

// The old track is stopped and the new id recorded even though the lookup fails, so the result is
// silence with curPlayMusicID naming a track that has no table entry.
TEST_F(SoundManagerTest, PlayMusicOfAnUnknownIdStillSilencesTheOldTrack) {
    make();
    sound->PlayMusic("wordMap");
    LogCapture log;
    sound->PlayMusic("theme9");
    EXPECT_TRUE(log.contains("[SoundManager] There is no Sound Info with the given id: theme9"));
    EXPECT_TRUE(sounding().empty());
    EXPECT_EQ(sound->curPlayMusicID, "theme9");
}

// Switching effects off drops the running chime, and switching them on does not bring it back. The
// two starts counted at the end are Gaming and good; a third would mean the music was started
// again.
TEST_F(SoundManagerTest, ToggleEffectsWhileMusicPlaysKeepsOneCopyOfTheMusic) {
    make();
    sound->PlayMusic("Gaming");
    sound->PlaySound("good", false);
    sound->SetSoundTypeOnOff(Type::SoundEffect, false);
    EXPECT_EQ(sounding(), Names{"Gaming"});
    sound->SetSoundTypeOnOff(Type::SoundEffect, true);
    EXPECT_EQ(sounding(), Names{"Gaming"});
    EXPECT_EQ(sound->loopingAudioSources.size(), 1u);
    EXPECT_EQ(audio.started().size(), 2u) << "switching effects must not restart the music";
}

// The clip is made 10 s long so that the position after 0.25 s is plain progress, well away from
// the loop point. 0.25 is exact in binary, which allows the equality check.
TEST_F(SoundManagerTest, MusicOffAndOnResumesTheCurrentTrackFromItsStart) {
    make();
    audio.setClipLength("sounds/wordMap.ogg", 10.0);
    sound->PlayMusic("wordMap");
    sound->PlaySound("btnClick", false);
    scene.update(0.25f);
    // The music was started first, so the front voice is wordMap and not btnClick.
    AudioVoiceId first = audio.playingVoices().front();
    ASSERT_DOUBLE_EQ(audio.voice(first)->position, 0.25);

    sound->SetSoundTypeOnOff(Type::Music, false);
    EXPECT_FALSE(sound->IsMusicOn);
    EXPECT_EQ(sounding(), Names{"btnClick"}) << "music off leaves effects";
    EXPECT_TRUE(sound->loopingAudioSources.empty());

    sound->SetSoundTypeOnOff(Type::Music, true);
    ASSERT_EQ(sound->loopingAudioSources.size(), 1u);
    // Resuming creates a new source with a new voice. The old voice is not continued, which is why
    // the position is back at 0.
    AudioVoiceId again = sound->loopingAudioSources[0].audioSource->voice();
    EXPECT_NE(again, first);
    EXPECT_EQ(audio.voice(again)->request.label, "wordMap");
    EXPECT_DOUBLE_EQ(audio.voice(again)->position, 0.0);
}

// Setting a switch to the value it has must return early; otherwise switching on twice would add a
// second copy of the music. The start count stays at 1 through all four calls.
TEST_F(SoundManagerTest, SettingASwitchToItsValueDoesNothing) {
    make();
    sound->PlayMusic("wordMap");
    sound->SetSoundTypeOnOff(Type::Music, true);  // already on: no second copy
    sound->SetSoundTypeOnOff(Type::SoundEffect, true);
    EXPECT_EQ(audio.started().size(), 1u);

    sound->SetSoundTypeOnOff(Type::Music, false);
    sound->SetSoundTypeOnOff(Type::Music, false);
    EXPECT_EQ(audio.started().size(), 1u);
    EXPECT_TRUE(sounding().empty());
}

// With music off, PlayMusic still records its id, and the later call replaces the earlier one, so
// shop is the track that starts when the switch goes on. RecoverPlayMusic obeys the switch as
// well. An effect asked for while effects are off is simply lost.
TEST_F(SoundManagerTest, PlayingWhileSwitchedOffMakesNoSourceAndMusicStartsWhenSwitchedOn) {
    make();
    sound->SetSoundTypeOnOff(Type::SoundEffect, false);
    sound->SetSoundTypeOnOff(Type::Music, false);
    sound->PlaySound("btnClick", true);
    sound->PlayMusic("wordMap");
    sound->PlayMusic("shop");
    sound->RecoverPlayMusic();

    EXPECT_TRUE(audio.started().empty());
    EXPECT_EQ(sound->node()->childCount(), 0u);
    EXPECT_EQ(sound->curPlayMusicID, "shop");

    sound->SetSoundTypeOnOff(Type::SoundEffect, true);
    EXPECT_TRUE(audio.started().empty()) << "effects on starts nothing by itself";
    sound->SetSoundTypeOnOff(Type::Music, true);
    EXPECT_EQ(sounding(), Names{"shop"});
}

// The log stays empty, so having no current track is not reported as an unknown id.
TEST_F(SoundManagerTest, RecoverPlayMusicWithNoTrackDoesNothing) {
    make();
    LogCapture log;
    sound->RecoverPlayMusic();
    EXPECT_TRUE(audio.started().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundManagerTest, AdFlowSetsTheSwitchDirectlyAndRecovers) {
    make();
    sound->PlayMusic("Gaming");
    sound->SetSoundTypeOnOff(Type::Music, false);  // the ad starts
    ASSERT_TRUE(sounding().empty());
    // Writing the field skips the restart that SetSoundTypeOnOff does, so RecoverPlayMusic has to
    // follow. It takes the track from curPlayMusicID, which survived the switch-off.
    sound->IsMusicOn = true;  // the ad closes
    sound->RecoverPlayMusic();
    EXPECT_EQ(sounding(), Names{"Gaming"});
    EXPECT_EQ(sound->loopingAudioSources.size(), 1u);
}

// The clips are linkSucess 0.5 s, btnClick 1 s by default and a 0.5 s music loop. The checks fall
// at 0.4 s with all three present, at 0.6 s with linkSucess gone and at 1.1 s with btnClick gone
// too.
TEST_F(SoundManagerTest, AFinishedEffectIsGoneOneFrameAfterItEndsAndALoopStays) {
    make();
    audio.setClipLength("sounds/linkSucess.ogg", 0.5);
    audio.setClipLength("sounds/wordMap.ogg", 0.5);
    sound->PlayMusic("wordMap");
    sound->PlaySound("linkSucess", false);
    sound->PlaySound("btnClick", false);

    scene.update(0.4f);
    EXPECT_EQ(childNames(), (Names{"sound_wordMap", "sound_linkSucess", "sound_btnClick"}));
    scene.update(0.2f);  // linkSucess ended during this frame
    EXPECT_EQ(childNames(), (Names{"sound_wordMap", "sound_btnClick"}));
    EXPECT_EQ(ids(sound->playingAudioSources), Names{"btnClick"});
    scene.update(0.5f);
    EXPECT_EQ(childNames(), Names{"sound_wordMap"});
    // Three more seconds are six lengths of the looping clip, so a loop wrongly treated as
    // finished would have been removed by now.
    for (int i = 0; i < 10; ++i) scene.update(0.3f);  // many loop lengths later
    EXPECT_EQ(childNames(), Names{"sound_wordMap"});
    EXPECT_EQ(ids(sound->loopingAudioSources), Names{"wordMap"});
    EXPECT_TRUE(sound->playingAudioSources.empty());
}

// The voice stops as soon as the node is destroyed, but the manager's list is only tidied in the
// next update. That update has to cope with an entry whose source is gone.
TEST_F(SoundManagerTest, AnEffectWhoseObjectWasDestroyedElsewhereIsDropped) {
    make();
    sound->PlaySound("good", false);
    sound->node()->findChild("sound_good")->destroy();
    EXPECT_TRUE(sounding().empty()) << "destroying the object stops its sound";
    scene.update(0.01f);
    EXPECT_TRUE(sound->playingAudioSources.empty());
}

// Start loops go into the looping list whatever their type, in table order, and do not set
// curPlayMusicID. PlayMusic then removes theme1 by its type and leaves the effect changePos
// running.
TEST_F(SoundManagerTest, SoundsMarkedForStartLoopWhenTheManagerStarts) {
    auto table = fixtureTable();
    table.push_back(info("theme1", Type::Music, 0.4f, true));
    table.push_back(info("changePos", Type::SoundEffect, 0.4f, true));
    make(table);
    EXPECT_EQ(ids(sound->loopingAudioSources), (Names{"theme1", "changePos"}));
    EXPECT_TRUE(sound->playingAudioSources.empty());
    EXPECT_TRUE(sound->curPlayMusicID.empty());
    sound->PlayMusic("shop");  // a start loop of type Music is replaced too
    EXPECT_EQ(ids(sound->loopingAudioSources), (Names{"changePos", "shop"}));
}

// Both the loop and the one-shot effect fall silent at once, with no update in between.
TEST_F(SoundManagerTest, HidingTheManagerSilencesItsSources) {
    make();
    sound->PlayMusic("wordMap");
    sound->PlaySound("good", false);
    sound->node()->setActive(false);
    EXPECT_TRUE(sounding().empty());
}

// A second manager logs a warning and leaves services.sound alone. When the first one goes, the
// pointer is cleared and not handed on, although the second manager still exists.
TEST_F(SoundManagerTest, TheFirstManagerIsTheInstanceUntilItIsDestroyed) {
    make();
    EXPECT_EQ(services.sound, sound);
    Node* other = scene.createRoot("Other");
    LogCapture log;
    auto* second = other->addComponent<SoundManager>(&audio);
    EXPECT_EQ(services.sound, sound);
    EXPECT_TRUE(log.containsSubstring("a second sound manager"));
    (void)second;
    sound->node()->destroy();
    // destroy() alone does not finish the removal; flush() completes it, and after that the
    // manager has signed off from the services.
    scene.flush();
    EXPECT_EQ(services.sound, nullptr);
}

// --- save-file registration ---

using lollan::testing::TempDir;

// The parser throws on an unreadable or malformed file, which fails the calling test.
nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The switch is changed after registration and before write(), so the file must hold the manager's
// current values and not those from the time it registered.
TEST_F(SoundManagerTest, RegistersWithTheSaveFileAndStoresTheSwitches) {
    make(fixtureTable(), &saves);
    ASSERT_TRUE(saves.isRegistered("sound_manager"));

    sound->SetSoundTypeOnOff(Type::Music, false);
    ASSERT_TRUE(saves.write());
    EXPECT_EQ(readJson(saves.filePath())["sound_manager"],
              (nlohmann::json{{"is_music_on", false}, {"is_sound_effects_on", true}}));
}

// The file is written before make(), so the stored values are there when the manager registers.
// Both switches still come up on, and PlayMusic is heard.
TEST_F(SoundManagerTest, StoredSwitchesAreNotAppliedOnTheNextStart) {
    saveDir.write("save.json", R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":false}})");
    make(fixtureTable(), &saves);
    EXPECT_TRUE(sound->IsMusicOn);
    EXPECT_TRUE(sound->IsSoundEffectsOn);
    sound->PlayMusic("wordMap");
    EXPECT_EQ(sounding(), Names{"wordMap"});
}

// The save file manager is present in the scene here, so the flag alone keeps the manager out of
// it.
TEST_F(SoundManagerTest, WithoutTheRegisterFlagTheSaveFileDoesNotKnowIt) {
    make(fixtureTable(), &saves, false);
    EXPECT_FALSE(saves.isRegistered("sound_manager"));
}

// Signing off matters because the save file manager outlives the scene; an entry left behind would
// refer to a destroyed component.
TEST_F(SoundManagerTest, DestroyedManagerLeavesTheSaveFile) {
    make(fixtureTable(), &saves);
    sound->node()->destroy();
    scene.flush();
    EXPECT_FALSE(saves.isRegistered("sound_manager"));
}

// --- the table ---

TEST(SoundInfoJson, RejectsABrokenTableNamingTheEntry) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The first two rows are faults of the whole table; the others use a bare list, which is
    // accepted as well as an object with "soundInfos". Entries are counted from 0. The messages
    // are compared in full, so any change to the parser's wording has to be repeated here.
    const Case cases[] = {
        {R"({"sounds":[]})", "no \"soundInfos\" list"},
        {R"({"soundInfos":{}})", "\"soundInfos\" is not a list"},
        {R"([{"id":"a","audioClip":"a.ogg","type":"Loud"}])",
         "entry 0: \"type\" of \"a\" must be \"SoundEffect\" or \"Music\""},
        {R"([{"id":"a","audioClip":"a.ogg","type":2}])",
         "entry 0: \"type\" of \"a\" must be \"SoundEffect\" or \"Music\""},
        {R"([{"id":"a","audioClip":"a.ogg","type":0},{"audioClip":"b.ogg","type":1}])",
         "entry 1: \"id\" must be a non-empty text"},
        {R"([{"id":"a","type":0}])", "entry 0: \"audioClip\" of \"a\" must be a non-empty text"},
        {R"([{"id":"a","audioClip":"a.ogg","type":0,"clipVolume":1.5}])",
         "entry 0: \"clipVolume\" of \"a\" must be within 0 to 1"},
        {R"([{"id":"a","audioClip":"a.ogg","type":0,"volume":1}])", "entry 0: unknown key \"volume\""},
        {R"([{"id":"a","audioClip":"a.ogg","type":0,"playAndLoopOnStart":1}])",
         "entry 0: \"playAndLoopOnStart\" of \"a\" must be true or false"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_FALSE(parseSoundInfos(nlohmann::json::parse(c.json), error).has_value()) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

// The type may be a name or a number, and 0 reads as SoundEffect. The second entry leaves out the
// optional keys and gets no start loop and full volume.
TEST(SoundInfoJson, ReadsNamesNumbersAndDefaults) {
    std::string error;
    auto infos = parseSoundInfos(nlohmann::json::parse(R"([
        {"id":"a","audioClip":"a.ogg","type":"Music","playAndLoopOnStart":true,"clipVolume":0.25},
        {"id":"b","audioClip":"b.ogg","type":0}])"),
                                 error);
    ASSERT_TRUE(infos) << error;
    ASSERT_EQ(infos->size(), 2u);
    EXPECT_EQ((*infos)[0].type, Type::Music);
    EXPECT_TRUE((*infos)[0].playAndLoopOnStart);
    EXPECT_FLOAT_EQ((*infos)[0].clipVolume, 0.25f);
    EXPECT_EQ((*infos)[1].type, Type::SoundEffect);
    EXPECT_FALSE((*infos)[1].playAndLoopOnStart);
    EXPECT_FLOAT_EQ((*infos)[1].clipVolume, 1.0f);
}

// One file is cut off in the middle of its list and the other does not exist. Each gives its own
// log message, and both leave the six entries in place. Loading needs neither a backend nor a
// scene.
TEST(SoundInfoJson, AnUnreadableTableKeepsWhatTheManagerHad) {
    TempDir dir{"sound"};
    dir.write("bad.json", "{\"soundInfos\": [");
    SoundManager manager;
    manager.soundInfos = fixtureTable();
    LogCapture log;
    EXPECT_FALSE(manager.loadSoundInfos(dir.path() / "bad.json"));
    EXPECT_FALSE(manager.loadSoundInfos(dir.path() / "missing.json"));
    EXPECT_EQ(manager.soundInfos.size(), fixtureTable().size());
    EXPECT_TRUE(log.containsSubstring("bad sound table"));
    EXPECT_TRUE(log.containsSubstring("cannot read the sound table"));
}

// Every id the game asks for is in the shipped table with its type, and its
// clip is shipped.
TEST(SoundInfoJson, TheShippedTableCoversEveryIdTheGamePlays) {
    const std::vector<std::string> effects = {"btnClick", "back",    "linkSucess", "linkFail",     "changePos",
                                              "good",     "great",   "perfect",    "unbelievable", "inconceivable",
                                              "star1",    "star2",   "star3",      "Sucessed",     "readygo",
                                              "leftTime", "addtime", "addsign",    "dialog",       "souyin"};
    const std::vector<std::string> music = {"theme1",  "theme2", "theme3", "theme4",     "theme5",
                                            "wordMap", "Gaming", "failed", "WheelDialy", "shop"};
    SoundManager manager;
    ASSERT_TRUE(manager.loadSoundInfos(std::filesystem::path(LOLLAN_ASSET_DIR) / SoundManager::kDefaultSoundInfosFile));
    // Returns the first match, as playing by id does, or null. The pointer leads into
    // manager.soundInfos and holds as long as that list is not changed.
    auto find = [&](const std::string& id) -> const SoundManager::SoundInfo* {
        for (const auto& i : manager.soundInfos)
            if (i.id == id) return &i;
        return nullptr;
    };
    // Pairs each id list with the type its sounds must have. The lists are passed by pointer, so
    // they are not copied.
    for (const auto& [list, type] : {std::pair{&effects, Type::SoundEffect}, std::pair{&music, Type::Music}}) {
        for (const auto& id : *list) {
            const auto* i = find(id);
            // An ASSERT, because the checks below read through the pointer; an absent id ends the
            // test here.
            ASSERT_NE(i, nullptr) << id;
            EXPECT_EQ(i->type, type) << id;
            EXPECT_GT(i->clipVolume, 0.0f) << id;
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(LOLLAN_ASSET_DIR) / i->audioClip))
                << id << ": " << i->audioClip;
        }
    }
    // insert() reports false in second when the id was already there. Since the first entry of an
    // id wins, a repeated one could not be played by its id.
    std::set<std::string> seen;
    for (const auto& i : manager.soundInfos) EXPECT_TRUE(seen.insert(i.id).second) << "duplicate id " << i.id;
}

TEST(SoundInfoJson, TheManagerReadsTheShippedTableWhenShown) {
    NullAudioBackend audio;
    Scene scene;
    Node* root = scene.createRoot("SoundManager");
    auto* manager = root->addComponent<SoundManager>(&audio, std::filesystem::path(LOLLAN_ASSET_DIR));
    // These are the 20 effects and 10 music tracks listed in the previous test. A new entry in the
    // shipped table means raising this number and the ones in the scene cases below.
    EXPECT_EQ(manager->soundInfos.size(), 30u);
    manager->PlayMusic("theme3");
    ASSERT_EQ(audio.started().size(), 1u);
    EXPECT_EQ(audio.started()[0].request.clip, "sounds/theme3.ogg");
}

// --- from a scene file ---

TEST(SoundManagerScene, SettingsComeFromTheSceneAndTheTableFromItsAsset) {
    struct Case {
        const char* name;
        nlohmann::json component;
        std::size_t infos;
        bool registered;
    };
    // Without any table setting the shipped table of 30 is read; an inline "soundInfos" list is
    // used instead of it, which leaves one entry. The flag's key is spelled "isRigisterMusic" in
    // scene files, unlike the C++ field, and registration is on when the key is absent.
    const Case cases[] = {
        {"defaults", {{"class", "SoundManager"}}, 30, true},
        {"named file, no registration",
         {{"class", "SoundManager"}, {"isRigisterMusic", false}, {"soundInfosFile", "config/soundInfos.json"}},
         30,
         false},
        {"inline table",
         {{"class", "SoundManager"},
          {"soundInfos", {{{"id", "x"}, {"audioClip", "sounds/btnClick.ogg"}, {"type", "SoundEffect"}}}}},
         1,
         true},
    };
    // Everything is built anew for each case, so a registration or service pointer from one case
    // cannot carry over into the next.
    for (const Case& c : cases) {
        NullAudioBackend audio;
        ComponentRegistry registry;
        registerSoundManager(registry, audio, LOLLAN_ASSET_DIR);
        TempDir dir{"sound"};
        FakeClock clock;
        SaveFileManager saves(dir.path(), clock, sharedLog());
        GameServices services;
        Scene scene;
        // The context is set before loading, because the manager registers with the save file and
        // the services while loadInto runs.
        scene.context().saves = &saves;
        scene.context().services = &services;
        SceneLoader loader(registry);
        nlohmann::json doc = {{"name", "SoundManager"}, {"components", {c.component}}};
        auto roots = loader.loadInto(scene, doc, dir.path());
        ASSERT_EQ(roots.size(), 1u) << c.name;
        auto* manager = roots[0]->getComponent<SoundManager>();
        ASSERT_NE(manager, nullptr) << c.name;
        EXPECT_EQ(services.sound, manager) << c.name;
        EXPECT_EQ(manager->soundInfos.size(), c.infos) << c.name;
        EXPECT_EQ(saves.isRegistered("sound_manager"), c.registered) << c.name;
        // The manager made by the loader must use the backend given to registerSoundManager, so
        // that object has to outlive the scene.
        EXPECT_EQ(&manager->audio(), &audio) << c.name;
    }
}

// The first component's entry lacks "audioClip". The second uses the C++ spelling of the flag,
// which is not a scene key. Both must stop the load with an exception and not fall back to
// defaults.
TEST(SoundManagerScene, ABrokenInlineTableOrAnUnknownKeyFailsTheLoad) {
    const nlohmann::json components[] = {
        {{"class", "SoundManager"}, {"soundInfos", {{{"id", "x"}, {"type", "SoundEffect"}}}}},
        {{"class", "SoundManager"}, {"isRegisterMusic", true}},
    };
    for (const auto& component : components) {
        NullAudioBackend audio;
        ComponentRegistry registry;
        registerSoundManager(registry, audio, LOLLAN_ASSET_DIR);
        Scene scene;
        SceneLoader loader(registry);
        nlohmann::json doc = {{"name", "SoundManager"}, {"components", {component}}};
        EXPECT_THROW(loader.loadInto(scene, doc, LOLLAN_ASSET_DIR), SceneLoadError) << component.dump();
    }
}

}  // namespace
}  // namespace lollan

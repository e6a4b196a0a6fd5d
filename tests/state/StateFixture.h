#pragma once
// A fresh run of the game state on a temporary data folder, a fixed date and a
// fake device; "restart" makes a new run on the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/Device.h"
#include "platform/core/Random.h"
#include "platform/core/scene/Scene.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"
#include "state/InitGame.h"
#include "state/Session.h"
#include "support/TempDir.h"

namespace lollan::testing {

class StateFixture : public ::testing::Test {
protected:
    StateFixture() { restart(); }
    ~StateFixture() override { session.detach(); }

    void restart() {
        prefs = std::make_unique<Preferences>(dir.path(), clock, sharedLog());
        session.attach(*prefs, clock);
        session.attachDevice(&device);
        session.attachRandom(&random);
    }

    // Boots a fresh run on the same data folder.
    void boot() {
        restart();
        lastBoot = std::make_unique<InitGame>(&session);
        lastBoot->boot();
    }

    // Gives `scene` this run's session and services.
    void wire(Scene& scene) {
        scene.context().session = &session;
        scene.context().services = &services;
    }

    // The "SaveData" entry as written to prefs.json: key -> parsed member JSON.
    nlohmann::json storedSaveData() const {
        auto file = nlohmann::json::parse(dir.read("prefs.json"));
        auto outer = nlohmann::json::parse(file.at("SaveData").get<std::string>());
        nlohmann::json out = nlohmann::json::object();
        for (auto& [key, value] : outer.items()) out[key] = nlohmann::json::parse(value.get<std::string>());
        return out;
    }

    // Replaces the "SaveData" entry on disk with `text`, keeping other entries.
    void writeSaveData(const std::string& text) { writeEntry("SaveData", text); }
    void writeEntry(const std::string& key, const std::string& text) {
        nlohmann::json file = nlohmann::json::object();
        if (dir.exists("prefs.json")) file = nlohmann::json::parse(dir.read("prefs.json"));
        file[key] = text;
        dir.write("prefs.json", file.dump());
    }
    // The entry's text in prefs.json, "" when there is none.
    std::string storedEntry(const std::string& key) const {
        const auto file = nlohmann::json::parse(dir.read("prefs.json"));
        return file.contains(key) ? file[key].get<std::string>() : std::string();
    }
    // The files in the data folder whose names start with `prefix`.
    int filesStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            n += e.path().filename().string().rfind(prefix, 0) == 0;
        }
        return n;
    }

    TempDir dir;
    GameServices services;
    Session session{services};
    FakeClock clock{LocalDateTime{2026, 12, 23, 10, 30, 0}};
    FakeDevice device{std::string("device-1")};
    Random random{1234};
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<InitGame> lastBoot;
};

}  // namespace lollan::testing

/*
 * Runs the game from the command line to the exit code: it builds the services, shows the loading
 * scene, waits for the main scene, then steps frames until something asks to quit. Window events,
 * script commands and the system's lifecycle events end in the same handlers, and each frame takes
 * input, steps the engine, advances the loading and draws. The long-lived objects sit in one Impl
 * whose member order decides what outlives what. The methods after startUp rely on the engine it
 * made, and quitting is a flag the loops look at, so the exit writes still happen.
 */
#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/AppClock.h"
#include "app/BackKey.h"
#include "app/BackupCommand.h"
#include "app/ComponentSetup.h"
#include "app/InstalledAssets.h"
#include "app/KeyboardPlay.h"
#include "app/MainScenePreparation.h"
#include "app/QuitPanel.h"
#include "app/SdlEventScript.h"
#include "economy/EconomyComponents.h"
#include "economy/PurchaseDesk.h"
#include "net/CloudBackup.h"
#include "net/NetworkManager.h"
#include "net/UserSync.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/loader/ComponentRegistry.h"
#include "platform/core/loader/SceneLoader.h"
#include "platform/core/scene/NodeNames.h"
#include "platform/core/storage/AtomicFile.h"
#include "platform/core/storage/DataFolder.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/storage/SaveFileManager.h"
#include "platform/core/storage/SpriteFolder.h"
#include "platform/core/widgets/InputField.h"
#include "platform/desktop/ads/DesktopAdService.h"
#include "platform/desktop/audio/SdlAudioBackend.h"
#include "platform/desktop/device/DesktopDevice.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "platform/desktop/purchases/DesktopPurchaseService.h"
#include "platform/desktop/speech/EspeakSpeech.h"
#include "platform/desktop/video/ModuleVideoBackend.h"
#include "platform/desktop/video/NullVideoBackend.h"
#include "platform/sdl/ScreenshotFolder.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/services/audio/NullAudioBackend.h"
#include "platform/services/speech/NullSpeech.h"
#include "rewards/AchievementKeeper.h"
#include "state/InitGame.h"
#include "state/Load.h"
#include "state/PlayerBackup.h"
#include "state/Session.h"
#include "ui/toast/Toast.h"

namespace lollan {

namespace {

// Where the assets are when neither --assets nor the settings say: beside an
// installed binary, else LOLLAN_ASSET_DIR, else the build tree's folder.
std::filesystem::path builtInAssetLocation() {
    // Later assignments win: an installed folder replaces the build tree's, and a non-empty
    // LOLLAN_ASSET_DIR replaces either.
    std::filesystem::path location = LOLLAN_DEFAULT_ASSET_DIR;
    if (auto installed = installedAssetDir(runningExecutable())) location = *installed;
    if (const char* dir = std::getenv("LOLLAN_ASSET_DIR"); dir && *dir) {
        // Scene paths are joined to the folder they come from; a relative one would double up.
        std::error_code ec;
        location = std::filesystem::absolute(dir, ec);
        // When the path cannot be made absolute it is used as given, and opening the assets
        // reports any trouble with it.
        if (ec) location = dir;
    }
    return location;
}

}  // namespace

// Owns what lives as long as the run. Members are made in the order written and destroyed in
// reverse, so an object that holds a reference to another has to stand below it; moving a line
// here can leave a dangling reference at exit. The destructor takes down the few that must go even
// earlier.
struct App::Impl {
    // First made and last gone: everything below may log until it is destroyed.
    Log& log = sharedLog();
    AssetSource assets;
    // The assets' root: scene and level paths are joined to it.
    std::filesystem::path assetDir;
    Settings settings;
    // Kept only for scripts, so a long interactive session does not hoard its log.
    std::unique_ptr<LogCapture> sinceDump;
    // Never cleared, unlike sinceDump, so logContains searches the log from the start of the run.
    std::unique_ptr<LogCapture> sinceStart;
    // Stays -1 until startUp adds the sink, which tells the destructor whether there is one to
    // remove.
    int stderrSink = -1;

    AppClock clock;
    // The run's game services and game state: made before the scene, gone after it.
    GameServices services;
    Session session{services};
    std::unique_ptr<DataFolder> data;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<SaveFileManager> saves;
    std::unique_ptr<DesktopDevice> device;
    // Every random draw of the game comes from this one generator.
    Random random{0};
    std::unique_ptr<SpriteFolder> sprites;
    std::unique_ptr<NetworkManager> network;
    // The player's backups: the phrase words, this device's side, the server's.
    std::optional<PhraseWords> phraseWords;
    std::unique_ptr<PlayerBackup> backup;
    std::unique_ptr<CloudBackup> cloud;
    SdlClipboard clipboard;
    // The read-aloud voice: espeak-ng in a window, one that keeps its phrases headless.
    std::unique_ptr<Speech> speech;
    std::unique_ptr<DesktopAdService> ads;
    std::unique_ptr<DesktopPurchaseService> purchases;
    std::unique_ptr<PurchaseDesk> desk;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<VideoBackend> clips;  // video clips; `video` is the window
    std::unique_ptr<SdlVideo> video;
    SdlEvents events{Scene::kDefaultScreenSize};
    std::unique_ptr<ScreenshotFolder> shots;
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<Engine> engine;
    // Null until the Load component asks for the main scene. The app keeps a share so that frame
    // can advance it and run can see it fail.
    std::shared_ptr<MainScenePreparation> preparation;
    bool booted = false;
    // Counts loading frames too, so a --frames limit covers the whole run and not just the main
    // scene.
    std::uint64_t frames = 0;
    bool fixedStep = true;
    Uint64 lastTicks = 0;

    // The scene and the pointer take the screen's shape.
    void takeShape() {
        // Without a renderer the design shape with the configured safe area stands in, so layout
        // still works in a headless run whose video did not open. The engine must exist before
        // this is called.
        const ScreenShape shape = video ? video->shape() : ScreenShape::fit(ScreenShape::kDesign, settings.safeArea);
        engine->scene().setScreenSize(shape.screen);
        engine->scene().setSafeArea(shape.safeTop, shape.safeBottom);
        events.setLogicalSize(shape.screen);
    }

    ~Impl() {
        // The network first, so no answer thread posts into a scene that is going; then
        // the scene: its components hold the audio backend, the ads and the save manager.
        services.network = nullptr;
        // The scene's components reach these through plain pointers, so the pointers are cleared
        // before the objects go. The cloud side was built on the network and is destroyed ahead of
        // it.
        services.backupCloud = nullptr;
        services.backup = nullptr;
        cloud.reset();
        network.reset();
        engine.reset();
        // The log is shared and outlives this object; a sink left behind would make a later App
        // print its lines twice.
        if (stderrSink >= 0) log.removeSink(stderrSink);
    }
};

App::App(CommandLine options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {}

// Defined here because destroying impl_ needs the complete Impl, which is not known outside this
// source.
App::~App() = default;

// Valid only after startUp has made the engine, as is input below.
Scene& App::scene() { return impl_->engine->scene(); }
InputRouter& App::input() { return impl_->engine->input(); }

bool App::mainSceneShown() const { return impl_->preparation && impl_->preparation->activated(); }

// Builds the services in order of need: assets, then the settings read from them, then the data
// folder, the game state, the devices, the engine and last the loading scene. Each failure that
// stops the start is logged where it happens and returns false; run then ends with 1 and skips the
// exit writes.
bool App::startUp() {
    Impl& m = *impl_;
    // Added first, so that a failure in any later step reaches stderr. Debug lines are left out
    // here.
    m.stderrSink = m.log.addSink([](LogLevel level, const std::string& line) {
        if (level == LogLevel::Debug) return;
        std::fprintf(stderr, "[%s] %s\n", logLevelName(level), line.c_str());
    });
    // The captures start before the assets are opened, so a script can also look for lines logged
    // during the start.
    if (options_.script) {
        m.sinceDump = std::make_unique<LogCapture>(m.log);
        m.sinceStart = std::make_unique<LogCapture>(m.log);
    }
    {
        std::string error;
        auto source = AssetSource::open(Settings::assetLocation(options_, builtInAssetLocation()), error);
        if (!source) {
            m.log.error("assets: " + error + " (--assets takes a folder or a .zip archive)");
            return false;
        }
        m.assets = std::move(*source);
    }
    m.assetDir = m.assets.root();
    m.log.info(std::string("assets: ") + (m.assets.isArchive() ? "archive " : "folder ") + m.assetDir.string());

    m.settings = Settings::load(m.assets, options_);
    m.settings.publish(m.session);
    m.session.isTestMode = LOLLAN_TEST_MODE;

    // An empty setting becomes nullopt, which leaves the choice of folder to DataFolder; an empty
    // path afterwards means it found none.
    m.data = std::make_unique<DataFolder>(
        m.log, m.settings.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(m.settings.dataDir));
    if (m.data->path().empty()) {
        m.log.error("no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir");
        return false;
    }
    m.data->ensureExists();
    // Runs before the preferences and the save manager are made, so none of this run's own
    // temporary files can be taken for leftovers.
    AtomicFile::removeStaleTemporaries(m.log, m.data->path());
    m.log.info("data folder: " + m.data->path().string());
    m.log.info("assets: " + m.assetDir.string());
    m.prefs = std::make_unique<Preferences>(m.data->path(), m.clock, m.log);
    m.saves = std::make_unique<SaveFileManager>(m.data->path(), m.clock, m.log);
    m.session.attach(*m.prefs, m.clock);
    syncUserOnSave(m.session);
    // The toast is looked up each time an achievement fires, because no scene is loaded yet at
    // this point. If the canvas, the tips node or its toast is missing, the text is dropped.
    keepAchievementsOnEvents(m.session, [this](const std::string& text) {
        Node* canvas = scene().findRoot(nodes::canvas);
        Node* tips = canvas ? canvas->findChild("Ca_Tips") : nullptr;
        if (Toast* toast = tips ? tips->getComponent<Toast>() : nullptr) toast->showTips(text, true);
    });
    m.device = std::make_unique<DesktopDevice>(m.log, [](bool on) { SdlVideo::keepScreenAwake(on); });
    m.device->setClipboardWriter([](const std::string& text) { return SdlVideo::copyToClipboard(text); });
    m.session.attachDevice(m.device.get());
    // A run repeats with --seed; otherwise the clock picks the seed (and the log keeps it).
    const std::uint64_t seed =
        options_.seed ? *options_.seed : std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    // Assigned into the existing member, so the address handed to the session, and later to the
    // engine, stays the same generator. Reseeding after the loading has begun would break the
    // repeat that --seed promises.
    m.random = Random(seed);
    m.log.info("random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) + " repeats this run)");
    m.session.attachRandom(&m.random);
    m.network = std::make_unique<NetworkManager>(std::make_shared<CurlHttpClient>());
    m.network->setDownloadLimit(m.settings.maxDownloadBytes);
    m.services.network = m.network.get();
    m.services.clipboard = &m.clipboard;
    if (!m.settings.dataURL.empty()) m.log.info("game server: " + m.settings.dataURL);
    m.phraseWords = PhraseWords::load(m.assets);
    // Backups are on or off as a whole: without the phrase words neither side is made, and the
    // rest of the run has to cope with a null cloud, as the frame listener does.
    if (m.phraseWords) {
        m.backup = std::make_unique<PlayerBackup>(m.session, *m.phraseWords);
        m.cloud = std::make_unique<CloudBackup>(m.session, *m.backup, *m.network);
        m.backup->setExportFolder(backupFolder(m.data->path()));
        m.services.backup = m.backup.get();
        m.services.backupCloud = m.cloud.get();
    } else {
        m.log.error("backups are off: the restore phrase words do not read");
    }

    bool headless = options_.headless;
    if (headless) m.speech = std::make_unique<NullSpeech>();
    else m.speech = std::make_unique<EspeakSpeech>(m.log);
    m.services.speech = m.speech.get();
    // A window that cannot open ends the start. The headless renderer only serves screenshots and
    // text measuring, so losing it costs a warning and leaves video null, which later code has to
    // check.
    if (!headless) {
        VideoOptions vo;
        vo.fullscreen = m.settings.fullscreen;
        vo.scale = m.settings.scale;
        vo.window = m.settings.window;
        vo.insets = m.settings.safeArea;
        vo.assets = m.assets;
        std::string error;
        m.video = SdlVideo::open(vo, error);
        if (!m.video) {
            m.log.error("video: " + error + " (--headless runs without a window)");
            return false;
        }
    } else {
        VideoOptions vo;
        vo.headless = true;
        vo.window = m.settings.window;
        vo.insets = m.settings.safeArea;
        vo.assets = m.assets;
        std::string error;
        m.video = SdlVideo::open(vo, error);
        if (!m.video) m.log.warning("video: " + error + "; screenshots are off");
    }
    if (!headless) m.audio = SdlAudioBackend::open(m.log, m.assets);
    // Covers both a headless run and a sound device that does not open, so audio is not null from
    // here on and needs no check later.
    if (!m.audio) m.audio = std::make_unique<NullAudioBackend>();
    // Headless runs keep the clips' timing without decoding a picture nobody sees.
    if (headless) m.clips = std::make_unique<NullVideoBackend>(m.assets);
    else m.clips = std::make_unique<ModuleVideoBackend>(m.assets);
    m.shots = std::make_unique<ScreenshotFolder>(m.data->path());

    // The shape is written into the engine's scene, and the ad and purchase services below are
    // built on the engine, so it comes before them.
    m.engine = std::make_unique<Engine>();
    m.takeShape();
    // The registry is still empty here. The component types are added further down, and they have
    // to be in before loadInto reads the loading scene.
    m.loader = std::make_unique<SceneLoader>(m.registry, m.assets);
    DesktopAdService::Options adOptions;
    adOptions.failLoads = m.settings.adsFailLoad;
    adOptions.failDisplay = m.settings.adsFailDisplay;
    m.ads = std::make_unique<DesktopAdService>(*m.engine, m.log, *m.loader, m.assetDir / "scenes" / "ads", adOptions);
    DesktopPurchaseService::Options purchaseOptions;
    purchaseOptions.failPurchases = m.settings.purchasesFail;
    m.purchases =
        std::make_unique<DesktopPurchaseService>(*m.engine, m.log, *m.loader, m.assetDir / "scenes" / "purchases",
                                                 m.data->path(), *m.device, m.clock, purchaseOptions);
    m.desk = std::make_unique<PurchaseDesk>(*m.purchases, m.settings.purchaseProducts);
    registerGameComponents(m.registry, *m.audio, *m.clips, *m.ads, *m.desk, m.assets);
    // Registered here because its factory needs this app. Load names a scene, for example "X", and
    // gets a preparation for scenes/X.json that frame then advances. The callback passed along
    // boots the game state through InitGame.
    m.registry.add("Load", [this] {
        return std::make_unique<Load>([this](const std::string& sceneName) -> std::shared_ptr<ScenePreparation> {
            Impl& mm = *impl_;
            mm.preparation = std::make_shared<MainScenePreparation>(
                *mm.engine, *mm.loader, mm.assetDir / "scenes" / (sceneName + ".json"), [this] {
                    InitGame boot(&impl_->session);
                    boot.boot();
                    impl_->booted = true;
                });
            return mm.preparation;
        });
    });
    m.sprites = std::make_unique<SpriteFolder>(m.assets);
    // These are the engine's own services, not the game services in m.services, which components
    // reach through the scene's context.
    Engine::Services services;
    services.clock = &m.clock;
    services.random = &m.random;
    services.prefs = m.prefs.get();
    services.saves = m.saves.get();
    services.loader = m.loader.get();
    // Null when no renderer opened, which is possible only in a headless run.
    services.textMeasurer = m.video ? &m.video->renderer() : nullptr;
    services.sprites = m.sprites.get();
    m.engine->setServices(services);
    // The context is filled before the loading scene is read, so its components find the log, the
    // session and the services from the start.
    m.engine->scene().context().log = &m.log;
    m.engine->scene().context().session = &m.session;
    m.engine->scene().context().services = &m.services;
    // The player's text size reaches every text through the scene's context, at once.
    m.engine->scene().context().textScale = m.session.access().textScale();
    // The session outlives the engine, so the engine is checked before its scene is touched.
    m.session.accessChanged.addListener([&m](const AccessOptions& o) {
        if (m.engine) m.engine->scene().context().textScale = o.textScale();
    });
    // The clock moves first, so answers the network delivers in this frame already see the frame's
    // time.
    m.engine->addFrameListener([this](double dt) {
        impl_->clock.advance(dt);
        impl_->network->update();
        if (impl_->cloud) impl_->cloud->update();
    });

    // Interactive windows run on the real frame time; everything scripted or counted
    // runs on exact 1/60 s steps so it repeats the same way every time.
    m.fixedStep = headless || options_.frames || options_.script;
    try {
        // Loading throws on a bad scene; caught here, it becomes a logged failure like the other
        // ones of the start.
        m.loader->loadInto(m.engine->scene(), m.assetDir / "scenes" / "Load.json");
    } catch (const std::exception& e) {
        m.log.error(std::string("scene: ") + e.what());
        return false;
    }
    // Taken last, so the time spent starting does not count as part of the first frame.
    m.lastTicks = SDL_GetPerformanceCounter();
    return true;
}

// One turn of the game: input first, so the step already sees it, then the engine, the loading and
// the picture. The pointer and key handlers are called from inside it and must not run frames
// themselves.
void App::frame(double dt) {
    Impl& m = *impl_;
    if (m.video && !m.video->headless()) {
        m.events.pump(*this);
    } else {
        // Headless there is no window, but Ctrl+C still ends the run with the exit write.
        SDL_PumpEvents();
        // SDL turns Ctrl+C into a quit event. Looking for it is enough, since the flag stays set
        // once raised.
        if (SDL_HasEvent(SDL_QUIT)) quit_ = true;
        // A phone's lifecycle reaches a run without a window too.
        SDL_Event e;
        // Takes just the lifecycle types out of the queue, from terminating to
        // did-enter-foreground. Other events stay there, as no window is present to give them
        // meaning.
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_APP_TERMINATING, SDL_APP_DIDENTERFOREGROUND) > 0) {
            m.events.handle(e, *this);
        }
    }
    m.engine->step(dt);
    // Follows the step, since that is where Load asks for the preparation. Advancing once per
    // frame lets the loading screen keep moving; a failure raises the quit flag, and run turns it
    // into exit code 1.
    if (m.preparation && !m.preparation->activated() && !m.preparation->failed()) {
        m.preparation->advance();
        if (m.preparation->failed()) quit_ = true;
    }
    if (m.video && !m.video->headless()) {
        // The new shape is taken before drawing, so the scene and the pointer already agree with
        // the window in this frame's picture.
        if (m.video->reshape()) m.takeShape();
        auto* field = dynamic_cast<InputField*>(m.engine->scene().focus());
        // Text input follows the focus frame by frame. No focus, or focus on something other than
        // a field, gives a null cast and switches it off.
        m.events.setTextInput(field && field->isFocused());
        m.video->drawAndPresent(m.engine->scene());
    }
    ++m.frames;
}

// Runs up to n fixed steps and stops early on a quit or at the --frames limit. With a limit of 100
// and 90 frames done, asking for 30 runs 10 and then sets the quit flag.
void App::runFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) {
        if (options_.frames && impl_->frames >= std::uint64_t(*options_.frames)) {
            quit_ = true;
            break;
        }
        frame(Engine::kFixedStep);
    }
}

// Scripted pointer actions use pointer 0 and run one frame, so the scene has reacted before the
// next command. The on... handlers below take events from within a frame and run none.
void App::press(Vec2 screen) {
    input().pointerDown(screen, 0);
    runFrames(1);
}
void App::moveTo(Vec2 screen) {
    input().pointerMove(screen, 0);
    runFrames(1);
}
void App::release(Vec2 screen) {
    input().pointerUp(screen, 0);
    runFrames(1);
}

void App::onPointerDown(Vec2 screen, int id) { input().pointerDown(screen, id); }
void App::onPointerMove(Vec2 screen, int id) { input().pointerMove(screen, id); }
void App::onPointerUp(Vec2 screen, int id) { input().pointerUp(screen, id); }

// Typed text with no focused field is dropped quietly, whereas the scripted typeText throws so
// that a script notices.
void App::onTextInput(const std::string& utf8) {
    if (auto* f = dynamic_cast<InputField*>(scene().focus()); f && f->isFocused()) f->typeText(utf8);
}
void App::onBackspace() {
    if (auto* f = dynamic_cast<InputField*>(scene().focus()); f && f->isFocused()) f->backspace();
}
void App::onSubmit() {
    if (auto* f = dynamic_cast<InputField*>(scene().focus()); f && f->isFocused()) f->submit();
}

// The order of the checks matters: F12 and Back work even while a field has focus, and only then
// does the field keep the remaining keys from the puzzle. Names arrive in lower case.
void App::onKeyUp(const std::string& keyName) {
    if (keyName == "f12") {
        // The debug aid: a picture of the whole screen (not Q, which is a letter to play).
        const auto file = impl_->shots->next();
        if (impl_->video) impl_->video->saveScreenshot(scene(), file);
        else impl_->log.warning("screenshot: no renderer");
        return;
    }
    if (keyName == "escape" || keyName == "ac back") {
        BackKey::press(scene(), input());
        return;
    }
    // A field with focus has the keyboard to itself.
    if (auto* f = dynamic_cast<InputField*>(scene().focus()); f && f->isFocused()) return;
    KeyboardPlay::press(scene(), keyName);
}

void App::typeText(const std::string& text) {
    auto* f = dynamic_cast<InputField*>(scene().focus());
    if (!f || !f->isFocused()) throw AutomationError("no input field has focus");
    f->typeText(text);
    runFrames(1);
}

void App::keyUp(const std::string& keyName) {
    if (keyName.empty()) throw AutomationError("key needs a key name");
    // Script names may spell SDL's spaces as underscores ("ac_back" for "AC Back").
    std::string name = keyName;
    // onKeyUp compares lower-case names, so "AC_Back" becomes "ac back" here. SDL looks names up
    // without regard to case and still knows it.
    for (char& c : name) c = c == '_' ? ' ' : char(std::tolower(static_cast<unsigned char>(c)));
    if (SDL_GetKeyFromName(name.c_str()) == SDLK_UNKNOWN) throw AutomationError("unknown key \"" + keyName + "\"");
    onKeyUp(name);
    runFrames(1);
}

void App::pushSdlEvent(const nlohmann::json& request) {
    // A headless frame does not pump the window's events, so pushed ones would never be handled.
    if (!impl_->video || impl_->video->headless()) throw AutomationError("sdl events need a window (no --headless)");
    for (SDL_Event& e : SdlEventScript::events(request, impl_->video->window(), scene())) {
        if (SDL_PushEvent(&e) < 0) throw AutomationError(std::string("sdl: ") + SDL_GetError());
    }
    // A single frame follows the whole batch, so the events of one request are handled together
    // and in order.
    runFrames(1);
}

void App::setClock(const LocalDateTime& at) { impl_->clock.pin(at); }

void App::setBackground(bool background) {
    Impl& m = *impl_;
    // A repeated call changes nothing, so the save is written once per move to the background and
    // not again for a second notice.
    if (background == m.engine->inBackground()) return;
    // A finger or button held while the window goes away never comes up here.
    if (background) m.engine->input().pointerCancel(0);
    m.engine->setBackground(background);
    m.audio->setPaused(background);
    // The line is logged only when save.json was really written, so a script can wait for it.
    if (background && m.saves->onBackground()) m.log.info("background: save.json written");
}

void App::windowScreenshot(const std::filesystem::path& file) {
    if (!impl_->video) throw AutomationError("no renderer for screenshots");
    if (!impl_->video->saveWindowPicture(scene(), file)) {
        throw AutomationError("cannot write the window's picture " + file.string());
    }
}

// Writes the puzzle and the record at once. The system may send an event before startUp has made
// both writers, and then there is nothing to store. The preferences are flushed even when
// save.json fails; the log line tells the two cases apart.
void App::storeNow(const char* why) {
    Impl& m = *impl_;
    if (!m.saves || !m.prefs) return;
    const bool puzzle = m.saves->onBackground();
    m.prefs->flush();
    m.log.info(std::string("lifecycle: ") + why + ": record and puzzle written" +
               (puzzle ? "" : " (save.json failed)"));
}

void App::onTerminating() {
    // Written here and not left to the exit, since the system may end the process before the loop
    // gets back to it. If it does get back, shutDown writes again.
    storeNow("ended by the system");
    quit_ = true;
}

void App::onLowMemory() {
    Impl& m = *impl_;
    if (!m.video) return;
    // The counts are read before the caches go, because afterwards they would no longer say what
    // was dropped.
    const RenderStats before = m.video->renderer().stats();
    m.video->dropCaches();
    m.log.info("lifecycle: low memory: dropped " + std::to_string(before.cachedTexts) + " texts and " +
               std::to_string(before.cachedShapes) + " shapes");
}

// Only queues the event; it takes effect when the next frame runs. Each of the four types lies in
// the range a headless frame picks up, so this works without a window too.
void App::pushOsEvent(const std::string& name) {
    static const std::pair<const char*, Uint32> kEvents[] = {{"will_enter_background", SDL_APP_WILLENTERBACKGROUND},
                                                             {"did_enter_foreground", SDL_APP_DIDENTERFOREGROUND},
                                                             {"terminating", SDL_APP_TERMINATING},
                                                             {"low_memory", SDL_APP_LOWMEMORY}};
    for (const auto& [known, type] : kEvents) {
        if (name != known) continue;
        SDL_Event e{};
        e.type = type;
        if (SDL_PushEvent(&e) < 0) throw AutomationError(std::string("cannot queue ") + known + ": " + SDL_GetError());
        return;
    }
    throw AutomationError("unknown OS event \"" + name + "\"");
}

void App::screenshot(const std::filesystem::path& file) {
    if (!impl_->video) throw AutomationError("no renderer for screenshots");
    if (!impl_->video->saveScreenshot(scene(), file)) throw AutomationError("cannot write screenshot " + file.string());
}

// False when the run has no script, since the capture is made only for one.
bool App::logContains(const std::string& text) {
    return impl_->sinceStart && impl_->sinceStart->containsSubstring(text);
}

std::size_t App::unansweredRequests() const { return impl_->network ? impl_->network->unansweredCount() : 0; }

void App::collectProviders(AutomationRegistry& registry) {
    // A default until toasts exist; the toast component replaces it by registering "toasts".
    registry.addDumpSection("toasts", [] { return nlohmann::ordered_json::array(); });
    // The default above goes in first; a provider found here that registers the same name takes
    // its place.
    for (Node* root : scene().roots()) {
        for (auto* p : root->getComponentsInChildren<IAutomationProvider>(true)) p->registerAutomation(registry);
    }
}

// Describes the game's state as one JSON object for a script. It is not a pure read: it takes the
// started sounds from the audio backend and empties the log capture, so a second dump straight
// after does not repeat those log lines.
nlohmann::ordered_json App::dump(const AutomationRegistry& registry) {
    Impl& m = *impl_;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();

    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    for (DATA_TYPE key : {DATA_TYPE::BASEINFO, DATA_TYPE::LVLIST, DATA_TYPE::LVLIST1, DATA_TYPE::LVLIST2,
                          DATA_TYPE::LVLIST3, DATA_TYPE::LVLIST4, DATA_TYPE::FREELVLIST}) {
        const std::string name(dataTypeName(key));
        const auto& data = m.session.store().data();
        auto it = data.find(name);
        if (it == data.end()) {
            // A key never stored shows as null, which keeps it apart from one that was stored
            // empty.
            stored[name] = nullptr;
            continue;
        }
        try {
            stored[name] = nlohmann::ordered_json::parse(it->second);
        } catch (const nlohmann::json::exception&) {
            stored[name] = it->second;  // kept as the raw text when it does not parse
        }
    }
    doc["PublicLollan"] = stored;

    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    // Lists the active direct children of the canvas by name; what is nested deeper is not shown.
    // Without a canvas the list is empty.
    if (Node* canvas = scene().findRoot(nodes::canvas)) {
        for (const auto& child : canvas->children()) {
            if (child->activeInHierarchy()) panels.push_back(child->name());
        }
    }
    doc["panels"] = panels;

    // A section named like a key set above replaces it, and the keys set below replace a section
    // of their name.
    for (const auto& [name, section] : registry.sections()) doc[name] = section();

    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    for (const auto& rec : m.audio->takeStarted()) {
        sounds.push_back({{"id", rec.request.label},
                          {"clip", rec.request.clip},
                          {"kind", audioKindName(rec.request.kind)},
                          {"loop", rec.request.loop},
                          {"volume", rec.request.volume},
                          {"delay", rec.request.delaySeconds}});
    }
    doc["sounds"] = sounds;

    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    if (m.sinceDump) {
        for (const auto& line : m.sinceDump->lines()) log.push_back(line.text);
        m.sinceDump->clear();
    }
    doc["log"] = log;
    doc["clock"] = m.clock.now().format();
    doc["frame"] = m.engine->gameClock().frame();
    doc["gameTime"] = m.engine->gameClock().now();
    return doc;
}

// Opens the --level puzzle through the same kind of "level" command that scene components register
// for automation. A missing command or a failing one is logged, and the run goes on in the main
// scene.
void App::runStartLevel() {
    if (!options_.level) return;
    AutomationRegistry registry;
    collectProviders(registry);
    const auto* cmd = registry.command("level");
    if (!cmd) {
        impl_->log.warning("--level: the puzzle screen is not part of this build yet");
        return;
    }
    try {
        (*cmd)(nlohmann::json(*options_.level), *this);
    } catch (const std::exception& e) {
        impl_->log.error(std::string("--level: ") + e.what());
    }
}

// Called by run after a successful start, also when loading failed or a script broke off.
void App::shutDown() {
    Impl& m = *impl_;
    // The same exit writes whichever way the run ends.
    if (m.saves) m.saves->onExit();
    if (m.prefs) m.prefs->flush();
    m.log.info("quit after " + std::to_string(m.frames) + " frames");
}

// Scripted and headless runs step fixed 1/60 s frames so they replay exactly; a window
// follows real time, clamped so a stall does not jump the game forward.
double App::nextFrameStep() {
    Impl& m = *impl_;
    if (m.fixedStep) return Engine::kFixedStep;
    const Uint64 now = SDL_GetPerformanceCounter();
    // A stall of 0.25 s steps the game by 0.1 s. The remaining 0.15 s is dropped and not caught
    // up, because lastTicks moves to now either way.
    const double dt = std::min(0.1, double(now - m.lastTicks) / double(SDL_GetPerformanceFrequency()));
    m.lastTicks = now;
    return dt;
}

// Returns 0 for a normal end, 1 when the start or the loading fails, and 3 when the script fails
// or never gets to run.
int App::run() {
    if (!startUp()) return 1;
    Impl& m = *impl_;
    int exitCode = 0;
    // The loading screen, until the main scene shows.
    while (!quit_ && !mainSceneShown()) {
        // The limit is checked before a frame is run, so --frames 0 runs none.
        if (options_.frames && m.frames >= std::uint64_t(*options_.frames)) {
            quit_ = true;
            break;
        }
        if (m.preparation && m.preparation->failed()) break;
        frame(nextFrameStep());
        // Without a preparation nothing would ever end this loop. At 1/60 s a step, 100000 frames
        // are about 28 minutes of game time. Once a preparation exists this check no longer
        // applies.
        if (m.frames > 100000 && !m.preparation) {
            m.log.error("the loading screen never started preparing the main scene");
            exitCode = 1;
            break;
        }
    }
    // frame raises the quit flag on a failed preparation, which can end the loop before its own
    // check; the exit code is therefore settled here.
    if (m.preparation && m.preparation->failed()) exitCode = 1;
    if (mainSceneShown()) {
        m.log.info("main scene shown after " + std::to_string(m.frames) + " frames");
        // The quit panel gets its way out only now, because its node does not exist before the
        // main scene. It sets the flag and leaves the ending to the loop.
        if (Node* quit = scene().findPath(std::string(nodes::canvas) + "/Ca_QuitGame")) {
            if (auto* panel = quit->getComponent<QuitPanel>()) panel->quitGame = [this] { quit_ = true; };
        }
        // Comes before the start level and the script, so both find the economy running.
        startEconomy(scene(), *m.desk);
        runStartLevel();
        if (options_.script) {
            ScriptRunner runner(*this);
            const ScriptResult r = runner.runFile(*options_.script);
            if (!r.ok) {
                // A line of 0 means the failure belongs to no line and is left out; otherwise the
                // message reads like "script a.txt:12: ...".
                const std::string where = r.line > 0 ? ":" + std::to_string(r.line) : "";
                std::fprintf(stderr, "script %s%s: %s\n", options_.script->c_str(), where.c_str(), r.message.c_str());
                m.log.error("script " + *options_.script + where + ": " + r.message);
                exitCode = 3;
            } else {
                m.log.info("script done: " + std::to_string(r.commands) + " commands");
            }
            // The end of the script is the end of the run, failed or not, so the loop below does
            // not start.
            quit_ = true;
        }
        // Headless with no end set runs in real time, like a window would, instead of
        // spinning a core.
        const bool pace = (!m.video || m.video->headless()) && !options_.frames && !options_.script;
        Uint64 nextFrame = SDL_GetPerformanceCounter();
        const Uint64 frameTicks = SDL_GetPerformanceFrequency() / 60;
        while (!quit_) {
            if (options_.frames && m.frames >= std::uint64_t(*options_.frames)) break;
            if (pace) {
                // The deadline moves on by one frame and the sleep covers only what is left of it:
                // with 10 ms to go it sleeps 10 ms. When the frame is late the deadline restarts
                // from now, so no burst of frames follows to catch up.
                nextFrame += frameTicks;
                const Uint64 now = SDL_GetPerformanceCounter();
                if (nextFrame > now) SDL_Delay(Uint32((nextFrame - now) * 1000 / SDL_GetPerformanceFrequency()));
                else nextFrame = now;
            }
            frame(nextFrameStep());
        }
    } else if (options_.script && exitCode == 0) {
        // Reached when the main scene never showed. A loading failure has already set 1 and keeps
        // it.
        std::fprintf(stderr, "script %s: the game ended before the main scene showed\n", options_.script->c_str());
        exitCode = 3;
    }
    shutDown();
    return exitCode;
}

// Handles what needs no game first: a bad command line returns 2, an information text prints and
// returns 0, and a backup export or import runs without starting SDL. Otherwise the result is that
// of App::run.
int runApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lollan: %s\n\n%s", parsed.error.c_str(), usageText().c_str());
        return 2;
    }
    if (const auto text = informationText(parsed)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    if (parsed.options.exportFile || parsed.options.importFile) {
        return runBackupCommand(parsed.options, Settings::assetLocation(parsed.options, builtInAssetLocation()));
    }
    // On Android the Back button would end the app unless SDL hands it over as a key.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Only events and the timer start here, which a headless run needs as well.
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "lollan: SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        // The inner scope destroys the app, and with it the window and the sound, before SDL_Quit
        // takes SDL down.
        App app(parsed.options);
        code = app.run();
    }
    SDL_Quit();
    return code;
}

}  // namespace lollan

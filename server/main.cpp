// lollan-server: the game server the game's requests go to.
#include <csignal>
#include <iostream>
#include <memory>
#include <thread>

#include "server/Console.h"
#include "server/GameServer.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/SessionSigner.h"
#include "server/Store.h"

using namespace lollan::server;

int main(int argc, char** argv) {
    ServerOptions options;
    try {
        // The program name is skipped. A bad option ends with status 2, as does a bad secret
        // below, while a store or port that cannot be opened ends with 1.
        options = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "lollan-server: " << e.what() << "\n" << SERVER_USAGE;
        return 2;
    }
    if (options.help) {
        std::cout << SERVER_USAGE;
        return 0;
    }

    // Signals go to one waiting thread, which stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This has to come before any thread starts, because threads inherit the mask. A thread
    // without it could take SIGTERM with its default action and end the process before the stopper
    // sees it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    const ServerLog log(options.http.logFormat);
    std::unique_ptr<ConsoleToken> token;
    std::unique_ptr<SessionSigner> signer;
    try {
        // Both secrets are read before the store is opened, so a bad one ends the start without
        // creating or migrating a database.
        token = loadConsoleToken(options.consoleTokenFile);
        signer = loadSessionSigner(options.sessionKeyFile);
    } catch (const std::exception& e) {
        log.error("bad_secret", e.what());
        return 2;
    }

    std::unique_ptr<Store> store;
    try {
        store = openStore(options.db, {}, options.opening);
    } catch (const std::exception& e) {
        log.error("store_unavailable", e.what());
        return 1;
    }

    GameServer server(*store, options.http);
    std::unique_ptr<Console> console;
    if (token) console = std::make_unique<Console>(server, std::move(token), std::move(signer));
    else log.info("console_off", "console off (no operator token)");

    // Binding apart from serving lets a taken port be reported before the stopper thread exists.
    // The returned port goes into the logged URL; the failure message names the one asked for.
    const int port = server.bind();
    const std::string address = options.http.host + ":" + std::to_string(options.http.port);
    if (port < 0) {
        log.error("cannot_listen", "cannot listen on " + address + ": " + server.bindError(),
                  {{"address", address}, {"error", server.bindError()}});
        return 1;
    }
    const bool postgres = isPostgresAddress(options.db);
    // A PostgreSQL address may hold a password: only the kind of store is logged.
    log.info("storing", "storing in " + (postgres ? std::string("PostgreSQL") : options.db),
             {{"store", postgres ? "postgresql" : "sqlite"}});
    const std::string base = "http://" + options.http.host + ":" + std::to_string(port);
    log.info("listening", "listening on " + base, {{"url", base}});
    if (console) log.info("console_on", "console at " + base + "/console/", {{"url", base + "/console/"}});

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        log.info("stopping", "stopping", {{"signal", std::to_string(signal)}});
        while (!server.running()) std::this_thread::yield();
        // The signal may arrive before serve has the server running, so the loop above holds the
        // stop back until it is.
        server.stop();
    });
    // When serve returns without a signal the thread is still in sigwait, and joining it would
    // wait forever.
    stopper.detach();
    server.serve();
    return 0;
}

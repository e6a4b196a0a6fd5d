// lollan-server: the game server the game's requests go to.
#include <csignal>
#include <iostream>
#include <memory>
#include <thread>

#include "server/Console.h"
#include "server/GameServer.h"
#include "server/ServerOptions.h"
#include "server/SessionSigner.h"
#include "server/Store.h"

using namespace lollan::server;

int main(int argc, char** argv) {
    ServerOptions options;
    try {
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
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<ConsoleToken> token;
    std::unique_ptr<SessionSigner> signer;
    try {
        token = loadConsoleToken(options.consoleTokenFile);
        signer = loadSessionSigner(options.sessionKeyFile);
    } catch (const std::exception& e) {
        std::cerr << "lollan-server: " << e.what() << std::endl;
        return 2;
    }

    std::unique_ptr<Store> store;
    try {
        store = openStore(options.db, {}, options.opening);
    } catch (const std::exception& e) {
        std::cerr << "lollan-server: " << e.what() << std::endl;
        return 1;
    }

    GameServer server(*store, options.http);
    std::unique_ptr<Console> console;
    if (token) console = std::make_unique<Console>(server, std::move(token), std::move(signer));
    else std::cout << "lollan-server: console off (no operator token)" << std::endl;

    const int port = server.bind();
    if (port < 0) {
        std::cerr << "lollan-server: cannot listen on " << options.http.host << ":" << options.http.port << ": "
                  << server.bindError() << std::endl;
        return 1;
    }
    std::cout << "lollan-server: storing in " << (isPostgresAddress(options.db) ? "PostgreSQL" : options.db)
              << std::endl;
    std::cout << "lollan-server: listening on http://" << options.http.host << ":" << port << std::endl;
    if (console)
        std::cout << "lollan-server: console at http://" << options.http.host << ":" << port << "/console/"
                  << std::endl;

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        std::cout << "lollan-server: stopping" << std::endl;
        while (!server.running()) std::this_thread::yield();
        server.stop();
    });
    stopper.detach();
    server.serve();
    return 0;
}

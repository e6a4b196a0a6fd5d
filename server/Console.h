#pragma once
// The operator console under /console/: server-rendered pages over the same
// store. Log in with the operator token and a name (recorded with every
// decision); the session lives in an HttpOnly, SameSite=Strict cookie, and
// every form posts a per-session CSRF token. Both are signed (SessionSigner),
// so with several server processes sharing the key any of them serves an
// operator; a sign-out is remembered by the process that took it.
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/ConsoleToken.h"
#include "server/GameServer.h"
#include "server/SessionSigner.h"

namespace lollan::server {

class Console {
public:
    static constexpr const char* COOKIE = "lw_console";
    static constexpr auto SESSION_LIFETIME = std::chrono::hours(12);

    Console(GameServer& server, std::unique_ptr<ConsoleToken> token,
            std::unique_ptr<SessionSigner> signer = SessionSigner::withRandomKey());

private:
    using Session = SessionSigner::Session;
    using Request = HttpRequest;
    using Response = HttpResponse;
    using Page = std::function<void(const Request&, Response&, const Session&)>;
    using Action = std::function<void(const Request&, Response&, const Session&)>;

    void get(const char* path, Page page);
    void post(const char* path, Action action);
    std::optional<Session> session(const Request& req);

    void login(const Request& req, Response& res);
    void logout(const Request& req, Response& res);
    void players(const Request& req, Response& res, const Session& s);
    void player(const Request& req, Response& res, const Session& s);
    void cashOuts(const Request& req, Response& res, const Session& s);
    void decide(const Request& req, Response& res, const Session& s);
    void feedback(const Request& req, Response& res, const Session& s);
    void answered(const Request& req, Response& res, const Session& s);
    void orders(const Request& req, Response& res, const Session& s);
    void days(const Request& req, Response& res, const Session& s);
    void daily(const Request& req, Response& res, const Session& s);

    GameServer& server_;
    Store& store_;
    std::unique_ptr<ConsoleToken> token_;
    std::unique_ptr<SessionSigner> signer_;
    // Cookies signed out here, until they expire.
    std::mutex signedOutMutex_;
    std::map<std::string, long long> signedOut_;
};

}  // namespace lollan::server

/*
 * Serves the operators' console as HTML pages built on the server from the store's rows. The
 * constructor registers the routes; get() and post() wrap the page methods, so those run with a
 * checked session and, for posts, a matching csrf field. A page method reads its rows, builds the
 * body as a string and hands it to sendPage, while an action that has written to the store answers
 * with a redirect. The session travels in a signed cookie issued by login. Because the cookie
 * stands on its own, logout records it in signedOut_, which requests share under signedOutMutex_.
 */
#include "server/Console.h"

#include <sstream>

#include "server/Html.h"

namespace lollan::server {
namespace {

// Row limit passed to the player, cash-out, feedback, order and daily queries. The player page
// passes it once for each of its four tables.
constexpr int kRows = 200;

// When a player's last backup came and how large it was; never its content or key.
std::string backupStamp(const std::optional<BackupStamp>& stamp) {
    if (!stamp) return "<span class=\"muted\">none</span>";
    return utcTime(stamp->savedAt) + " (" + std::to_string(stamp->bytes) + " bytes)";
}

// sendPage writes this into a style element, so the policy in secureHeaders has to allow inline
// styles. The table builders and the header refer to these class names in their markup; rename
// them in both places.
const char* const kStyle = R"(
body{font:15px/1.4 "DejaVu Sans",sans-serif;margin:0;background:#f4f1fa;color:#251a3a}
header{background:#4f20aa;color:#fff;padding:10px 24px;display:flex;align-items:center;gap:22px}
header h1{font-size:18px;margin:0 12px 0 0}
header a{color:#fff;text-decoration:none;opacity:.85}header a.on{opacity:1;border-bottom:2px solid #ffd34d}
header .who{margin-left:auto;font-size:13px;opacity:.85}
header form{margin:0}header button{background:none;border:1px solid #fff8;color:#fff;padding:3px 10px}
main{padding:18px 24px;overflow-x:auto}
h2{font-size:17px;margin:4px 0 14px}
table{border-collapse:collapse;background:#fff;width:100%;box-shadow:0 1px 3px #0002}
th,td{text-align:left;padding:7px 9px;border-bottom:1px solid #e6e0f0;vertical-align:top;white-space:nowrap}
td.wrap{white-space:normal;min-width:16em}
th{background:#ece6f7;font-size:13px}
td.num{text-align:right;font-variant-numeric:tabular-nums}
.flag{background:#ffe2de;color:#9c1c0c;border-radius:4px;padding:1px 6px;font-size:12px;white-space:nowrap}
.ok{color:#1d7a35}.muted{color:#7a7190}
form.inline{display:inline;margin:0}
button{font:inherit;border-radius:5px;border:1px solid #4f20aa;background:#4f20aa;color:#fff;padding:4px 12px;cursor:pointer}
button.no{background:#fff;color:#9c1c0c;border-color:#9c1c0c}
input[type=text],input[type=password],input[type=search]{font:inherit;padding:5px 8px;border:1px solid #b9aed0;border-radius:5px}
.login{max-width:360px;margin:80px auto;background:#fff;padding:24px;border-radius:10px;box-shadow:0 2px 8px #0003}
.login label{display:block;margin:10px 0 4px}.login input{width:100%;box-sizing:border-box}
.error{color:#9c1c0c}
.tabs a{margin-right:14px}
pre{white-space:pre-wrap;margin:0;font:inherit}
)";

// Shared by sendPage and redirect, so pages and redirects carry the same headers.
void secureHeaders(HttpResponse& res) {
    // Nothing loads unless listed here: inline styles are let in for kStyle and forms may post to
    // this origin. A page that needs a script or an image would stay without it until this policy
    // changes.
    res.setHeader("Content-Security-Policy",
                  "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; "
                  "frame-ancestors 'none'; base-uri 'none'");
    res.setHeader("X-Content-Type-Options", "nosniff");
    res.setHeader("X-Frame-Options", "DENY");
    res.setHeader("Referrer-Policy", "no-referrer");
    // The pages hold player data and csrf values, so browsers and proxies are told not to keep a
    // copy.
    res.setHeader("Cache-Control", "no-store");
}

// Text from players, operators and requests goes through here before it joins the markup. sendPage
// inserts its body unchanged, so a new text column has to be escaped where it is built.
std::string e(std::string_view text) { return escapeHtml(text); }

// Fifteen significant digits keep amounts readable: 0.1 prints as 0.1, where 17 digits would show
// 0.10000000000000001, and 1234567.5 stays whole, where the stream's default of six would give
// 1.23457e+06.
std::string money(double v) {
    std::ostringstream ss;
    ss.precision(15);
    ss << v;
    return ss.str();
}

// Hidden field that ties a form to the session it was made for. post() and logout compare it with
// the session's own value, so a posting form without it is refused or not counted as a sign-out.
std::string csrfField(const std::string& csrf) {
    return "<input type=\"hidden\" name=\"csrf\" value=\"" + e(csrf) + "\">";
}

// The id appears twice under different rules: encoded as a query value in the address, and escaped
// as HTML in the visible text.
std::string userLink(const std::string& id) {
    return "<a href=\"/console/player?id=" + encodeQueryValue(id) + "\">" + e(id) + "</a>";
}

// Writes a whole page into the response. The title and the operator's name are escaped here; body
// is taken as finished HTML. nav is the path word of the tab to highlight, and one that matches no
// tab highlights none.
void sendPage(HttpResponse& res, int status, const std::string& title, const std::string& nav, const std::string& who,
              const std::string& csrf, const std::string& body) {
    std::string html = "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + e(title) +
                       " · Lollan Words console</title><style>" + kStyle + "</style></head><body>";
    // An empty who means nobody is signed in: the page then has no header, tabs or sign-out form,
    // and csrf goes unused.
    if (!who.empty()) {
        html += "<header><h1>Lollan Words</h1>";
        // The first entry spells out std::pair because that gives the list its element type; the
        // plain braces after it cannot be deduced by themselves. Each path is both the end of the
        // address and the word compared with nav.
        for (const auto& [path, label] : {std::pair{"players", "Players"},
                                          {"cashouts", "Cash-outs"},
                                          {"feedback", "Feedback"},
                                          {"orders", "Orders"},
                                          {"daily", "Daily"},
                                          {"days", "Days"}}) {
            html += std::string("<a href=\"/console/") + path + "\"" + (nav == path ? " class=\"on\"" : "") + ">" +
                    label + "</a>";
        }
        html += "<span class=\"who\">signed in as " + e(who) + "</span>";
        html += "<form method=\"post\" action=\"/console/logout\">" + csrfField(csrf) +
                "<button>Sign out</button></form></header>";
    }
    html += "<main>" + body + "</main></body></html>";
    res.status = status;
    secureHeaders(res);
    res.setContent(html, "text/html; charset=utf-8");
}

// The body of the sign-in page, used for the first visit and again with an error after a refused
// try. The field names who and token are the ones login reads.
std::string loginForm(const std::string& error) {
    std::string body = "<form class=\"login\" method=\"post\" action=\"/console/login\"><h2>Operator sign-in</h2>";
    if (!error.empty()) body += "<p class=\"error\">" + e(error) + "</p>";
    body +=
        "<label for=\"who\">Your name</label><input type=\"text\" id=\"who\" name=\"who\" maxlength=\"64\" required>"
        "<label for=\"token\">Operator token</label>"
        "<input type=\"password\" id=\"token\" name=\"token\" required autocomplete=\"off\">"
        "<p><button id=\"signin\">Sign in</button></p></form>";
    return body;
}

// Sends the browser on with a 303, which it follows with a GET. After a form post, reloading the
// page it lands on therefore does not send the form again.
void redirect(HttpResponse& res, const std::string& to) {
    res.status = 303;
    secureHeaders(res);
    res.setHeader("Location", to);
}

// Finds one cookie in the Cookie header, or gives an empty string. With "a=1; b=2" and the name b,
// the first part "a=1" does not match, the search goes on after the semicolon, the space is
// dropped, and "b=2" yields "2".
std::string cookieValue(const HttpRequest& req, const std::string& name) {
    const std::string header = req.header("Cookie");
    std::size_t pos = 0;
    while (pos < header.size()) {
        std::size_t end = header.find(';', pos);
        // The last cookie has no semicolon after it, so its part runs to the end of the header.
        if (end == std::string::npos) end = header.size();
        std::string part = header.substr(pos, end - pos);
        while (!part.empty() && part.front() == ' ') part.erase(0, 1);
        // The equals sign belongs to the comparison, so a cookie whose longer name merely starts
        // with this one does not match. The first match wins.
        if (part.rfind(name + "=", 0) == 0) return part.substr(name.size() + 1);
        pos = end + 1;
    }
    return {};
}

std::string param(const HttpRequest& req, const char* name) { return req.param(name); }

// Reads the row id that the forms post in their hidden id field.
std::int64_t idParam(const HttpRequest& req) {
    try {
        return std::stoll(param(req, "id"));
    } catch (const std::exception&) {
        // stoll throws for text that is no number, an empty one included, and for one out of
        // range. Both become -1, so the callers have no exception to handle.
        return -1;
    }
}

// Used by the cash-out page and by the player page, which leaves out the player column. showUser
// has to switch the heading and the cell together, or the columns shift against their titles.
std::string cashOutTable(const std::vector<CashOutRow>& rows, const std::string& csrf, bool showUser) {
    if (rows.empty()) return "<p class=\"muted\">No cash-out requests here.</p>";
    std::string t =
        "<table><tr><th>#</th><th>Received</th>" + std::string(showUser ? "<th>Player</th>" : "") +
        "<th>Amount</th><th>Could have</th><th>Account</th><th>Trade id</th><th>Checks</th><th>Status</th></tr>";
    for (const auto& r : rows) {
        t += "<tr id=\"cashout-" + std::to_string(r.id) + "\"><td>" + std::to_string(r.id) + "</td><td>" +
             utcTime(r.receivedAt) + "</td>";
        if (showUser) t += "<td>" + userLink(r.request.userId) + "</td>";
        // availableCash may be missing; a dash then keeps "not known" apart from an amount of
        // zero.
        t += "<td class=\"num\">" + std::to_string(r.request.exchangeMoney) + "</td><td class=\"num\">" +
             (r.availableCash ? money(*r.availableCash) : "—") + "</td><td>" + e(r.request.payPalCount) + "</td><td>" +
             e(r.request.tradeID) + "</td><td>";
        if (r.flags.empty()) t += "<span class=\"ok\">fine</span>";
        std::stringstream flags(r.flags);
        // flags is one comma-separated string: "a,b" becomes two marks. For an empty string the
        // loop does not run, and the word from the line above stands alone.
        for (std::string flag; std::getline(flags, flag, ',');) t += "<span class=\"flag\">" + e(flag) + "</span> ";
        t += "</td><td>";
        // Only a pending request gets buttons; a decided one shows who decided and when. Both
        // buttons share the name decision, and the browser sends the value of the one pressed,
        // which is what decide reads.
        if (r.status == CashOutStatus::Pending) {
            const std::string id = std::to_string(r.id);
            t += "<form class=\"inline\" method=\"post\" action=\"/console/cashouts/decide\">" + csrfField(csrf) +
                 "<input type=\"hidden\" name=\"id\" value=\"" + id +
                 "\"><button name=\"decision\" value=\"approve\" id=\"approve-" + id +
                 "\">Approve</button> <button class=\"no\" name=\"decision\" value=\"reject\" id=\"reject-" + id +
                 "\">Reject</button></form>";
        } else {
            t += std::string(toText(r.status)) + " by " + e(r.decidedBy) + "<br><span class=\"muted\">" +
                 utcTime(r.decidedAt) + "</span>";
        }
        t += "</td></tr>";
    }
    return t + "</table>";
}

// Feedback rows for the feedback page and the player page; showUser works as in cashOutTable.
std::string reportTable(const std::vector<ReportRow>& rows, const std::string& csrf, bool showUser) {
    if (rows.empty()) return "<p class=\"muted\">No feedback here.</p>";
    std::string t = "<table><tr><th>#</th><th>Received</th>" + std::string(showUser ? "<th>Player</th>" : "") +
                    "<th>Title</th><th>Message</th><th>Contact</th><th>Answered</th></tr>";
    for (const auto& r : rows) {
        const std::string id = std::to_string(r.id);
        t += "<tr id=\"report-" + id + "\"><td>" + id + "</td><td>" + utcTime(r.receivedAt) + "</td>";
        if (showUser) t += "<td>" + userLink(r.report.userId) + "</td>";
        // The pre element keeps the player's line breaks, while the pre-wrap rule in kStyle still
        // lets long lines wrap.
        t += "<td class=\"wrap\">" + e(r.report.title) + "</td><td class=\"wrap\"><pre>" + e(r.report.report) +
             "</pre></td><td>" + e(r.report.contactInfo) + "</td><td>";
        // There is no separate status: an empty answeredBy is what marks a report as open and
        // gives it the button.
        if (r.answeredBy.empty()) {
            t += "<form class=\"inline\" method=\"post\" action=\"/console/feedback/answer\">" + csrfField(csrf) +
                 "<input type=\"hidden\" name=\"id\" value=\"" + id + "\"><button id=\"answer-" + id +
                 "\">Mark answered</button></form>";
        } else {
            t += "by " + e(r.answeredBy) + "<br><span class=\"muted\">" + utcTime(r.answeredAt) + "</span>";
        }
        t += "</td></tr>";
    }
    return t + "</table>";
}

// Takes no csrf value, unlike the other two tables, since orders are only shown here and have no
// form.
std::string orderTable(const std::vector<OrderRow>& rows, bool showUser) {
    if (rows.empty()) return "<p class=\"muted\">No orders here.</p>";
    std::string t = "<table><tr><th>#</th><th>Received</th>" + std::string(showUser ? "<th>Player</th>" : "") +
                    "<th>Item</th><th>Price</th><th>Pay id</th><th>Pay way</th><th>State</th></tr>";
    for (const auto& r : rows) {
        t += "<tr><td>" + std::to_string(r.id) + "</td><td>" + utcTime(r.receivedAt) + "</td>";
        if (showUser) t += "<td>" + userLink(r.order.userId) + "</td>";
        // State 1 is the one shown as granted; every other value falls under the second wording.
        t += "<td>" + e(r.order.item) + "</td><td class=\"num\">" + money(r.order.money) + "</td><td>" +
             e(r.order.payID) + "</td><td>" + e(r.order.payway) + "</td><td>" +
             (r.order.state == 1 ? "granted (claimed)" : "opened or failed") + "</td></tr>";
    }
    return t + "</table>";
}

}  // namespace

// Takes over the token and the signer, and registers the routes on the server's HTTP object. The
// handlers hold this, so the console has to live as long as requests can still reach them.
Console::Console(GameServer& server, std::unique_ptr<ConsoleToken> token, std::unique_ptr<SessionSigner> signer)
    : server_(server), store_(server.store()), token_(std::move(token)), signer_(std::move(signer)) {
    auto& http = server_.http();
    // The session cookie has the path /console/, which does not cover /console, so a browser would
    // not send it there. The redirect comes before any session check for that reason.
    http.get("/console", [](const Request&, Response& res) { redirect(res, "/console/"); });
    http.get("/console/", [this](const Request& req, Response& res) {
        if (session(req)) redirect(res, "/console/players");
        else sendPage(res, 200, "Sign in", "", "", "", loginForm(""));
    });
    // Sign-in and sign-out are registered directly, not through post(), which would turn away
    // anyone without a session. logout does its own csrf check.
    http.post("/console/login", [this](const Request& req, Response& res) { login(req, res); });
    http.post("/console/logout", [this](const Request& req, Response& res) { logout(req, res); });
    get("/console/players", [this](auto& q, auto& r, auto& s) { players(q, r, s); });
    get("/console/player", [this](auto& q, auto& r, auto& s) { player(q, r, s); });
    get("/console/cashouts", [this](auto& q, auto& r, auto& s) { cashOuts(q, r, s); });
    // Routes that change the store go through post(), which adds the csrf check that get() does
    // not make.
    post("/console/cashouts/decide", [this](auto& q, auto& r, auto& s) { decide(q, r, s); });
    get("/console/feedback", [this](auto& q, auto& r, auto& s) { feedback(q, r, s); });
    post("/console/feedback/answer", [this](auto& q, auto& r, auto& s) { answered(q, r, s); });
    get("/console/orders", [this](auto& q, auto& r, auto& s) { orders(q, r, s); });
    get("/console/days", [this](auto& q, auto& r, auto& s) { days(q, r, s); });
    get("/console/daily", [this](auto& q, auto& r, auto& s) { daily(q, r, s); });
}

// Gives the session behind a request, or nothing if the cookie is missing, does not pass the
// signer's check, or was signed out.
std::optional<Console::Session> Console::session(const Request& req) {
    const std::string cookie = cookieValue(req, COOKIE);
    if (cookie.empty()) return std::nullopt;
    auto s = signer_->check(cookie, server_.clock()());
    if (!s) return std::nullopt;
    // Request handlers share signedOut_, so the lookup is locked. The signer's check comes first
    // and needs no lock, so a refused cookie costs no waiting here.
    std::lock_guard lock(signedOutMutex_);
    if (signedOut_.count(cookie)) return std::nullopt;
    return s;
}

// Registers a page that needs a session; without one the browser goes to the sign-in page. The
// handler keeps its own copy of page, since it runs long after this call has returned.
void Console::get(const char* path, Page page) {
    server_.http().get(path, [this, page](const Request& req, Response& res) {
        const auto s = session(req);
        if (!s) return redirect(res, "/console/");
        try {
            // The pages finish their store reads before calling sendPage, so when a read throws,
            // nothing has been written to the response and the 503 page can take its place. Keep
            // that order in new pages. Exceptions other than StoreError pass through.
            page(req, res, *s);
        } catch (const StoreError& err) {
            server_.log().error("console_read_failed", std::string("console read failed: ") + err.what(),
                                {{"path", req.path}, {"error", err.what()}});
            sendPage(res, 503, "Unavailable", "", s->who, s->csrf, "<p class=\"error\">Storage unavailable.</p>");
        }
    });
}

// Like get(), for actions that change something: session first, then the csrf field, then the
// action. A failed check returns before the action has run.
void Console::post(const char* path, Action action) {
    server_.http().post(path, [this, action](const Request& req, Response& res) {
        const auto s = session(req);
        if (!s) return redirect(res, "/console/");
        if (!sameText(param(req, "csrf"), s->csrf)) {
            // The session itself is valid here, so the page keeps its header, and its sign-out
            // form carries the current csrf value.
            sendPage(res, 403, "Refused", "", s->who, s->csrf,
                     "<p class=\"error\">This form is out of date. Go back, reload and try again.</p>");
            return;
        }
        try {
            action(req, res, *s);
        } catch (const StoreError& err) {
            server_.log().error("console_write_failed", std::string("console write failed: ") + err.what(),
                                {{"path", req.path}, {"error", err.what()}});
            sendPage(res, 503, "Unavailable", "", s->who, s->csrf, "<p class=\"error\">Storage unavailable.</p>");
        }
    });
}

namespace {

// A name for the log and the records: no control characters, so it cannot
// forge a log line.
bool plainName(const std::string& who) {
    // The limit counts bytes, not letters: in UTF-8 an "é" takes two of the 64.
    if (who.empty() || who.size() > 64) return false;
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there,
    // count as below 0x20 and get the name refused.
    for (const char c : who)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

// Checks the operator token and the name, then issues a signed cookie. The name is whatever the
// operator typed; it goes into the session and from there into the log and the stored decisions.
void Console::login(const Request& req, Response& res) {
    const std::string who = param(req, "who");
    // A wrong token and an unusable name get the same answer, so the page does not tell which it
    // was. The name is checked before it can reach the log or the cookie.
    if (!token_->matches(param(req, "token")) || !plainName(who)) {
        // The address only: what was typed stays out of the log.
        server_.log().error("console_sign_in_refused", "console sign-in refused from " + req.remoteAddress,
                            {{"address", req.remoteAddress}});
        sendPage(res, 403, "Sign in", "", "", "", loginForm("Wrong token, or no name given."));
        return;
    }
    // The clock counts in seconds, so the lifetime is converted before it is added: one hour would
    // add 3600.
    const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(SESSION_LIFETIME).count();
    const std::string id = signer_->issue(who, server_.clock()() + lifetime);
    server_.log().info("console_sign_in", "console sign-in by " + who,
                       {{"operator", who}, {"address", req.remoteAddress}});
    // HttpOnly hides the cookie from scripts, and SameSite=Strict keeps it out of requests that
    // start on other sites. With no Max-Age the browser drops it when its own session ends; the
    // expiry given to the signer limits it apart from that.
    res.setHeader("Set-Cookie", std::string(COOKIE) + "=" + id + "; Path=/console/; HttpOnly; SameSite=Strict");
    redirect(res, "/console/players");
}

// Ends the session on the server and in the browser. A request whose session has already lapsed
// still gets its cookie cleared and lands on the sign-in page.
void Console::logout(const Request& req, Response& res) {
    const std::string id = cookieValue(req, COOKIE);
    // session() locks signedOutMutex_ itself, so it has to be called before the lock below is
    // taken.
    const auto s = session(req);
    if (s && sameText(param(req, "csrf"), s->csrf)) {
        std::lock_guard lock(signedOutMutex_);
        const Seconds now = server_.clock()();
        // An entry matters only until its session would have expired anyway. Dropping the old ones
        // at each sign-out keeps the map from growing: one with expiry 5000 goes at the first
        // sign-out at 5000 or later.
        std::erase_if(signedOut_, [&](const auto& kv) { return kv.second <= now; });
        signedOut_[id] = s->expires;
    }
    // The name and path have to equal those set in login, or the browser would treat this as
    // another cookie and keep the old one. Max-Age=0 deletes it.
    res.setHeader("Set-Cookie", std::string(COOKIE) + "=; Path=/console/; HttpOnly; SameSite=Strict; Max-Age=0");
    redirect(res, "/console/");
}

// Search page for players. The search text is put back into its box, and each row makes one more
// store call for the last backup, so a full list costs up to kRows of them.
void Console::players(const Request& req, Response& res, const Session& s) {
    const std::string q = param(req, "q");
    std::string body =
        "<h2>Players</h2><form method=\"get\" action=\"/console/players\">"
        "<input type=\"search\" id=\"q\" name=\"q\" placeholder=\"id or part of a name\" value=\"" +
        e(q) + "\"> <button id=\"search\">Search</button></form><p></p>";
    const auto rows = store_.findUsers(q, kRows);
    if (rows.empty()) body += "<p class=\"muted\">No players found.</p>";
    else {
        body +=
            "<table><tr><th>Player id</th><th>Name</th><th>Lives</th><th>Diamonds</th><th>Cash</th>"
            "<th>Hints</th><th>Time props</th><th>VIP until</th><th>First seen</th><th>Last "
            "seen</th><th>Syncs</th><th>Last backup</th></tr>";
        for (const auto& u : rows) {
            body += "<tr><td>" + userLink(u.sync.userId) + "</td><td class=\"name\">" + e(u.sync.userName) +
                    "</td><td class=\"num\">" + std::to_string(u.sync.hp) + "</td><td class=\"num\">" +
                    std::to_string(u.sync.diamond) + "</td><td class=\"num\">" + money(u.sync.cash) +
                    "</td><td class=\"num\">" + std::to_string(u.sync.signNum) + "</td><td class=\"num\">" +
                    std::to_string(u.sync.timeNum) + "</td><td>" + e(u.sync.vip) + "</td><td>" + utcTime(u.firstSeen) +
                    "</td><td>" + utcTime(u.lastSeen) + "</td><td class=\"num\">" + std::to_string(u.syncs) +
                    "</td><td>" + backupStamp(store_.lastBackup(u.sync.userId)) + "</td></tr>";
        }
        body += "</table>";
    }
    sendPage(res, 200, "Players", "players", s.who, s.csrf, body);
}

// One player's record with their cash-outs, feedback, orders and test orders. The tables leave out
// the player column, as the heading already names the player.
void Console::player(const Request& req, Response& res, const Session& s) {
    const std::string id = param(req, "id");
    const auto u = store_.user(id);
    if (!u) {
        sendPage(res, 404, "Player", "players", s.who, s.csrf, "<p class=\"muted\">No such player.</p>");
        return;
    }
    std::string body = "<h2>" + e(u->sync.userName.empty() ? "(no name)" : u->sync.userName) +
                       " <span class=\"muted\">" + e(u->sync.userId) + "</span></h2>";
    body += "<p>Lives " + std::to_string(u->sync.hp) + " · diamonds " + std::to_string(u->sync.diamond) + " · cash " +
            money(u->sync.cash) + " · hints " + std::to_string(u->sync.signNum) + " · time props " +
            std::to_string(u->sync.timeNum) + (u->sync.vip.empty() ? "" : " · VIP until " + e(u->sync.vip)) +
            "<br><span class=\"muted\">first seen " + utcTime(u->firstSeen) + ", last seen " + utcTime(u->lastSeen) +
            ", " + std::to_string(u->syncs) + " syncs; last backup " + backupStamp(store_.lastBackup(id)) +
            "</span></p>";
    // No status is given, so decided requests are listed along with pending ones.
    body += "<h2>Cash-outs</h2>" + cashOutTable(store_.cashOuts(std::nullopt, id, kRows), s.csrf, false);
    // The first argument asks for open reports only; false brings the answered ones too.
    body += "<h2>Feedback</h2>" + reportTable(store_.reports(false, id, kRows), s.csrf, false);
    body += "<h2>Orders</h2>" + orderTable(store_.orders(false, id, kRows), false);
    body += "<h2>Test orders</h2>" + orderTable(store_.orders(true, id, kRows), false);
    sendPage(res, 200, "Player", "players", s.who, s.csrf, body);
}

// Lists requests by status. Without a status parameter it opens on the pending ones, which are
// those still waiting for a decision.
void Console::cashOuts(const Request& req, Response& res, const Session& s) {
    const std::string show = req.hasParam("status") ? param(req, "status") : "pending";
    std::optional<CashOutStatus> status;
    // For "all" the status stays empty, which leaves the query without a status filter.
    if (show != "all") status = cashOutStatusFromText(show);
    std::string body = "<h2>Cash-out requests</h2><p class=\"tabs\">";
    for (const char* tab : {"pending", "approved", "rejected", "all"})
        body += std::string("<a href=\"/console/cashouts?status=") + tab + "\">" + (show == tab ? "<b>" : "") + tab +
                (show == tab ? "</b>" : "") + "</a>";
    body +=
        "</p><p class=\"muted\">Nothing is paid by the server: pay approved requests by hand. "
        "\"Could have\" is the most cash the player synced since their previous cash-out.</p>";
    body += cashOutTable(store_.cashOuts(status, "", kRows), s.csrf, true);
    sendPage(res, 200, "Cash-outs", "cashouts", s.who, s.csrf, body);
}

// Records an operator's decision on one cash-out. It changes the stored status and pays nothing.
void Console::decide(const Request& req, Response& res, const Session& s) {
    const std::string decision = param(req, "decision");
    // The word is checked before the choice below, which would otherwise take anything but
    // "approve" as a rejection.
    if (decision != "approve" && decision != "reject") {
        sendPage(res, 400, "Refused", "cashouts", s.who, s.csrf, "<p class=\"error\">Unknown decision.</p>");
        return;
    }
    const auto status = decision == "approve" ? CashOutStatus::Approved : CashOutStatus::Rejected;
    // Logged only when the store reports that the decision was made, so the log has no line for a
    // call that returned false.
    if (store_.decideCashOut(idParam(req), status, s.who, server_.clock()()))
        server_.log().info(
            "cash_out_decided", "cash-out " + std::to_string(idParam(req)) + " " + toText(status) + " by " + s.who,
            {{"cashOut", std::to_string(idParam(req))}, {"decision", toText(status)}, {"operator", s.who}});
    // Goes to the full list because a decided request is no longer among the pending ones.
    redirect(res, "/console/cashouts?status=all");
}

void Console::feedback(const Request& req, Response& res, const Session& s) {
    const bool all = param(req, "show") == "all";
    std::string body = std::string("<h2>Feedback</h2><p class=\"tabs\"><a href=\"/console/feedback\">") +
                       (all ? "open" : "<b>open</b>") + "</a><a href=\"/console/feedback?show=all\">" +
                       (all ? "<b>all</b>" : "all") + "</a></p>";
    // The flag is turned round: the page asks whether to show everything, the store whether to
    // give open reports only.
    body += reportTable(store_.reports(!all, "", kRows), s.csrf, true);
    sendPage(res, 200, "Feedback", "feedback", s.who, s.csrf, body);
}

// Stores the operator's name and the time with the report; the name is what makes reportTable show
// it as answered.
void Console::answered(const Request& req, Response& res, const Session& s) {
    store_.markAnswered(idParam(req), s.who, server_.clock()());
    redirect(res, "/console/feedback");
}

// Shows either claims or test purchases, one kind at a time. Any kind other than "test" gives the
// claims.
void Console::orders(const Request& req, Response& res, const Session& s) {
    const bool test = param(req, "kind") == "test";
    std::string body = std::string("<h2>Orders</h2><p class=\"tabs\"><a href=\"/console/orders\">") +
                       (test ? "claims" : "<b>claims</b>") + "</a><a href=\"/console/orders?kind=test\">" +
                       (test ? "<b>test purchases</b>" : "test purchases") + "</a></p>";
    body += test ? "<p class=\"muted\">Orders marked as test purchases; kept out of the claims and the day counts.</p>"
                 : "<p class=\"muted\">What the game reports: a granted order is the game's claim, not a store "
                   "receipt. Check it against the store's own records before trusting it.</p>";
    body += orderTable(store_.orders(test, "", kRows), true);
    sendPage(res, 200, "Orders", "orders", s.who, s.csrf, body);
}

// Table of daily totals. It asks for 60 days in place of the kRows limit.
void Console::days(const Request&, Response& res, const Session& s) {
    std::string body = "<h2>Counts per day (UTC)</h2>";
    const auto rows = store_.days(60);
    if (rows.empty()) body += "<p class=\"muted\">Nothing received yet.</p>";
    else {
        body +=
            "<table><tr><th>Day</th><th>New players</th><th>Syncs</th><th>Cash-outs</th><th>Feedback</th>"
            "<th>Granted orders</th><th>Test orders</th><th>Refused requests</th></tr>";
        for (const auto& d : rows) {
            body += "<tr><td>" + d.day + "</td>";
            // The values follow the order of the headings after Day, so a new count needs its
            // place in both. The braced list has a single element type, so the fields must share
            // one type.
            for (const auto n : {d.newUsers, d.syncs, d.cashOuts, d.reports, d.orderClaims, d.testOrders, d.rejected})
                body += "<td class=\"num\">" + std::to_string(n) + "</td>";
            body += "</tr>";
        }
        body += "</table>";
    }
    sendPage(res, 200, "Days", "days", s.who, s.csrf, body);
}

// Daily puzzle results, narrowed by date, by the flagged kind, or by both. The date links in the
// rows lead back here with that date chosen.
void Console::daily(const Request& req, Response& res, const Session& s) {
    const std::string date = param(req, "date");
    const bool flagged = param(req, "kind") == "flagged";
    // Added to both tab links, so switching between all and flagged keeps the chosen date. Without
    // a date it adds nothing.
    const std::string on = date.empty() ? "" : "&date=" + e(date);
    std::string body = "<h2>Daily puzzle results" + (date.empty() ? std::string() : " of " + e(date)) +
                       "</h2><p class=\"tabs\"><a href=\"/console/daily?kind=all" + on + "\">" +
                       (flagged ? "all" : "<b>all</b>") + "</a><a href=\"/console/daily?kind=flagged" + on + "\">" +
                       (flagged ? "<b>flagged</b>" : "flagged") + "</a></p>";
    body +=
        "<p class=\"muted\">One result per player and date. A flagged one (faster than a second a word, or a "
        "date that was neither today nor yesterday here) is kept but never ranked.</p>";
    const auto rows = store_.dailyResults(date, flagged, kRows);
    if (rows.empty()) body += "<p class=\"muted\">No daily results here.</p>";
    else {
        body +=
            "<table><tr><th>#</th><th>Received</th><th>Player</th><th>Date</th><th>Time</th><th>Words</th>"
            "<th>Bonus words</th><th>Hints</th><th>Flags</th></tr>";
        for (const auto& r : rows) {
            const auto& d = r.result;
            body += "<tr><td>" + std::to_string(r.id) + "</td><td>" + utcTime(r.receivedAt) + "</td><td>" +
                    userLink(d.userId) + "</td><td><a href=\"/console/daily?date=" + e(d.date) + "\">" + e(d.date) +
                    "</a></td><td class=\"num\">" + std::to_string(d.seconds) + " s</td><td class=\"num\">" +
                    std::to_string(d.words) + "</td><td class=\"num\">" + std::to_string(d.bonusWords) +
                    "</td><td class=\"num\">" + std::to_string(d.hints) + "</td><td>" + e(r.flags) + "</td></tr>";
        }
        body += "</table>";
    }
    sendPage(res, 200, "Daily", "daily", s.who, s.csrf, body);
}

}  // namespace lollan::server

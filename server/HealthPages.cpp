/*
 * Registers the two monitoring pages on the game server's HTTP side. The health page runs one read
 * against the store and answers by whether it throws, not by what it finds; the metrics page
 * prints the current figures.
 */
#include "server/HealthPages.h"

namespace lollan::server {

void addHealthPages(GameServer& server) {
    server.http().get("/healthz", [&server](const HttpRequest&, HttpResponse& res) {
        // A cached answer could hide that the instance has since failed or recovered.
        res.setHeader("Cache-Control", "no-store");
        try {
            // A lookup by key: the cheapest read that still goes to the database.
            server.store().user("");
            res.setContent("ok", "text/plain; charset=utf-8");
        } catch (const StoreError& e) {
            server.metrics().storeError();
            // The reason goes to the log only; the page itself shows a fixed text.
            server.log().error("health_failed", std::string("health check: storage failed: ") + e.what(),
                               {{"error", e.what()}});
            res.status = 503;
            res.setContent("storage unavailable", "text/plain; charset=utf-8");
        }
    });
    server.http().get("/metrics", [&server](const HttpRequest&, HttpResponse& res) {
        res.setHeader("Cache-Control", "no-store");
        // Connection figures come from the HTTP server at the moment of the scrape, since Metrics
        // is handed them as arguments.
        res.setContent(server.metrics().text(server.http().openConnections(), server.http().refusedBeforeHandlers()),
                       "text/plain; version=0.0.4");
    });
}

}  // namespace lollan::server

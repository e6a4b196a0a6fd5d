#pragma once
// /healthz and /metrics, for the balancer and the operator's monitoring. Both
// stay outside the console's token and show no player data: a balancer needs
// no secret to see whether an instance can store.
#include "server/GameServer.h"

namespace lollan::server {

// 200 "ok" when the store answers a read, 503 when it does not; the metrics page.
void addHealthPages(GameServer& server);

}  // namespace lollan::server

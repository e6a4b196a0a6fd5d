/*
 * Registers a save listener that sends the session's current baseInfo, not data from the change
 * itself. Saves without a record are skipped, and the network service is looked up anew at each
 * save.
 */
#include "net/UserSync.h"

#include "net/GameServerApi.h"
#include "net/NetworkManager.h"
#include "platform/core/Log.h"
#include "state/Session.h"

namespace lollan {

int syncUserOnSave(Session& session) {
    return session.saved.addListener([&session](const SaveChange& change) {
        if (!change.record || session.dataURL.empty()) return;
        NetworkManager* network = session.services().network;
        if (!network) {
            sharedLog().warning("saveBaseInfo: no network service; the user sync is not sent");
            return;
        }
        GameServerApi(*network, session).sendUserSync(session.baseInfo);
    });
}

}  // namespace lollan

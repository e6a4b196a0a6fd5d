/*
 * Captures a node's alive token beside its address; a null node gives an empty handle.
 */
#include "platform/core/scene/NodeRef.h"

#include "platform/core/scene/Node.h"

namespace lollan {

NodeRef::NodeRef(Node* node) : node_(node), alive_(node ? node->aliveToken() : nullptr) {}

}  // namespace lollan

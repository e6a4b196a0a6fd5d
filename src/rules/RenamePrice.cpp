/*
 * Turns the rename price constant into bare digits without a unit.
 */
#include "rules/RenamePrice.h"

namespace lollan::rules {

std::string renamePriceLabel() { return std::to_string(kRenamePrice); }

}  // namespace lollan::rules

#pragma once
// Raised by the scene loader; the message names the file and the node path.
#include <stdexcept>
#include <string>

namespace lollan {

class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace lollan

#pragma once

namespace lollan {

// Parses the command line, wires the backends and runs the frame loop.
int runApp(int argc, char** argv);

}  // namespace lollan

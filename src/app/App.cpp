#include "app/App.h"

#include <cstdio>

namespace lollan {

int runApp(int, char**) {
    std::puts("Lollan Words " LOLLAN_VERSION);
    return 0;
}

}  // namespace lollan

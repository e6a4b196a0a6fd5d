// Writes the compact twin of each scene file: scene_pack IN.json OUT.cbor [IN OUT ...].
// Run by the build for every file under assets/scenes; the game reads a twin instead of
// parsing its JSON when it matches the text beside it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/loader/CompactScene.h"

namespace {

bool pack(const std::filesystem::path& in, const std::filesystem::path& out) {
    std::ifstream f(in, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "scene_pack: cannot read %s\n", in.c_str());
        return false;
    }
    std::ostringstream text;
    text << f.rdbuf();
    std::string twin;
    try {
        twin = lollan::packCompactScene(text.str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scene_pack: %s: %s\n", in.c_str(), e.what());
        return false;
    }
    // Through a temporary and a rename: several build trees may write the same twin.
    auto tmp = out;
    tmp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o.write(twin.data(), std::streamsize(twin.size()));
        if (!o.flush()) {
            std::fprintf(stderr, "scene_pack: cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::fprintf(stderr, "scene_pack: cannot write %s: %s\n", out.c_str(), ec.message().c_str());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: scene_pack IN.json OUT.cbor [IN.json OUT.cbor ...]\n");
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!pack(argv[i], argv[i + 1])) return 1;
    }
    return 0;
}

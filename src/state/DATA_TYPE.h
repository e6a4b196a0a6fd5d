/*
 * Ties each persistent value to its text key at compile time, with an array for looping over them
 * all.
 */
#pragma once
// The persistent values; each enumerator's name is its key in the save store.
#include <array>
#include <string_view>

namespace lollan {

// Numbers run one ahead of the list suffix: LVLIST2 is 3, so suffix n is LVLIST + n.
enum class DATA_TYPE { BASEINFO = 0, LVLIST = 1, LVLIST1 = 2, LVLIST2 = 3, LVLIST3 = 4, LVLIST4 = 5, FREELVLIST = 6 };

inline constexpr std::array<DATA_TYPE, 7> kAllDataTypes = {DATA_TYPE::BASEINFO,  DATA_TYPE::LVLIST,  DATA_TYPE::LVLIST1,
                                                           DATA_TYPE::LVLIST2,   DATA_TYPE::LVLIST3, DATA_TYPE::LVLIST4,
                                                           DATA_TYPE::FREELVLIST};

constexpr std::string_view dataTypeName(DATA_TYPE type) {
    switch (type) {
        case DATA_TYPE::BASEINFO: return "BASEINFO";
        case DATA_TYPE::LVLIST: return "LVLIST";
        case DATA_TYPE::LVLIST1: return "LVLIST1";
        case DATA_TYPE::LVLIST2: return "LVLIST2";
        case DATA_TYPE::LVLIST3: return "LVLIST3";
        case DATA_TYPE::LVLIST4: return "LVLIST4";
        case DATA_TYPE::FREELVLIST: return "FREELVLIST";
    }
    // Reached only by a value outside the enumerators, such as a cast 7; with no default case,
    // compilers can warn about an unhandled enumerator.
    return "";
}

}  // namespace lollan

#pragma once
// Small conversions and picks shared by all panels.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "state/BaseFreeModuleInfo.h"
#include "state/BaseInfo.h"
#include "state/BaseStoryModuleInfo.h"
#include "state/DATA_TYPE.h"
#include "state/RandomItem.h"
#include "state/RecordFields.h"

namespace lollan {

class Device;
class Random;

class Util {
public:
    Util() = delete;

    // Weighted pick on a scale of 1000: the entry whose slice holds a draw of
    // 0..999, slices laid out in list order with single-precision running sums.
    // nullptr for an empty list, a total weight of 0 or less, or a draw that
    // falls past the last slice by rounding.
    static const RandomItem* RandomVal(const std::vector<RandomItem>& items, Random& random);
    // The pick for a given draw; what RandomVal does after drawing.
    static const RandomItem* PickForDraw(const std::vector<RandomItem>& items, int draw);

    // "mm:ss", each part at least two digits: 65 -> "01:05", 6000 -> "100:00".
    static std::string GetTime(int seconds);

    // The device identifier; asks once more when asking fails, and gives "" when
    // that fails too or there is no device (logged).
    static std::string GetDeviceID(Device* device);
    static std::string GetDeviceID(Device& device);

    static std::string EnumConvertToString(DATA_TYPE type) { return std::string(dataTypeName(type)); }

    // A fresh object of the same type made with its default constructor, with
    // every plain field (text, number, boolean, date-time) copied. Fields that
    // are arrays or lists are not copied and keep the fresh defaults: a copied
    // BaseInfo has the all-false themeGreeted of a new record, a copied chapter
    // or module has an empty level list. Plain values come back as they are.
    template <class T>
    static T DeepCopy(const T& obj) {
        if constexpr (isPlainValue<T>) {
            return obj;
        } else {
            return deepCopyRecord(obj);
        }
    }

private:
    template <class T>
    static constexpr bool isPlainValue =
        std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
        std::is_same_v<T, LocalDateTime> || std::is_same_v<T, std::optional<LocalDateTime>>;

    template <class T>
    static T deepCopyRecord(const T& obj) {
        T copy;
        recordFields(
            [](const char*, auto& to, const auto& from) {
                // Lists and arrays cannot be made plainly; they keep the fresh defaults.
                if constexpr (isPlainValue<std::remove_cvref_t<decltype(to)>>) to = from;
            },
            copy, obj);
        return copy;
    }
};

}  // namespace lollan

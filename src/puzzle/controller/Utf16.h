#pragma once
// Board letters are counted and stored as UTF-16 code units (the character grid of the
// save document keeps each as its 16-bit code), while texts are UTF-8.
#include <string>

namespace lollan {

std::u16string toUtf16(const std::string& utf8);
std::string toUtf8(const std::u16string& utf16);
std::string toUtf8(char16_t unit);

}  // namespace lollan

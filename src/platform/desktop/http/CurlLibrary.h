#pragma once
// libcurl's global set-up, held by each client: made before its first handle and
// released after its thread and last handle are gone. curl counts the holders (its
// set-up is thread-safe in the builds we link), so clients may come and go at will.
namespace lollan {

class CurlLibrary {
public:
    CurlLibrary();  // throws when curl cannot set itself up
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;
};

}  // namespace lollan

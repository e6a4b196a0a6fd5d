/*
 * Turns the JSON text of a request into a typed record, or into a short reason for refusing it.
 * Each parse function hands readPayload() a lambda that takes its members through an ObjectReader,
 * and the first check that fails throws Refused, whose text becomes the result. After the lambda,
 * finish() compares the number of members taken with the number present. A lambda must therefore
 * take every member it allows exactly once, even one whose value it does not keep.
 */
#include "server/Payloads.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <stdexcept>

namespace lollan::server {
namespace {

using nlohmann::json;

// Thrown inside a reader; becomes the 400 reason.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One payload object: members are taken by name, and every member must be taken
// exactly once, so a missing, extra or repeated member refuses the payload.
class ObjectReader {
public:
    // Parses the whole text up front. The parsed object keeps a single value per name, so a repeat
    // would not show in its size; the callback catches it while the keys go by. Depth 1 means the
    // members of the outermost object, and returning true keeps every element.
    explicit ObjectReader(std::string_view text) {
        std::set<std::string> seen;
        bool repeated = false;
        json::parser_callback_t noteKeys = [&](int depth, json::parse_event_t event, json& parsed) {
            if (event == json::parse_event_t::key && depth == 1 && !seen.insert(parsed.get<std::string>()).second)
                repeated = true;
            return true;
        };
        // With exceptions off, broken JSON comes back as a discarded value. The parser also
        // rejects invalid UTF-8, which utf8Length() depends on.
        object_ = json::parse(text.begin(), text.end(), noteKeys, /*allow_exceptions=*/false);
        if (object_.is_discarded()) throw Refused("not valid JSON");
        if (!object_.is_object()) throw Refused("not a JSON object");
        if (repeated) throw Refused("a member appears twice");
    }

    std::string text(const char* name, std::size_t maxLength, bool allowEmpty = true) {
        const json& v = take(name);
        if (!v.is_string()) throw Refused(std::string(name) + " must be a string");
        std::string s = v.get<std::string>();
        if (s.find('\0') != std::string::npos) throw Refused(std::string(name) + " holds a NUL");
        if (!allowEmpty && s.empty()) throw Refused(std::string(name) + " is empty");
        if (utf8Length(s) > maxLength)
            throw Refused(std::string(name) + " is longer than " + std::to_string(maxLength));
        return s;
    }

    // Both bounds are inclusive. A number written with a fraction or exponent, such as 1.0 or 1e3,
    // is parsed as floating point and refused.
    std::int64_t integer(const char* name, std::int64_t low, std::int64_t high) {
        const json& v = take(name);
        if (!v.is_number_integer()) throw Refused(std::string(name) + " must be a whole number");
        // Must come before the signed conversion: 18446744073709551615 would turn into -1 there
        // and be judged as that value.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            throw Refused(std::string(name) + " is out of range");
        const std::int64_t n = v.get<std::int64_t>();
        if (n < low || n > high) throw Refused(std::string(name) + " is out of range");
        return n;
    }

    // A non-negative amount of money with at most two decimals.
    double amount(const char* name) {
        const json& v = take(name);
        if (!v.is_number()) throw Refused(std::string(name) + " must be a number");
        // A number written without a fraction is welcome too: 5 is read as 5.0.
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < 0 || d > MAX_AMOUNT) throw Refused(std::string(name) + " is out of range");
        const double cents = d * 100;
        if (std::abs(cents - std::round(cents)) > 1e-6 * std::max(1.0, cents))
            throw Refused(std::string(name) + " has more than two decimals");
        return d;
    }

    // Call it after the last take(). Three members present and two taken means one that nobody
    // asked for. Taking one name twice would raise the count and hide such an extra.
    void finish() const {
        if (taken_ != object_.size()) throw Refused("unexpected member");
    }

private:
    // The reference points into object_, which is not changed after construction, so it holds as
    // long as the reader does.
    const json& take(const char* name) {
        auto it = object_.find(name);
        if (it == object_.end()) throw Refused(std::string("missing ") + name);
        ++taken_;
        return *it;
    }

    json object_;
    std::size_t taken_ = 0;
};

// Reads a fixed-width field, so "07" is 7, with both bounds inclusive. The caller must have made
// sure that pos + count lies within s.
bool digits(std::string_view s, std::size_t pos, std::size_t count, int low, int high) {
    int n = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        n = n * 10 + (s[i] - '0');
    }
    return n >= low && n <= high;
}

// "MM/dd/yyyy HH:mm:ss", as the game writes the VIP expiry.
bool monthFirstDateTime(std::string_view s) {
    // The length test comes first because every fixed index after it relies on 19 characters.
    if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return false;
    if (!digits(s, 0, 2, 1, 12) || !digits(s, 6, 4, 1, 9999) || !digits(s, 11, 2, 0, 23) || !digits(s, 14, 2, 0, 59) ||
        !digits(s, 17, 2, 0, 59))
        return false;
    // The digits and the month's range are proven by now, so this arithmetic is sound and month -
    // 1 stays inside kDays.
    const int month = (s[0] - '0') * 10 + (s[1] - '0');
    const int year = (s[6] - '0') * 1000 + (s[7] - '0') * 100 + (s[8] - '0') * 10 + (s[9] - '0');
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The day is checked last since its limit depends on month and year: 02/29/2024 passes,
    // 02/29/2023 does not. Of the century years only those divisible by 400 are leap, so 2000 is
    // and 1900 is not.
    return digits(s, 3, 2, 1, kDays[month - 1] + (month == 2 && leap ? 1 : 0));
}

// Only Refused becomes a reason; any other exception passes through to the caller. A record is
// returned only after finish() has agreed, so a half-read one never gets out.
template <class T, class Read>
Parsed<T> readPayload(std::string_view text, Read read) {
    try {
        ObjectReader reader(text);
        T record = read(reader);
        reader.finish();
        return record;
    } catch (const Refused& e) {
        return std::string(e.what());
    }
}

constexpr std::int64_t kInt32Max = 2147483647;

}  // namespace

// Counts every byte except continuation bytes, those of the form 10xxxxxx. "aé" is three bytes, 61
// C3 A9, and counts as 2.
std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

Parsed<UserSync> parseUserSync(std::string_view json) {
    return readPayload<UserSync>(json, [](ObjectReader& r) {
        UserSync u;
        u.userId = r.text("userId", TextLimits::userId, false);
        u.userName = r.text("userName", TextLimits::userName);
        u.hp = r.integer("hp", 0, kInt32Max);
        u.diamond = r.integer("diamond", 0, kInt32Max);
        u.cash = r.amount("cash");
        u.signNum = r.integer("signNum", 0, kInt32Max);
        u.timeNum = r.integer("timeNum", 0, kInt32Max);
        u.vip = r.text("vip", TextLimits::shortText);
        // An empty vip is accepted; anything else must be a full date and time that exists in the
        // calendar.
        if (!u.vip.empty() && !monthFirstDateTime(u.vip)) throw Refused("vip is not a date");
        u.moveAd = r.text("moveAd", TextLimits::shortText);
        return u;
    });
}

Parsed<CashOutRequest> parseCashOut(std::string_view json) {
    return readPayload<CashOutRequest>(json, [](ObjectReader& r) {
        CashOutRequest c;
        c.userId = r.text("userId", TextLimits::userId, false);
        // The game always sends 0 for both; a request cannot set its own state.
        r.integer("state", 0, 0);
        // The value is dropped, but the call still has to be made: it counts the member as taken,
        // and without it finish() would refuse the payload.
        r.integer("operate", 0, 0);
        c.exchangeMoney = r.integer("exchangeMoney", 10, static_cast<std::int64_t>(MAX_AMOUNT));
        // Together with the range this leaves 10, 20, 30 and so on; 25 is refused.
        if (c.exchangeMoney % 10 != 0) throw Refused("exchangeMoney is not whole tens");
        c.payPalCount = r.text("payPalCount", TextLimits::payPalCount);
        c.tradeID = r.text("tradeID", TextLimits::shortText, false);
        c.dealDes = r.text("dealDes", TextLimits::shortText);
        return c;
    });
}

// All four texts must be present and non-empty.
Parsed<Report> parseReport(std::string_view json) {
    return readPayload<Report>(json, [](ObjectReader& r) {
        Report p;
        p.userId = r.text("userId", TextLimits::userId, false);
        p.contactInfo = r.text("contactInfo", TextLimits::contactInfo, false);
        p.report = r.text("report", TextLimits::report, false);
        p.title = r.text("title", TextLimits::title, false);
        return p;
    });
}

Parsed<Order> parseOrder(std::string_view json) {
    return readPayload<Order>(json, [](ObjectReader& r) {
        Order o;
        o.userId = r.text("userId", TextLimits::userId, false);
        o.item = r.text("item", TextLimits::shortText, false);
        o.money = r.amount("money");
        o.payID = r.text("payID", TextLimits::shortText);
        o.payway = r.text("payway", TextLimits::shortText);
        // The range 0 to 1 is enforced before the cast, so narrowing to int loses nothing.
        o.state = static_cast<int>(r.integer("state", 0, 1));
        return o;
    });
}

namespace {

// The game's key: lower-case hex of a SHA-256.
std::string backupKey(ObjectReader& r) {
    // text() limits characters while size() below counts bytes. Hex digits take one byte each, so
    // a key that passes is 64 of both. Upper-case digits are refused, not folded.
    std::string key = r.text("key", 64, false);
    if (key.size() != 64 || key.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw Refused("key is not 64 lower-case hex digits");
    return key;
}

// "YYYY-MM-DD", a date of the calendar.
bool isDate(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    // std::stoi cannot throw here, since all eight positions were just found to be digits. The
    // month is then checked before it indexes kDays.
    const int year = std::stoi(s.substr(0, 4)), month = std::stoi(s.substr(5, 2)), day = std::stoi(s.substr(8, 2));
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

Parsed<BackupSave> parseBackupSave(std::string_view json) {
    return readPayload<BackupSave>(json, [](ObjectReader& r) {
        BackupSave b;
        b.userId = r.text("userId", TextLimits::userId, false);
        b.key = backupKey(r);
        b.seq = r.integer("seq", 1, kMaxBackupSeq);
        b.data = r.text("data", TextLimits::backupData, false);
        // Finds the first character outside the alphabet, where padding would begin; npos means
        // there is none. "QUI=" gives body 3 and pad 1 and passes. "QQ=A" gives pad 2 but has a
        // letter after the "=", and "A===" gives pad 3, so both are refused. The text is checked
        // for form only and stored undecoded.
        const std::size_t body =
            b.data.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
        const std::size_t pad = body == std::string::npos ? 0 : b.data.size() - body;
        if (b.data.size() % 4 != 0 || pad > 2 || (pad && b.data.find_first_not_of('=', body) != std::string::npos))
            throw Refused("data is not base64");
        return b;
    });
}

Parsed<BackupRestore> parseBackupRestore(std::string_view json) {
    // Since only the key is taken, a payload that also carries a userId is refused by finish().
    return readPayload<BackupRestore>(json, [](ObjectReader& r) { return BackupRestore{backupKey(r)}; });
}

Parsed<DailyResult> parseDailyResult(std::string_view json) {
    return readPayload<DailyResult>(json, [](ObjectReader& r) {
        DailyResult d;
        d.userId = r.text("userId", TextLimits::userId, false);
        d.date = r.text("date", TextLimits::shortText, false);
        // The 64-character limit above is only a first bound; isDate() demands exactly ten
        // characters and a day that exists.
        if (!isDate(d.date)) throw Refused("date must be YYYY-MM-DD");
        d.seconds = r.integer("seconds", 0, 86400);
        d.words = r.integer("words", 1, 64);
        d.bonusWords = r.integer("bonusWords", 0, 100000);
        d.hints = r.integer("hints", 0, 1000);
        return d;
    });
}

}  // namespace lollan::server

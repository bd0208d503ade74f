// The profile's stored values as a damaged store may hold them: one "KEY<TAB>TYPE VALUE" a line,
// TYPE one of i (int), f (float), s (string). The check's repairs leave a store the next check
// finds clean, and every repair's log line is one printable line.
#include <charconv>
#include <map>

#include "fuzz_check.h"
#include "profile/stored_values.h"

namespace {
using Value = StoredValues::Value;

std::map<std::string, Value, std::less<>> Decode(std::string_view text) {
    std::map<std::string, Value, std::less<>> store;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab + 1 >= line.size()) continue;
        const std::string key(line.substr(0, tab));
        const char type = line[tab + 1];
        const std::string_view value = line.substr(tab + 2);
        const char* last = value.data() + value.size();
        if (type == 'i') {
            std::int64_t number = 0;
            if (std::from_chars(value.data(), last, number).ec == std::errc()) store[key] = number;
        } else if (type == 'f') {
            double number = 0;
            if (std::from_chars(value.data(), last, number).ec == std::errc()) store[key] = number;
        } else if (type == 's') {
            store[key] = std::string(value);
        }
    }
    return store;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto store = Decode(AsText(data, size));
    const StoredValues::Lookup lookup = [&store](std::string_view key) -> std::optional<Value> {
        const auto found = store.find(key);
        if (found == store.end()) return std::nullopt;
        return found->second;
    };
    // 2025-06-15 12:00 UTC.
    const DateTime now{638855856000000000, DateTimeKind::Utc};
    for (const StoredValues::Repair& repair : StoredValues::Check(lookup, now)) {
        for (const char c : repair.logLine) Require(c >= 0x20 || c < 0, "a repair logs one line");
        store[repair.key] = repair.value;
    }
    Require(StoredValues::Check(lookup, now).empty(), "a repaired store checks clean");
    return 0;
}

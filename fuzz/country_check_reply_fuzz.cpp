// The consent's country check reply: its fields put back together are the reply, numbers are
// read only from decimal fields, and the logged excerpt is one short printable line.
#include "fuzz_check.h"
#include "platform/printable_text.h"
#include "services/reply_rules.h"

namespace {
// A decimal integer with an optional sign and blanks around it.
bool IsDecimal(std::string_view field) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = field.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return false;
    field = field.substr(first, field.find_last_not_of(kBlanks) - first + 1);
    if (field.starts_with('+') || field.starts_with('-')) field.remove_prefix(1);
    return !field.empty() && field.find_first_not_of("0123456789") == std::string_view::npos;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = AsText(data, size);
    const std::string logged = PrintableText::Excerpt(text, ReplyRules::kLoggedChars);
    Require(IsPrintableAscii(logged) && logged.size() <= 4 * ReplyRules::kLoggedChars + 3,
            "the logged reply is one short printable line");
    const std::vector<std::string> values = ReplyRules::Split(text);
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) joined += (i == 0 ? "" : "|") + values[i];
    Require(joined == text, "the fields are the reply");
    for (const std::string& field : values) {
        if (ReplyRules::ParseInt(field)) Require(IsDecimal(field), "a number is a decimal field");
    }
    return 0;
}

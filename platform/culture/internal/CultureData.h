#pragma once
// The ICU objects behind a `Culture`. Private to the culture module: included only by its .cpp files.

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace platform::culture_detail {

// Fixed-decimal formatters are cached for 0 to kMaxDecimals digits after the point, each grouped
// and ungrouped.
inline constexpr int kMaxDecimals = 15;

struct CultureData {
    CultureData(std::string tag, const icu::Locale& icuLocale, bool isInvariant)
        : name(std::move(tag)), locale(icuLocale), invariant(isInvariant) {}

    const std::string name;
    const icu::Locale locale;
    const bool invariant;

    // Collators, created on first use; their compare functions are safe to share between threads.
    mutable std::once_flag collatorsOnce;
    mutable std::unique_ptr<icu::Collator> caseSensitive;  // tertiary strength
    mutable std::unique_ptr<icu::Collator> ignoreCase;     // secondary strength

    // Number formatters, created on first use; formatting with them is thread-safe.
    mutable std::mutex numberMutex;
    mutable std::array<std::unique_ptr<icu::number::LocalizedNumberFormatter>, 2 * (kMaxDecimals + 1)>
        numberFormatters;

    // The general date-and-time format, created on first use. ICU's date formats are not thread-safe,
    // so every use holds `dateMutex`.
    mutable std::mutex dateMutex;
    mutable std::unique_ptr<icu::SimpleDateFormat> dateTimeFormat;
};

}  // namespace platform::culture_detail

#pragma once
// The device's culture on ICU: the `culture` module.
//
// Offers
// - `Culture` (this header): a named culture ("de-DE"), the invariant culture, and the process's
//   current culture.
// - Text comparison in six modes (TextComparison.h), number text (NumberText.h), and the general
//   date-and-time text with its parser (DateTimeText.h).
// No ICU type appears in these headers; the ICU objects live behind `Culture` in internal/.
//
// Choices
// - Names are BCP 47 tags in canonical form ("de-DE", "zh-Hant-TW"). `FromName` also reads POSIX
//   locale names ("de_DE.UTF-8", "en_US@euro": code set and modifier are dropped). "", "C", "POSIX",
//   "C.<codeset>" and "und" are the invariant culture, whose name is "". A malformed name gives no
//   culture; a well-formed one that ICU has no data for behaves like its nearest parent in ICU's data
//   (ultimately the invariant data), as ICU does everywhere.
// - The current culture is the override set with `SetCurrent` (tests, a command-line option) if any,
//   else what the environment says for the category asked for, with the POSIX precedence LC_ALL, then
//   the category's own variable (LC_COLLATE for comparisons, LC_TIME for dates, LC_NUMERIC for
//   numbers, LC_MESSAGES in general), then LANG; an empty variable counts as unset; a variable naming
//   a malformed locale gives the invariant culture, like the C library falling back to "C". The
//   environment is read once per category and then kept; `ResetForTests` forgets the override and
//   what was read.
// - Each culture's data (name, ICU locale, collators and formatters) is created once per process
//   and never freed, so a `Culture` is a cheap copyable handle, and two handles are equal exactly when
//   their canonical names are.
// - Everything here is safe to call from any thread.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace culture_detail {
struct CultureData;
}

// What a culture is used for; decides which environment variable names the current culture.
enum class CultureCategory { General, Collation, Time, Numeric };

class Culture {
public:
    // Reads an environment variable; null when unset.
    using EnvironmentLookup = std::function<const char*(const char*)>;

    static Culture Invariant();
    static std::optional<Culture> FromName(std::string_view name);
    // Every culture ICU has data for (its available locales), by name; for a language menu.
    static std::vector<Culture> Available();

    static Culture Current(CultureCategory category = CultureCategory::General);
    // Overrides the current culture for every category. Returns false, changing nothing, when the
    // name is malformed.
    static bool SetCurrent(std::string_view name);
    static void SetCurrent(const Culture& culture);
    // Forgets the override and the environment read so far.
    static void ResetForTests();

    // The culture the environment names for `category` (see the precedence above).
    static Culture FromEnvironment(CultureCategory category, const EnvironmentLookup& lookup);

    // Canonical BCP 47 tag; "" for the invariant culture.
    const std::string& name() const;
    bool IsInvariant() const;

    // The ICU side of the culture, for this module's implementation only.
    const culture_detail::CultureData& data() const { return *data_; }

    friend bool operator==(const Culture& a, const Culture& b) { return a.data_ == b.data_; }

private:
    explicit Culture(const culture_detail::CultureData* data) : data_(data) {}

    // Points into the process-lifetime registry of cultures; never null, never dangling.
    const culture_detail::CultureData* data_;
};

}  // namespace platform

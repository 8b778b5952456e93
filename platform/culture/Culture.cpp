/*
 * Turns culture names into handles that share one data object per canonical tag, and decides which
 * culture is current. A name is trimmed, cut at its POSIX suffix, checked by ICU and rewritten as
 * a canonical tag, which the registry maps to data that lives until exit. The current culture is
 * the override if one is set, else a cached answer per category from the environment. The
 * registry's mutex can be taken while the current state's mutex is held, so registry code must not
 * call back into the current-culture functions.
 */
#include "platform/culture/Culture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "platform/culture/internal/CultureData.h"
#include "platform/culture/internal/IcuText.h"

namespace platform {
namespace {

using culture_detail::CultureData;

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts keep bytes above 127 from reaching std::tolower as negative values, which
        // would be undefined behaviour.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool NamesInvariant(std::string_view name) {
    return name.empty() || EqualsIgnoringAsciiCase(name, "C") || EqualsIgnoringAsciiCase(name, "POSIX");
}

// Every culture ever named, by canonical tag. Never destroyed, so handles stay valid through exit.
class Registry {
public:
    const CultureData* Invariant() const { return &invariant_; }

    // Lookup and insertion share one lock, so two threads naming the same new tag get the same
    // object; handle equality depends on that, as it compares addresses. The map holds pointers
    // and erases nothing, so a returned address survives later insertions.
    const CultureData* Intern(const std::string& tag, const icu::Locale& locale) {
        const std::lock_guard lock(mutex_);
        auto found = cultures_.find(tag);
        if (found == cultures_.end()) {
            found = cultures_.emplace(tag, std::make_unique<CultureData>(tag, locale, false)).first;
        }
        return found->second.get();
    }

private:
    std::mutex mutex_;
    CultureData invariant_{"", icu::Locale::getRoot(), true};
    std::map<std::string, std::unique_ptr<CultureData>, std::less<>> cultures_;
};

Registry& TheRegistry() {
    static Registry* const registry = new Registry;
    return *registry;
}

// The process-wide override and what the environment said, per category.
struct CurrentState {
    std::mutex mutex;
    std::optional<Culture> override;
    // Indexed by the numeric value of CultureCategory, so a new category needs a larger array.
    std::array<std::optional<Culture>, 4> fromEnvironment;
};

CurrentState& TheCurrentState() {
    static CurrentState* const state = new CurrentState;
    return *state;
}

const char* CategoryVariable(CultureCategory category) {
    switch (category) {
        case CultureCategory::Collation:
            return "LC_COLLATE";
        case CultureCategory::Time:
            return "LC_TIME";
        case CultureCategory::Numeric:
            return "LC_NUMERIC";
        case CultureCategory::General:
            break;
    }
    return "LC_MESSAGES";
}

}  // namespace

Culture Culture::Invariant() {
    return Culture{TheRegistry().Invariant()};
}

std::optional<Culture> Culture::FromName(std::string_view name) {
    name = culture_detail::TrimAscii(name);
    // POSIX names: language_TERRITORY.codeset@modifier.
    name = name.substr(0, name.find_first_of(".@"));
    if (NamesInvariant(name)) {
        return Invariant();
    }
    std::string tag(name);
    // "de_DE.UTF-8" arrives here as "de_DE" and leaves as "de-DE", the separator ICU's tag parser
    // expects.
    std::replace(tag.begin(), tag.end(), '_', '-');

    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(culture_detail::ToStringPiece(tag), status);
    if (U_FAILURE(status) || locale.isBogus()) {
        return std::nullopt;
    }
    // Both names must be empty: "und-u-ca-buddhist" has an empty base name but keeps its keyword
    // in the full name, so it stays a culture of its own.
    if (locale.getBaseName()[0] == '\0' && locale.getName()[0] == '\0') {
        return Invariant();  // "und"
    }
    std::string canonical = locale.toLanguageTag<std::string>(status);
    if (U_FAILURE(status) || canonical.empty()) {
        return std::nullopt;
    }
    return Culture{TheRegistry().Intern(canonical, locale)};
}

std::vector<Culture> Culture::Available() {
    std::int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    std::vector<Culture> cultures;
    cultures.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        UErrorCode status = U_ZERO_ERROR;
        const std::string tag = locales[i].toLanguageTag<std::string>(status);
        if (U_SUCCESS(status)) {
            if (const std::optional<Culture> culture = FromName(tag)) {
                cultures.push_back(*culture);
            }
        }
    }
    std::sort(cultures.begin(), cultures.end(),
              [](const Culture& a, const Culture& b) { return a.name() < b.name(); });
    // Equality compares data pointers and std::unique drops only neighbours, so the sort by name
    // must come first to bring repeated handles together.
    cultures.erase(std::unique(cultures.begin(), cultures.end()), cultures.end());
    return cultures;
}

Culture Culture::FromEnvironment(CultureCategory category, const EnvironmentLookup& lookup) {
    for (const char* variable : {"LC_ALL", CategoryVariable(category), "LANG"}) {
        const char* value = lookup ? lookup(variable) : nullptr;
        // The first non-empty variable decides, even when malformed: a bad LC_ALL gives the
        // invariant culture and LANG is not consulted.
        if (value != nullptr && *value != '\0') {
            return FromName(value).value_or(Invariant());
        }
    }
    return Invariant();
}

Culture Culture::Current(CultureCategory category) {
    CurrentState& state = TheCurrentState();
    const std::lock_guard lock(state.mutex);
    if (state.override) {
        return *state.override;
    }
    auto& cached = state.fromEnvironment[static_cast<std::size_t>(category)];
    if (!cached) {
        // Runs with the state mutex held, so FromEnvironment must not call Current or SetCurrent,
        // which would lock it again.
        cached = FromEnvironment(category, [](const char* variable) { return std::getenv(variable); });
    }
    return *cached;
}

bool Culture::SetCurrent(std::string_view name) {
    const std::optional<Culture> culture = FromName(name);
    if (!culture) {
        return false;
    }
    SetCurrent(*culture);
    return true;
}

void Culture::SetCurrent(const Culture& culture) {
    CurrentState& state = TheCurrentState();
    const std::lock_guard lock(state.mutex);
    state.override = culture;
}

void Culture::ResetForTests() {
    CurrentState& state = TheCurrentState();
    const std::lock_guard lock(state.mutex);
    state.override.reset();
    state.fromEnvironment = {};
}

const std::string& Culture::name() const {
    return data_->name;
}

bool Culture::IsInvariant() const {
    return data_->invariant;
}

}  // namespace platform

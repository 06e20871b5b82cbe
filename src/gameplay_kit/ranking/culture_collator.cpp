/*
 * Compares UTF-8 texts through one ICU collator that is built on first use and kept in a
 * function-local static. UseCulture replaces it for all later comparisons. When ICU has no rules
 * to offer, or a comparison fails, the order falls back to code points.
 */
#include "gameplay_kit/ranking/culture_collator.h"

#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include "platform/runtime/log.h"

namespace TBGameplay {

namespace {

struct CollatorState {
    std::unique_ptr<icu::Collator> collator;
    // Empty means that no build has been tried yet.
    std::string name;
    // Stays set when the culture changes, so the warning is logged at most once per run.
    bool warned = false;
};

icu::Locale CultureLocale(std::string_view localeName) {
    icu::Locale locale = localeName.empty() ? icu::Locale::getDefault() : icu::Locale::createCanonical(std::string(localeName).c_str());
    // ICU reads the C / POSIX locale as en_US_POSIX, whose rules sort by code point; a locale
    // without a language gets the root rules instead.
    if (locale.isBogus() || std::string_view(locale.getVariant()) == "POSIX" || std::string_view(locale.getLanguage()).empty())
        return icu::Locale::getRoot();
    return locale;
}

CollatorState& State() {
    static CollatorState s_state;
    return s_state;
}

void Build(std::string_view localeName) {
    CollatorState& s = State();
    const icu::Locale locale = CultureLocale(localeName);
    UErrorCode status = U_ZERO_ERROR;
    s.collator.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !s.collator) {
        s.collator.reset();
        if (!s.warned) engine::Log::Warning("CultureCollator: no collation rules for {} ({}); names compare by code point", locale.getName(), u_errorName(status));
        s.warned = true;
        // A name that isn't empty also stops Collator() from trying the failed build again on each
        // comparison.
        s.name = "codepoint";
        return;
    }
    s.name = locale == icu::Locale::getRoot() ? "root" : locale.getName();
}

icu::Collator* Collator() {
    CollatorState& s = State();
    if (!s.collator && s.name.empty()) Build("");
    return s.collator.get();
}

}  // namespace

// Under the root rules "Élan" against "Zoe" gives -1, because É sorts with E; by code point É
// (U+00C9) comes after Z (U+005A) and the result is 1.
int CultureCollator::Compare(std::string_view a, std::string_view b) {
    icu::Collator* collator = Collator();
    if (!collator) return a < b ? -1 : (b < a ? 1 : 0);  // UTF-8 byte order is code point order
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                     icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a < b ? -1 : (b < a ? 1 : 0);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::string CultureCollator::CultureName() {
    // Called for its side effect: it builds the collator if needed, so that the name is filled in.
    Collator();
    return State().name;
}

// The ranking is not marked changed, so a list sorted under the old rules keeps its order until
// its next sort.
void CultureCollator::UseCulture(std::string_view localeName) { Build(localeName); }

}  // namespace TBGameplay

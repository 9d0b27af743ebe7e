/*
 * Formats numbers with the separators and digit grouping of the user's locale. FromEnvironment
 * picks the locale and copies its rules, Current supplies them to callers, and FormatN applies
 * them to digits rounded by RoundedDigits.
 */
#include "park/sim/NumberFormat.h"
#include "engine/core/Context.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsPlainLocale(const std::string& name) {
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// Each byte is one group size, counted from the right. CHAR_MAX ends grouping and is stored as 0,
// which FormatN takes as "no further separators".
std::vector<int> GroupSizes(const char* grouping) {
    std::vector<int> sizes;
    for (const char* g = grouping; g && *g; ++g) {
        if (*g == CHAR_MAX) {
            sizes.push_back(0);
            break;
        }
        sizes.push_back(static_cast<unsigned char>(*g));
    }
    return sizes;
}

// Rounds the exact decimal expansion of a finite, non-negative value, halves away from zero.
std::string RoundedDigits(double value, int decimals) {
    // The largest double has 309 integer digits, so with the point and 60 decimals it still fits.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.60f", value);
    std::string text = buffer;
    const size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = text.substr(point + 1);
    // `decimals` must be from 0 to 59, as the digit after the last kept one is read here. The
    // result has no point: 1.5 with two decimals gives "150".
    const bool roundUp = fraction[decimals] >= '5';
    std::string digits = integer + fraction.substr(0, decimals);
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        // Carries through trailing nines: 9.999 with two decimals turns "999" into "000", then
        // gains a leading 1 to read "1000", meaning 10.00.
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i];
    }
    return digits;
}

}  // namespace

// The first variable that is set and not empty wins, even if its locale then turns out to be
// unavailable; that case falls back to Invariant.
NumberFormat NumberFormat::FromEnvironment(const std::function<const char*(const char*)>& getenv) {
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = getenv(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    if (IsPlainLocale(name)) return Invariant();
    locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
    if (!locale) return Invariant();
    NumberFormat format;
    // The strings belong to the locale object, so they are copied before it is freed.
    format.decimalSeparator = nl_langinfo_l(RADIXCHAR, locale);
    format.groupSeparator = nl_langinfo_l(THOUSEP, locale);
    format.groupSizes = GroupSizes(nl_langinfo_l(GROUPING, locale));
    freelocale(locale);
    if (format.decimalSeparator.empty()) format.decimalSeparator = ".";
    if (format.groupSeparator.empty()) format.groupSizes = {0};
    return format;
}

const NumberFormat& NumberFormat::Current() {
    struct FromLocale {
        const NumberFormat format = FromEnvironment([](const char* name) { return std::getenv(name); });
    };
    return engine::Current<FromLocale>().format;
}

std::string NumberFormat::FormatN(double value, int decimals) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const bool negative = std::signbit(value) && value != 0.0;
    std::string digits = RoundedDigits(std::fabs(value), decimals);
    const std::string integer = digits.substr(0, digits.size() - decimals);
    const std::string fraction = digits.substr(digits.size() - decimals);
    std::string grouped;
    size_t end = integer.size();
    size_t group = 0;
    while (end > 0) {
        // The last size repeats: {3} gives 1,234,567 and {3, 2} gives 12,34,567.
        const int size = groupSizes.empty() ? 0 : groupSizes[std::min(group, groupSizes.size() - 1)];
        // `>=` keeps a separator from leading the number when the remaining digits exactly fill a
        // group.
        if (size <= 0 || static_cast<size_t>(size) >= end) {
            grouped.insert(0, integer.substr(0, end));
            break;
        }
        grouped.insert(0, groupSeparator + integer.substr(end - size, size));
        end -= size;
        ++group;
    }
    // Checked after rounding, so -0.001 with two decimals shows no minus sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + grouped + (decimals > 0 ? decimalSeparator + fraction : "");
}

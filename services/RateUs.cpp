/*
 * Builds the store page address from its settings and opens it on request. ReadSettings has to
 * come before Start, which makes url from the pattern and the identifier; RateNow then works from
 * url alone. An empty pattern or identifier leaves url empty, and RateNow returns false.
 */
#include "services/RateUs.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/UrlOpener.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AdvertisementManager.h"

namespace {
constexpr std::string_view kPlaceholder = "{0}";
}

void RateUs::ReadSettings(const engine::DataReader& reader) {
    androidRatingPattern = reader.String("androidRatingPattern");
    applicationIdentifier = reader.String("applicationIdentifier");
    iOSAppID = reader.StringOr("iOSAppID", "");
    // The pattern is tried with "x" as the identifier, so the address check sees a finished
    // address without the braces.
    if (!androidRatingPattern.empty() &&
        (androidRatingPattern.find(kPlaceholder) == std::string::npos ||
         !engine::UrlOpener::IsSafeHttpsUrl(BuildUrl(androidRatingPattern, "x"))))
        reader.Fail("androidRatingPattern", "must be empty or a plain https address holding \"{0}\"");
    // An empty identifier passes, as all_of is true on an empty range. The cast is needed because
    // isalnum must not be given a negative char.
    const bool plain = std::all_of(applicationIdentifier.begin(), applicationIdentifier.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
    if (!plain) reader.Fail("applicationIdentifier", "only letters, digits, dots and underscores");
    reader.WarnUnread();
}

void RateUs::Start() {
    url = androidRatingPattern.empty() || applicationIdentifier.empty()
              ? std::string()
              : BuildUrl(androidRatingPattern, applicationIdentifier);
}

bool RateUs::RateNow() {
    if (url.empty()) {
        engine::Log::Warning("Unable to open URL, invalid OS");
        return false;
    }
    if (!engine::UrlOpener::Open(url)) return false;
    // Marked only after the page opened, so a failed try leaves the player unmarked.
    engine::PlayerPrefs::SetInt(AlreadyRateKey, 1);
    return true;
}

void RateUs::RateLater() {
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowHighInterstitialAd();
}

std::string RateUs::BuildUrl(const std::string& pattern, const std::string& identifier) {
    std::string result = pattern;
    // Searching on from behind the inserted identifier keeps one that itself holds "{0}" from
    // being replaced without end.
    for (size_t at = result.find(kPlaceholder); at != std::string::npos;
         at = result.find(kPlaceholder, at + identifier.size()))
        result.replace(at, kPlaceholder.size(), identifier);
    return result;
}

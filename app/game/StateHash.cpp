/*
 * Folds the state of the game into one 64-bit number. Compute feeds its sources into a running
 * hash in a fixed order, and Line prints the result. The order and the byte width of each value
 * are part of the result, so moving a step or changing a field's type changes the number. A source
 * that does not exist, such as a scene or a park, adds nothing.
 */
#include "app/game/StateHash.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "park/sim/GameManager.h"
#include "race/track/Movement.h"

namespace {

// FNV-1a: stable across builds and machines, which std::hash is not.
class Fnv {
  public:
    // Each byte is taken as unsigned, so values above 127 are not sign-extended before the xor.
    // The product wraps modulo 2^64, which is well defined for unsigned numbers.
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            value_ ^= c;
            value_ *= 1099511628211ull;
        }
    }
    // Hashes the bytes as they lie in memory, so T should have no padding; 0.0f and -0.0f give
    // different results.
    template <class T>
    void AddValue(const T& v) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        Add(std::string_view(bytes, sizeof(T)));
    }
    uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

uint64_t StateHash::Compute() {
    Fnv hash;
    hash.AddValue(engine::Time::FrameCount());
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) hash.Add(scene->name());
    // What is on disk, as the first version of the file laid it out (the form the pins were taken in).
    if (engine::PreferenceStore* store = engine::PlayerPrefs::Store()) {
        // Saving comes first, since the store opened below reads the folder and would otherwise
        // miss recent changes. Computing the hash therefore also writes the preferences.
        engine::PlayerPrefs::Save();
        hash.Add(
            engine::PreferenceStore(store->FilePath().parent_path(), engine::PreferenceStore::Access::Peek)
                .Serialize());
    }
    // The park's record without its save date, which follows the clock.
    if (const GameManager* park = GameManager::Instance()) {
        const PlayerData& record = park->progress();
        hash.AddValue(record.currentLocation);
        for (const LocationData& location : record.locationProgressList) {
            hash.AddValue(location.softCurrency);
            hash.AddValue(location.locationLevelProgress);
            for (int32_t level : {location.locationLevel, location.customerFrequencyLevel,
                                  location.queueCapacityLevel, location.lobbyCapacityLevel,
                                  location.slidingPeriodLevel, location.ticketLevel, location.slidesLevel})
                hash.AddValue(level);
            for (const auto& [name, level] : location.ornamentLevels) {
                hash.Add(name);
                hash.AddValue(level);
            }
        }
    }
    // Positions go in bit for bit, without a tolerance, and in the order the search returns the
    // racers.
    for (const Movement* racer : engine::FindObjectsOfType<Movement>()) {
        const engine::Vector3 p = racer->transform().position();
        hash.AddValue(p.x);
        hash.AddValue(p.y);
        hash.AddValue(p.z);
    }
    return hash.value();
}

std::string StateHash::Line() {
    char text[40];
    // The text takes 27 characters and a terminator, which fits the buffer. The cast makes the
    // argument match %llx wherever uint64_t is a plain unsigned long.
    std::snprintf(text, sizeof text, "state-hash %016llx", static_cast<unsigned long long>(Compute()));
    return text;
}

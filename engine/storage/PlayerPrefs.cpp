/*
 * Serves preferences from one current store: the one opened on a folder, or an in-memory one while
 * none is open. The reads and writes go through Current, which chooses anew on each call, so they
 * work before Open and after Close. Values are not carried between the two stores.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Context.h"
#include "engine/core/EngineSubsystems.h"

#include <memory>

namespace engine {
namespace {

struct Stores {
    std::unique_ptr<PreferenceStore> opened;
    PreferenceStore inMemory;
};

// Returned by reference so that Open and Close can replace the pointer itself.
std::unique_ptr<PreferenceStore>& Opened() {
    return engine::Current<Stores>().opened;
}

PreferenceStore& InMemory() {
    return engine::Current<Stores>().inMemory;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& folder) {
    // The earlier store is saved and destroyed before the new one is built, so reopening the same
    // folder starts after that save.
    Close();
    Opened() = std::make_unique<PreferenceStore>(folder);
}

void PlayerPrefs::Close() {
    auto& store = Opened();
    if (!store) return;
    // A requested flush counts even when the store is not dirty. The reset follows whatever Save
    // returns, and pointers from Store end with it.
    if (store->IsDirty() || store->IsFlushRequested()) store->Save();
    store.reset();
}

PreferenceStore* PlayerPrefs::Store() {
    // Null when no folder is open, unlike Current, so a caller can tell the two cases apart.
    return Opened().get();
}

PreferenceStore& PlayerPrefs::Current() {
    auto& store = Opened();
    return store ? *store : InMemory();
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Current().DeleteAll();
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Current().SetInt(key, value);
}
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current().SetFloat(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool PlayerPrefs::Save() {
    return Current().Save();
}
void PlayerPrefs::RequestFlush() {
    Current().RequestFlush();
}
bool PlayerPrefs::FlushIfNeeded(double wallSeconds) {
    return Current().FlushIfNeeded(wallSeconds);
}

void PlayerPrefs::Install() {
    // The callbacks hold no store but look it up when they run, so Install may come before Open
    // and stays valid across a reopening.
    EngineSubsystems::Register({.name = "preferences",
                                .endFrame = [](double wallSeconds) { FlushIfNeeded(wallSeconds); },
                                .save = [] { Save(); }});
}

}  // namespace engine

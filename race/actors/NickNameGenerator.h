#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

enum class WordType { Adjective = 0, Substantive = 1, Any = 2 };

// Random opponent nicknames from two word lists. A word listed twice is
// drawn twice as often. Every name has at least three letters.
class NickNameGenerator {
  public:
    static constexpr size_t MaxLength = 12;
    static const std::array<std::string_view, 71> Adjectives;
    static const std::array<std::string_view, 82> Substantives;

    // What the leaderboard calls the player's own racer.
    static constexpr std::string_view PlayerName = "You";

    static std::string GetRandomNickName();
    static std::string GetRandomNickName(std::initializer_list<WordType> wordTypes);
    // A random nickname none of `taken` has: drawn as GetRandomNickName, and a name already taken gives
    // way to the next one of its last word's list, with no further draw.
    static std::string GetUnusedNickName(const std::vector<std::string>& taken);
    // Three letters or more: a name, not a string of signs and digits.
    static bool IsReadable(std::string_view name);

  private:
    struct Word {
        WordType list;  // Adjective or Substantive
        int index;
    };
    static Word RandomWord(WordType type);
    static std::string Draw(std::initializer_list<WordType> wordTypes, const std::vector<std::string>& taken);
    static std::string Compose(std::vector<Word> words, const std::vector<std::string>& taken);
};

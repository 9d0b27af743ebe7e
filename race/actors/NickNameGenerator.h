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

    static std::string GetRandomNickName();
    static std::string GetRandomNickName(std::initializer_list<WordType> wordTypes);
    // Three letters or more: a name, not a string of signs and digits.
    static bool IsReadable(std::string_view name);

  private:
    struct Word {
        WordType list;  // Adjective or Substantive
        int index;
    };
    static Word RandomWord(WordType type);
    static std::string Compose(std::vector<Word> words);
};

#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

enum class WordType { Adjective = 0, Substantive = 1, Any = 2 };

// Random opponent nicknames from two word lists. A word listed twice is
// drawn twice as often.
class NickNameGenerator {
  public:
    static constexpr size_t MaxLength = 12;
    static const std::array<std::string_view, 71> Adjectives;
    static const std::array<std::string_view, 82> Substantives;

    static std::string GetRandomNickName();
    static std::string GetRandomNickName(std::initializer_list<WordType> wordTypes);

  private:
    static std::string_view RandomWord(WordType type);
};

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// An enum's names, as data files and logs write them: one table per enum
// instead of a parse and a name function written by hand for each.
template <class E, std::size_t N>
class EnumTable {
  public:
    using Entry = std::pair<std::string_view, E>;
    constexpr explicit EnumTable(std::array<Entry, N> entries) : entries_(entries) {}

    bool Parse(std::string_view name, E& out) const {
        for (const auto& [n, value] : entries_)
            if (n == name) {
                out = value;
                return true;
            }
        return false;
    }
    std::string_view Name(E value, std::string_view unknown = "?") const {
        for (const auto& [n, v] : entries_)
            if (v == value) return n;
        return unknown;
    }
    // "A, B or C", for a message that says what would have been right.
    std::string Choices() const {
        std::string text;
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) text += i + 1 == N ? " or " : ", ";
            text += entries_[i].first;
        }
        return text;
    }

    constexpr const std::array<Entry, N>& Entries() const { return entries_; }

  private:
    std::array<Entry, N> entries_;
};

template <class E, std::size_t N>
EnumTable(std::array<std::pair<std::string_view, E>, N>) -> EnumTable<E, N>;

}  // namespace engine

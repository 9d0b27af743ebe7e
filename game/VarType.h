#pragma once

#include <algorithm>
#include <sstream>
#include <string>

// A value edited as an asset rather than on a scene object.
template <class T>
class VarType {
  public:
    VarType() = default;
    explicit VarType(T v) : value(std::move(v)) {}

    void SetValue(T v) { value = std::move(v); }
    operator T() const { return value; }
    std::string ToString() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

    T value{};
};

using IntVar = VarType<int>;
using FloatVar = VarType<float>;
using StringVar = VarType<std::string>;

class IntRangeVar : public IntVar {
  public:
    int min = 0;
    int max = 0;

    float Normalized() const { return static_cast<float>(value) / static_cast<float>(max); }
    // Limited to max first, then raised to min, so min wins when the range is inverted.
    void Add(int amount) { value = std::max(std::min(value + amount, max), min); }
};

#pragma once

#include <cstddef>
#include <vector>

// First in, first out, on a ring that only grows: once it has held its
// largest count, taking and adding never allocate.
template <class T>
class FifoList {
  public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    const T& front() const { return ring_[head_]; }
    const T& operator[](size_t i) const { return ring_[(head_ + i) % ring_.size()]; }

    void push_back(const T& value) {
        if (count_ == ring_.size()) Grow();
        ring_[(head_ + count_) % ring_.size()] = value;
        ++count_;
    }
    T pop_front() {
        T value = ring_[head_];
        head_ = (head_ + 1) % ring_.size();
        --count_;
        return value;
    }
    void clear() {
        head_ = 0;
        count_ = 0;
    }

  private:
    void Grow() {
        std::vector<T> bigger(ring_.empty() ? 16 : ring_.size() * 2);
        for (size_t i = 0; i < count_; ++i)
            bigger[i] = (*this)[i];
        ring_.swap(bigger);
        head_ = 0;
    }

    std::vector<T> ring_;
    size_t head_ = 0;
    size_t count_ = 0;
};

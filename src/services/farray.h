// One-based, column-major arrays of one to three dimensions: the tables of the program count from 1
// and matrices are stored column by column, as LAPACK expects them. Indexing is checked in debug
// and sanitizer builds (assert); data() hands the storage to LAPACK.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <vector>

namespace pelhor {

template <class T>
class FArray {
public:
    FArray() = default;
    explicit FArray(int n1, int n2 = 1, int n3 = 1, T fill = T{}) { resize(n1, n2, n3, fill); }

    void resize(int n1, int n2 = 1, int n3 = 1, T fill = T{}) {
        n1_ = n1 > 0 ? n1 : 0;
        n2_ = n2 > 0 ? n2 : 0;
        n3_ = n3 > 0 ? n3 : 0;
        v_.assign(static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_) * static_cast<std::size_t>(n3_), fill);
    }
    void fill(T value) { v_.assign(v_.size(), value); }
    void clear() { resize(0, 0, 0); }

    T& operator()(int i) { return v_[index(i, 1, 1)]; }
    const T& operator()(int i) const { return v_[index(i, 1, 1)]; }
    T& operator()(int i, int j) { return v_[index(i, j, 1)]; }
    const T& operator()(int i, int j) const { return v_[index(i, j, 1)]; }
    T& operator()(int i, int j, int k) { return v_[index(i, j, k)]; }
    const T& operator()(int i, int j, int k) const { return v_[index(i, j, k)]; }

    int extent(int dim) const { return dim == 1 ? n1_ : dim == 2 ? n2_ : n3_; }
    int size1() const { return n1_; }
    int size2() const { return n2_; }
    int size3() const { return n3_; }
    std::size_t size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    bool in_range(int i, int j = 1, int k = 1) const {
        return i >= 1 && i <= n1_ && j >= 1 && j <= n2_ && k >= 1 && k <= n3_;
    }

    T* data() { return v_.data(); }
    const T* data() const { return v_.data(); }
    std::span<T> span() { return v_; }
    std::span<const T> span() const { return v_; }
    // Column j (all i) of a two- or three-dimensional array, as a span.
    std::span<T> column(int j, int k = 1) { return std::span<T>(v_).subspan(index(1, j, k), static_cast<std::size_t>(n1_)); }
    std::span<const T> column(int j, int k = 1) const {
        return std::span<const T>(v_).subspan(index(1, j, k), static_cast<std::size_t>(n1_));
    }

private:
    std::size_t index(int i, int j, int k) const {
        assert(in_range(i, j, k));
        return static_cast<std::size_t>(i - 1) +
               static_cast<std::size_t>(n1_) * (static_cast<std::size_t>(j - 1) +
                                                 static_cast<std::size_t>(n2_) * static_cast<std::size_t>(k - 1));
    }
    int n1_ = 0, n2_ = 0, n3_ = 0;
    std::vector<T> v_;
};

}  // namespace pelhor

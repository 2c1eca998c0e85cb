#pragma once
// One table of the store: rows by key, enumerated in file order. Several queries depend on that
// order (the first matching row, the last threshold reached, the order rewards go to levels), so
// this is a vector of rows in file order plus a hash index, not a plain hash map.
// Rows are added only while the store loads; afterwards row addresses stay fixed for the run.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rr {

template <typename K, typename V>
class TableMap {
public:
    // The row with this key, or null.
    const V* Get(K key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    bool Contains(K key) const { return index_.find(key) != index_.end(); }
    // Keys and rows in file order; Line(i) is the file line (1-based) row i came from.
    const std::vector<K>& Keys() const { return keys_; }
    const std::vector<V>& Rows() const { return rows_; }
    int Line(size_t i) const { return lines_[i]; }
    size_t Size() const { return rows_.size(); }
    bool Empty() const { return rows_.empty(); }

    // False, and nothing added, when the key is already present; *firstLine then tells where.
    bool Add(K key, V row, int line, int* firstLine) {
        auto [it, inserted] = index_.try_emplace(key, static_cast<uint32_t>(rows_.size()));
        if (!inserted) {
            if (firstLine) *firstLine = lines_[it->second];
            return false;
        }
        keys_.push_back(key);
        rows_.push_back(std::move(row));
        lines_.push_back(line);
        return true;
    }

    void Clear() {
        keys_.clear();
        rows_.clear();
        lines_.clear();
        index_.clear();
    }

private:
    std::vector<K> keys_;
    std::vector<V> rows_;
    std::vector<int> lines_;
    std::unordered_map<K, uint32_t> index_;
};

}  // namespace rr

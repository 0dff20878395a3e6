// Utility::MultiMap: a key (or a key and a sub-key) → list of values, in stored order. The quest table
// (kind → family → quests) and the shop table (tab → rows) are held in it.
#pragma once

#include <vector>

#include "content/ordered_map.h"

namespace Utility {

template <class... Args>
class MultiMap;

// key V → list of T
template <class V, class T>
class MultiMap<V, T> {
public:
    using Map = OrderedMap<V, std::vector<T>>;

    void Add(const V& key, T value) { map_[key].push_back(std::move(value)); }
    bool TryGetValue(const V& key, std::vector<T>& out) const { return map_.TryGetValue(key, out); }
    bool ContainsKey(const V& key) const { return map_.ContainsKey(key); }
    std::vector<V> Keys() const { return map_.Keys(); }
    // A missing key is created with an empty list, as readers of the tables expect.
    std::vector<T>& operator[](const V& key) { return map_[key]; }
    void Remove(const V& key) {
        if (auto* list = map_.Find(key)) {
            list->clear();
            map_.Remove(key);
        }
    }
    void Clear() {
        for (auto& [key, list] : map_) list.clear();
        map_.Clear();
    }

    const Map& map() const { return map_; }
    // Replaces the whole map (the table reader's one assignment).
    void Assign(Map map) { map_ = std::move(map); }
    bool operator==(const MultiMap&) const = default;

private:
    Map map_;
};

// key V, sub-key S → list of T
template <class V, class S, class T>
class MultiMap<V, S, T> {
public:
    using Inner = OrderedMap<S, std::vector<T>>;
    using Map = OrderedMap<V, Inner>;

    void Add(const V& key, const S& subKey, T value) { map_[key][subKey].push_back(std::move(value)); }
    bool TryGetValue(const V& key, Inner& out) const { return map_.TryGetValue(key, out); }
    bool ContainsKey(const V& key) const { return map_.ContainsKey(key); }
    std::vector<V> Keys() const { return map_.Keys(); }
    Inner& operator[](const V& key) { return map_[key]; }
    void Remove(const V& key) {
        if (auto* inner = map_.Find(key)) {
            for (auto& [sub, list] : *inner) list.clear();
            map_.Remove(key);
        }
    }
    void Clear() {
        for (auto& [key, inner] : map_) {
            for (auto& [sub, list] : inner) list.clear();
            inner.Clear();
        }
        map_.Clear();
    }

    const Map& map() const { return map_; }
    void Assign(Map map) { map_ = std::move(map); }
    bool operator==(const MultiMap&) const = default;

private:
    Map map_;
};

}  // namespace Utility

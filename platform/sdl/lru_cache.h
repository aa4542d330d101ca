#pragma once
// Things made on demand (picture textures, rendered text) kept while they are drawn and dropped when
// they have not been for a while, so that memory stays bounded however many views a scene holds.
// Each entry has a size in bytes and the number of the frame that last used it; the cache keeps its
// entries in order of last use.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    // `budgetBytes`: past it the least recently used entries go. `maxIdleFrames`: an entry that no
    // frame used for longer goes whatever the budget.
    LruCache(std::size_t budgetBytes, std::uint64_t maxIdleFrames) : budget_(budgetBytes), maxIdle_(maxIdleFrames) {}

    // The entry, marked as used in `frame`; null when absent.
    Value* use(const Key& key, std::uint64_t frame) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        it->second->lastUse = frame;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    // Adds (or replaces) an entry used in `frame`.
    Value& insert(const Key& key, Value value, std::size_t bytes, std::uint64_t frame) {
        erase(key);
        order_.push_front(Entry{key, std::move(value), bytes, frame});
        index_.emplace(key, order_.begin());
        bytes_ += bytes;
        return order_.front().value;
    }
    void erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        bytes_ -= it->second->bytes;
        order_.erase(it->second);
        index_.erase(it);
    }

    // Drops what has been idle too long, then the least recently used while over the budget. An
    // entry used in `frame` stays: it is on screen now.
    void trim(std::uint64_t frame) {
        while (!order_.empty()) {
            const Entry& oldest = order_.back();
            bool idle = frame - oldest.lastUse > maxIdle_;
            bool over = bytes_ > budget_ && oldest.lastUse != frame;
            if (!idle && !over) break;
            index_.erase(oldest.key);
            bytes_ -= oldest.bytes;
            order_.pop_back();
        }
    }

    // Were `extra` bytes added, the entries the next trim would drop, oldest first: the first of them
    // that `pick` takes leaves the cache now, its value handed out (so that what it holds can serve
    // again instead of being freed and made anew). None when `pick` takes none of them.
    template <class Pick>
    std::optional<Value> takeDropped(std::size_t extra, std::uint64_t frame, Pick pick) {
        std::size_t over = bytes_ + extra > budget_ ? bytes_ + extra - budget_ : 0;
        for (auto it = order_.rbegin(); it != order_.rend() && over > 0 && it->lastUse != frame; ++it) {
            if (pick(std::as_const(it->value))) {
                std::optional<Value> out(std::move(it->value));
                erase(Key(it->key));
                return out;
            }
            over -= std::min(over, it->bytes);
        }
        return std::nullopt;
    }

    // A new budget, for the next trim.
    void setBudget(std::size_t budgetBytes) { budget_ = budgetBytes; }
    std::size_t budget() const { return budget_; }

    void clear() {
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return index_.size(); }
    bool contains(const Key& key) const { return index_.count(key) != 0; }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t bytes;
        std::uint64_t lastUse;
    };
    std::size_t budget_;
    std::uint64_t maxIdle_;
    std::size_t bytes_ = 0;
    std::list<Entry> order_;
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace engine

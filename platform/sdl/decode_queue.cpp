/*
 * Moves each wanted job from jobs_ through a decode into ready_, where a caller takes it out. The
 * worker (work) and the slice calls (claim, finish) both choose through nextJob and deliver
 * through store, under mutex_, while the decoding itself runs with that mutex free. jobs_ and
 * ranks_ list the same jobs and change together, ready_ holds results of listed jobs only, and
 * readyBytes_ is the sum of their sizes. Waits on changed_ depend on a notify after each change
 * that could end them.
 */
#include "platform/sdl/decode_queue.h"

#include <algorithm>

namespace engine {

DecodeQueue::DecodeQueue(Decode decode, std::size_t storeBytes, Mode mode)
    : decode_(std::move(decode)), storeBytes_(storeBytes) {
    // In Slices mode own_ stays null and worker_ not joinable, which the destructor tests before
    // it touches own_.
    if (mode != Mode::Worker) return;
    own_ = std::make_shared<Worker>(decode_);
    // The thread holds its own share of Worker, so the decoder and inQueue outlive the queue.
    worker_ = std::thread([this, own = own_] { work(*own); });
}

DecodeQueue::~DecodeQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (!worker_.joinable()) return;
    // Once this lock is had, the worker is either gone from the queue for good (it saw the stop) or
    // in a decode, after which it sees the queue abandoned. Either way it is not waited for.
    {
        // mutex_ must be free by now: the worker keeps inQueue while it waits on changed_ and
        // needs mutex_ to wake, so holding both here would deadlock.
        std::lock_guard held(own_->inQueue);
        own_->abandoned = true;
    }
    worker_.detach();
}

void DecodeQueue::want(std::vector<DecodeJob> jobs) {
    {
        std::lock_guard lock(mutex_);
        jobs_.clear();
        ranks_.clear();
        // A job named twice keeps its first, better place: A, B, A gives A rank 0 and B rank 1.
        for (DecodeJob& j : jobs)
            if (ranks_.emplace(j, jobs_.size()).second) jobs_.push_back(std::move(j));
        for (auto it = ready_.begin(); it != ready_.end();) {
            if (ranks_.count(it->first)) {
                ++it;
            } else {
                readyBytes_ -= it->second.bytes;
                it = ready_.erase(it);
            }
        }
    }
    changed_.notify_all();
}

// Ranks are the positions want() gave and are not renumbered as jobs leave, so only their order
// means anything: with the first of three taken, the others still rank 1 and 2.
std::size_t DecodeQueue::rank(const DecodeJob& job) const {
    auto it = ranks_.find(job);
    return it == ranks_.end() ? jobs_.size() : it->second;
}

std::optional<Decoded> DecodeQueue::take(const DecodeJob& job) {
    std::optional<Decoded> out;
    {
        std::lock_guard lock(mutex_);
        auto it = ready_.find(job);
        if (it == ready_.end()) return std::nullopt;
        readyBytes_ -= it->second.bytes;
        out = std::move(it->second);
        ready_.erase(it);
        // The job leaves the list with its result; if it stayed, nextJob would find it undone and
        // decode it again.
        ranks_.erase(job);
        std::erase(jobs_, job);
    }
    changed_.notify_all();
    return out;
}

Decoded DecodeQueue::takeOrDecode(const DecodeJob& job) {
    {
        std::unique_lock lock(mutex_);
        // Only the worker's job is waited for. One in away_ is decoded here as well, and finish()
        // then drops the other result unless the job was wanted anew.
        changed_.wait(lock, [&] { return busy_ != job; });
        // Off the list before the mutex is released, so the worker does not start the same job
        // during the decode below.
        if (ranks_.erase(job)) std::erase(jobs_, job);
        if (auto it = ready_.find(job); it != ready_.end()) {
            Decoded out = std::move(it->second);
            readyBytes_ -= out.bytes;
            ready_.erase(it);
            lock.unlock();
            changed_.notify_all();
            return out;
        }
    }
    return decode_(job);
}

std::vector<std::pair<std::string, Decoded>> DecodeQueue::takeReady(DecodeJob::Kind kind, std::size_t maxBytes,
                                                                    const std::function<bool(const Decoded&)>& accept,
                                                                    Order order) {
    std::vector<std::pair<std::string, Decoded>> out;
    {
        std::lock_guard lock(mutex_);
        // The list is in rank order.
        std::vector<DecodeJob> taken;
        std::size_t bytes = 0;
        for (const DecodeJob& job : jobs_) {
            if (job.kind != kind) continue;
            auto it = ready_.find(job);
            if (it == ready_.end()) {
                if (order == Order::InRank) break;
                continue;
            }
            // With 100 allowed and 60, 50 and 30 waiting, only the 60 is taken: 110 would be too
            // much, and the 30 is not tried.
            if (!out.empty() && bytes + it->second.bytes > maxBytes) break;
            // Called with mutex_ held, so it must not call back into the queue. A refused result
            // stays waiting and the search goes on, in rank order too.
            if (!accept(it->second)) continue;
            bytes += it->second.bytes;
            readyBytes_ -= it->second.bytes;
            out.emplace_back(job.name, std::move(it->second));
            ready_.erase(it);
            taken.push_back(job);
        }
        // Done after the loop, since erasing from jobs_ inside it would invalidate its iterators.
        for (const DecodeJob& job : taken) {
            ranks_.erase(job);
            std::erase(jobs_, job);
        }
    }
    if (!out.empty()) changed_.notify_all();
    return out;
}

bool DecodeQueue::nextJob(DecodeJob& job, std::optional<DecodeJob>& evict) const {
    evict.reset();
    for (const DecodeJob& j : jobs_) {
        if (ready_.count(j) || std::find(away_.begin(), away_.end(), j) != away_.end()) continue;
        // A result's size is unknown until it is decoded, so any room will do: at 90 of 100 a job
        // still starts, and a result of 40 leaves 130.
        if (readyBytes_ < storeBytes_) {
            job = j;
            return true;
        }
        // A full store: the worst result waiting makes way for a better job.
        auto worst = std::max_element(ready_.begin(), ready_.end(),
                                      [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
        // Jobs further down rank lower still, so the search can end here. With ranks 0 and 3
        // waiting, job 1 replaces 3; with 0 and 1 waiting, job 2 replaces nothing.
        if (worst == ready_.end() || rank(worst->first) <= rank(j)) return false;
        job = j;
        evict = worst->first;
        return true;
    }
    return false;
}

void DecodeQueue::store(const DecodeJob& job, Decoded result) {
    // Kept only while still wanted: the list may have changed during the decoding.
    if (!ranks_.count(job) || ready_.count(job)) return;
    readyBytes_ += result.bytes;
    ready_.emplace(job, std::move(result));
}

bool DecodeQueue::runOne() {
    DecodeJob job;
    if (!claim(job)) return false;
    finish(job, decode_(job));
    return true;
}

bool DecodeQueue::claim(DecodeJob& job) {
    std::lock_guard lock(mutex_);
    std::optional<DecodeJob> evict;
    if (!nextJob(job, evict)) return false;
    // The evicted job stays in jobs_, so it can be decoded again once there is room.
    if (evict) {
        readyBytes_ -= ready_[*evict].bytes;
        ready_.erase(*evict);
    }
    away_.push_back(job);
    return true;
}

void DecodeQueue::finish(const DecodeJob& job, Decoded result) {
    {
        std::lock_guard lock(mutex_);
        // Each claim needs its finish(), wanted or not: a job left in away_ is never chosen again
        // and keeps settled() false.
        std::erase(away_, job);
        store(job, std::move(result));
    }
    changed_.notify_all();
}

void DecodeQueue::work(Worker& self) {
    // Held except during the decode, and taken before mutex_ each time.
    std::unique_lock inQueue(self.inQueue);
    if (self.abandoned) return;  // the queue ended before the worker began
    std::unique_lock lock(mutex_);
    while (true) {
        DecodeJob job;
        std::optional<DecodeJob> evict;
        changed_.wait(lock, [&] { return stopping_ || nextJob(job, evict); });
        // The locks go in reverse order, mutex_ first, so a destructor that gets inQueue finds
        // mutex_ free.
        if (stopping_) return;
        if (evict) {
            readyBytes_ -= ready_[*evict].bytes;
            ready_.erase(*evict);
        }
        busy_ = job;
        lock.unlock();
        inQueue.unlock();
        // Uses the worker's own copy of the decoder, since the queue and its decode_ may end
        // meanwhile.
        Decoded result = self.decode(job);
        inQueue.lock();
        // Checked before mutex_ is locked again, because an abandoned queue's mutex may no longer
        // exist.
        if (self.abandoned) return;
        lock.lock();
        store(job, std::move(result));
        // Cleared under the same lock as the store, so a thread waiting in takeOrDecode() wakes to
        // find the result if it was kept.
        busy_.reset();
        changed_.notify_all();
    }
}

void DecodeQueue::setStoreBytes(std::size_t bytes) {
    {
        std::lock_guard lock(mutex_);
        storeBytes_ = bytes;
    }
    changed_.notify_all();
}

std::size_t DecodeQueue::storedBytes() const {
    std::lock_guard lock(mutex_);
    return readyBytes_;
}

bool DecodeQueue::readyFits(std::size_t bytes) const {
    std::lock_guard lock(mutex_);
    return std::any_of(ready_.begin(), ready_.end(), [&](const auto& r) {
        return r.first.kind == DecodeJob::Kind::Picture && r.second.picture.surface && r.second.bytes <= bytes;
    });
}

bool DecodeQueue::settled() const {
    std::lock_guard lock(mutex_);
    DecodeJob job;
    std::optional<DecodeJob> evict;
    return !busy_ && away_.empty() && !nextJob(job, evict);
}

}  // namespace engine

#pragma once
// The pictures and sounds a scene may need, decoded ahead in the order they are likely to be
// needed: on a worker thread where the build has threads, else a job at a time between frames
// (runOne). Results wait in a store of bounded size until the frame takes them; when the store is
// full, a job ranked better than the worst result waiting replaces it, so the store holds the
// best-ranked work that fits. A result asked for before the worker got to it is decoded at once
// on the asking thread (or waited for, when the worker is already at it). Ending the queue does not
// wait for a decode in progress: the worker finishes it into memory of its own, frees the result and
// ends, touching the queue no more.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl/mixer.h"
#include "platform/sdl/picture_file.h"

namespace engine {

struct DecodeJob {
    enum class Kind { Picture, Sound };
    Kind kind = Kind::Picture;
    std::string name;
    friend bool operator==(const DecodeJob&, const DecodeJob&) = default;
    // Spelled out: the browser build's standard library has no <=> for strings.
    friend bool operator<(const DecodeJob& a, const DecodeJob& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.name < b.name;
    }
};

struct Decoded {
    DecodedPicture picture;
    std::shared_ptr<const Clip> clip;
    std::string why;        // a sound that could not be decoded (a picture's reason is its own)
    std::size_t bytes = 0;  // what the result holds in memory
};

class DecodeQueue {
public:
    using Decode = std::function<Decoded(const DecodeJob&)>;
    enum class Mode { Worker, Slices };

    // `storeBytes`: results waiting past this stop the work (it may be passed by one result).
    DecodeQueue(Decode decode, std::size_t storeBytes, Mode mode);
    ~DecodeQueue();
    DecodeQueue(const DecodeQueue&) = delete;
    DecodeQueue& operator=(const DecodeQueue&) = delete;

    // The work to do, best first, in place of the earlier list. Results waiting that the list does
    // not name are dropped.
    void want(std::vector<DecodeJob> jobs);
    // A result that is waiting, taken out; none when it is not ready (no wait, no decoding).
    std::optional<Decoded> take(const DecodeJob& job);
    // The result now: taken when waiting, waited for when the worker is decoding it, else decoded
    // on this thread. Either way the job leaves the list.
    Decoded takeOrDecode(const DecodeJob& job);
    // The waiting results of `kind`, best first, while their bytes stay within `maxBytes` (the
    // first one whatever its size) and `accept` takes them. In rank order, none is taken past a
    // better-ranked job of `kind` still to be decoded: what the caller makes of them then goes to
    // the best first, not to whatever the worker finished first.
    enum class Order { AsReady, InRank };
    std::vector<std::pair<std::string, Decoded>> takeReady(DecodeJob::Kind kind, std::size_t maxBytes,
                                                           const std::function<bool(const Decoded&)>& accept,
                                                           Order order = Order::AsReady);
    // Slices mode: decodes the best job waiting for it on this thread; false when there was none.
    bool runOne();
    // Slices mode, for a decoder outside the queue (the page's own, on a worker of its): the best job
    // waiting for it, counted as in progress until finish() brings its result; false when there is
    // none. A job asked for meanwhile is decoded on the asking thread, not waited for.
    bool claim(DecodeJob& job);
    // The result of a claimed job, kept while the job is still wanted.
    void finish(const DecodeJob& job, Decoded result);

    std::size_t storedBytes() const;
    // A new bound for the store; what waits past it stays until taken.
    void setStoreBytes(std::size_t bytes);
    // Whether no job is left that the store has room for (the worker is idle).
    bool settled() const;
    // Whether a decoded picture waiting is at most `bytes`.
    bool readyFits(std::size_t bytes) const;

private:
    // The best job not done, not being done and with room to be stored; also the result it would
    // push out of a full store. False when there is none.
    bool nextJob(DecodeJob& job, std::optional<DecodeJob>& evict) const;
    std::size_t rank(const DecodeJob& job) const;
    void store(const DecodeJob& job, Decoded result);
    // What the worker holds of its own, so that it may outlive the queue while it decodes.
    struct Worker {
        explicit Worker(Decode d) : decode(std::move(d)) {}
        Decode decode;
        std::mutex inQueue;      // held by the worker whenever it touches the queue
        bool abandoned = false;  // the queue is gone: the decode in progress is for nobody
    };
    void work(Worker& self);

    Decode decode_;
    std::size_t storeBytes_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<DecodeJob> jobs_;
    std::map<DecodeJob, std::size_t> ranks_;
    std::map<DecodeJob, Decoded> ready_;
    std::size_t readyBytes_ = 0;
    std::optional<DecodeJob> busy_;  // what the worker decodes now
    std::vector<DecodeJob> away_;    // claimed, decoded outside the queue
    bool stopping_ = false;
    std::shared_ptr<Worker> own_;
    std::thread worker_;
};

}  // namespace engine

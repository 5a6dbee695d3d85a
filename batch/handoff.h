#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace punchcheck {

// Hands items from the thread that makes them to a second thread that
// takes them, in order, a block at a time, so that the two halves of a
// long run share the machine's cores: the batch reads one block of rows
// while the block before is checked and written. A run shorter than one block never
// starts the second thread, and neither does a machine of one core: the
// items are then taken on the caller's thread as the blocks fill.
//
// `take` gives false once nothing more can be taken (the output failed);
// Stopped() then tells the maker to stop making items.
//
// `prepare`, when given, readies each item of a block before the block is
// taken: on a third thread, a block ahead of the taker, or on the thread
// that takes where there is no second thread. `preparers` threads share
// each block's items between them (item i on the (i mod preparers)-th);
// the batch checks its rows so, beside reading and writing them.
template <typename Item>
class Handoff {
public:
    static constexpr std::size_t BlockItems = 2048;

    Handoff(std::function<bool(const Item&)> take, bool mayUseThread, std::function<void(Item&)> prepare = {},
            unsigned preparers = 1)
        : take_(std::move(take)), mayUseThread_(mayUseThread && std::thread::hardware_concurrency() > 1),
          prepare_(std::move(prepare)),
          preparers_(std::thread::hardware_concurrency() > 1 ? std::max(preparers, 1u) : 1) {}
    Handoff(const Handoff&) = delete;
    Handoff& operator=(const Handoff&) = delete;
    ~Handoff() { Close(); }

    // The place of the next item, to be filled and then handed with Push.
    Item& Next() {
        Block& block = blocks_[making_];
        // A block takes its room when first used: a short run needs one.
        if (block.items.empty()) block.items.resize(BlockItems);
        return block.items[block.count];
    }
    void Push() {
        if (++blocks_[making_].count == BlockItems) Send();
    }

    bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }

    // Hands what is left and waits until every item has been taken; gives
    // back an exception the taking thread ran into.
    void Finish() {
        if (blocks_[making_].count > 0) Send();
        Close();
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    // Each block, and the stop, on cache lines of their own: the two
    // threads write them, and sharing a line would make every write of one
    // a wait for the other.
    struct alignas(64) Block {
        std::vector<Item> items;
        std::size_t count = 0;
        bool full = false;      // handed by the maker
        bool prepared = false;  // and readied for the taker
        std::exception_ptr failure;  // what preparing it ran into
    };

    // Readies the block's items, sharing them among the preparers, this
    // thread one of them. Nothing is readied once taking has failed.
    void PrepareBlock(Block& block) {
        if (!prepare_ || Stopped()) return;
        const std::size_t count = block.count;
        std::vector<std::exception_ptr> failures(preparers_);
        const auto share = [&](unsigned first) {
            try {
                for (std::size_t i = first; i < count; i += preparers_) prepare_(block.items[i]);
            } catch (...) {
                failures[first] = std::current_exception();
            }
        };
        std::vector<std::thread> helpers;
        unsigned started = 1;
        try {
            for (; started < preparers_ && started < count; ++started) helpers.emplace_back(share, started);
        } catch (...) {
            // A helper the system will not start leaves its share, and the
            // ones after it, to this thread: the run is slower, not lost.
        }
        share(0);
        for (unsigned first = started; first < preparers_ && first < count; ++first) share(first);
        for (std::thread& helper : helpers) helper.join();
        for (const std::exception_ptr& failure : failures) {
            if (failure && !block.failure) block.failure = failure;
        }
    }

    void TakeBlock(Block& block) {
        try {
            if (block.failure) std::rethrow_exception(std::exchange(block.failure, nullptr));
            // Once taking has failed, the blocks still handed are dropped.
            const std::size_t count = Stopped() ? 0 : block.count;
            for (std::size_t i = 0; i < count; ++i) {
                if (!take_(block.items[i])) {
                    stopped_.store(true, std::memory_order_relaxed);
                    break;
                }
            }
        } catch (...) {
            failure_ = std::current_exception();
            stopped_.store(true, std::memory_order_relaxed);
        }
        block.count = 0;
    }

    // Hands the block being made to the taker and goes on with a free one.
    void Send() {
        // What fits in one block is taken where it was made.
        if (!mayUseThread_ || (!taker_.joinable() && blocks_[making_].count < BlockItems)) {
            PrepareBlock(blocks_[making_]);
            TakeBlock(blocks_[making_]);
            return;
        }
        if (!taker_.joinable()) {
            if (prepare_) preparer_ = std::thread([this] { PrepareBlocks(); });
            taker_ = std::thread([this] { TakeBlocks(); });
        }
        std::unique_lock lock(mutex_);
        blocks_[making_].full = true;
        changed_.notify_all();
        making_ = (making_ + 1) % blocks_.size();
        changed_.wait(lock, [&] { return !blocks_[making_].full; });
    }

    // Lets the taker end once it has taken every block handed to it.
    void Close() {
        if (!taker_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        changed_.notify_all();
        if (preparer_.joinable()) preparer_.join();
        taker_.join();
    }

    // Readies each block handed, in order, a block or more ahead of the taker.
    void PrepareBlocks() {
        for (std::size_t preparing = 0;; preparing = (preparing + 1) % blocks_.size()) {
            Block& block = blocks_[preparing];
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return (block.full && !block.prepared) || closed_; });
                if (!block.full || block.prepared) return;
            }
            PrepareBlock(block);
            {
                std::lock_guard lock(mutex_);
                block.prepared = true;
            }
            changed_.notify_all();
        }
    }

    // Takes each block handed, in order, once it is readied.
    void TakeBlocks() {
        for (std::size_t taking = 0;; taking = (taking + 1) % blocks_.size()) {
            Block& block = blocks_[taking];
            {
                std::unique_lock lock(mutex_);
                // Closed, the preparer readies every block handed before it ends.
                const auto ready = [&] { return block.full && (block.prepared || !prepare_); };
                changed_.wait(lock, [&] { return ready() || (closed_ && !block.full); });
                if (!ready()) return;
            }
            TakeBlock(block);
            {
                std::lock_guard lock(mutex_);
                block.full = false;
                block.prepared = false;
            }
            changed_.notify_all();
        }
    }

    std::function<bool(const Item&)> take_;
    bool mayUseThread_;
    std::function<void(Item&)> prepare_;
    unsigned preparers_;  // threads that share a block's preparing; one on a machine of one core
    // Four blocks: one being made, one being taken, and two ready between
    // them, so that a short hold-up on one side does not stop the other.
    std::array<Block, 4> blocks_;
    alignas(64) std::size_t making_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    alignas(64) std::atomic<bool> stopped_{false};
    std::exception_ptr failure_;
    std::thread preparer_;
    std::thread taker_;
};

}  // namespace punchcheck

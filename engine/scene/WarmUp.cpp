#include "engine/scene/WarmUp.h"

#include <exception>

#include "engine/core/Log.h"

namespace rr {

WarmUp::WarmUp(Scene& scene, int framesFirst) : scene_(scene), framesFirst_(framesFirst) {
    scene_.AddSystem(this);
}

WarmUp::~WarmUp() {
    scene_.RemoveSystem(this);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WarmUp::Add(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WarmUp::Render() {
    // Render runs before the frame is presented: counting past `framesFirst_` means those
    // frames are on the screen already.
    if (!thread_.joinable() && ++frames_ > framesFirst_) Start();
}

bool WarmUp::started() const { return thread_.joinable(); }

void WarmUp::Start() {
    thread_ = std::thread([this] { Work(); });
}

void WarmUp::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // What a job makes is also made on demand: losing one costs time, not correctness.
            Log::Warn("warm-up: a job failed: ", e.what());
        }
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
}

void WarmUp::WaitIdle() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

}  // namespace rr

#pragma once
// Work that gets something ready before it is first needed (sounds rendered, atlases drawn),
// done on one background thread once the first frame is on the screen, so that the first
// frame never waits for it and later frames rarely do.
//
// Every job must be safe off the main thread and touch nothing of the scene: it may only make
// ready what would otherwise be made on demand (a deferred clip's samples, a laid-out atlas's
// pixels), guarded so that whichever side comes first does the work and the other finds it done
// (or waits for it). Nothing may depend on a job having run.
//
// Owned by the scene (Scene::Own). Going away, it lets the job in progress finish, drops the
// others and joins the thread: a run stopped early waits for at most one job.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/scene/Scene.h"

namespace rr {

class WarmUp : public SceneSystem {
public:
    // The thread starts once `framesFirst` frames have been rendered (with 1: at the second
    // frame, when the first is on the screen). A run that ends sooner never starts it.
    WarmUp(Scene& scene, int framesFirst = 1);
    ~WarmUp() override;
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    // Jobs run in the order added; one added after the start runs after the others.
    void Add(std::function<void()> job);
    void Render() override;

    bool started() const;
    // Blocks until every job added so far has run (tests); at once when not started.
    void WaitIdle();

private:
    void Start();
    void Work();

    Scene& scene_;
    int framesFirst_;
    int frames_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;  // a job is in progress
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace rr

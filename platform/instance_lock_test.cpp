#include "instance_lock.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "lock_name.h"
#include "platform_error.h"
#include "scoped_variable.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>
#endif

namespace racelens {
namespace {

using namespace std::chrono_literals;
using testing::ScopedVariable;
using testing::TempFolder;

// A holder other than this thread: a child process where locks are files
// (flock locks belong to open files, and a child opens its own), a second
// thread on Windows (mutexes belong to threads). It runs work and reports
// what work returned. Started early, it waits for go() before it runs work:
// a child forked while this process holds a lock file shares that open file
// and would keep the lock alive after this process lets go of it.
class OtherHolder {
  public:
    explicit OtherHolder(std::function<bool()> work) : work_(std::move(work)) {}
    ~OtherHolder() {
        if (started_) {
            go();
            finish();
        }
    }

    void start() {
        started_ = true;
#ifdef _WIN32
        thread_ = std::thread([this] {
            goSignal_.get_future().wait();
            result_ = work_();
        });
#else
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            ::close(fds[1]);
            char byte;
            while (::read(fds[0], &byte, 1) < 0 && errno == EINTR) {
            }
            bool ok = false;
            try {
                ok = work_();
            } catch (...) {
                _exit(2);
            }
            _exit(ok ? 0 : 1);
        }
        ::close(fds[0]);
        goPipe_ = fds[1];
#endif
    }

    void go() {
#ifdef _WIN32
        if (!went_) goSignal_.set_value();
#else
        if (!went_) ::close(goPipe_);  // the child's read ends
#endif
        went_ = true;
    }

    bool finish() {
        go();
        started_ = false;
#ifdef _WIN32
        thread_.join();
        return result_;
#else
        int status = 0;
        while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
    }

    bool run() {
        start();
        return finish();
    }

  private:
    std::function<bool()> work_;
    bool started_ = false;
    bool went_ = false;
#ifdef _WIN32
    std::promise<void> goSignal_;
    std::thread thread_;
    bool result_ = false;
#else
    pid_t child_ = -1;
    int goPipe_ = -1;
#endif
};

bool Takes(const std::string& name, std::chrono::milliseconds timeout) {
    return OtherHolder([&] { return SingleInstanceLock(name).Acquire(timeout); }).run();
}

class InstanceLockTest : public ::testing::Test {
  protected:
    InstanceLockTest() {
        // Names of their own, so that tests never meet a running program or
        // each other; the real names are tested in the name mapping.
        std::random_device seed;
        name_ = "!Racelens32@@@ test " + std::to_string(seed()) + std::to_string(seed());
    }

    TempFolder runtime_;
    ScopedVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.path()};
    std::string name_;
};

TEST_F(InstanceLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    SingleInstanceLock first(name_);
    ASSERT_TRUE(first.Acquire(0ms));
    EXPECT_TRUE(first.held());
    EXPECT_FALSE(Takes(name_, 0ms));
    EXPECT_FALSE(Takes(name_, 100ms));

    first.Release();
    EXPECT_FALSE(first.held());
    EXPECT_TRUE(Takes(name_, 0ms));
    // And the first can have it back once the other has gone.
    EXPECT_TRUE(first.Acquire(0ms));
}

TEST_F(InstanceLockTest, AWaitingHolderGetsTheLockWhenTheFirstLetsGo) {
    OtherHolder waiting([&] { return SingleInstanceLock(name_).Acquire(60s); });
    waiting.start();
    auto first = std::make_unique<SingleInstanceLock>(name_);
    ASSERT_TRUE(first->Acquire(0ms));
    waiting.go();
    std::this_thread::sleep_for(200ms);  // most likely waiting by now; fine either way
    first.reset();
    EXPECT_TRUE(waiting.finish());
}

TEST_F(InstanceLockTest, AHolderThatEndsWithoutLettingGoHandsTheLockOn) {
    // The process (Windows: the thread) ends with the lock still taken.
    EXPECT_TRUE(OtherHolder([&] {
                    auto* kept = new SingleInstanceLock(name_);
                    return kept->Acquire(0ms);
                }).run());
    SingleInstanceLock next(name_);
    EXPECT_TRUE(next.Acquire(0ms));
}

TEST_F(InstanceLockTest, DifferentNamesAreDifferentLocks) {
    SingleInstanceLock workstation(name_);
    ASSERT_TRUE(workstation.Acquire(0ms));
    EXPECT_TRUE(Takes(name_ + " launcher", 0ms));
}

#ifdef _WIN32
TEST_F(InstanceLockTest, TheHoldingThreadGetsTheLockAgain) {
    // A mutex counts its owner's waits: the same thread is never refused.
    SingleInstanceLock first(name_);
    SingleInstanceLock second(name_);
    ASSERT_TRUE(first.Acquire(0ms));
    EXPECT_TRUE(second.Acquire(0ms));
    second.Release();
    EXPECT_FALSE(Takes(name_, 0ms));  // first still holds it
}
#else
TEST_F(InstanceLockTest, ASecondObjectInTheSameProcessIsRefused) {
    SingleInstanceLock first(name_);
    SingleInstanceLock second(name_);
    ASSERT_TRUE(first.Acquire(0ms));
    EXPECT_FALSE(second.Acquire(50ms));
    first.Release();
    EXPECT_TRUE(second.Acquire(0ms));
}

TEST_F(InstanceLockTest, TheLockFileIsNamedAfterTheLockInTheRuntimeFolder) {
    SingleInstanceLock lock("!Racelens32@@@");
    ASSERT_TRUE(lock.Acquire(0ms));
    const std::vector<std::string> expected = {runtime_.path() + "%21Racelens32%40%40%40.lock"};
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(runtime_.path()))
        found.push_back(entry.path().string());
    EXPECT_EQ(found, expected);
}

TEST_F(InstanceLockTest, WithoutARuntimeFolderTheTemporaryFolderHoldsTheUsersLock) {
    TempFolder temporary;
    ScopedVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    ScopedVariable tmpdir("TMPDIR", temporary.path());
    SingleInstanceLock lock("!Prnozhri@@@");
    ASSERT_TRUE(lock.Acquire(0ms));
    EXPECT_TRUE(std::filesystem::exists(temporary.path() + std::to_string(getuid()) +
                                        "-%21Prnozhri%40%40%40.lock"));
}

TEST_F(InstanceLockTest, AMissingRuntimeFolderIsAClearError) {
    ScopedVariable missing("XDG_RUNTIME_DIR", runtime_.path() + "missing");
    SingleInstanceLock lock(name_);
    try {
        lock.Acquire(0ms);
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find(runtime_.path() + "missing/"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(lock.held());
}
#endif

}  // namespace
}  // namespace racelens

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
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>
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

TEST_F(InstanceLockTest, ALockFileRemovedWhileOthersWaitStaysTheHoldersLock) {
    const std::string path = runtime_.path() + LockFileName(name_);
    auto first = std::make_unique<SingleInstanceLock>(name_);
    ASSERT_TRUE(first->Acquire(0ms));
    // A second start waits on the lock file.
    auto second = std::make_shared<SingleInstanceLock>(name_);
    std::future<bool> waiting =
        std::async(std::launch::async, [second] { return second->Acquire(60s); });
    std::this_thread::sleep_for(200ms);  // most likely waiting by now; fine either way
    // The file goes; a third start makes it anew but is refused while the
    // first runs.
    ASSERT_TRUE(std::filesystem::remove(path));
    SingleInstanceLock third(name_);
    EXPECT_FALSE(third.Acquire(0ms));
    // When the first lets go, the waiting one has the lock, and only it.
    first.reset();
    EXPECT_TRUE(waiting.get());
    EXPECT_TRUE(second->held());
    EXPECT_FALSE(third.Acquire(0ms));
}

// What can happen to the lock file while its holder runs: whatever it is,
// a second start is refused until the holder lets go.
struct LostFileCase {
    const char* what;
    bool runtime;  // whether XDG_RUNTIME_DIR names the lock folder
    // Gets rid of the lock file, given its folder (with a trailing "/") and name.
    std::function<void(const std::string&, const std::string&)> lose;
};

void PrintTo(const LostFileCase& c, std::ostream* out) {
    *out << c.what;
}

class InstanceLockLostFileTest : public InstanceLockTest,
                                 public ::testing::WithParamInterface<LostFileCase> {};

TEST_P(InstanceLockLostFileTest, ASecondStartIsStillRefused) {
    const LostFileCase& c = GetParam();
    TempFolder temporary;
    ScopedVariable tmpdir("TMPDIR", temporary.path());
    std::optional<ScopedVariable> noRuntime;
    if (!c.runtime) noRuntime.emplace("XDG_RUNTIME_DIR", std::nullopt);
    const std::string folder =
        c.runtime ? runtime_.path()
                  : temporary.path() + "racelens-" + std::to_string(getuid()) + "/";

    // Started before the first takes the lock, so that they share nothing of
    // it; the one that runs first is started last, so that the other does not
    // keep its go signal from it.
    OtherHolder waiting([&] { return SingleInstanceLock(name_).Acquire(60s); });
    waiting.start();
    OtherHolder second([&] { return SingleInstanceLock(name_).Acquire(0ms); });
    second.start();

    auto first = std::make_unique<SingleInstanceLock>(name_);
    ASSERT_TRUE(first->Acquire(0ms));
    c.lose(folder, LockFileName(name_));
    EXPECT_FALSE(second.finish());
    SingleInstanceLock inThisProcess(name_);
    EXPECT_FALSE(inThisProcess.Acquire(0ms));

    // The lock passes on when the first lets go.
    waiting.go();
    first.reset();
    EXPECT_TRUE(waiting.finish());
    EXPECT_TRUE(inThisProcess.Acquire(0ms));
}

INSTANTIATE_TEST_SUITE_P(
    Losses, InstanceLockLostFileTest,
    ::testing::Values(LostFileCase{"Removed", true,
                                   [](const std::string& folder, const std::string& file) {
                                       EXPECT_TRUE(std::filesystem::remove(folder + file));
                                   }},
                      LostFileCase{"ReplacedByAnother", true,
                                   [](const std::string& folder, const std::string& file) {
                                       std::ofstream(folder + "other");
                                       std::filesystem::rename(folder + "other", folder + file);
                                   }},
                      LostFileCase{"ItsFolderRemoved", false,
                                   [](const std::string& folder, const std::string&) {
                                       EXPECT_GT(std::filesystem::remove_all(folder), 0u);
                                   }}),
    [](const auto& param) { return std::string(param.param.what); });

// A socket bound to the lock's socket name by a process of its own, which
// keeps it until the object goes.
class PlantedName {
  public:
    PlantedName(const std::string& name, int type, bool listens, bool asAnotherUser) {
        int ready[2];
        int done[2];
        if (pipe(ready) != 0 || pipe(done) != 0) throw std::runtime_error("no pipe");
        child_ = fork();
        if (child_ < 0) throw std::runtime_error("no child");
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            if (asAnotherUser && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(1);
            const int fd = socket(AF_UNIX, type, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0)
                _exit(1);
            if (listens && listen(fd, 8) != 0) _exit(1);
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) _exit(1);
            char ignored;
            while (::read(done[0], &ignored, 1) < 0 && errno == EINTR) {
            }
            _exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        done_ = done[1];
        char byte = 0;
        ssize_t got;
        while ((got = ::read(ready[0], &byte, 1)) < 0 && errno == EINTR) {
        }
        ::close(ready[0]);
        bound_ = got == 1;
    }
    ~PlantedName() {
        ::close(done_);  // the child's read ends
        while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    PlantedName(const PlantedName&) = delete;
    PlantedName& operator=(const PlantedName&) = delete;

    bool bound() const { return bound_; }

  private:
    pid_t child_ = -1;
    int done_ = -1;
    bool bound_ = false;
};

// Anyone can bind any abstract name: only a listener of the user's own
// counts as a holder whose lock file is gone.
struct PlantedNameCase {
    const char* what;
    int type;
    bool listens;
    bool asAnotherUser;
    bool heldAgainstUs;
};

void PrintTo(const PlantedNameCase& c, std::ostream* out) {
    *out << c.what;
}

class InstanceLockPlantedNameTest : public InstanceLockTest,
                                    public ::testing::WithParamInterface<PlantedNameCase> {};

TEST_P(InstanceLockPlantedNameTest, OnlyAHolderOfTheUsersKeepsTheLock) {
    const PlantedNameCase& c = GetParam();
    if (c.asAnotherUser && getuid() != 0) GTEST_SKIP() << "needs root to be another user";
    const std::string socketName =
        LockSocketName(std::filesystem::canonical(runtime_.path()).string(), name_);
    const PlantedName planted(socketName, c.type, c.listens, c.asAnotherUser);
    ASSERT_TRUE(planted.bound());

    SingleInstanceLock lock(name_);
    EXPECT_EQ(lock.Acquire(0ms), !c.heldAgainstUs);
    // Either way a second start stays out: by the lock file, or by the holder.
    EXPECT_FALSE(Takes(name_, 0ms));
}

INSTANTIATE_TEST_SUITE_P(
    Sockets, InstanceLockPlantedNameTest,
    ::testing::Values(PlantedNameCase{"ListenerOfTheUsers", SOCK_STREAM, true, false, true},
                      PlantedNameCase{"ListenerOfAnotherUsers", SOCK_STREAM, true, true, false},
                      PlantedNameCase{"StreamThatDoesNotListen", SOCK_STREAM, false, false, false},
                      PlantedNameCase{"Datagram", SOCK_DGRAM, false, false, false}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(InstanceLockTest, TheLockFileIsNamedAfterTheLockInTheRuntimeFolder) {
    SingleInstanceLock lock("!Racelens32@@@");
    ASSERT_TRUE(lock.Acquire(0ms));
    const std::vector<std::string> expected = {runtime_.path() + "%21Racelens32%40%40%40.lock"};
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(runtime_.path()))
        found.push_back(entry.path().string());
    EXPECT_EQ(found, expected);
}

struct NoRuntimeCase {
    const char* what;
    std::optional<std::string> runtime;
};

void PrintTo(const NoRuntimeCase& c, std::ostream* out) {
    *out << c.what;
}

class InstanceLockWithoutRuntimeTest : public InstanceLockTest,
                                       public ::testing::WithParamInterface<NoRuntimeCase> {};

TEST_P(InstanceLockWithoutRuntimeTest, TheLockGoesIntoAFolderOfTheUsersOwn) {
    TempFolder temporary;
    ScopedVariable noRuntime("XDG_RUNTIME_DIR", GetParam().runtime);
    ScopedVariable tmpdir("TMPDIR", temporary.path());
    SingleInstanceLock lock("!Prnozhri@@@");
    ASSERT_TRUE(lock.Acquire(0ms));
    const std::string folder = temporary.path() + "racelens-" + std::to_string(getuid());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/%21Prnozhri%40%40%40.lock"));
    struct stat info {};
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Nothing else in the shared folder.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(temporary.path()))
        found.push_back(entry.path().string());
    EXPECT_EQ(found, std::vector<std::string>{folder});
}

INSTANTIATE_TEST_SUITE_P(Runtime, InstanceLockWithoutRuntimeTest,
                         ::testing::Values(NoRuntimeCase{"unset", std::nullopt},
                                           NoRuntimeCase{"empty", ""},
                                           NoRuntimeCase{"relative", "run/user"}),
                         [](const auto& param) { return std::string(param.param.what); });

// How an Acquire on another thread ended. One that has not ended after a
// few seconds is stuck in open() on a pipe: the pipe is then opened for
// writing, which lets the open go on, so that the test fails instead of
// hanging.
struct Outcome {
    bool hung = false;
    bool held = false;
    std::optional<std::string> error;
};

Outcome AcquireOnce(const std::string& name, const std::string& pipe) {
    auto lock = std::make_shared<SingleInstanceLock>(name);
    auto acquired = std::async(std::launch::async, [lock] { return lock->Acquire(0ms); });
    Outcome outcome;
    if (acquired.wait_for(5s) == std::future_status::timeout) {
        outcome.hung = true;
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        acquired.wait();
        if (writer >= 0) ::close(writer);
    }
    try {
        outcome.held = acquired.get();
    } catch (const PlatformError& error) {
        outcome.error = error.what();
    }
    return outcome;
}

// Files another user could have planted where the lock used to be: in the
// shared temporary folder under a name anyone can predict.
TEST_F(InstanceLockTest, WhatOthersPlantInTheSharedFolderCannotBlockTheLock) {
    TempFolder temporary;
    ScopedVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    ScopedVariable tmpdir("TMPDIR", temporary.path());
    const std::string predictable = temporary.path() + std::to_string(getuid()) + "-";

    // A pipe, whose open waits for a writer.
    const std::string pipe = predictable + LockFileName(name_);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const Outcome first = AcquireOnce(name_, pipe);
    EXPECT_FALSE(first.hung);
    EXPECT_TRUE(first.held) << first.error.value_or("");

    // A plain file that its owner keeps locked.
    const std::string other = name_ + " other";
    const std::string locked = predictable + LockFileName(other);
    const int fd = ::open(locked.c_str(), O_RDONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    const Outcome second = AcquireOnce(other, pipe);
    EXPECT_TRUE(second.held) << second.error.value_or("");
    ::close(fd);
}

// A lock folder or lock file that someone else could have made is refused
// with a message that names it, at once.
struct HostileCase {
    const char* what;
    bool runtime;  // whether XDG_RUNTIME_DIR names the runtime folder
    // Plants the hostile thing, given the runtime folder, the private
    // folder in the temporary folder and the lock file's name; gives the
    // path the message must name.
    std::function<std::string(const std::string&, const std::string&, const std::string&)> plant;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.what;
}

class InstanceLockHostileTest : public InstanceLockTest,
                                public ::testing::WithParamInterface<HostileCase> {};

TEST_P(InstanceLockHostileTest, IsRefusedNamingWhatIsWrong) {
    const HostileCase& c = GetParam();
    TempFolder temporary;
    ScopedVariable tmpdir("TMPDIR", temporary.path());
    std::optional<ScopedVariable> noRuntime;
    if (!c.runtime) noRuntime.emplace("XDG_RUNTIME_DIR", std::nullopt);
    const std::string privateFolder = temporary.path() + "racelens-" + std::to_string(getuid());
    const std::string named = c.plant(runtime_.path(), privateFolder, LockFileName(name_));

    const std::string pipe =
        (c.runtime ? runtime_.path() : privateFolder + "/") + LockFileName(name_);
    const Outcome outcome = AcquireOnce(name_, pipe);
    EXPECT_FALSE(outcome.hung);
    EXPECT_FALSE(outcome.held);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_NE(outcome.error->find(named), std::string::npos) << *outcome.error;
}

INSTANTIATE_TEST_SUITE_P(
    Places, InstanceLockHostileTest,
    ::testing::Values(
        HostileCase{"RuntimeFolderWritableByOthers", true,
                    [](const std::string& runtime, const std::string&, const std::string&) {
                        EXPECT_EQ(chmod(runtime.c_str(), 0777), 0);
                        return runtime;
                    }},
        HostileCase{"LockFileAPipe", true,
                    [](const std::string& runtime, const std::string&, const std::string& file) {
                        EXPECT_EQ(mkfifo((runtime + file).c_str(), 0666), 0);
                        return runtime + file;
                    }},
        HostileCase{"LockFileALink", true,
                    [](const std::string& runtime, const std::string&, const std::string& file) {
                        std::ofstream(runtime + "target");
                        EXPECT_EQ(symlink((runtime + "target").c_str(), (runtime + file).c_str()),
                                  0);
                        return runtime + file;
                    }},
        HostileCase{"LockFileAFolder", true,
                    [](const std::string& runtime, const std::string&, const std::string& file) {
                        EXPECT_EQ(mkdir((runtime + file).c_str(), 0700), 0);
                        return runtime + file;
                    }},
        HostileCase{"PrivateFolderWritableByOthers", false,
                    [](const std::string&, const std::string& folder, const std::string&) {
                        EXPECT_EQ(mkdir(folder.c_str(), 0700), 0);
                        EXPECT_EQ(chmod(folder.c_str(), 0777), 0);
                        return folder;
                    }},
        HostileCase{"PrivateFolderALinkToAnotherFolder", false,
                    [](const std::string& runtime, const std::string& folder, const std::string&) {
                        EXPECT_EQ(symlink(runtime.c_str(), folder.c_str()), 0);
                        return folder;
                    }},
        HostileCase{"PrivateFolderAFile", false,
                    [](const std::string&, const std::string& folder, const std::string&) {
                        std::ofstream(folder.c_str());
                        return folder;
                    }},
        HostileCase{"PipeInThePrivateFolder", false,
                    [](const std::string&, const std::string& folder, const std::string& file) {
                        EXPECT_EQ(mkdir(folder.c_str(), 0700), 0);
                        EXPECT_EQ(mkfifo((folder + "/" + file).c_str(), 0666), 0);
                        return folder + "/" + file;
                    }}),
    [](const auto& param) { return std::string(param.param.what); });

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

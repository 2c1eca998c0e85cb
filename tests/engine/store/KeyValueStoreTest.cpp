// The saved-data store: defaults, persistence, damaged files moved aside, writes a full disk
// refuses, and surviving kills.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/store/KeyValueStore.h"

namespace rr {
namespace {
namespace fs = std::filesystem;

// Gives each test its own folder, named after the process and the test, so tests running side by
// side do not share a file. The folder is removed before it is created because process ids recur
// and an earlier run may have left one behind.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rr-store-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "save.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string path;
};

TEST_F(StoreTest, ReadsGiveDefaultsAndTypesDoNotMix) {
    auto s = KeyValueStore::InMemory();
    EXPECT_EQ(s->GetInt("missing", 7), 7);
    EXPECT_FLOAT_EQ(s->GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(s->GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(s->HasKey("missing"));
    ASSERT_TRUE(s->SetInt("n", 3));
    ASSERT_TRUE(s->SetFloat("f", 0.25f));
    // The length is given because the text holds a NUL: built from the bare literal, the string
    // would end after "a,b" and the test would not show that all five bytes survive.
    ASSERT_TRUE(s->SetString("t", std::string("a,b\0c", 5)));
    EXPECT_EQ(s->GetInt("n"), 3);
    EXPECT_FLOAT_EQ(s->GetFloat("f"), 0.25f);
    EXPECT_EQ(s->GetString("t"), std::string("a,b\0c", 5));
    EXPECT_EQ(s->GetInt("f", -1), -1) << "a float is not read as an int";
    EXPECT_EQ(s->GetString("n", "x"), "x");
    EXPECT_TRUE(s->DeleteKey("n"));
    EXPECT_FALSE(s->HasKey("n"));
    // A key with a quote would break out of SQL text it was pasted into. It must work as a plain
    // key, and the later check on "t" shows that the table still stands.
    ASSERT_TRUE(s->SetString("quote'; DROP TABLE kv; --", "v"));
    EXPECT_EQ(s->GetString("quote'; DROP TABLE kv; --"), "v");
    EXPECT_TRUE(s->HasKey("t"));
}

// Ints are answered from memory after their first read: every way of changing a key must show.
TEST_F(StoreTest, AnIntReadAgainSeesEveryChangeMadeSince) {
    auto s = KeyValueStore::InMemory();
    // This read finds nothing and returns the default. The miss must not be remembered past the
    // SetInt that follows, or the next read would give 5 instead of 1.
    EXPECT_EQ(s->GetInt("k", 5), 5);
    ASSERT_TRUE(s->SetInt("k", 1));
    EXPECT_EQ(s->GetInt("k", 5), 1);
    ASSERT_TRUE(s->SetInt("k", 2));
    EXPECT_EQ(s->GetInt("k", 5), 2);
    // Replacing the int with another type must also drop the remembered 2. The read then gives the
    // default 5, neither the old int nor 3.5 cut down to 3.
    ASSERT_TRUE(s->SetFloat("k", 3.5f));
    EXPECT_EQ(s->GetInt("k", 5), 5) << "now a float";
    ASSERT_TRUE(s->SetString("k", "6"));
    EXPECT_EQ(s->GetInt("k", 5), 5) << "now a text";
    ASSERT_TRUE(s->SetInt("k", 7));
    EXPECT_EQ(s->GetInt("k", 5), 7);
    ASSERT_TRUE(s->DeleteKey("k"));
    EXPECT_EQ(s->GetInt("k", 5), 5);
    ASSERT_TRUE(s->SetInt("k", 8));
    ASSERT_TRUE(s->SetInt("other", 9));
    // Reading both keys first puts both in memory, so DeleteAll has to forget every key and not
    // just the last one used.
    EXPECT_EQ(s->GetInt("k"), 8);
    EXPECT_EQ(s->GetInt("other"), 9);
    ASSERT_TRUE(s->DeleteAll());
    EXPECT_EQ(s->GetInt("k", -1), -1);
    EXPECT_EQ(s->GetInt("other", -1), -1);
}

TEST_F(StoreTest, ValuesPersistAcrossReopen) {
    {
        // The inner block ends the first store before the file is opened again, so the values
        // below can come only from disk.
        auto r = KeyValueStore::OpenFile(path);
        ASSERT_TRUE(r.store) << r.error;
        ASSERT_TRUE(r.store->SetInt("level", 12));
        ASSERT_TRUE(r.store->SetString("name", "Rumbler"));
    }
    auto r = KeyValueStore::OpenFile(path);
    ASSERT_TRUE(r.store);
    EXPECT_TRUE(r.movedAside.empty());
    EXPECT_EQ(r.store->GetInt("level"), 12);
    EXPECT_EQ(r.store->GetString("name"), "Rumbler");
}

TEST_F(StoreTest, ADamagedFileIsMovedAsideNeverOverwritten) {
    // A run of 'x' does not begin with the SQLite file header, so the file cannot be taken for a
    // database.
    const std::string garbage(8192, 'x');
    {
        std::ofstream f(path, std::ios::binary);
        f << garbage;
    }
    auto r = KeyValueStore::OpenFile(path);
    ASSERT_TRUE(r.store) << r.error;
    ASSERT_FALSE(r.movedAside.empty());
    EXPECT_NE(r.movedAside.find(".damaged-"), std::string::npos);
    std::ifstream kept(r.movedAside, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, garbage) << "the damaged bytes are kept as they were";
    // The returned store is a new, empty one at the original path: it gives defaults and accepts
    // writes.
    EXPECT_EQ(r.store->GetInt("anything", 5), 5);
    EXPECT_TRUE(r.store->SetInt("fresh", 1));
}

TEST_F(StoreTest, AFolderThatCannotHoldTheFileFailsWithAReason) {
    auto r = KeyValueStore::OpenFile((dir / "no" / "such" / "save.db").string());
    EXPECT_FALSE(r.store);
    EXPECT_FALSE(r.error.empty());
}

// A disk that fills up (a file-size limit of one byte, in a child so the limit stays there): the
// write says it failed and why, nothing half-written is read back, and once there is room again
// writes work and the store is sound.
TEST_F(StoreTest, AWriteTheDiskRefusesFailsWithAReasonAndLaterWritesWork) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of killing the process
        auto r = KeyValueStore::OpenFile(path);
        // Written while there is still room, so the later read of "before" shows that the refused
        // write did not harm older data.
        if (!r.store || !r.store->SetInt("before", 1)) _exit(3);
        rlimit lim{};
        getrlimit(RLIMIT_FSIZE, &lim);
        const rlim_t room = lim.rlim_cur;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the child
        // raise the soft one again without privileges.
        lim.rlim_cur = 1;
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(4);
        if (r.store->SetString("reward", std::string(10000, 'x'))) _exit(5);
        if (r.store->lastError().empty()) _exit(6);
        if (r.store->HasKey("reward")) _exit(7);
        lim.rlim_cur = room;
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(4);
        // A write that succeeds must also clear the error text left by the refused one.
        if (!r.store->SetInt("after", 2) || !r.store->lastError().empty()) _exit(8);
        if (r.store->GetInt("before") != 1 || r.store->GetInt("after") != 2) _exit(9);
        if (r.store->IntegrityCheck() != "ok") _exit(10);
        // _exit ends the child without running the parent's exit handlers or returning into the
        // test framework, where TearDown would delete the folder the parent still uses.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the _exit codes in the child";
}

// A child writes an increasing counter and reports each committed value down a pipe; we kill
// it at random moments. Every reopen must be sound and hold the last reported value (or the
// one after it, committed but not yet reported).
TEST_F(StoreTest, SurvivesSigkillAtRandomMoments) {
    std::mt19937 rng(1234);
    int lastReported = 0;
    for (int round = 0; round < 60; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            auto r = KeyValueStore::OpenFile(path);
            if (!r.store) _exit(3);
            // Each child goes on from the stored value, so all rounds form one rising sequence.
            int v = r.store->GetInt("counter", 0);
            for (;;) {
                ++v;
                if (!r.store->SetInt("counter", v)) _exit(4);
                // The length runs from 0 to 499, so kills also land while a value of changing size
                // is being replaced. A kill anywhere between the counter's commit and the report
                // leaves the stored value one ahead.
                if (!r.store->SetString("blob", std::string(static_cast<size_t>(v % 500), 'b'))) _exit(6);
                if (write(fds[1], &v, sizeof v) != sizeof v) _exit(5);
            }
        }
        // The parent must close its copy of the write end, or the read loop below would wait
        // forever instead of seeing the end of the pipe once the child is dead.
        close(fds[1]);
        usleep(std::uniform_int_distribution<int>(2000, 30000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);
        int v;
        while (read(fds[0], &v, sizeof v) == sizeof v) lastReported = v;
        close(fds[0]);

        auto r = KeyValueStore::OpenFile(path);
        ASSERT_TRUE(r.store) << r.error;
        ASSERT_TRUE(r.movedAside.empty()) << "a kill must never damage the database";
        ASSERT_EQ(r.store->IntegrityCheck(), "ok");
        int stored = r.store->GetInt("counter", 0);
        ASSERT_TRUE(stored == lastReported || stored == lastReported + 1)
            << "stored " << stored << ", last reported " << lastReported;
        // An unreported commit counts from here on. With 40 reported and 41 stored, a next child
        // killed right after committing 42 would otherwise look two ahead and fail.
        lastReported = stored;
    }
    // Sixty rounds must bring more than sixty commits, so the test cannot pass with children that
    // were killed before they wrote anything.
    EXPECT_GT(lastReported, 60);
}

}  // namespace
}  // namespace rr

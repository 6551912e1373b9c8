// A save interrupted by a kill, a full disk or a read-only folder never costs
// the player the previous save.
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "tests/save_files.h"
#include "tests/world_fixture.h"

namespace {

namespace fs = std::filesystem;

// Marks every star and fleet slot with one generation number, so a file
// stitched from two saves shows as mixed generations.
void mark_generation(int generation) {
    for (Star &s : stars)
        s.ships = generation;
    for (Fleet &f : fleets)
        f.ships = generation;
}

// The generation a complete save holds, or -1 for a damaged file.
int generation_of(const Bytes &file) {
    if (file.size() != (size_t)SAVE_FILE_SIZE) return -1;
    char why[160];
    if (!save_image_valid(file.data(), (long)file.size(), why, sizeof why)) return -1;
    int32_t first;
    std::memcpy(&first, file.data() + 36, 4);
    for (int i = 0; i < STAR_COUNT; i++) {
        int32_t ships;
        std::memcpy(&ships, file.data() + 40 * i + 36, 4);
        if (ships != first) return -1;
    }
    for (int f = 0; f < FLEET_SLOTS; f++) {
        int32_t ships;
        std::memcpy(&ships, file.data() + save_offset("fleets") + 32 * f + 24, 4);
        if (ships != first) return -1;
    }
    return first;
}

class SaveSafetyTest : public FreshWorld {
  protected:
    TempFolder temp;
    const fs::path &folder = temp.path;
    fs::path previous = fs::current_path();
    bool mounted = false;
    void SetUp() override {
        FreshWorld::SetUp();
        new_game();
    }
    void TearDown() override {
        fs::current_path(previous);
        if (mounted) umount(folder.c_str());
    }
    // A small file system of its own, so the test can fill it or make it read-only.
    bool mount_small_filesystem(const char *options) {
        if (geteuid() != 0) return false;
        mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, options) == 0;
        return mounted;
    }
};

} // namespace

TEST_F(SaveSafetyTest, KilledSavesLeaveTheOldOrTheNewFileWhole) {
    fs::current_path(folder);
    mark_generation(0);
    save_game();
    std::mt19937 random(12345);
    int last_seen = 0, newer_seen = 0;
    for (int round = 1; round <= 100; round++) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int generation = round * 1000;; generation++) {
                mark_generation(generation);
                save_game();
            }
        }
        usleep(random() % 60000); // a save with its fsync takes some milliseconds
        kill(child, SIGKILL);
        int status;
        waitpid(child, &status, 0);
        const int generation = generation_of(read_file("game.sav"));
        ASSERT_GE(generation, last_seen) << "damaged or older save after kill " << round;
        newer_seen += generation != last_seen;
        last_seen = generation;
    }
    EXPECT_GT(newer_seen, 0) << "no save ever completed; the test proved nothing";
}

TEST_F(SaveSafetyTest, FullDiskKeepsTheOldSave) {
    if (!mount_small_filesystem("size=400k"))
        GTEST_SKIP() << "needs root to mount a small tmpfs; not run";
    fs::current_path(folder);
    mark_generation(1);
    save_game();
    mark_generation(2); // a second copy does not fit beside the first
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save_game_to("game.sav"));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("game.sav: cannot save: No space left on device"), std::string::npos)
        << message;
    EXPECT_EQ(generation_of(read_file("game.sav")), 1);
    EXPECT_FALSE(fs::exists("game.sav.tmp"));
}

TEST_F(SaveSafetyTest, ReadOnlyFolderKeepsTheOldSave) {
    if (geteuid() == 0) {
        ASSERT_TRUE(mount_small_filesystem("size=1m"));
        fs::current_path(folder);
        mark_generation(1);
        save_game();
        fs::current_path(previous);
        ASSERT_EQ(mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
        fs::current_path(folder);
    } else {
        fs::current_path(folder);
        mark_generation(1);
        save_game();
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    mark_generation(2);
    testing::internal::CaptureStderr();
    save_game();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.rfind("game.sav: cannot save: ", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);
    EXPECT_EQ(generation_of(read_file("game.sav")), 1);
}

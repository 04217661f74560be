// One settings file used by several processes at once, in a folder that
// takes no new file, so that every write is made in place; as POSIX sets
// that up, with permission bits (as root the writers drop their rights).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "settings/profile_file.h"
#include "tests/settings/child_process.h"
#include "tests/settings/forked_child.h"
#include "tests/settings/shared_file_support.h"
#include "tests/settings/test_files.h"
#include "tests/settings/unprivileged_run.h"

namespace tallyvon {
namespace {

using testing::kLongText;

// Enough rounds that, without the lock, every trial run failed within them.
constexpr int kRoundsInPlace = 60;

TALLYVON_CHILD_BODY(saveRoundsUnprivileged) {
  if (!testing::dropRightsForGood()) throw std::runtime_error("rights kept");
  testing::saveRoundsOnRequest(args, parent);
}

using SharedSettingsFileInReadOnlyFolder = testing::UnprivilegedTest;

TEST_F(SharedSettingsFileInReadOnlyFolder, TwoCopiesClosingTogetherLoseNoKey) {
  const std::string path = folder_.file("tallyvon.ini");
  testing::writeBytes(path, "");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  testing::saveTogether(path, kRoundsInPlace, "saveRoundsUnprivileged",
                        [&] { testing::writeBytes(path, ""); });
  EXPECT_EQ(testing::folderEntries(folder_.path()), std::vector<std::string>{"tallyvon.ini"});
}

// A read request never sees half of a write made in place: one process
// keeps rewriting a long value while another reads it.
TEST_F(SharedSettingsFileInReadOnlyFolder, ReadsNeverSeeHalfAWrite) {
  const std::string path = folder_.file("tallyvon.ini");
  const std::string first(kLongText, 'a');
  const std::string second(kLongText / 2, 'b');
  testing::writeBytes(path, "[Memory]\nmemory1=" + first + "\n");
  testing::handToUnprivileged(path);
  ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
  testing::ByteChannel done;
  testing::ForkedChild writer([&] {
    if (!testing::dropRightsForGood()) throw std::runtime_error("rights kept");
    for (int i = 1; i <= 200; ++i) {
      writeProfileValue(path, "Memory", "memory1", i % 2 == 1 ? second : first);
      // A breath between requests, as between a closing window's keys: a
      // writer that takes its lock back at once could keep the reader
      // waiting for all 200 writes on a busy machine.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    done.send('d');
  });
  int reads = 0;
  while (done.poll() == '\0') {
    const std::optional<std::string> value = readProfileValue(path, "Memory", "Memory1");
    ++reads;
    ASSERT_TRUE(value == first || value == second)
        << "read " << reads << " found " << (value ? value->size() : 0) << " bytes";
  }
  EXPECT_EQ(writer.wait(), 0);
  EXPECT_GT(reads, 1);
}

}  // namespace
}  // namespace tallyvon

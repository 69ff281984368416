/*
 * Writes and reads small files in a scratch folder and checks that bytes survive unchanged and
 * that failures come back as values.
 */
#include "common/files.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "scratch_dir.hpp"

namespace zog::tools {
namespace {

TEST(Files, AFileWrittenReadsBackWholeInAFolderMadeForIt) {
    const ScratchDir dir("files");
    const std::string path = (dir / "a/b/set.bin").string();
    // Zero bytes and line ends would be lost or changed by text mode or by reading up to a
    // terminator.
    const std::vector<uint8_t> bytes = {0, 1, 0xFF, '\n', '\r', 0};
    ASSERT_TRUE(write_file(path, bytes));
    EXPECT_EQ(read_file(path), bytes);
    ASSERT_TRUE(write_text(path, "short"));
    EXPECT_EQ(read_text(path), "short") << "a write replaces the whole file";
}

TEST(Files, AFolderOrAMissingFileIsNotRead) {
    const ScratchDir dir("files");
    EXPECT_EQ(read_file(dir.path().string()), std::nullopt);
    EXPECT_EQ(read_text((dir / "missing.txt").string()), std::nullopt);
    EXPECT_FALSE(write_file(dir.path().string(), std::vector<uint8_t>{1}));
}

}  // namespace
}  // namespace zog::tools

/*
 * Feeds read_input_file files that sit on either side of its limits, and paths that are not
 * ordinary files. A refusal must return false with a message that starts with the path, and with
 * the line number where one line is at fault.
 */
#include "host/input_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scratch_dir.hpp"

namespace zog {
namespace {

class InputFile : public ::testing::Test {
  protected:
    std::string file(const std::string& name, const std::string& text) {
        const auto p = dir_ / name;
        // Binary mode keeps the byte counts exact, and the temporary stream has closed before the
        // path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    ScratchDir scratch_{"input-file"};
    // Refers into scratch_, which therefore has to be declared first.
    const std::filesystem::path& dir_ = scratch_.path();
};

TEST_F(InputFile, ReadsAFileWholeAndRefusesWhatCouldExhaustMemory) {
    std::string text, error;
    // The last line is exactly at the limit and has no newline: both are allowed. The 7 bytes in
    // the size below are "wait 1" and its newline.
    const std::string plain = file("plain.txt", "wait 1\n" + std::string(kMaxInputLineBytes, 'x'));
    ASSERT_TRUE(read_input_file(plain, text, error)) << error;
    EXPECT_EQ(text.size(), 7 + kMaxInputLineBytes);

    const std::string long_line =
        file("long.txt", "wait 1\nwait 2\n" + std::string(kMaxInputLineBytes + 1, 'x') + "\n");
    EXPECT_FALSE(read_input_file(long_line, text, error));
    EXPECT_EQ(error, long_line + ":3: longer than 4096 characters");

    std::string big;
    while (big.size() <= kMaxInputFileBytes) big += "wait 1\n";
    // Short lines only, and just past the total, so the line limit cannot be what refuses it.
    const std::string huge = file("huge.txt", big);
    EXPECT_FALSE(read_input_file(huge, text, error));
    EXPECT_EQ(error, huge + ": larger than 16 MB");

    EXPECT_FALSE(read_input_file(dir_.string(), text, error));
    EXPECT_EQ(error, dir_.string() + ": is a directory");
    EXPECT_FALSE(read_input_file((dir_ / "none").string(), text, error));
    EXPECT_EQ(error, (dir_ / "none").string() + ": cannot be read");
    // A device that never ends is a line without end.
    EXPECT_FALSE(read_input_file("/dev/zero", text, error));
    // The device gives zero bytes and no newline, so reading has to stop at the line limit and not
    // wait for the end of the line.
    EXPECT_EQ(error, "/dev/zero:1: longer than 4096 characters");
}

}  // namespace
}  // namespace zog

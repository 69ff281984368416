#include "host/input_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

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
    const std::string plain = file("plain.txt", "wait 1\n" + std::string(kMaxInputLineBytes, 'x'));
    ASSERT_TRUE(read_input_file(plain, text, error)) << error;
    EXPECT_EQ(text.size(), 7 + kMaxInputLineBytes);

    const std::string long_line =
        file("long.txt", "wait 1\nwait 2\n" + std::string(kMaxInputLineBytes + 1, 'x') + "\n");
    EXPECT_FALSE(read_input_file(long_line, text, error));
    EXPECT_EQ(error, long_line + ":3: longer than 4096 characters");
    // Bytes rather than lines (a saved state) have no line to be too long.
    ASSERT_TRUE(read_input_file(long_line, text, error, kInputPipeWaitMs, 0)) << error;
    EXPECT_EQ(text.size(), 14 + kMaxInputLineBytes + 2);

    std::string big;
    while (big.size() <= kMaxInputFileBytes) big += "wait 1\n";
    const std::string huge = file("huge.txt", big);
    EXPECT_FALSE(read_input_file(huge, text, error));
    EXPECT_EQ(error, huge + ": larger than 16 MB");

    EXPECT_FALSE(read_input_file(dir_.string(), text, error));
    EXPECT_EQ(error, dir_.string() + ": is a directory");
    EXPECT_FALSE(read_input_file((dir_ / "none").string(), text, error));
    EXPECT_EQ(error, (dir_ / "none").string() + ": cannot be read");
    // Devices are no scripts: one that never ends, one that is always empty.
    for (const std::string device : {"/dev/zero", "/dev/null"}) {
        EXPECT_FALSE(read_input_file(device, text, error));
        EXPECT_EQ(error, device + ": not a file");
    }
}

// A FIFO or a shell's process substitution is read to its end; one that
// nothing writes to is refused instead of waited on for ever.
TEST_F(InputFile, ReadsAPipeToItsEndAndRefusesOneNothingWritesTo) {
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string text, error;
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(::write(fd, "wait 1\n", 7), 7);
        ::close(fd);
    });
    const bool read = read_input_file(fifo, text, error);
    writer.join();
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(text.size(), 14000u);

    EXPECT_FALSE(read_input_file(fifo, text, error, 0));
    EXPECT_EQ(error, fifo + ": a pipe that nothing writes to");
}

}  // namespace
}  // namespace zog

#include "host/whole_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scratch_dir.hpp"

namespace zog {
namespace {

std::string text_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WholeFile, ReplacesTheFileOrALinkWithoutWritingThroughIt) {
    ScratchDir dir("whole-file");
    const std::vector<uint8_t> bytes{'n', 'e', 'w', 0, 0xFF};
    std::string error;
    ASSERT_TRUE(write_whole_file((dir / "a").string(), bytes, error)) << error;
    EXPECT_EQ(text_of(dir / "a"), std::string("new\0\xFF", 5));
    // A link in its place is replaced; what it pointed to stays as it was.
    std::ofstream(dir / "target") << "kept";
    std::filesystem::create_symlink(dir / "target", dir / "link");
    ASSERT_TRUE(write_whole_file((dir / "link").string(), bytes, error)) << error;
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "link"));
    EXPECT_EQ(text_of(dir / "target"), "kept");
    EXPECT_EQ(text_of(dir / "link"), std::string("new\0\xFF", 5));
    // A folder that is not there: refused, named, and nothing is left behind.
    const std::string missing = (dir / "none" / "a").string();
    EXPECT_FALSE(write_whole_file(missing, bytes, error));
    EXPECT_EQ(error.rfind(missing + ": cannot be written (", 0), 0u) << error;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

}  // namespace
}  // namespace zog

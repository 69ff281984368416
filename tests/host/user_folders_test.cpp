/*
 * Checks how a per-user folder path is chosen from two environment-style strings, and how such a
 * folder is then made on disk, using real files in a scratch directory.
 */
#include "host/user_folders.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scratch_dir.hpp"

namespace zog {
namespace {

TEST(UserFolders, TheDesktopsVariableWhenAbsoluteElseUnderHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // With neither an absolute first path nor a home, the result is an empty string: no folder can
    // be named.
    for (const Case& c : {Case{"/x/data", "/home/p", "/x/data/zog"},
                          Case{"relative", "/home/p", "/home/p/.local/share/zog"},
                          Case{"", "/home/p", "/home/p/.local/share/zog"},
                          Case{nullptr, "/home/p", "/home/p/.local/share/zog"},
                          Case{nullptr, "", ""}, Case{nullptr, nullptr, ""}}) {
        EXPECT_EQ(user_folder(c.xdg, c.home, ".local/share"), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(UserFolders, MakesAFolderWithItsParentsAndRefusesWhatIsNoFolder) {
    const ScratchDir dir("user-folders");
    std::string error;
    EXPECT_TRUE(make_folder((dir / "a" / "b" / "c").string(), error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b" / "c"));
    // Making a folder that already exists counts as success, so a repeated call does no harm.
    EXPECT_TRUE(make_folder((dir / "a").string(), error)) << error;

    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(make_folder((dir / "file").string(), error));
    EXPECT_EQ(error, (dir / "file").string() + ": is not a folder");
    // The parent here is a regular file, so the system's own reason appears in the brackets.
    EXPECT_FALSE(make_folder((dir / "file" / "under").string(), error));
    EXPECT_EQ(error, (dir / "file" / "under").string() + ": cannot be made (Not a directory)");
}

}  // namespace
}  // namespace zog

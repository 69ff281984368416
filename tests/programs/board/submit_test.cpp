// `zog --submit`, the real program, against a board on a loopback port.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "board_fixture.hpp"

namespace zog {
namespace {

// `status` stays -1 unless the program exits by itself, so a failed start or a death by signal
// can't pass for one of the exit codes the test expects.
struct Output {
    int status = -1;
    std::string text;  // stdout and stderr
};

// Runs the program through the shell and waits for it to end. `args` goes into the command line as
// it stands, so callers must put their own quotes around paths and names with blanks.
Output zog(const std::string& args) {
    const std::string cmd = std::string("'") + ZOG_BINARY + "' " + args + " 2>&1";
    Output out;
    FILE* pipe = popen(cmd.c_str(), "r");
    char buf[512];
    while (pipe && fgets(buf, sizeof buf, pipe)) out.text += buf;
    const int st = pipe ? pclose(pipe) : -1;
    // A pipe that never opened leaves `st` at -1, whose low bits don't read as a normal exit, so
    // `status` is -1 there too.
    out.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

TEST(Submit, TheGamePrintsWhatTheBoardsReplayReachedOrWhyItWasRefused) {
    TestBoard board;
    const ScratchDir dir("submit");
    const std::string url = "http://127.0.0.1:" + std::to_string(board.port()) + "/";
    const std::string demo = std::string(ZOG_DEMO_DIR) + "/1p-03-windy_gorge-medium.demo";
    Output out = zog("--submit '" + demo + "' --board " + url + " --name 'zoe 1'");
    EXPECT_EQ(out.status, 0) << out.text;
    // The expected frames, energy and score come from the demo itself, so a recorded demo can
    // change without an edit here.
    const Claim claim = claim_of(read_text(demo));
    EXPECT_EQ(out.text, "verified by the board: level 3 (one player, medium) finished in " +
                            std::to_string(claim.frames) + " frames, energy " +
                            std::to_string(claim.energy) + ", score " +
                            std::to_string(claim.score) + "; run 1 under the name ZOE 1, " + url +
                            "api/runs/1/demo\n");
    // Without a name, the table's own for none.
    out = zog("--submit '" + demo + "' --board " + url);
    EXPECT_EQ(out.status, 0) << out.text;
    EXPECT_NE(out.text.find("under the name INCOGNITUS"), std::string::npos) << out.text;

    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the program reads it.
    std::ofstream(dir / "bad.demo") << "zog-demo 1\nversion " ZOG_VERSION "\nseed 0\nend 10\n";
    out = zog("--submit '" + (dir / "bad.demo").string() + "' --board " + url);
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.text, "zog: the board refused the run (HTTP 422): the demo plays no game\n");
    out = zog("--submit '" + demo + "' --board " + url + " --name 'no!'");
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.text.find("HTTP 422"), std::string::npos) << out.text;
    // Exit code 1 above meant that the board answered and refused; a demo that can't be read or a
    // board address of another scheme gives 2.
    out = zog("--submit '" + (dir / "missing.demo").string() + "' --board " + url);
    EXPECT_EQ(out.status, 2) << out.text;
    out = zog("--submit '" + demo + "' --board ftp://127.0.0.1/");
    EXPECT_EQ(out.status, 2) << out.text;
    // Only the two accepted submissions are stored: the same demo sent twice counts twice, and the
    // four failures add nothing.
    EXPECT_EQ(board.store().recent(10).size(), 2u);
}

}  // namespace
}  // namespace zog

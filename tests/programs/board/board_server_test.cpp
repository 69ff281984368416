#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>

#include "board_fixture.hpp"
#ifdef ZOG_BOARD_POSTGRES
#include "postgres_cluster.hpp"
#endif

namespace zog {
namespace {

// The demo with its result line replaced by `line`.
std::string with_claim(const std::string& demo, const std::string& line) {
    return demo.substr(0, demo.find("# result ")) + line + "\n";
}

// A number field of a JSON text, by the first occurrence of its key.
int64_t field(const std::string& json, const std::string& key, size_t nth = 0) {
    const std::regex pattern("\"" + key + "\": (-?[0-9]+)");
    auto it = std::sregex_iterator(json.begin(), json.end(), pattern);
    for (size_t i = 0; i < nth && it != std::sregex_iterator(); ++i) ++it;
    if (it == std::sregex_iterator()) throw std::runtime_error("no " + key + " in " + json);
    return std::stoll((*it)[1].str());
}

size_t count_of(const std::string& json, const std::string& key) {
    const std::regex pattern("\"" + key + "\":");
    return size_t(std::distance(std::sregex_iterator(json.begin(), json.end(), pattern),
                                std::sregex_iterator()));
}

BoardOptions options(int workers = 4) {
    BoardOptions o;
    o.workers = workers;
    return o;
}

// Every test on a fresh SQLite file, and on a fresh database of a PostgreSQL
// server of the tests' own where one is installed.
class Board : public testing::TestWithParam<std::string> {
  protected:
    // Nothing, with `skipped` saying why, where there is no such store.
    std::unique_ptr<TestBoard> make(const BoardOptions& o) {
        if (GetParam() == "sqlite") return std::make_unique<TestBoard>(o);
#ifdef ZOG_BOARD_POSTGRES
        PostgresCluster* cluster = PostgresCluster::shared(skipped);
        if (!cluster) return nullptr;
        const std::string url = cluster->new_database();
        return std::make_unique<TestBoard>(
            o, [url](const std::filesystem::path&) { return open_store(url); });
#else
        skipped = "this zog-board was built without PostgreSQL (libpqxx)";
        return nullptr;
#endif
    }
    std::string skipped;
};

#define BOARD_OR_SKIP(board, options)                            \
    const std::unique_ptr<TestBoard> made_board = make(options); \
    if (!made_board) GTEST_SKIP() << skipped;                    \
    TestBoard& board = *made_board

TEST_P(Board, ShippedDemosAreVerifiedToTheirRecordedFramesAndRanked) {
    BOARD_OR_SKIP(board, options());
    // Both modes, both difficulties the levels were solved at, a team level.
    const char* const names[] = {"1p-01-first_flight-medium.demo", "1p-01-first_flight-hard.demo",
                                 "1p-03-windy_gorge-medium.demo", "2p-02-rising_water-medium.demo",
                                 "2p-47-two_trees-medium.demo"};
    for (const char* name : names) {
        const std::string demo = shipped_demo(name);
        const Claim want = claim_of(demo);
        const auto res = board.post("ace", demo);
        ASSERT_TRUE(res) << name;
        ASSERT_EQ(res->status, 201) << name << ": " << res->body;
        EXPECT_EQ(uint64_t(field(res->body, "frames")), want.frames) << name;
        EXPECT_EQ(uint32_t(field(res->body, "score")), want.score) << name;
        EXPECT_EQ(field(res->body, "energy"), want.energy) << name;
        EXPECT_NE(res->body.find("\"verified\": true"), std::string::npos);
        EXPECT_NE(res->body.find("\"name\": \"ACE\""), std::string::npos);
    }
    const auto res = board.get("/api/boards?level=1&players=1&difficulty=2");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(count_of(res->body, "id"), 1u);
    EXPECT_EQ(uint64_t(field(res->body, "frames")),
              claim_of(shipped_demo("1p-01-first_flight-hard.demo")).frames);
}

TEST_P(Board, AClaimIsNeverBelievedTheReplayRanksTheRun) {
    BOARD_OR_SKIP(board, options());
    const std::string honest = shipped_demo("1p-03-windy_gorge-medium.demo");
    const Claim real = claim_of(honest);
    const std::string boast = with_claim(honest, "# result frames 1 energy 32000 score 999999");
    const auto first = board.post("boaster", boast);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 201) << first->body;
    EXPECT_EQ(uint64_t(field(first->body, "frames")), real.frames);
    EXPECT_EQ(uint32_t(field(first->body, "score")), real.score);
    // The same run without any claim ties with it, and comes after it.
    const auto second = board.post("modest", with_claim(honest, ""));
    ASSERT_TRUE(second);
    ASSERT_EQ(second->status, 201) << second->body;
    const auto list = board.get("/api/boards?level=3&players=1&difficulty=1");
    ASSERT_TRUE(list);
    EXPECT_EQ(count_of(list->body, "id"), 2u);
    EXPECT_LT(list->body.find("BOASTER"), list->body.find("MODEST"));
    EXPECT_EQ(uint64_t(field(list->body, "frames", 1)), real.frames);
    // What is served back is the demo as it was sent.
    const auto demo = board.get("/api/runs/" + std::to_string(field(first->body, "id")) + "/demo");
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->status, 200);
    EXPECT_EQ(demo->body, boast);
}

// The first half of a demo's events, and its end there: the level is not finished.
std::string cut_short(const std::string& text) {
    Demo demo;
    std::string error;
    if (!demo.parse(text, "cut", error)) throw std::runtime_error(error);
    demo.events.resize(demo.events.size() / 2);
    demo.end = demo.events.back().time;
    return demo_text(demo);
}

TEST_P(Board, BadDemosAndHostileInputAreRefusedAndLeaveTheBoardAsItWas) {
    BoardOptions o = options(2);
    o.max_body = 64 * 1024;
    BOARD_OR_SKIP(board, o);
    const std::string good = shipped_demo("1p-01-first_flight-medium.demo");
    ASSERT_EQ(board.post("keeper", good)->status, 201);

    std::string other_version = good;
    other_version.replace(other_version.find("version "),
                          std::string("version " ZOG_VERSION).size(), "version 0.0.9");
    std::string level_past_the_mode = good;
    level_past_the_mode.replace(level_past_the_mode.find("level 1\n"), 8, "level 81\n");
    struct Case {
        std::string what, name, body;
        int status;
        const char* says;  // in the error
    } cases[] = {
        {"garbage", "a", "\x01\x02 not a demo at all", 422, "does not parse"},
        {"an empty body", "a", "", 422, "does not parse"},
        {"an unfinished level", "a", cut_short(good), 422, "does not finish level 1"},
        {"another version", "a", other_version, 422, "recorded by zog 0.0.9"},
        {"a level past its mode's", "a", level_past_the_mode, 422, "81"},
        {"an oversized body", "a", good + std::string(70 * 1024, '#'), 413, "larger"},
        {"no name", "", good, 422, "name"},
        {"a long name", "ABCDEFGHIJKLMN", good, 422, "name"},
        {"a quote in the name", "x'); DROP TABLE runs; --", good, 422, "name"},
        {"markup in the name", "<b>HI</b>", good, 422, "name"},
        {"a NUL in the name", std::string("A\0B", 3), good, 422, "name"},
    };
    for (const Case& c : cases) {
        const auto res = board.post(c.name, c.body);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        EXPECT_NE(res->body.find(c.says), std::string::npos) << c.what << ": " << res->body;
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json") << c.what;
    }
    const auto twice = board.client().Post("/api/runs?name=A&name=B", good, "text/plain");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->status, 422);

    const char* const queries[] = {
        "/api/boards",
        "/api/boards?level=1",
        "/api/boards?level=1%20OR%201=1&players=1&difficulty=1",
        "/api/boards?level=1;DELETE%20FROM%20runs&players=1&difficulty=1",
        "/api/boards?level=-1&players=1&difficulty=1",
        "/api/boards?level=1&players=3&difficulty=1",
        "/api/boards?level=1&players=1&difficulty=1&limit=0",
        "/api/boards?level=1&players=1&difficulty=1&limit=99999999999999999999",
        "/api/boards?level=1&players=1&players=2&difficulty=1",
        "/api/boards?game=1&level=1&players=1&difficulty=1",
    };
    for (const char* q : queries) {
        const auto res = board.get(q);
        ASSERT_TRUE(res) << q;
        EXPECT_EQ(res->status, 400) << q;
    }
    for (const char* path : {"/api/runs/99/demo", "/api/runs/abc/demo", "/api/runs/1%20OR%201/demo",
                             "/api/runs/99999999999999999999/demo", "/../../etc/passwd"}) {
        const auto res = board.get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
    // Only the one good run is there, and the board still answers.
    const auto list = board.get("/api/boards?level=1&players=1&difficulty=1");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
    EXPECT_EQ(count_of(list->body, "id"), 1u);
    EXPECT_EQ(board.store().recent(100).size(), 1u);
    EXPECT_EQ(board.get("/api/runs/1/demo")->body, good);
}

TEST_P(Board, FortyRunsSentAtOnceAreAllStored) {
    BOARD_OR_SKIP(board, options(4));
    const std::string demo = shipped_demo("1p-01-first_flight-medium.demo");
    constexpr int kRuns = 40;
    std::vector<int> status(kRuns);
    std::vector<std::string> bodies(kRuns);
    std::vector<std::thread> clients;
    for (int i = 0; i < kRuns; ++i)
        clients.emplace_back([&, i] {
            const auto res = board.post("PILOT " + std::to_string(i), demo);
            status[size_t(i)] = res ? res->status : -100 - int(res.error());
            if (res) bodies[size_t(i)] = res->body;
        });
    for (std::thread& t : clients) t.join();
    std::vector<int64_t> ids(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        EXPECT_EQ(status[size_t(i)], 201) << i;
        if (status[size_t(i)] == 201) ids[size_t(i)] = field(bodies[size_t(i)], "id");
    }
    EXPECT_EQ(std::set<int64_t>(ids.begin(), ids.end()).size(), size_t(kRuns));
    const auto list = board.get("/api/boards?level=1&players=1&difficulty=1");
    ASSERT_TRUE(list);
    EXPECT_EQ(count_of(list->body, "id"), size_t(kRuns));
    // All tie on frames: earlier first.
    const std::regex submitted("\"submitted\": \"([^\"]+)\"");
    std::vector<std::string> times;
    for (auto it = std::sregex_iterator(list->body.begin(), list->body.end(), submitted);
         it != std::sregex_iterator(); ++it)
        times.push_back((*it)[1].str());
    ASSERT_EQ(times.size(), size_t(kRuns));
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_LE(times[i - 1], times[i]);
        if (times[i - 1] == times[i]) {
            EXPECT_LT(field(list->body, "id", i - 1), field(list->body, "id", i));
        }
    }
    EXPECT_EQ(board.server().stats().verified, uint64_t(kRuns));
}

TEST_P(Board, ARestartKeepsEveryEntryAndItsDemo) {
    BOARD_OR_SKIP(board, options(2));
    const std::string a = shipped_demo("1p-01-first_flight-medium.demo");
    const std::string b = shipped_demo("1p-03-windy_gorge-medium.demo");
    ASSERT_EQ(board.post("FIRST", a)->status, 201);
    ASSERT_EQ(board.post("SECOND", b)->status, 201);
    const std::string before = board.get("/api/boards?level=3&players=1&difficulty=1")->body;
    board.restart();
    EXPECT_EQ(board.get("/api/boards?level=3&players=1&difficulty=1")->body, before);
    EXPECT_EQ(board.get("/api/runs/1/demo")->body, a);
    EXPECT_EQ(board.get("/api/runs/2/demo")->body, b);
    EXPECT_EQ(board.store().schema_version(), kSchemaVersion);
    // New runs go on after the kept ones.
    const auto third = board.post("THIRD", a);
    ASSERT_EQ(third->status, 201);
    EXPECT_EQ(field(third->body, "id"), 3);
}

TEST_P(Board, OneAddressSendingFasterThanTheLimitIsToldToWait) {
    BoardOptions o = options(2);
    o.rate_limit = 2;
    BOARD_OR_SKIP(board, o);
    const std::string demo = shipped_demo("1p-01-first_flight-medium.demo");
    EXPECT_EQ(board.post("A", demo)->status, 201);
    EXPECT_EQ(board.post("A", "garbage")->status, 422);
    const auto res = board.post("A", demo);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 429);
    EXPECT_EQ(res->get_header_value("Retry-After"), "60");
    EXPECT_EQ(board.store().recent(10).size(), 1u);
    // Reading the boards is not limited.
    EXPECT_EQ(board.get("/api/boards?level=1&players=1&difficulty=1")->status, 200);
}

TEST_P(Board, AWholeGameFromTheFrontEndIsRankedByTheScoreItsReplayReaches) {
    BOARD_OR_SKIP(board, options(2));
    // Past the pictures to the menu, a game at level 1, given up there.
    // Past the pictures and the title to the menu; a game, its opening scene
    // and the level's introduction; the game given up at once.
    const std::string given_up = demo_text(
        record_whole_game("wait 100\ntap ESC\nwait 196\ntap ESC\nwait 296\ntap F1\nwait 196\n"
                          "tap SPACE\nwait 296\ntap SPACE\nwait 196\ntap ESC\nwait 346\n"));
    const auto res = board.post("QUITTER", given_up);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 201) << res->body;
    EXPECT_EQ(field(res->body, "level"), 1);
    EXPECT_EQ(field(res->body, "players"), 1);
    EXPECT_NE(res->body.find("\"finale\": false"), std::string::npos);
    // Without the key that gives it up, the game is still on when the demo ends.
    Demo cut;
    std::string error;
    ASSERT_TRUE(cut.parse(given_up, "cut", error));
    cut.events.pop_back();
    cut.events.pop_back();
    const auto unfinished = board.post("CUT", demo_text(cut));
    ASSERT_TRUE(unfinished);
    EXPECT_EQ(unfinished->status, 422);
    EXPECT_NE(unfinished->body.find("ends before its game does"), std::string::npos)
        << unfinished->body;
    // A demo that never leaves the menu plays no game.
    const auto menu = board.post(
        "IDLE", demo_text(record_whole_game("wait 100\ntap ESC\nwait 196\ntap ESC\nwait 300\n")));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->status, 422);
    EXPECT_NE(menu->body.find("plays no game"), std::string::npos) << menu->body;

    // Ranked by score, highest first, ties earlier first.
    VerifiedRun game{true, 5, 1, 1, 9000, 1200};
    board.store().add("LOW", game, "x");
    game.score = 5000;
    board.store().add("HIGH", game, "x");
    board.store().add("HIGH TOO", game, "x");
    const auto list = board.get("/api/boards?game=1&players=1&difficulty=1");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->status, 200);
    const std::string& body = list->body;
    EXPECT_LT(body.find("\"HIGH\""), body.find("\"HIGH TOO\""));
    EXPECT_LT(body.find("\"HIGH TOO\""), body.find("\"LOW\""));
    EXPECT_LT(body.find("\"LOW\""), body.find("\"QUITTER\""));
}

TEST_P(Board, ThePageListsTheBoardsAndTheRecentRunsWithWatchLinks) {
    BoardOptions o = options(2);
    o.web = "/play/";
    BOARD_OR_SKIP(board, o);
    ASSERT_EQ(board.post("ACE", shipped_demo("1p-03-windy_gorge-medium.demo"))->status, 201);
    const auto page = board.get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    const std::string& html = page->body;
    EXPECT_NE(html.find("Level 3 (one player, medium)"), std::string::npos);
    EXPECT_NE(html.find("Recent runs"), std::string::npos);
    EXPECT_NE(html.find("href=\"/play/?demo=/api/runs/1/demo\">watch</a>"), std::string::npos);
    EXPECT_NE(html.find("ACE"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stores, Board, testing::Values("sqlite", "postgres"),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace zog

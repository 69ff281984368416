/*
 * Builds the board's whole HTML page as one string from what the store holds. board_page writes a
 * table of leaders for each board the store lists, then one of recent runs, and both take their
 * result and link cells from the same helpers. Stored text and the caller's addresses pass through
 * escaped() on their way into the markup.
 */
#include "programs/board/board_page.hpp"

#include <cstdio>

namespace zog {

namespace {

constexpr int kLeaders = 5, kRecent = 20;

// Serves both HTML text and quoted attribute values, hence the two quote marks. Each input
// character is handled once, so the ampersands written here are not escaped again; a second call
// on the result would do that.
std::string escaped(const std::string& s) {
    std::string out;
    for (const char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

const char* difficulty_name(uint16_t d) {
    static const char* const kNames[] = {"easy", "medium", "hard"};
    // 3 or more gives a question mark instead of an index past the table's end.
    return d < 3 ? kNames[d] : "?";
}

std::string mode(const VerifiedRun& r) {
    return std::string(r.players == 2 ? "team" : "one player") + ", " +
           difficulty_name(r.difficulty);
}

std::string board_title(const BoardKey& k) {
    // The key is put into a run so that mode() words the headings and the recent rows alike.
    const VerifiedRun r{k.whole_game, k.level, k.players, k.difficulty};
    return (k.whole_game ? std::string("Whole games") : "Level " + std::to_string(k.level)) + " (" +
           mode(r) + ")";
}

// Frames as the time they take at 70 a second: m:ss.cc.
std::string play_time(uint64_t frames) {
    // Hundredths of a second, rounded down; multiplying first keeps the fraction. 1000 frames give
    // 1428, shown as 0:14.28, and 4200 give 6000, shown as 1:00.00. Minutes run on past 59.
    const uint64_t centis = frames * 100 / 70;
    char text[32];
    std::snprintf(text, sizeof text, "%llu:%02llu.%02llu", (unsigned long long)(centis / 6000),
                  (unsigned long long)(centis / 100 % 60), (unsigned long long)(centis % 100));
    return text;
}

// 2027-01-04T02:45:48.692Z as 2027-01-04 02:45 UTC.
std::string when(const std::string& submitted) {
    // The minutes end at character 16. Shorter text is shown whole, as substr(11, 5) throws on a
    // string of fewer than 11 characters.
    if (submitted.size() < 16) return escaped(submitted);
    return escaped(submitted.substr(0, 10) + " " + submitted.substr(11, 5) + " UTC");
}

std::string links(const StoredRun& r, const std::string& web, const std::string& origin) {
    const std::string demo = "/api/runs/" + std::to_string(r.id) + "/demo";
    // A page on the board's own server fetches the demo from there; one elsewhere
    // needs the board's address.
    const std::string watched = web.rfind('/', 0) == 0 ? demo : origin + demo;
    std::string out;
    // An empty web leaves out the watch link. With web as /play, run 7 is watched at
    // /play?demo=/api/runs/7/demo.
    if (!web.empty())
        out += "<a class=\"watch\" href=\"" + escaped(web + "?demo=" + watched) + "\">watch</a> ";
    return out + "<a href=\"" + demo + "\">demo</a>";
}

std::string result(const StoredRun& r) {
    // Leads with what ranks the run: score for a whole game, frames for a level.
    if (r.run.whole_game)
        return std::to_string(r.run.score) + " points, " +
               (r.run.finale ? std::string("the finale")
                             : "to level " + std::to_string(r.run.level));
    return std::to_string(r.run.frames) + " frames (" + play_time(r.run.frames) + "), " +
           std::to_string(r.run.score) + " points";
}

}  // namespace

std::string board_page(Store& store, const std::string& web, const std::string& origin) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>ZOG! boards</title>\n<style>\n"
        "body { background: #000; color: #ccc; font: 15px sans-serif; margin: 1.5em auto;"
        " max-width: 60em; padding: 0 1em; }\n"
        "h1 { color: #fc4; letter-spacing: 0.1em; } h2 { color: #8cf; font-size: 1.1em; }\n"
        "table { border-collapse: collapse; margin-bottom: 1em; width: 100%; }\n"
        "td, th { border-bottom: 1px solid #333; padding: 3px 8px; text-align: left; }\n"
        "td.name { font-family: monospace; font-size: 1.1em; color: #fff; }\n"
        "a { color: #fc4; } p.note { color: #888; }\n"
        "</style>\n</head>\n<body>\n<h1>ZOG! boards</h1>\n"
        "<p class=\"note\">Every run here was replayed by the game itself before it was "
        "ranked: levels by the fewest frames, whole games by score.</p>\n";
    const std::vector<BoardSummary> boards = store.boards();
    if (boards.empty()) page += "<p>No runs yet.</p>\n";
    for (const BoardSummary& b : boards) {
        page += "<h2>" + escaped(board_title(b.key)) + " &middot; " + std::to_string(b.runs) +
                (b.runs == 1 ? " run" : " runs") + "</h2>\n<table>\n";
        // Places are counted here, from 1 again for each board, so they rely on the store
        // returning the runs in ranked order.
        int place = 0;
        for (const StoredRun& r : store.board(b.key, kLeaders))
            page += "<tr><td>" + std::to_string(++place) + "</td><td class=\"name\">" +
                    escaped(r.name) + "</td><td>" + result(r) + "</td><td>" + escaped(r.submitted) +
                    "</td><td>" + links(r, web, origin) + "</td></tr>\n";
        page += "</table>\n";
    }
    page += "<h2>Recent runs</h2>\n<table>\n";
    // These rows can come from different boards, so each names its level and mode and has no place
    // number.
    for (const StoredRun& r : store.recent(kRecent)) {
        const std::string where =
            r.run.whole_game ? "whole game" : "level " + std::to_string(r.run.level);
        page += "<tr><td class=\"name\">" + escaped(r.name) + "</td><td>" + where + ", " +
                mode(r.run) + "</td><td>" + result(r) + "</td><td>" + when(r.submitted) +
                "</td><td>" + links(r, web, origin) + "</td></tr>\n";
    }
    page +=
        "</table>\n<p class=\"note\">A demo plays with <code>zog --play DEMO</code>; "
        "<code>zog --submit DEMO --board URL --name NAME</code> sends one.</p>\n"
        "</body>\n</html>\n";
    return page;
}

}  // namespace zog

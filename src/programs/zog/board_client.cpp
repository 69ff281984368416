/*
 * Posts a recorded demo to a board over HTTP and turns the JSON it answers with into one printed
 * line. submit_demo reads the demo, splits the URL into the part the client connects to and the
 * part that goes in front of the request path, and sends the run. The answer then goes through
 * json_value, a plain text search rather than a parser, on which value_or and verdict_line build.
 */
#include "programs/zog/board_client.hpp"

#include <httplib.h>

#include <cstdio>
#include <optional>

#include "host/input_file.hpp"

namespace zog {

namespace {

// The value of `key` in the board's flat JSON answer, as written there.
std::optional<std::string> json_value(const std::string& json, const std::string& key) {
    // The key must stand in quotes, followed by a colon and one space; with other spacing it
    // counts as missing.
    const std::string head = "\"" + key + "\": ";
    const size_t at = json.find(head);
    if (at == std::string::npos) return {};
    const size_t start = at + head.size();
    if (start < json.size() && json[start] == '"') {
        std::string s;
        for (size_t i = start + 1; i < json.size() && json[i] != '"'; ++i) {
            // The character after a backslash is taken as it is, so an escaped quote does not end
            // the string.
            if (json[i] == '\\' && i + 1 < json.size()) ++i;
            s += json[i];
        }
        return s;
    }
    // A number or bare word runs up to a comma, line end or brace: 1234 out of `"frames": 1234,`.
    const size_t end = json.find_first_of(",\n}", start);
    return json.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string value_or(const std::string& json, const std::string& key, const char* otherwise) {
    return json_value(json, key).value_or(otherwise);
}

std::string verdict_line(const std::string& json) {
    const std::string players = value_or(json, "players", "1") == "2" ? "team" : "one player";
    static const char* const kDifficulty[] = {"easy", "medium", "hard"};
    const std::string d = value_or(json, "difficulty", "1");
    // The index is taken only once d is known to be one digit from 0 to 2; another value is shown
    // as the board wrote it.
    const std::string difficulty = d == "0" || d == "1" || d == "2" ? kDifficulty[d[0] - '0'] : d;
    const std::string mode = players + ", " + difficulty;
    // That the key is there at all marks a whole game; its value then tells whether the finale was
    // reached.
    if (json_value(json, "finale")) {
        const bool finale = value_or(json, "finale", "false") == "true";
        return "a whole game (" + mode + "): score " + value_or(json, "score", "?") + ", " +
               (finale ? std::string("the finale reached")
                       : "ended on level " + value_or(json, "level", "?"));
    }
    return "level " + value_or(json, "level", "?") + " (" + mode + ") finished in " +
           value_or(json, "frames", "?") + " frames, energy " + value_or(json, "energy", "?") +
           ", score " + value_or(json, "score", "?");
}

}  // namespace

int submit_demo(const std::string& demo_path, const std::string& url, const std::string& name) {
    std::string demo, error;
    if (!read_input_file(demo_path, demo, error)) {
        std::fprintf(stderr, "zog: %s\n", error.c_str());
        return 2;
    }
    // http://HOST[:PORT][/PREFIX], the board's page.
    const size_t scheme = url.find("://");
    const size_t path = scheme == std::string::npos ? scheme : url.find('/', scheme + 3);
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        std::fprintf(stderr, "zog: --board must be an http:// or https:// URL\n");
        return 2;
    }
    const std::string origin = url.substr(0, path);
    std::string prefix = path == std::string::npos ? "" : url.substr(path);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    httplib::Client client(origin);
    if (!client.is_valid()) {
        std::fprintf(stderr, "zog: %s is not a board's URL\n", url.c_str());
        return 2;
    }
    client.set_connection_timeout(std::chrono::seconds(10));
    // The board replays the run before it answers.
    client.set_read_timeout(std::chrono::seconds(120));
    const std::string target =
        prefix + "/api/runs?name=" + httplib::detail::encode_query_param(name);
    const httplib::Result res = client.Post(target.c_str(), demo, "text/plain");
    // An empty result means that no HTTP answer came, so there is no status or body to look at.
    if (!res) {
        std::fprintf(stderr, "zog: the board at %s cannot be reached (%s)\n", url.c_str(),
                     httplib::to_string(res.error()).c_str());
        return 1;
    }
    if (res->status != 201) {
        std::fprintf(stderr, "zog: the board refused the run (HTTP %d): %s\n", res->status,
                     value_or(res->body, "error", "no reason given").c_str());
        return 1;
    }
    std::printf("verified by the board: %s; run %s under the name %s, %s%s/api/runs/%s/demo\n",
                verdict_line(res->body).c_str(), value_or(res->body, "id", "?").c_str(),
                value_or(res->body, "name", "?").c_str(), origin.c_str(), prefix.c_str(),
                value_or(res->body, "id", "?").c_str());
    return 0;
}

}  // namespace zog

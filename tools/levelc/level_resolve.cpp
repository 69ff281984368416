/*
 * Turns one parsed level source into a checked Level: names become indexes, defaults are filled in
 * and values outside their ranges are reported. resolve_level drives a Resolver, whose steps share
 * level_ and picture_ and must run in order, since platforms and starts are measured on the
 * picture drawn from the map. Steps carry on after an error, so that one run reports as much as it
 * can; the error count then decides whether a level comes out. resolve_map and code_problem use no
 * Resolver state and can be called alone.
 */
#include "levelc/level_resolve.hpp"

#include <cstdlib>

#include "levelc/floating_decoration.hpp"
#include "levelc/level_coherence.hpp"
#include "levelc/level_fairness.hpp"
#include "levelc/platform_signs.hpp"
#include "levelc/platform_surface.hpp"
#include "levelc/tile_variants.hpp"

namespace zog::levelc {

namespace {

std::string str(int v) {
    return std::to_string(v);
}
std::string name_of(char c) {
    return std::string(1, c);
}

// Made for a single run(): the steps append to level_, so a second run would add to the first. It
// keeps references to its arguments, which must outlive it.
class Resolver {
  public:
    Resolver(const LevelSource& source, const Legend& shared, const Tiles& tiles,
             Diagnostics& diagnostics)
        : src_(source), shared_(shared), tiles_(tiles), diagnostics_(diagnostics) {}

    std::optional<Level> run() {
        // The diagnostics may already hold errors from elsewhere, so the tests below compare with
        // this count rather than with 0.
        const int errors_before = diagnostics_.error_count();
        level_.name = src_.name;
        level_.file = src_.file;
        level_.map_line = src_.map_line;
        if (src_.region) level_.region = src_.region->value;
        title();
        codes();
        values();
        map();
        // Has to come after values() and map(), which set the water row and the tiles, and before
        // platforms() and starts(), which look for ground in it.
        picture_ = draw_map(level_.map, tiles_.sprites, level_.water_y);
        platforms();
        starts();
        passengers();
        objects();
        // Up to here an error may have left 0 in place of a row or a platform index. The later
        // steps work with those positions, so they run only on a level without errors.
        if (diagnostics_.error_count() != errors_before) return std::nullopt;
        signs_and_doorways();
        if (diagnostics_.error_count() != errors_before) return std::nullopt;
        // Both checks run before the count is looked at again, so their errors are reported
        // together.
        check_coherence(src_, level_, picture_, tiles_.present, diagnostics_);
        check_fairness(src_, level_, picture_, tiles_.present, diagnostics_);
        if (diagnostics_.error_count() != errors_before) return std::nullopt;
        return level_;
    }

  private:
    void error(int line, std::string message) {
        diagnostics_.error({src_.file, line}, std::move(message));
    }

    void title() {
        if (src_.title.empty()) error(0, "the level has no title");
        // Reported once, at the first line too many.
        if (src_.title.size() > kMaxTitleLines)
            error(src_.title[kMaxTitleLines].line,
                  "a title has at most " + str(int(kMaxTitleLines)) + " lines");
        for (const Located<std::string>& t : src_.title) {
            if (t.value.empty()) error(t.line, "a title line is empty");
            if (t.value.size() > kMaxTitleLength)
                error(t.line, "a title line has at most " + str(int(kMaxTitleLength)) +
                                  " characters, this one " + str(int(t.value.size())));
            for (const char c : t.value) {
                // Bytes above 0x7F fail too: as a signed char they are below 0x20, as an unsigned
                // one above 0x5E. Only the first bad character of a line is reported.
                if (c < 0x20 || c > 0x5E) {
                    error(t.line, "title: '" + name_of(c) +
                                      "' is not in the font (upper-case letters, digits, blank "
                                      "and punctuation)");
                    break;
                }
            }
            level_.title.push_back(t.value);
        }
    }

    void codes() {
        for (int mode = 0; mode < 2; ++mode) {
            // A code may be missing; the level's code then stays empty. Mode 0 is called code 1 in
            // the messages.
            const auto& c = src_.code[size_t(mode)];
            if (!c) continue;
            const std::string problem = code_problem(c->value, mode);
            if (!problem.empty()) error(c->line, "code " + str(mode + 1) + " " + problem);
            level_.code[size_t(mode)] = c->value;
            level_.code_line[size_t(mode)] = c->line;
        }
    }

    // Wind and water speed default to 0, but the water row and the deliveries must be given.
    // Whether there are enough routes for the deliveries is left to passengers(), which counts
    // them.
    void values() {
        level_.wind = src_.wind ? src_.wind->value : 0;
        level_.water_speed = src_.water_speed ? src_.water_speed->value : 0;
        if (src_.water) {
            level_.water_y = src_.water->value;
        } else {
            error(0, "the level gives no water (the row of its water line, 0..191)");
        }
        if (src_.deliveries) {
            level_.deliveries = src_.deliveries->value;
            if (level_.deliveries > kMaxDeliveries)
                error(src_.deliveries->line, "deliveries " + str(level_.deliveries) +
                                                 " is more than " + str(kMaxDeliveries));
        } else {
            error(0, "the level gives no deliveries (how many routes finish it)");
        }
    }

    void map() {
        // Without a map the tiles stay 0 and the marks are not looked at; the later steps then
        // work on a map of zeros.
        if (src_.map_line == 0) {
            error(0, "the level has no map");
            return;
        }
        level_.map = resolve_map(src_, shared_, diagnostics_);
        if (tiles_.present) {
            // Comes first, so that the checks below, the picture and the image all see the tiles
            // it leaves.
            vary_rock(level_.map, tiles_.sprites);
            for (const MapCell& cell : floating_decoration(level_.map, tiles_.sprites))
                diagnostics_.warning(
                    {src_.file, src_.map_line + cell.row + 1},
                    "map row " + str(cell.row + 1) + ", column " + str(cell.column + 1) +
                        ": decoration tile " +
                        str(level_.map[size_t(cell.row * kMapColumns + cell.column)]) +
                        " touches no rock (it grows from a floor, a ceiling or a wall face)");
            for (const MapCell& cell : unsupported_posts(level_.map, tiles_.sprites))
                error(src_.map_line + cell.row + 1,
                      "map row " + str(cell.row + 1) + ", column " + str(cell.column + 1) +
                          ": the post stands on nothing (its foot goes on a floor, a rock or "
                          "the post below, or the post is not drawn)");
            for (const LogRun& log : unheld_logs(level_.map, tiles_.sprites))
                error(src_.map_line + log.row + 1,
                      "map row " + str(log.row + 1) + ", columns " + str(log.first + 1) + ".." +
                          str(log.last + 1) +
                          ": the log is held by nothing (an end against rock, a post under it, "
                          "or a vine hanging onto it from the rock above)");
        }
        for (int row = 0; row < kMapRows; ++row) {
            const int line = src_.map_line + row + 1;
            for (const char m : src_.mark_rows[size_t(row)]) {
                if (m != '.' && !platform_index(m))
                    error(line, "map row " + str(row + 1) + ": mark '" + name_of(m) +
                                    "' names no platform");
            }
        }
    }

    // Returns the position in the source list, which is also the position in level_.platforms. The
    // first platform wins when two share a name. Position 0 is a valid result, so callers test the
    // optional and not the number.
    std::optional<int> platform_index(char name) const {
        for (size_t i = 0; i < src_.platforms.size(); ++i)
            if (src_.platforms[i].name == name) return int(i);
        return std::nullopt;
    }

    // The cells marked with the platform's name: row and first and last column;
    // nothing when it is not marked.
    struct Marks {
        int row = -1, first = 0, last = 0;
        bool one_run = true;
    };
    // Scans row by row from the left. Marks in columns 3, 4 and 5 of a row give first 3 and last
    // 5; another one in column 7 or in a later row clears one_run and leaves the rest as it was.
    Marks marks_of(char name) const {
        Marks m;
        for (int row = 0; row < kMapRows; ++row) {
            const std::string& marks = src_.mark_rows[size_t(row)];
            for (int col = 0; col < int(marks.size()); ++col) {
                if (marks[size_t(col)] != name) continue;
                if (m.row < 0) {
                    m = {row, col, col, true};
                } else if (row == m.row && col == m.last + 1) {
                    m.last = col;
                } else {
                    m.one_run = false;
                }
            }
        }
        return m;
    }

    void platforms() {
        if (src_.platforms.empty()) error(0, "the level has no platforms");
        for (size_t i = 0; i < src_.platforms.size(); ++i) {
            const PlatformSource& p = src_.platforms[i];
            // The excess is reported once but still added, because level_.platforms must keep the
            // same positions as src_.platforms: indexes of the one are used in the other.
            if (i == kMaxPlatforms)
                error(p.line, "a level has at most " + str(int(kMaxPlatforms)) + " platforms");
            level_.platforms.push_back(platform(p, int(i)));
        }
    }

    // Gets the surface from the marks when there are some, otherwise from left, right and y. If
    // neither works, surface stays empty, the position stays 0 and the checks that depend on it
    // are skipped, so that one mistake is not reported several times.
    Platform platform(const PlatformSource& p, int index) {
        const std::string what = "platform " + name_of(p.name);
        Platform out;
        out.name = p.name;
        const Marks m = marks_of(p.name);
        const bool marked = m.row >= 0;
        std::optional<Surface> surface;
        if (!m.one_run) {
            error(p.line, what + ": its marks on the map are not one run of cells in one row");
        } else if (marked && !tiles_.present) {
            error(p.line, what +
                              " is marked on the map, but without a sprite set the map has "
                              "no ground to find it on");
        } else if (marked) {
            const SurfaceResult r = derive_surface(picture_, m.row, m.first, m.last);
            if (!r.surface) error(p.line, what + ": " + r.problem);
            surface = r.surface;
            // For a marked platform the ground decides; left, right and y, where given, are only
            // compared with it.
            const auto compare = [&](const std::optional<int>& given, int derived,
                                     const char* key) {
                if (surface && given && *given != derived)
                    error(p.line, what + ": " + key + " " + str(*given) +
                                      " does not match the ground under its marks (" +
                                      str(derived) + ")");
            };
            if (surface) {
                compare(p.left, surface->left, "left");
                compare(p.right, surface->right, "right");
                compare(p.y, surface->y, "y");
            }
        } else if (!p.left || !p.right || !p.y) {
            error(p.line, what + " is neither marked on the map nor given left, right and y");
        } else if (*p.left < 0 || *p.left > *p.right || *p.right >= kFieldWidth || *p.y < 0 ||
                   *p.y >= kFieldHeight) {
            error(p.line, what + ": left " + str(*p.left) + ", right " + str(*p.right) + ", y " +
                              str(*p.y) +
                              " is not a stretch of the play field (0 <= left <= "
                              "right <= 319, 0 <= y <= 191)");
        } else {
            surface = Surface{*p.left, *p.right, *p.y};
            const std::string problem = tiles_.present ? check_surface(picture_, *surface) : "";
            if (!problem.empty()) error(p.line, what + ": " + problem);
        }
        if (surface) {
            out.left = surface->left;
            out.right = surface->right;
            out.y = surface->y;
        }
        // Platforms are numbered from 1 in source order unless a number is given.
        out.number = p.number.value_or(index + 1);
        if (out.number < 1 || out.number > kMaxPlatformNumber)
            error(p.line, what + ": number " + str(out.number) + " is outside 1.." +
                              str(kMaxPlatformNumber));
        // Door, wait and object each default to the middle, rounded down: 40 and 95 give 67.
        const int middle = (out.left + out.right) / 2;
        out.door_x = p.door_x.value_or(middle);
        out.wait_x = p.wait_x.value_or(middle);
        out.object_x = p.object_x.value_or(middle);
        for (const auto& [x, key] : {std::pair{out.door_x, "door"}, std::pair{out.wait_x, "wait"},
                                     std::pair{out.object_x, "object"}}) {
            if (surface && (x < out.left || x > out.right))
                error(p.line, what + ": " + key + " " + str(x) + " is not on the platform (" +
                                  str(out.left) + ".." + str(out.right) + ")");
        }
        return out;
    }

    void starts() {
        for (size_t p = 0; p < 2; ++p) {
            const auto& s = src_.start[p];
            const std::string what = "start " + str(int(p) + 1);
            if (!s) {
                error(0, "the level gives no " + what + " (both crafts are placed in every mode)");
                continue;
            }
            // The start point is 16 right of and 10 below the top-left corner. x = 305 gives 289,
            // and 289 + 31 = 320 just fits; 306 does not.
            const int x = s->value.x - kStartDx, y = s->value.y - kStartDy;
            level_.start[p] = {s->value.x, s->value.y};
            if (x < 0 || y < 0 || x + kCraftWidth > kFieldWidth ||
                y + kCraftHeight > kFieldHeight) {
                error(s->line, what + " " + str(s->value.x) + " " + str(s->value.y) +
                                   " puts the craft outside the play field (x 16..305, y 10..182)");
                // The probe below would look at pixels outside the field.
                continue;
            }
            for (const Point& d : kCraftProbe) {
                if (picture_.solid(x + d.x, y + d.y)) {
                    error(s->line, what + " puts the craft into the ground (at " + str(x + d.x) +
                                       ", " + str(y + d.y) + ")");
                    break;
                }
            }
        }
    }

    // Reports an unknown name and returns nothing. Callers go on with platform 0, and the reported
    // error keeps such a level from being returned.
    std::optional<int> platform_named(int line, char name) {
        const auto i = platform_index(name);
        if (!i) error(line, "there is no platform " + name_of(name));
        return i;
    }

    void passengers() {
        if (src_.passengers.empty()) error(0, "the level has no passengers");
        int routes = 0;
        for (size_t i = 0; i < src_.passengers.size(); ++i) {
            const PassengerSource& s = src_.passengers[i];
            if (i == kMaxPassengers)
                error(s.line, "a level has at most " + str(int(kMaxPassengers)) +
                                  " passengers, stones included");
            Passenger p;
            p.class_id = s.class_id;
            // A stone has a platform but no route, so it does not count towards the deliveries.
            if (s.class_id == ObjectClassId::stone) {
                p.platform = platform_named(s.line, s.stone_platform).value_or(0);
                level_.passengers.push_back(p);
                continue;
            }
            ++routes;
            if (s.stops.size() < 2 || s.stops.size() > 8)
                error(s.line, "a route has 2 to 8 stops, this one " + str(int(s.stops.size())));
            for (size_t k = 0; k < s.stops.size(); ++k) {
                const auto at = platform_named(s.line, s.stops[k]);
                // waits may be shorter than stops, and the missing ones become 0: stops A, B, C
                // with waits 50 and 80 give (A, 50), (B, 80), (C, 0).
                p.route.push_back({at.value_or(0), k < s.waits.size() ? s.waits[k] : 0});
                if (k > 0 && s.stops[k] == s.stops[k - 1])
                    error(s.line,
                          "the route goes from platform " + name_of(s.stops[k]) + " to itself");
            }
            level_.passengers.push_back(p);
        }
        // Done here because the routes have just been counted; a missing number has already been
        // reported by values().
        if (src_.deliveries && level_.deliveries > routes)
            error(src_.deliveries->line, "deliveries " + str(level_.deliveries) +
                                             " is more than the " + str(routes) +
                                             " routes of the level");
    }

    void objects() {
        for (size_t i = 0; i < src_.objects.size(); ++i) {
            const ObjectSource& s = src_.objects[i];
            if (i == kMaxObjects)
                error(s.line, "a level has at most " + str(int(kMaxObjects)) + " objects");
            Object o;
            o.class_id = s.class_id;
            o.items = s.items;
            o.wait = s.wait;
            o.speed = s.speed;
            o.x = s.x;
            o.y = s.y;
            o.step = s.step;
            switch (s.class_id) {
                case ObjectClassId::tree:
                    o.platform = platform_named(s.line, s.platform).value_or(0);
                    break;
                case ObjectClassId::triceratops:
                    o.platform = platform_named(s.line, s.platform).value_or(0);
                    if (s.step == 0 || std::abs(s.step) > 256)
                        error(s.line,
                              "triceratops: step " + str(s.step) + " is outside -256..-1, 1..256");
                    break;
                // One and a half times 21845 is 32767, the largest signed 16-bit value; 21846
                // would give 32769.
                case ObjectClassId::bird:
                    // one_and_half of the wait must stay a positive 16-bit count.
                    if (s.wait < 1 || s.wait > 21845)
                        error(s.line, "bird: wait " + str(s.wait) + " is outside 1..21845");
                    // The bird takes the sign from where its target is.
                    if (s.speed < 1 || s.speed > 256)
                        error(s.line, "bird: speed " + str(s.speed) + " is outside 1..256");
                    break;
                default:
                    // The image writer stores x - 16, so an x below 16 would come out negative.
                    if (s.x < 16 || s.x > 304 || s.y < 22 || s.y >= kFieldHeight)
                        error(s.line, "dinosaur: x " + str(s.x) + ", y " + str(s.y) +
                                          " is outside the play field (x 16..304, y 22..191)");
                    break;
            }
            level_.objects.push_back(o);
        }
    }

    // The map is searched before place_signs_and_doorways runs, so a sign or doorway found here
    // was drawn by the level and not put there by the compiler. It needs real platform positions,
    // which is why run() calls it after its first error test.
    void signs_and_doorways() {
        if (!tiles_.present) return;
        // The compiler hangs the signs itself, each where it belongs.
        for (int row = 0; row < kMapRows; ++row)
            for (int column = 0; column < kMapColumns; ++column)
                for (const int sign : kSignTiles)
                    if (level_.map[size_t(row * kMapColumns + column)] == sign)
                        error(src_.map_line + row + 1,
                              "map row " + str(row + 1) + ", column " + str(column + 1) +
                                  ": tile " + str(sign) +
                                  " is a number sign, which the compiler hangs itself");
        // A doorway the map draws stands over a door: one anywhere else is a
        // second door on the platform, which no passenger uses.
        for (int row = 0; row < kMapRows; ++row)
            for (int column = 0; column < kMapColumns; ++column) {
                const int tile = level_.map[size_t(row * kMapColumns + column)];
                if (!is_doorway(tile)) continue;
                bool over_door = false;
                for (const Platform& p : level_.platforms) {
                    // Counts tile rows from the doorway down to the platform: with the platform in
                    // tile row 9, doorways in rows 7 and 8 are over its door, if the column
                    // matches too. A door_x of 0 matches no doorway.
                    const int below = p.y / kTileHeight - row;
                    over_door = over_door || (p.door_x > 0 && p.door_x / kTileWidth == column &&
                                              (below == 1 || below == 2));
                }
                if (!over_door)
                    error(src_.map_line + row + 1,
                          "map row " + str(row + 1) + ", column " + str(column + 1) +
                              ": a doorway over no platform's door (the compiler puts one over "
                              "each door)");
            }
        for (const PlacementProblem& p :
             place_signs_and_doorways(level_, picture_, tiles_.sprites)) {
            const PlatformSource& s = src_.platforms[size_t(p.platform)];
            error(s.line, "platform " + name_of(s.name) + ": " + p.what);
        }
    }

    const LevelSource& src_;
    const Legend& shared_;
    const Tiles& tiles_;
    Diagnostics& diagnostics_;
    Level level_;
    FieldPicture picture_;
};

}  // namespace

// An unknown character is reported and its cell stays 0, so the rest of the map is still read;
// cells past the end of a short row stay 0 too. A row must not be longer than kMapColumns, because
// its extra cells would fall into the next row.
TileMap resolve_map(const LevelSource& source, const Legend& shared_legend,
                    Diagnostics& diagnostics) {
    TileMap map{};
    for (int row = 0; row < kMapRows; ++row) {
        const std::string& tiles = source.map_rows[size_t(row)];
        const int line = source.map_line + row + 1;
        for (size_t col = 0; col < tiles.size(); ++col) {
            const auto local = source.legend.find(tiles[col]);
            const auto shared = shared_legend.find(tiles[col]);
            if (local == source.legend.end() && shared == shared_legend.end()) {
                diagnostics.error({source.file, line}, "map row " + str(row + 1) + ": '" +
                                                           name_of(tiles[col]) +
                                                           "' is not in the legend");
                continue;
            }
            // The level's own legend wins over the shared one for the same character.
            const auto& tile = local != source.legend.end() ? local->second : shared->second;
            map[size_t(row * kMapColumns) + col] = uint8_t(tile.value);
        }
    }
    return map;
}

std::optional<Level> resolve_level(const LevelSource& source, const Legend& shared_legend,
                                   const Tiles& tiles, Diagnostics& diagnostics) {
    return Resolver(source, shared_legend, tiles, diagnostics).run();
}

// Returns the rest of a sentence that begins with "code 1" or "code 2", or an empty text when
// there is no problem. Digits are allowed in mode 0 alone: AB1 passes there, while in mode 1 its
// last character is reported as not a letter A-Z.
std::string code_problem(const std::string& code, int mode) {
    if (code.size() < kMinCodeLength || code.size() > kMaxCodeLength)
        return "has " + str(int(code.size())) + " characters, not 2 to 20";
    for (const char c : code) {
        const bool letter = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
        if (!letter && !(digit && mode == 0))
            return std::string("'") + c + "' is not " +
                   (mode == 0 ? "a letter A-Z or a digit" : "a letter A-Z");
    }
    // The code entry starts with this text, which would then start this level.
    if (code == "NIC") return "NIC is the code entry's initial text";
    return {};
}

}  // namespace zog::levelc

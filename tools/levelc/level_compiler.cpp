/*
 * Compiles a directory of level sources into the level image. The directory reader sorts the files
 * into levels, legend, orders and scenes; the compile step resolves each level, checks the orders
 * and codes across the set, and writes the image once no error stands. Faults go to the shared
 * diagnostics rather than stopping the run, so one run can report faults in many files. The orders
 * refer to levels by their index in the compiled list, which must therefore keep its order once
 * they are built. Composition files can also be read on their own, with a legend they name
 * themselves.
 */
#include "levelc/level_compiler.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "common/files.hpp"
#include "levelc/level_codes.hpp"
#include "levelc/level_silhouettes.hpp"

namespace zog::levelc {

namespace {

std::string str(size_t v) {
    return std::to_string(v);
}

constexpr size_t kPoolSize = levels_in_mode[1];  // both orders draw on one pool of records

// Checks the two orders and the codes, and finds each order's levels.
class SetChecker {
  public:
    SetChecker(const LevelInputs& inputs, CompiledLevels& out, const CompileOptions& options,
               Diagnostics& diagnostics)
        : inputs_(inputs), out_(out), options_(options), diagnostics_(diagnostics) {}

    // The lookup tables are filled first. Both orders must be resolved before the codes are
    // checked, since that check reads the finished index lists, and the counts need the lengths
    // gathered on the way.
    void run(const OrdersSource& orders) {
        for (const SourceText& s : inputs_.levels) known_.insert(s.name);
        for (const auto& entries : orders.order)
            for (const Located<std::string>& e : entries) named_.insert(e.value);
        for (size_t i = 0; i < out_.levels.size(); ++i) by_name_[out_.levels[i].name] = i;
        for (int m = 0; m < 2; ++m) order(orders, m);
        for (int m = 0; m < 2; ++m) codes(m);
        counts(orders.file);
    }

  private:
    void order(const OrdersSource& orders, int m) {
        std::map<std::string, int> seen;  // name -> line
        for (const Located<std::string>& entry : orders.order[size_t(m)]) {
            const SourcePos pos{orders.file, entry.line};
            // Tested against the source files, not the compiled levels: a level that failed to
            // compile still exists and must not be called unknown.
            if (!known_.count(entry.value)) {
                diagnostics_.error(
                    pos, "no level named " + entry.value + " (no file " + entry.value + ".level)");
                continue;
            }
            // `seen` belongs to one order, so a level may stand in both. A repeated entry leaves
            // the first in place, whose line the message quotes, and adds nothing to the length.
            const auto [at, fresh] = seen.emplace(entry.value, entry.line);
            if (!fresh) {
                diagnostics_.error(pos, entry.value + " is already in order " + str(size_t(m) + 1) +
                                            " (line " + std::to_string(at->second) + ")");
                continue;
            }
            length_[size_t(m)] += 1;
            // A level with errors has been reported; it takes its place but is not written.
            const auto level = by_name_.find(entry.value);
            if (level != by_name_.end()) out_.orders[size_t(m)].push_back(level->second);
        }
    }

    void codes(int m) {
        const std::string mode = str(size_t(m) + 1);
        std::map<std::string, const Level*> owner;
        std::set<size_t> in_order(out_.orders[size_t(m)].begin(), out_.orders[size_t(m)].end());
        for (size_t k = 0; k < out_.orders[size_t(m)].size(); ++k) {
            const Level& level = out_.levels[out_.orders[size_t(m)][k]];
            const std::string& code = level.code[size_t(m)];
            if (code.empty()) {
                diagnostics_.error({level.file, 0},
                                   "the level is in order " + mode + " but has no code " + mode);
                continue;
            }
            // Codes must differ within one mode only here; clashes between the modes are looked
            // for by check_code_words.
            const auto [at, fresh] = owner.emplace(code, &level);
            if (!fresh)
                diagnostics_.error({level.file, level.code_line[size_t(m)]},
                                   "code " + mode + " " + code + " is also the code of " +
                                       at->second->name + " (" + at->second->file + ":" +
                                       std::to_string(at->second->code_line[size_t(m)]) + ")");
        }
        // The reverse case: a code for a mode whose order lacks the level does no harm to the
        // image, so it is a warning.
        for (size_t i = 0; i < out_.levels.size(); ++i) {
            const Level& level = out_.levels[i];
            if (!level.code[size_t(m)].empty() && !in_order.count(i))
                diagnostics_.warning(
                    {level.file, level.code_line[size_t(m)]},
                    "code " + mode + " is given, but the level is not in order " + mode);
        }
    }

    // For faults that are normal while the set is still being made: errors when a complete set is
    // asked for, otherwise warnings that let the image be written.
    void report(const SourcePos& pos, const std::string& message) {
        if (options_.complete) {
            diagnostics_.error(pos, message);
        } else {
            diagnostics_.warning(pos, message + " (the level set is not complete yet)");
        }
    }

    void counts(const std::string& orders_file) {
        for (size_t m = 0; m < 2; ++m) {
            if (length_[m] != levels_in_mode[m])
                report({orders_file, 0}, "order " + str(m + 1) + " has " + str(length_[m]) +
                                             " levels, the game has " + str(levels_in_mode[m]));
        }
        // Counts source files named in at least one order, so a level used by both takes one
        // place. Files with errors count as well, since they will need a record once they compile.
        std::set<std::string> pool;
        for (const SourceText& s : inputs_.levels) {
            if (named_.count(s.name)) {
                pool.insert(s.name);
            } else {
                report({s.file, 0}, "the level is in neither order");
            }
        }
        if (pool.size() > kPoolSize)
            diagnostics_.error({orders_file, 0}, "the orders use " + str(pool.size()) +
                                                     " different levels, the game has " +
                                                     str(kPoolSize) + " level records");
    }

    const LevelInputs& inputs_;
    CompiledLevels& out_;
    const CompileOptions& options_;
    Diagnostics& diagnostics_;
    std::set<std::string> known_, named_;  // level files; names in the orders
    // Level name to index in `out_.levels`; levels that failed to resolve have no entry.
    std::map<std::string, size_t> by_name_;
    // Entries accepted per order, including levels with errors, so one broken level does not bring
    // a second message about the order's length. It can exceed the size of the order's index list.
    std::array<size_t, 2> length_{};
};

}  // namespace

// The maps named `plain` and `logo` in scenes.txt, through the shared legend;
// without the file both are empty caves.
SceneMaps scene_maps(const LevelInputs& inputs, const Legend& legend, Diagnostics& diagnostics) {
    SceneMaps maps;
    if (!inputs.scenes) return maps;
    const CompositionsSource source =
        parse_compositions(inputs.scenes->file, inputs.scenes->text, diagnostics);
    const std::vector<Composition> found = resolve_compositions(source, legend, diagnostics);
    for (const auto& [name, map] :
         {std::pair{"plain", &maps.plain}, std::pair{"logo", &maps.logo}}) {
        // `wanted` copies the name into a variable of the lambda's own, as not every compiler lets
        // a lambda capture a structured binding.
        const auto it =
            std::find_if(found.begin(), found.end(),
                         [&, wanted = name](const Composition& c) { return c.name == wanted; });
        // A composition with errors is missing from `found` too, so its absence is reported only
        // while there are no errors at all; otherwise the message could blame a scene that is
        // there but faulty.
        if (it != found.end())
            *map = it->map;
        else if (!diagnostics.has_errors())
            diagnostics.error({inputs.scenes->file, 0},
                              std::string("no composition ") + name + " (the scenes need it)");
    }
    return maps;
}

// On errors the result still holds the levels and orders that were resolved, but its image is not
// written. Callers have to look at the diagnostics before they use it.
CompiledLevels compile_levels(const LevelInputs& inputs, const Tiles& tiles,
                              const CompileOptions& options, Diagnostics& diagnostics) {
    CompiledLevels out;
    const Legend legend = inputs.legend
                              ? parse_legend(inputs.legend->file, inputs.legend->text, diagnostics)
                              : Legend{};
    for (const SourceText& s : inputs.levels) {
        const LevelSource source = parse_level(s.name, s.file, s.text, diagnostics);
        if (auto level = resolve_level(source, legend, tiles, diagnostics))
            out.levels.push_back(std::move(*level));
    }
    // A name is made up even when the file is absent, so that the warning below and the messages
    // on the orders' lengths have a place to point to.
    const std::string orders_file =
        inputs.orders ? inputs.orders->file : inputs.dir + "/orders.txt";
    if (!inputs.orders) diagnostics.warning({orders_file, 0}, "no level orders: both are empty");
    const OrdersSource orders = inputs.orders
                                    ? parse_orders(orders_file, inputs.orders->text, diagnostics)
                                    : OrdersSource{orders_file, {}};
    // Has to follow the level loop, as it looks up compiled levels by name and fills `out.orders`
    // for the steps below.
    SetChecker(inputs, out, options, diagnostics).run(orders);
    check_code_words(out.levels, diagnostics);
    if (tiles.present) check_silhouettes(out.levels, tiles.sprites, options.complete, diagnostics);
    const SceneMaps scenes = scene_maps(inputs, legend, diagnostics);
    if (diagnostics.has_errors()) return out;

    // The pool of records: the two-player order's levels, then those only the
    // one-player order has.
    std::vector<const Level*> pool;
    // Maps an index in `out.levels` to a place in the pool. The pool holds pointers into
    // `out.levels`, so that vector must not grow or be moved from before the image is written.
    std::map<size_t, size_t> pool_index;
    for (const size_t m : {size_t(1), size_t(0)}) {
        for (const size_t i : out.orders[m]) {
            // Only a level's first appearance adds a record. If order 2 is levels 0, 2 and order 1
            // is 2, 1, the pool becomes 0, 2, 1, and the positions are 0, 1 for order 2 and 1, 2
            // for order 1.
            if (pool_index.emplace(i, pool.size()).second) pool.push_back(&out.levels[i]);
        }
    }
    std::array<std::vector<size_t>, 2> positions;
    for (size_t m = 0; m < 2; ++m)
        for (const size_t i : out.orders[m]) positions[m].push_back(pool_index.at(i));
    out.image = write_level_image(pool, positions, scenes, diagnostics);
    return out;
}

using tools::read_text;

LevelInputs read_level_dir(const std::string& dir, Diagnostics& diagnostics) {
    namespace fs = std::filesystem;
    LevelInputs inputs;
    inputs.dir = dir;
    std::error_code ec;
    // A missing directory is a warning and gives empty inputs, not a failure.
    if (!fs::is_directory(dir, ec)) {
        diagnostics.warning({dir, 0}, "no level directory: the level set is empty");
        return inputs;
    }
    std::vector<fs::path> paths;
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file()) paths.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the levels and messages come out alike
    // on every run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        const std::string file = path.string();
        const auto text = read_text(file);
        if (!text) {
            diagnostics.error({file, 0}, "cannot be read");
            continue;
        }
        const std::string leaf = path.filename().string();
        if (path.extension() == ".level") {
            // The file name without its extension is the level's name, the one the orders use:
            // "cave.level" is "cave".
            inputs.levels.push_back({path.stem().string(), file, *text});
        } else if (leaf == "legend.txt") {
            inputs.legend = SourceText{"legend", file, *text};
        } else if (leaf == "orders.txt") {
            inputs.orders = SourceText{"orders", file, *text};
        } else if (leaf == "scenes.txt") {
            inputs.scenes = SourceText{"scenes", file, *text};
        } else if (leaf != "README.md") {  // the plan of the set, for its authors
            diagnostics.warning({file, 0},
                                "not a level source (NAME.level, legend.txt, "
                                "orders.txt, scenes.txt): ignored");
        }
    }
    return inputs;
}

std::vector<Composition> resolve_compositions(const CompositionsSource& source,
                                              const Legend& shared_legend,
                                              Diagnostics& diagnostics) {
    std::vector<Composition> out;
    for (const LevelSource& c : source.compositions) {
        // Comparing counts ties errors to this one composition: an earlier fault elsewhere does
        // not drop it, and its own faults do not drop the others.
        const int errors_before = diagnostics.error_count();
        const TileMap map = resolve_map(c, shared_legend, diagnostics);
        if (diagnostics.error_count() == errors_before) out.push_back({c.name, map});
    }
    return out;
}

std::vector<Composition> read_compositions(const std::string& file, Diagnostics& diagnostics) {
    const auto text = read_text(file);
    if (!text) {
        diagnostics.error({file, 0}, "cannot be read");
        return {};
    }
    const int errors_before = diagnostics.error_count();
    const CompositionsSource source = parse_compositions(file, *text, diagnostics);
    Legend shared;
    if (source.legend) {
        // The legend's path is taken from the folder of the composition file, not the working
        // directory: "legend.txt" named in "art/title.txt" is read as "art/legend.txt".
        const std::string legend_file =
            (std::filesystem::path(file).parent_path() / source.legend->value).string();
        const auto legend_text = read_text(legend_file);
        if (legend_text) {
            shared = parse_legend(legend_file, *legend_text, diagnostics);
        } else {
            diagnostics.error({file, source.legend->line}, legend_file + " cannot be read");
        }
    }
    // Stops before the maps are resolved, since a legend that is unreadable or faulty could set
    // off further errors in every map that uses it.
    if (diagnostics.error_count() != errors_before) return {};
    return resolve_compositions(source, shared, diagnostics);
}

}  // namespace zog::levelc

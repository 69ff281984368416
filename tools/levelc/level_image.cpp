/*
 * Lays the levels out as two byte blocks, the unpacked maps and the level-set image, whose parts
 * refer to each other by 16-bit byte offsets from its start. Maps are placed first because a
 * record needs its map's place, and item lists come before the records because trees refer to
 * them. Offsets not yet known are written as 0 and patched once their target is reached. If either
 * block runs out of room, there is an error and no result.
 */
#include "levelc/level_image.hpp"

#include <map>
#include <string>

#include "formats/byte_order.hpp"

namespace zog::levelc {

namespace {

// Values are cut to 16 bits, so a negative one is stored in two's complement. here() wraps past
// 65535 while size() does not, which is why positions to patch and the final length test use
// size().
class ImageWriter {
  public:
    uint16_t here() const { return uint16_t(bytes_.size()); }
    size_t size() const { return bytes_.size(); }
    void u8(uint8_t v) { bytes_.push_back(v); }
    void u16(int v) { put_le16(bytes_, uint16_t(v)); }
    void patch16(size_t at, int v) { set_le16(bytes_, at, uint16_t(v)); }
    std::vector<uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

constexpr int kFine = 32;  // fine units per pixel

// Two lines A and B become: centre, A, new line, centre, B, 0.
void write_title(ImageWriter& w, const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) w.u8(kTitleNewLine);
        w.u8(kTitleCentre);
        for (const char c : lines[i]) w.u8(uint8_t(c));
    }
    w.u8(0x00);
}

class LevelWriter {
  public:
    LevelWriter(ImageWriter& w, const std::map<std::vector<ItemClassId>, uint16_t>& item_lists)
        : w_(w), item_lists_(item_lists) {}

    // Writes the level's record and lists; returns the record's reference.
    uint16_t write(const Level& level, int map_index) {
        const uint16_t record = w_.here();
        w_.u16(map_index * int(kMapBytes));
        // Position of three reference words in a row: platforms at +0, passengers at +2, objects
        // at +4.
        const size_t refs = w_.size();
        w_.u16(0);  // platforms, passengers, objects: patched below
        w_.u16(0);
        w_.u16(0);
        w_.u8(uint8_t(level.deliveries));
        w_.u8(0);
        const size_t title_ref = w_.size();
        w_.u16(0);
        w_.u8(uint8_t(level.wind));
        // Rows are stored on the 256-row scale, columns are not: y = 100 is 3200 fine units and is
        // written as 4 * 1066 + 2 = 4266.
        for (const Point& s : level.start) {
            w_.u16(s.x * kFine);
            w_.u16(to_level_scale(s.y * kFine));
        }
        w_.u16(to_level_scale(level.water_y * kFine));
        w_.u16(level.water_speed);
        w_.u8(0);  // spare

        w_.patch16(refs, w_.here());
        for (const Platform& p : level.platforms) {
            for (const int v : {p.left, p.right, int(to_level_scale(p.y)), p.door_x, p.wait_x,
                                p.object_x, p.number, 0})
                w_.u16(v);
        }
        w_.u16(kListEnd);

        // Routes vary in length, so they follow the whole passenger list; the place of each
        // entry's reference is kept here until its route is written.
        std::vector<size_t> route_refs;
        w_.patch16(refs + 2, w_.here());
        for (const Passenger& p : level.passengers) {
            w_.u16(int(p.class_id));
            w_.u16(p.platform);
            route_refs.push_back(w_.size());
            w_.u16(0);
        }
        w_.u16(kListEnd);
        for (size_t i = 0; i < level.passengers.size(); ++i) {
            const Passenger& p = level.passengers[i];
            if (p.route.empty()) continue;  // the stone has none
            w_.patch16(route_refs[i], w_.here());
            for (const Stop& s : p.route) {
                w_.u16(s.platform);
                w_.u16(s.wait);
            }
            w_.u16(kListEnd);
        }

        w_.patch16(refs + 4, w_.here());
        for (const Object& o : level.objects) object(o);
        w_.u16(kListEnd);

        w_.patch16(title_ref, w_.here());
        write_title(w_, level.title);
        return record;
    }

  private:
    void object(const Object& o) {
        w_.u16(int(o.class_id));
        switch (o.class_id) {
            case ObjectClassId::tree:
                w_.u16(o.platform);
                w_.u16(item_lists_.at(o.items));
                break;
            case ObjectClassId::bird:
                w_.u16(0);
                w_.u16(o.wait);
                w_.u16(o.speed);
                break;
            case ObjectClassId::dinosaur:
                // Word 2 is the row of its feet on the 256-row scale, of which the
                // game takes three quarters of the fine value.
                w_.u16(o.x - 16);
                // Adding 2 rounds the division up, so that taking three quarters does not lose a
                // row: y = 100 gives 134, and 134 * 32 * 3 / 4 = 3216 is still in row 100, whereas
                // 133 would give 3192, in row 99.
                w_.u16((4 * o.y + 2) / 3);
                w_.u16(0);
                w_.u16(0);
                break;
            default:
                w_.u16(o.platform);
                w_.u16(0);
                w_.u16(o.step);
                break;
        }
    }

    ImageWriter& w_;
    const std::map<std::vector<ItemClassId>, uint16_t>& item_lists_;
};

}  // namespace

std::optional<LevelImage> write_level_image(const std::vector<const Level*>& pool,
                                            const std::array<std::vector<size_t>, 2>& orders,
                                            const SceneMaps& scenes, Diagnostics& diagnostics) {
    LevelImage out;
    out.map_block.assign(kMapBlockBytes, 0);
    auto store = [&](const TileMap& map, int index) {
        std::copy(map.begin(), map.end(), out.map_block.begin() + long(size_t(index) * kMapBytes));
    };
    store(scenes.plain, kPlainMap);
    store(scenes.logo, kLogoMap);
    std::map<TileMap, int> maps;  // identical maps are stored once
    std::vector<int> map_index;
    // The next place to try. The loop below steps it over the two places that hold the scenes'
    // maps.
    int next = 0;
    for (const Level* level : pool) {
        auto at = maps.find(level->map);
        if (at == maps.end()) {
            while (next == kPlainMap || next == kLogoMap) ++next;
            if (size_t(next) >= kMaxMaps) {
                diagnostics.error({level->file, 0},
                                  "the map block holds " + std::to_string(kMaxMaps - 2) +
                                      " maps of levels beside the scenes' two, and this "
                                      "level's map is one more");
                return std::nullopt;
            }
            at = maps.emplace(level->map, next++).first;
            store(level->map, at->second);
        }
        map_index.push_back(at->second);
    }
    out.map_count = int(maps.size());

    ImageWriter w;
    for (size_t i = 0; i < kLevelSetHeaderBytes; ++i) w.u8(0);  // the header, patched below
    std::array<size_t, 2> order_at{};
    // Each order gets one word per level now, so that what follows it already has its final
    // offset.
    for (size_t m = 0; m < 2; ++m) {
        w.patch16(m * 2, w.here());
        order_at[m] = w.size();
        for (size_t i = 0; i < orders[m].size(); ++i) w.u16(0);
        w.u16(kListEnd);
    }
    for (size_t m = 0; m < 2; ++m) {
        w.patch16(4 + m * 2, w.here());
        // Codes follow the order of their mode. A level without a code still writes its 0 byte,
        // which keeps the list in step with the order.
        for (const size_t i : orders[m]) {
            for (const char c : pool[i]->code[m]) w.u8(uint8_t(c));
            w.u8(0x00);
        }
        w.u8(kCodeListEnd);
    }
    // Trees with equal item lists share one copy. LevelWriter looks a list up with at(), so it
    // must be here before the records are written.
    std::map<std::vector<ItemClassId>, uint16_t> item_lists;
    for (const Level* level : pool) {
        for (const Object& o : level->objects) {
            if (o.class_id != ObjectClassId::tree || item_lists.count(o.items)) continue;
            item_lists[o.items] = w.here();
            for (const ItemClassId item : o.items) w.u16(int(item));
            w.u16(kListEnd);
        }
    }
    LevelWriter levels(w, item_lists);
    std::vector<uint16_t> record(pool.size());
    for (size_t i = 0; i < pool.size(); ++i) record[i] = levels.write(*pool[i], map_index[i]);
    // A reference is 16 bits and 0xFFFF ends the orders, so no reference may reach it.
    if (w.size() >= kListEnd) {
        diagnostics.error({}, "the level-set image is " + std::to_string(w.size()) +
                                  " bytes, more than its 16-bit references reach");
        return std::nullopt;
    }
    // Filled last, since the records' offsets are known only now and, after the length test,
    // cannot have wrapped.
    for (size_t m = 0; m < 2; ++m)
        for (size_t i = 0; i < orders[m].size(); ++i)
            w.patch16(order_at[m] + 2 * i, record[orders[m][i]]);
    out.image = w.take();
    return out;
}

}  // namespace zog::levelc

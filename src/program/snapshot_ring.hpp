#pragma once
// The last snapshots of play, newest last, in a fixed amount of memory: when it is full the
// oldest goes. Each carries a mark of the caller's (a recording's place at its moment).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "program/snapshot.hpp"

namespace zog {

class SnapshotRing {
  public:
    struct Entry {
        Snapshot snapshot;
        int64_t mark = 0;
    };
    // As many entries as fit in `bytes`, at least one; memory is taken at the first push.
    explicit SnapshotRing(size_t bytes);

    size_t capacity() const { return capacity_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t bytes() const { return capacity_ * sizeof(Entry); }

    // The entry to fill as the newest, the oldest dropped to make room.
    Entry& push();
    const Entry& newest() const;
    void drop_newest();
    void clear() { size_ = 0; }

  private:
    size_t capacity_;
    std::unique_ptr<Entry[]> entries_;
    size_t first_ = 0;  // the oldest's index
    size_t size_ = 0;
};

}  // namespace zog

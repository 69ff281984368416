/*
 * Keeps the latest entries in a circular array, where first_ and size_ mark the live stretch.
 */
#include "program/snapshot_ring.hpp"

#include <algorithm>

namespace zog {

SnapshotRing::SnapshotRing(size_t bytes) : capacity_(std::max<size_t>(bytes / sizeof(Entry), 1)) {}

SnapshotRing::Entry& SnapshotRing::push() {
    if (!entries_) entries_ = std::make_unique<Entry[]>(capacity_);
    if (size_ == capacity_) {
        // With capacity 3, first_ 2 and size_ 3, first_ becomes 0 and the old oldest, entry 2, is
        // handed out again.
        first_ = (first_ + 1) % capacity_;
        --size_;
    }
    ++size_;
    return entries_[(first_ + size_ - 1) % capacity_];
}

const SnapshotRing::Entry& SnapshotRing::newest() const {
    // Needs a ring that is not empty.
    return entries_[(first_ + size_ - 1) % capacity_];
}

void SnapshotRing::drop_newest() {
    if (size_ > 0) --size_;
}

}  // namespace zog

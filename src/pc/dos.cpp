/*
 * Maps DOS file calls onto POSIX descriptors in one host folder. A name must pass valid_name
 * before path_of joins it to the folder, and open_as puts the descriptor in a free entry of
 * files_; read, write, commit and close then find it by its handle through slot. Failed file calls
 * come back as a DosError, while terminate leaves by an exception. The time of day follows the
 * emulated PC's clock, and the folder lock is held apart from the file table.
 */
#include "pc/dos.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"

namespace zog {

Dos::Dos(Pc& pc, std::string directory) : pc_(pc), directory_(std::move(directory)) {
    // 0 is a valid descriptor, so -1 marks a free entry; the destructor closes those that are not
    // negative.
    files_.fill(-1);
}

Dos::~Dos() {
    for (int fd : files_)
        if (fd >= 0) ::close(fd);
    unlock_folder();
}

InterruptHandler Dos::get_vector(int n) const {
    return pc_.vector(n);
}
void Dos::set_vector(int n, InterruptHandler h) {
    pc_.set_vector(n, h);
}

DosTime Dos::time_of_day() const {
    const PitTime t = pc_.now();
    const uint64_t hundredths = t * 100 / kPitHz + uint64_t(start_seconds_) * 100;
    // Wraps at midnight: with a start at 86399 and two seconds gone, 86401 becomes 1, which is
    // 0:00:01.
    const uint64_t seconds = hundredths / 100 % 86400;
    return {uint8_t(seconds / 3600), uint8_t(seconds / 60 % 60), uint8_t(seconds % 60),
            uint8_t(hundredths % 100)};
}

bool Dos::valid_name(std::string_view name) {
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    // ".." fails here on its empty base, and a second dot further on fails in the next test;
    // "NAME." passes with an empty extension.
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (ext.find('.') != std::string_view::npos) return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '.') continue;
        if (u < 0x21 || u > 0x7E) return false;
        if (std::string_view("/\\:*?\"<>|+=;,[]").find(c) != std::string_view::npos) return false;
    }
    return true;
}

// Handle 5 is entry 0 and handle 12 the last entry; a closed or out-of-range handle gives null.
// Returning a pointer into the table lets close clear the entry.
int* Dos::slot(uint16_t handle) {
    int i = int(handle) - kFirstHandle;
    if (i < 0 || i >= kHandles || files_[size_t(i)] < 0) return nullptr;
    return &files_[size_t(i)];
}

DosResult Dos::open_as(std::string_view name, int flags) {
    if (!valid_name(name)) return {0, DosError::path_not_found};
    size_t i = 0;
    while (i < files_.size() && files_[i] >= 0) ++i;
    if (i == files_.size()) return {0, DosError::too_many_open_files};
    const std::string path = path_of(name);
    // Opened without waiting, and only as a plain file of the folder itself:
    // a FIFO or a device in the file's place would hold the program up
    // forever, a link would reach outside.
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return {0, DosError::file_exists};
        // Creating never reports file_not_found, and opening does so only for ENOENT; a link
        // refused by O_NOFOLLOW counts as access denied.
        return {0, (flags & O_CREAT) || errno != ENOENT ? DosError::access_denied
                                                        : DosError::file_not_found};
    }
    struct stat st {};
    // Tests the descriptor already open, so the name cannot come to mean another file between test
    // and use. Waiting is then switched back on for the later reads and writes.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return {0, DosError::access_denied};
    }
    files_[i] = fd;
    return {uint16_t(kFirstHandle + int(i)), DosError::none};
}

std::string Dos::path_of(std::string_view name) const {
    return directory_ + "/" + std::string(name);
}

DosResult Dos::open(std::string_view name, uint8_t access) {
    // Only the low three bits choose, so 0x42 opens as 2; access 1 also allows reading.
    switch (access & 7) {
        case 0:
            return open_as(name, O_RDONLY);
        case 1:
        case 2:
            return open_as(name, O_RDWR);
        default:
            return {0, DosError::invalid_access};
    }
}

DosResult Dos::create(std::string_view name) {
    return open_as(name, O_RDWR | O_CREAT | O_TRUNC);
}

DosResult Dos::create_new(std::string_view name) {
    return open_as(name, O_RDWR | O_CREAT | O_EXCL);
}

DosResult Dos::read(uint16_t handle, uint8_t* buffer, uint16_t count) {
    const int* fd = slot(handle);
    if (!fd) return {0, DosError::invalid_handle};
    size_t done = 0;
    // One host read may return less than asked, so the loop goes on to the full count or the end
    // of the file; a short count thus means the end. On an error the bytes already read are not
    // reported.
    while (done < count) {
        const ssize_t n = ::read(*fd, buffer + done, count - done);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return {0, DosError::access_denied};
        }
        done += size_t(n);
    }
    return {uint16_t(done), DosError::none};
}

DosResult Dos::write(uint16_t handle, const uint8_t* buffer, uint16_t count) {
    const int* fd = slot(handle);
    if (!fd) return {0, DosError::invalid_handle};
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(*fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // An error after some bytes ends the loop and shows only as a short count.
        if (n <= 0) break;
        done += size_t(n);
    }
    // As DOS reports a full disk: the bytes that did go, or an error for none.
    if (done == 0 && count > 0) return {0, DosError::access_denied};
    return {uint16_t(done), DosError::none};
}

DosResult Dos::close(uint16_t handle) {
    int* fd = slot(handle);
    if (!fd) return {0, DosError::invalid_handle};
    // The entry is freed even when close fails, so that the number, which the system may hand out
    // again, is not closed twice.
    const int r = ::close(*fd);
    *fd = -1;
    return {0, r == 0 ? DosError::none : DosError::access_denied};
}

DosResult Dos::commit(uint16_t handle) {
    const int* fd = slot(handle);
    if (!fd) return {0, DosError::invalid_handle};
    if (::fsync(*fd) != 0) return {0, DosError::access_denied};
    return {};
}

DosResult Dos::rename(std::string_view from, std::string_view to) {
    if (!valid_name(from) || !valid_name(to)) return {0, DosError::path_not_found};
    if (std::rename(path_of(from).c_str(), path_of(to).c_str()) != 0)
        return {0, DosError::access_denied};
    return {};
}

DosResult Dos::remove(std::string_view name) {
    if (!valid_name(name)) return {0, DosError::path_not_found};
    // unlink() takes a link away, never what it points at.
    if (::unlink(path_of(name).c_str()) != 0) return {0, DosError::file_not_found};
    return {};
}

DosResult Dos::lock_folder() {
    // The lock is not counted: a second call succeeds at once, and a single unlock releases it.
    if (folder_lock_ >= 0) return {};
    const int fd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {0, DosError::path_not_found};
    int r = 0;
    while ((r = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (r != 0) {
        ::close(fd);
        return {0, DosError::access_denied};
    }
    folder_lock_ = fd;
    return {};
}

void Dos::unlock_folder() {
    if (folder_lock_ < 0) return;
    ::close(folder_lock_);  // closing the last descriptor releases the lock
    folder_lock_ = -1;
}

void Dos::terminate(uint8_t status) {
    throw ProcessExit{status};
}

}  // namespace zog

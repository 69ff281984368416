#pragma once
// The DOS services the program calls: interrupt vectors (35h, 25h), time of
// day (2Ch), files in the current directory (3Ch create, 3Dh open, 3Eh close,
// 3Fh read, 40h write, 41h delete, 56h rename, 5Bh create new, 68h commit),
// the folder's share lock, and the end of the process (4Ch). File calls never
// prompt: every failure is an error code. Files are reached only inside the
// folder: a link in a file's place is never followed.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/interrupt_vector.hpp"

namespace zog {

class Pc;

enum class DosError : uint16_t {
    none = 0,
    file_not_found = 2,
    path_not_found = 3,
    too_many_open_files = 4,
    access_denied = 5,
    file_exists = 80,
    invalid_handle = 6,
    invalid_access = 12,
};

struct DosTime {
    uint8_t hours, minutes, seconds, hundredths;
};

// A file call's result: the value (handle or byte count) or an error code.
struct DosResult {
    uint16_t value = 0;
    DosError error = DosError::none;
    bool ok() const { return error == DosError::none; }
};

class Dos {
  public:
    static constexpr int kFirstHandle = 5;  // 0..4 are the standard devices
    static constexpr int kHandles = 8;

    Dos(Pc& pc, std::string directory);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    InterruptHandler get_vector(int n) const;
    void set_vector(int n, InterruptHandler h);

    DosTime time_of_day() const;
    // The time of day when the machine started, in seconds since midnight.
    void set_start_time(uint32_t seconds) { start_seconds_ = seconds; }

    // Access: 0 read, 1 write, 2 read and write.
    DosResult open(std::string_view name, uint8_t access);
    DosResult create(std::string_view name);
    // Creates the file only where nothing of that name is.
    DosResult create_new(std::string_view name);
    DosResult read(uint16_t handle, uint8_t* buffer, uint16_t count);
    // Fewer bytes than asked for when the disk is full.
    DosResult write(uint16_t handle, const uint8_t* buffer, uint16_t count);
    // An error when the file's last bytes could not be written.
    DosResult close(uint16_t handle);
    // Writes the file's buffers through to the disk.
    DosResult commit(uint16_t handle);
    // Renames over an existing file in one step.
    DosResult rename(std::string_view from, std::string_view to);
    DosResult remove(std::string_view name);
    // The folder's share lock: programs sharing the folder take turns to
    // replace a file in it. Waits while another holds it; released at unlock,
    // or when the process ends however it ends.
    DosResult lock_folder();
    void unlock_folder();

    [[noreturn]] void terminate(uint8_t status);

    // Only a plain 8.3 name in the current directory can be opened: no
    // drive, no path, no "..", nothing a file system would read as a device.
    static bool valid_name(std::string_view name);

  private:
    int* slot(uint16_t handle);
    DosResult open_as(std::string_view name, int flags);
    std::string path_of(std::string_view name) const;

    Pc& pc_;
    std::string directory_;
    std::array<int, kHandles> files_;
    int folder_lock_ = -1;
    uint32_t start_seconds_ = 0;
};

}  // namespace zog

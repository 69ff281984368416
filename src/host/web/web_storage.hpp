#pragma once
// The DOS directory's files that outlive the page: each is kept in the
// browser's local storage under "zog/NAME", as its bytes in hex. They are put
// into the page's file system before the program runs, and a file that the
// program has changed is stored again at the host's next turn.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zog {

class WebStorage {
  public:
    // The files the program keeps: its high-score table.
    static constexpr std::array<std::string_view, 1> kFiles = {"ZOG!.HI"};

    explicit WebStorage(std::string directory) : directory_(std::move(directory)) {}

    // Each stored file into the directory. An entry that is no hex string
    // gives no file, so the program finds none, as after a lost disk file.
    void restore();
    // Each file whose bytes differ from what was last stored, stored again.
    void sync();

  private:
    std::string path_of(std::string_view name) const;
    std::optional<std::string> read(std::string_view name) const;

    std::string directory_;
    std::array<std::optional<std::string>, kFiles.size()> stored_{};
};

}  // namespace zog

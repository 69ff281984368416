#pragma once
// Errors and warnings of the content compilers, each naming a file and a line.
#include <string>
#include <vector>

namespace zog::tools {

// A place in the sources: a file and a line (0 when the file as a whole is
// meant; no file when the whole set is).
struct SourcePos {
    std::string file;
    int line = 0;
};

struct Diagnostic {
    SourcePos pos;
    bool error = true;
    std::string message;
    std::string tool;  // named where no file is

    // "FILE:LINE: error: MESSAGE", the form editors and the build log understand.
    std::string text() const;
};

class Diagnostics {
  public:
    explicit Diagnostics(std::string tool) : tool_(std::move(tool)) {}

    void error(const SourcePos& pos, std::string message);
    void warning(const SourcePos& pos, std::string message);

    bool has_errors() const { return errors_ > 0; }
    int error_count() const { return errors_; }
    const std::vector<Diagnostic>& all() const { return all_; }

  private:
    std::string tool_;
    std::vector<Diagnostic> all_;
    int errors_ = 0;
};

}  // namespace zog::tools

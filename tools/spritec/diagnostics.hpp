#pragma once
// Errors and warnings of the sprite compiler, each naming a file and a line.
#include <string>
#include <vector>

namespace zog::spritec {

// A place in the sources: a file and a line (0 when the file or set as a whole is meant).
struct SourcePos {
    std::string file;
    int line = 0;
};

struct Diagnostic {
    SourcePos pos;
    bool error = true;
    std::string message;

    // "FILE:LINE: error: MESSAGE", the form editors and the build log understand.
    std::string text() const;
};

class Diagnostics {
  public:
    void error(const SourcePos& pos, std::string message);
    void warning(const SourcePos& pos, std::string message);

    bool has_errors() const { return errors_ > 0; }
    const std::vector<Diagnostic>& all() const { return all_; }

  private:
    std::vector<Diagnostic> all_;
    int errors_ = 0;
};

}  // namespace zog::spritec

/*
 * Formats single diagnostics and collects them in the order reported, counting errors apart so
 * that warnings alone leave has_errors() false.
 */
#include "common/diagnostics.hpp"

namespace zog::tools {

std::string Diagnostic::text() const {
    std::string s = pos.file.empty() ? tool : pos.file;
    if (pos.line > 0) s.append(":").append(std::to_string(pos.line));
    return s.append(error ? ": error: " : ": warning: ").append(message);
}

void Diagnostics::error(const SourcePos& pos, std::string message) {
    all_.push_back({pos, true, std::move(message), tool_});
    ++errors_;
}

void Diagnostics::warning(const SourcePos& pos, std::string message) {
    all_.push_back({pos, false, std::move(message), tool_});
}

}  // namespace zog::tools

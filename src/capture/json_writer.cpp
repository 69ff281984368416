/*
 * Builds indented JSON text in memory. Opening brackets, keys and scalars pass through
 * begin_value, which picks the separator from need_comma_ and after_key_; close ends a container.
 * Callers must pair begins with ends and follow each key with one value, as nothing checks it.
 */
#include "capture/json_writer.hpp"

#include <cstdio>

namespace zog {

void JsonWriter::begin_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (need_comma_) out_ += ',';
    if (depth_ > 0) {
        out_ += '\n';
        out_.append(size_t(depth_) * 2, ' ');
    }
}

void JsonWriter::close(char bracket) {
    --depth_;
    // Still false when the container is empty, which then closes on the same line as {} or [].
    if (need_comma_) {
        out_ += '\n';
        out_.append(size_t(depth_) * 2, ' ');
    }
    out_ += bracket;
    need_comma_ = true;
}

JsonWriter& JsonWriter::begin_object() {
    begin_value();
    out_ += '{';
    ++depth_;
    need_comma_ = false;
    return *this;
}

JsonWriter& JsonWriter::end_object() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::begin_array() {
    begin_value();
    out_ += '[';
    ++depth_;
    need_comma_ = false;
    return *this;
}

JsonWriter& JsonWriter::end_array() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    // Written as a string value, the name gets its comma, indent and escapes before the colon.
    value(name);
    out_ += ": ";
    after_key_ = true;
    need_comma_ = false;
    return *this;
}

JsonWriter& JsonWriter::integer(int64_t v) {
    begin_value();
    out_ += std::to_string(v);
    need_comma_ = true;
    return *this;
}

JsonWriter& JsonWriter::boolean(bool b) {
    begin_value();
    out_ += b ? "true" : "false";
    need_comma_ = true;
    return *this;
}

JsonWriter& JsonWriter::null() {
    begin_value();
    out_ += "null";
    need_comma_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
    begin_value();
    out_ += '"';
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += c;
        } else if (u < 0x20 || u >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out_ += buf;
        } else {
            out_ += c;
        }
    }
    out_ += '"';
    need_comma_ = true;
    return *this;
}

}  // namespace zog

#pragma once
// A small JSON writer for state dumps: objects, arrays, numbers, strings.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace zog {

class JsonWriter {
  public:
    JsonWriter& begin_object();
    JsonWriter& end_object();
    JsonWriter& begin_array();
    JsonWriter& end_array();
    JsonWriter& key(std::string_view name);
    template <std::integral T>
    JsonWriter& value(T v) {
        if constexpr (std::is_same_v<T, bool>)
            return boolean(v);
        else
            return integer(int64_t(v));
    }
    JsonWriter& value(std::string_view s);
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& integer(int64_t v);
    JsonWriter& boolean(bool b);
    JsonWriter& null();
    template <class T>
    JsonWriter& field(std::string_view name, const T& v) {
        key(name);
        return value(v);
    }
    const std::string& str() const { return out_; }

  private:
    // Starts a value: after a key it follows on the same line, elsewhere it
    // goes on a line of its own after a comma if needed.
    void begin_value();
    void close(char bracket);
    std::string out_;
    bool need_comma_ = false;
    bool after_key_ = false;
    int depth_ = 0;
};

}  // namespace zog

#pragma once
// Reads the state dumps back with an independent JSON library (nlohmann-json),
// so that a fault of zog's own writer cannot hide behind a reader of ours. A missing
// member or index, or a value of another kind, reads as nothing, so a test's
// expectation fails on the value rather than crashing.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zog {

class Json {
  public:
    // The value the whole text holds; null if the text is not JSON.
    static Json parse(std::string_view text) {
        auto root = std::make_shared<const nlohmann::json>(
            nlohmann::json::parse(text.begin(), text.end(), nullptr, false));
        if (root->is_discarded()) return {};
        return Json(root, root.get());
    }

    bool is_null() const { return !value_ || value_->is_null(); }
    std::optional<int64_t> integer() const {
        if (!value_ || !value_->is_number_integer()) return std::nullopt;
        return value_->get<int64_t>();
    }
    std::optional<bool> boolean() const {
        if (!value_ || !value_->is_boolean()) return std::nullopt;
        return value_->get<bool>();
    }
    std::optional<std::string> string() const {
        if (!value_ || !value_->is_string()) return std::nullopt;
        return value_->get<std::string>();
    }
    size_t size() const { return value_ && value_->is_array() ? value_->size() : 0; }

    Json operator[](const std::string& name) const {
        if (!value_ || !value_->is_object()) return {};
        const auto it = value_->find(name);
        return it == value_->end() ? Json{} : Json(root_, &*it);
    }
    Json operator[](size_t index) const {
        if (!value_ || !value_->is_array() || index >= value_->size()) return {};
        return Json(root_, &(*value_)[index]);
    }

  private:
    Json() = default;
    Json(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value)
        : root_(std::move(root)), value_(value) {}

    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* value_ = nullptr;
};

}  // namespace zog

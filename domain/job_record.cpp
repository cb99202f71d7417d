/*
 * Finds and sets the fields of a job record by name and gives their values as text. Both set and
 * text go through find, a scan from the front, and set appends only when find fails, so a name
 * occurs once and keeps its place. Text forms come from value_text, which lets TextOf choose by
 * the type held.
 */
#include "domain/job_record.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/date_time.h"
#include "base/kept_texts.h"

namespace logger {

const FieldValue* JobRecord::find(std::string_view name) const {
    const auto it = std::find_if(fields_.begin(), fields_.end(),
                                 [&](const Field& field) { return field.first == name; });
    return it == fields_.end() ? nullptr : &it->second;
}

FieldValue* JobRecord::find(std::string_view name) {
    // The search lives in the const overload; the cast only takes off the const added here.
    return const_cast<FieldValue*>(std::as_const(*this).find(name));
}

void JobRecord::set(std::string_view name, FieldValue value) {
    if (FieldValue* found = find(name))
        *found = std::move(value);
    else
        fields_.emplace_back(std::string(name), std::move(value));
}

std::string JobRecord::text(std::string_view name) const {
    const FieldValue* value = find(name);
    return value == nullptr ? std::string() : value_text(*value);
}

std::string number_text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Only digits and a minus sign mean a whole number: "75" becomes "75.0", while "41.67" and
    // "1e+22" stay as they are.
    if (text.find_first_not_of("-0123456789") == std::string::npos)
        text += ".0";
    return text;
}

namespace {

// The template serves the types that carry their own text; NoRecipe has none and needs its own
// overload.
struct TextOf {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(double number) const { return number_text(number); }
    std::string operator()(NoRecipe) const { return kept_texts::no_recipe; }
    template <typename Typed> std::string operator()(const Typed& typed) const {
        return typed.text;
    }
};

} // namespace

std::string value_text(const FieldValue& value) {
    return std::visit(TextOf{}, value);
}

Duration duration_value(Seconds seconds) {
    return {seconds, duration_text(seconds)};
}

JobRecord create_job_record() {
    JobRecord record;
    // Each field starts as a std::string, the type keep_value requires before it stores a typed
    // value.
    for (const std::string_view field : interested)
        record.set(field, std::string());
    return record;
}

} // namespace logger

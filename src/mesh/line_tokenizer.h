// The OBJ and MTL readers' tokenizer: lines, keywords, fields and numbers. Only the
// space and the tab count as whitespace; a carriage return is an ordinary
// character here, which the readers deal with in their own ways.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace objl {

// The lines of a text, split at each line feed (not part of the line). A
// last line without a line feed counts; nothing after a final one does.
std::vector<std::string_view> splitLines(std::string_view text);

// The first whitespace-delimited word of a line; empty for a blank line.
std::string keywordOf(std::string_view line);

// Everything after the keyword, without the whitespace around it; inner
// whitespace is kept.
std::string argumentsOf(std::string_view line);

// Pieces between separators. Two separators in a row, or one at the start,
// give an empty piece; one at the very end gives none.
std::vector<std::string> splitBy(std::string_view text, std::string_view separator);

// The numbers or corners of an argument text. Files often line their
// values up in columns, so a run of spaces and tabs is one separator and no
// field is ever empty.
std::vector<std::string> splitFields(std::string_view text);

// Drops trailing carriage returns and line feeds, unless nothing else is left.
std::string trimLineEnd(std::string_view text);

// strtod rules narrowed to single precision. False when the field does not
// start with a number or its value does not fit a float.
bool parseFloat(const std::string& field, float& value);

// The first `count` pieces as floats; false when there are fewer pieces or
// one of them is not a number. `values` is only written on success.
bool parseFloats(const std::vector<std::string>& pieces, std::size_t count, float* values);

// strtol rules in base 10. False when the field does not start with a
// number or its value does not fit 32 bits.
bool parseInt(const std::string& field, std::int32_t& value);

// The pool element an OBJ index names: 1 is the first, -1 the last read so
// far. Null when the text is no number or names no element (0 included).
template <class T> const T* elementAt(const std::vector<T>& pool, const std::string& indexText) {
    std::int32_t k = 0;
    if (!parseInt(indexText, k)) {
        return nullptr;
    }
    const auto size = static_cast<std::int64_t>(pool.size());
    const std::int64_t position = k < 0 ? size + k : std::int64_t{k} - 1;
    if (position < 0 || position >= size) {
        return nullptr;
    }
    return &pool[static_cast<std::size_t>(position)];
}

} // namespace objl

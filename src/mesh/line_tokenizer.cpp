/*
 * Splits OBJ and MTL text into lines, keywords and fields and reads numbers from them. Two
 * index-moving helpers step over runs of blanks or of non-blanks, and keywordOf, argumentsOf and
 * splitFields are built from them; splitBy instead matches a separator text. The number readers
 * wrap strtod and strtol, clearing errno before each call and checking the end pointer and the
 * range.
 */
#include "mesh/line_tokenizer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace objl {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t skipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && isBlank(line[at])) {
        ++at;
    }
    return at;
}

std::size_t skipWord(std::string_view line, std::size_t at) {
    while (at < line.size() && !isBlank(line[at])) {
        ++at;
    }
    return at;
}

} // namespace

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Empty text gives no lines; "a\n\nb" gives "a", "", "b".
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string keywordOf(std::string_view line) {
    const std::size_t start = skipBlanks(line, 0);
    return std::string(line.substr(start, skipWord(line, start) - start));
}

std::string argumentsOf(std::string_view line) {
    // Blanks, keyword, blanks: "  f 1 2 3 \t" gives "1 2 3".
    const std::size_t start = skipBlanks(line, skipWord(line, skipBlanks(line, 0)));
    std::size_t end = line.size();
    while (end > start && isBlank(line[end - 1])) {
        --end;
    }
    return std::string(line.substr(start, end - start));
}

std::vector<std::string> splitBy(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, separator.size(), separator) == 0) {
            // A separator first in the text, or right after another, gives an empty piece; i is
            // not advanced past it.
            if (piece.empty()) {
                pieces.emplace_back();
            } else {
                pieces.push_back(piece);
                piece.clear();
                i += separator.size() - 1;
            }
        } else if (i + separator.size() >= text.size()) {
            // The final characters close the last piece here, so text not ending in a separator
            // always pushes it: "p//n" gives "p", "", "n".
            piece.append(text.substr(i, separator.size()));
            pieces.push_back(piece);
            break;
        } else {
            piece.push_back(text[i]);
        }
    }
    return pieces;
}

std::vector<std::string> splitFields(std::string_view text) {
    std::vector<std::string> fields;
    for (std::size_t start = skipBlanks(text, 0); start < text.size();) {
        const std::size_t end = skipWord(text, start);
        fields.emplace_back(text.substr(start, end - start));
        start = skipBlanks(text, end);
    }
    return fields;
}

std::string trimLineEnd(std::string_view text) {
    const std::size_t last = text.find_last_not_of("\r\n");
    // Empty text, or text of only CRs and LFs, comes back unchanged.
    if (last == std::string_view::npos) {
        return std::string(text);
    }
    return std::string(text.substr(0, last + 1));
}

bool parseFloat(const std::string& field, float& value) {
    const char* begin = field.c_str();
    char* end = nullptr;
    // Cleared so that an ERANGE left by an earlier call is not taken for this one.
    errno = 0;
    const double number = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE) {
        return false;
    }
    // Narrowing a finite double beyond the float range is undefined.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        return false;
    }
    // Text such as "inf" passes the checks above and is kept as a non-finite float.
    value = static_cast<float>(number);
    return true;
}

bool parseFloats(const std::vector<std::string>& pieces, std::size_t count, float* values) {
    // Pieces beyond `count` are ignored.
    if (pieces.size() < count) {
        return false;
    }
    std::vector<float> parsed(count);
    for (std::size_t k = 0; k < count; ++k) {
        if (!parseFloat(pieces[k], parsed[k])) {
            return false;
        }
    }
    for (std::size_t k = 0; k < count; ++k) {
        values[k] = parsed[k];
    }
    return true;
}

bool parseInt(const std::string& field, std::int32_t& value) {
    const char* begin = field.c_str();
    char* end = nullptr;
    errno = 0;
    // strtol skips leading whitespace and stops at the first non-digit, so "3abc" reads 3; long
    // may be wider than 32 bits, hence the explicit range test.
    const long number = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    value = static_cast<std::int32_t>(number);
    return true;
}

} // namespace objl

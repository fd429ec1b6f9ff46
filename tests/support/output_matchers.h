// Matchers for the text a process wrote, as death tests see it.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

// Matches text in which every piece appears, each after the one before.
inline ::testing::Matcher<const std::string&> inOrder(std::vector<std::string> pieces) {
    return ::testing::Truly([pieces](const std::string& text) {
        std::size_t at = 0;
        for (const std::string& piece : pieces) {
            at = text.find(piece, at);
            if (at == std::string::npos)
                return false;
            at += piece.size();
        }
        return true;
    });
}

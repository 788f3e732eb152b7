// Names for the cases of a parameterised test, the fourth argument of INSTANTIATE_TEST_SUITE_P: each
// case is listed (and picked with ctest -R) by a short name made of letters, digits and underscores.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// A table whose rows carry their own `name`.
struct CaseName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return info.param.name;
    }
};

// Cases given as text (a file name, an address): the text with each run of other characters made one
// underscore, "Empty" for no text and "None" for a null pointer.
struct TextCaseName {
    std::string operator()(const testing::TestParamInfo<const char*>& info) const
    {
        return info.param ? Identifier(info.param) : "None";
    }
    std::string operator()(const testing::TestParamInfo<std::string>& info) const { return Identifier(info.param); }

    static std::string Identifier(const std::string& text)
    {
        std::string name;
        bool gap = false;
        for (const unsigned char c : text) {
            if (!std::isalnum(c)) {
                gap = !name.empty();
                continue;
            }
            if (gap)
                name += '_';
            name += static_cast<char>(c);
            gap = false;
        }
        return name.empty() ? "Empty" : name;
    }
};

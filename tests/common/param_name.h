// A parameter's text as the name of its test case: every character but
// letters and digits becomes '_' (GoogleTest takes only those and '_').
#pragma once

#include <cctype>
#include <string>
#include <string_view>

inline std::string param_name(std::string_view text) {
    std::string name(text);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

#pragma once
// The name GoogleTest shows for a case of a table: its index and the letters and digits of its description, cut
// to 60 (a test name takes no spaces or punctuation).
#include <cctype>
#include <cstddef>
#include <string>

inline std::string NomeDoCaso(std::size_t indice, const char* descricao) {
    std::string n;
    for (const char* p = descricao; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            n += *p;
    return std::to_string(indice) + "_" + n.substr(0, 60);
}

#pragma once

namespace registers {

// The document kinds of a company, workplace or supplier, by the "TipoDocto" index (0 CPF, 1 CNPJ, 2 CEI):
// number caption, registration caption, mask, all-zero placeholder, short name.
struct TipoDocto {
    const char* numero;
    const char* registro;
    const char* mascara;
    const char* zeros;
    const char* nome;
};
inline constexpr TipoDocto kTipos[] = {
    {"Nº do CPF", "Nº do RG", "999.999.999-99;0; ", "00000000000", "CPF"},
    {"Nº do CNPJ", "Nº  Insc. Estadual", "99.999.999/9999-99;0; ", "00000000000000", "CNPJ"},
    {"Nº do CEI", "Nº do RG", "99.999.99999/9-9;0; ", "000000000000", "CEI"},
};

// An index out of range reads as CNPJ, the kind a new register starts with.
inline const TipoDocto& tipoDe(int indice) { return kTipos[indice >= 0 && indice <= 2 ? indice : 1]; }

}  // namespace registers

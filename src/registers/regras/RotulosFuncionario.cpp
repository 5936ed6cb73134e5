/*
 * Gives an employee dataset's fields their display captions from a fixed table of field-name and
 * caption pairs, skipping any field the dataset lacks.
 */
#include "registers/regras/RotulosFuncionario.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace registers {

void RotulaFuncionario(db::DataSet& funciona) {
    // The employee form's own captions; the fields it shows under no caption of their own are named by what
    // they hold.
    static constexpr struct {
        // Matched through FindField after a Latin-1 conversion, so names stay plain ASCII.
        const char* campo;
        // Read as UTF-8, since captions such as "Código" and "Vínculo" carry accents.
        const char* rotulo;
    } rotulos[] = {
        {"CodCli", "Empresa"},
        {"CodFunc", "Código"},
        {"Nome", "Nome"},
        {"NroRG", "Nº R.G"},
        {"CodSetor", "Setor"},
        {"CodFuncao", "Função"},
        {"DtaInicio", "Início da Função"},
        {"DtaNasc", "Dt.Nascimento"},
        {"DtaAdm", "Dt.Admissão"},
        {"DtaDem", "Dt.Demissão"},
        {"DtaDeslig", "Dt.Desligamento"},
        {"Sexo", "Sexo"},
        {"EstCivil", "Estado Civil"},
        {"NIT", "NIT (PIS/PASEP)"},
        {"Status", "Demitido"},
        {"DtaAlt", "Alteração"},
        {"DtaCad", "Cadastro"},
        {"Vinculo", "Vínculo"},
        {"CodUsuario", "Usuário"},
        {"Afastado", "Afastado(a)"},
        {"CodAtendente", "Quem incluiu"},
        {"Cobrar", "Não Adicionar na Cobrança"},
    };
    // A field the dataset was opened without is skipped rather than failing. This lets the same
    // table serve a dataset with fewer columns.
    for (const auto& r : rotulos)
        if (db::Field* f = funciona.FindField(QString::fromLatin1(r.campo)))
            f->SetDisplayLabel(QString::fromUtf8(r.rotulo));
}

}  // namespace registers

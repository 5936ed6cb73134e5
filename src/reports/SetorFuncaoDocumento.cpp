/*
 * Finds the sector and function text for a document, preferring an open employee form, then an
 * open attendance form, and falling back to the functions table for the function only.
 */
#include "reports/SetorFuncaoDocumento.h"

#include "common/FormulariosAbertos.h"
#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "platform/ui/OpenForms.h"

namespace reports {

SetorFuncao SetorFuncaoDocumento(common::Sessao& sessao, int codFuncao) {
    SetorFuncao r;
    // When the employee form has no sector description yet, DBEdCodSetorExit is called first so
    // that its description gets filled in.
    if (auto* f = sessao.Formularios().as<common::CadastroFuncionario>(QStringLiteral("FrmFunciona"))) {
        if (f->DescricaoSetor().isEmpty())
            f->DBEdCodSetorExit();
        r.Setor = f->DescricaoSetor();
        r.Funcao = f->DescricaoFuncao();
    } else if (const auto* a = sessao.Formularios().as<common::AtendimentoAberto>(QStringLiteral("FrmAtend"))) {
        r.Setor = a->DescricaoSetor();
        r.Funcao = a->DescricaoFuncao();
    }
    // Runs even after a form was found, if that form had no function text; no matching row leaves
    // the function empty, and the sector has no such fallback.
    if (r.Funcao.isEmpty()) {
        const auto rs = sessao.Banco().select(QStringLiteral("SELECT Descricao FROM FUNCOES WHERE CodFuncao = ?"),
                                              {codFuncao});
        if (!rs.rows.isEmpty())
            r.Funcao = rs.rows.first().value(0).toString();
    }
    return r;
}

}  // namespace reports

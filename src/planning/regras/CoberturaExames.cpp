/*
 * Keeps a company's covered-exam rows in step with its planning, through the session's
 * TbCliCobExAux table. IncluiExameCobertura adds a row or marks kinds on an existing one.
 * AtualizaExameCobertura recomputes each kind's mark against the other planned functions in
 * PEREXAMP. RemoveExameCobertura deletes the row once no planned row uses the exam. All three find
 * the row by CodCli and CodExame through LocalizaCobertura. Kind columns hold "0" when the kind
 * applies and "1" when it does not, the reverse sense of the planning's "S".
 */
#include "planning/regras/CoberturaExames.h"

#include <array>

#include "common/Sessao.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"

namespace planning {

namespace {

constexpr int CodExameClinicoCobertura = 0;

// Turns the planning's "S" into the covered table's "0"; any other value gives "1".
QString Pertence(const QString& argumento) {
    return argumento == QLatin1String("S") ? QStringLiteral("0") : QStringLiteral("1");
}

// Each exam kind: its covered-exams column, that column's "covered" flag, the planning's column, and the
// caller's argument for it.
struct ColunaTipo {
    const char* tipo;
    const char* coberto;
    const char* campoPlanejado;
    // A reference into the caller's TiposExame, so the array ColunasTipos returns is usable only
    // while that TiposExame object lives.
    const QString& argumento;
};
std::array<ColunaTipo, 5> ColunasTipos(const TiposExame& tipos) {
    return {{{"ExAd", "ExAdCoberto", "Admissional", tipos.Admissional},
             {"ExDe", "ExDeCoberto", "Demissional", tipos.Demissional},
             {"ExMF", "ExMFCoberto", "MudFuncao", tipos.MudFuncao},
             {"ExPe", "ExPeCoberto", "Periodico", tipos.Periodico},
             {"ExRT", "ExRTCoberto", "RetTrabalho", tipos.RetTrabalho}}};
}

// Opens the table on first use, so callers can locate without knowing whether an earlier call
// already opened it; the search is on the compound key CodCli;CodExame.
bool LocalizaCobertura(db::Table& cobertura, int codCli, int codExame) {
    if (!cobertura.Active())
        cobertura.Open();
    return cobertura.Locate(QStringLiteral("CodCli;CodExame"), {codCli, codExame});
}

}  // namespace

void IncluiExameCobertura(common::Sessao& sessao, int codCli, int codExame, const TiposExame& tipos, db::Currency valor) {
    if (codExame == CodExameClinicoCobertura)
        return;
    db::Table& cobertura = sessao.Cadastros().TbCliCobExAux;
    const auto tiposExame = ColunasTipos(tipos);
    const bool existe = LocalizaCobertura(cobertura, codCli, codExame);
    // Edit or Append runs before the try, so the catch below only cancels a row that really
    // entered edit or insert state.
    if (existe)
        cobertura.Edit();
    else
        cobertura.Append();
    try {
        if (existe) {
            // Another function now asks the exam for more kinds: those kinds join the contract's lists, where their
            // coverage and price can be set; kinds no longer asked are left to the exam dialog, which knows the rest
            // of the planning.
            for (const auto& t : tiposExame)
                if (t.argumento == QLatin1String("S"))
                    cobertura.FieldByName(QString::fromLatin1(t.tipo)).SetAsString(QStringLiteral("0"));
        } else {
            cobertura.FieldByName(QStringLiteral("CodCli")).SetAsInteger(codCli);
            cobertura.FieldByName(QStringLiteral("CodExame")).SetAsInteger(codExame);
            // For example, with Admissional "S" and the other kinds "N", ExAd gets "0", ExDe,
            // ExMF, ExPe and ExRT get "1", and every Ex..Coberto column gets "0".
            for (const auto& t : tiposExame) {
                cobertura.FieldByName(QString::fromLatin1(t.tipo)).SetAsString(Pertence(t.argumento));
                cobertura.FieldByName(QString::fromLatin1(t.coberto)).SetAsString(QStringLiteral("0"));
            }
            cobertura.FieldByName(QStringLiteral("VlrExame")).SetAsCurrency(valor);
        }
        cobertura.Post();
    } catch (...) {
        cobertura.Cancel();  // a failed post leaves no half row in edit or insert state behind
        throw;
    }
}

bool AtualizaExameCobertura(common::Sessao& sessao, int codCli, int codExame, const TiposExame& tipos,
                            const FuncaoPlanejada& funcao) {
    db::Table& cobertura = sessao.Cadastros().TbCliCobExAux;
    if (!LocalizaCobertura(cobertura, codCli, codExame))
        return false;
    const auto tiposExame = ColunasTipos(tipos);
    cobertura.Edit();
    try {
        for (const auto& t : tiposExame) {
            QString valor = QStringLiteral("0");
            // A kind still asked ("S") is written as "0" at once. Any other kind goes to "1" only
            // when no other function asks for it; otherwise its column keeps whatever it held.
            if (t.argumento != QLatin1String("S")) {
                // The %1 column comes from the fixed campoPlanejado entries of ColunasTipos, so it
                // is always one of the five planning columns; every code is a bound parameter.
                const db::ResultSet outra = sessao.Banco().select(
                    QStringLiteral("SELECT 1 FROM PEREXAMP WHERE CodCli = ? AND CodExame = ? AND %1 = 'S' AND NOT "
                                   "(CodPosto = ? AND CodSetor = ? AND CodFuncao = ?) LIMIT 1")
                        .arg(QString::fromLatin1(t.campoPlanejado)),
                    {codCli, codExame, funcao.codPosto, funcao.codSetor, funcao.codFuncao});
                // For example, functions A and B both ask the exam as Periodico and A drops it:
                // the query finds B's row, and ExPe stays as it was.
                if (!outra.rows.isEmpty())
                    continue;  // another function still asks it for this kind
                valor = QStringLiteral("1");
            }
            cobertura.FieldByName(QString::fromLatin1(t.tipo)).SetAsString(valor);
        }
        cobertura.Post();
    } catch (...) {
        cobertura.Cancel();
        throw;
    }
    // True even when every kind was skipped and the post left the row's values unchanged.
    return true;
}

void RemoveExameCobertura(common::Sessao& sessao, int codCli, int codExame) {
    ui::WaitCursor espera;
    // Any PEREXAMP row of the company for this exam, of any function or kind, keeps the covered
    // row. Called while the planned row still exists, this finds it and does nothing.
    const db::ResultSet planejado = sessao.Banco().select(
        QStringLiteral("SELECT 1 FROM PEREXAMP WHERE CodCli = ? AND CodExame = ? LIMIT 1"), {codCli, codExame});
    if (!planejado.rows.isEmpty())
        return;
    db::Table& cobertura = sessao.Cadastros().TbCliCobExAux;
    if (LocalizaCobertura(cobertura, codCli, codExame))
        cobertura.Delete();
}

}  // namespace planning

#include "care/regras/DesfazDesligamento.h"

#include <QString>
#include <QVariant>

#include "platform/db/Table.h"

namespace care {

void DesfazDesligamento::desfazDesligamento(const std::optional<PeriodoFuncionario>& o, const QDate& fimOcupacao,
                                            const QDate& fimSublocacoes) {
    if (o) {
        for (const PeriodoFuncionario& s : sublocacoes(*o, QStringLiteral("DtaFinal = ?"), {DiaOcupacao(fimSublocacoes)}))
            reabreSublocacao(*o, s, fimSublocacoes);
        excluiHistoricoPPP(*o, false, fimOcupacao);
    }
    atribui(funcionario_, "DtaDem", QVariant());
    atribui(funcionario_, "DtaDeslig", QVariant());
    atribui(funcionario_, "Status", QStringLiteral("0"));
    if (!o)
        return;
    exec(QStringLiteral("UPDATE FuncSTFC SET DtaFinal = NULL WHERE ") + CondicaoOcupacao, chave(*o));
    // Only the planning's description, which the leaving stored: an earlier text it left in place (the planning
    // described nothing) is the occupation's own.
    if (o->preenche != QLatin1String("0"))
        exec(QStringLiteral("DELETE FROM HRASTFC WHERE ") + CondicaoOcupacao +
                 QStringLiteral(" AND Atividades IN (SELECT AtividadeCBO FROM STFCObs WHERE CodCli = ? AND CodPosto = ? "
                                "AND CodSetor = ? AND CodFuncao = ?)"),
             chave(*o) + QVariantList{codCli_, o->posto, o->setor, o->funcao});
}

void DesfazDesligamento::reabreSublocacao(const PeriodoFuncionario& o, const PeriodoFuncionario& s, const QDate& fim) {
    excluiHistoricoPPP(s, false, fim);
    exec(QStringLiteral("UPDATE FuncPos SET DtaFinal = NULL WHERE ") + CondicaoSublocacao, chaveSublocacao(o, s));
}

void DesfazDesligamento::excluiHistoricoPPP(const PeriodoFuncionario& periodo, bool todo, const QDate& fimGerado) {
    const QVariantList chave6 = chaveHistorico(periodo);
    if (todo) {
        exec(QStringLiteral("DELETE FROM HEPIAG WHERE ") + CondicaoOcupacao, chave6);
        exec(QStringLiteral("DELETE FROM HFUNSTFC WHERE ") + CondicaoOcupacao, chave6);
        return;
    }
    if (!fimGerado.isValid())
        return;
    const auto gerados = linhas(QStringLiteral("SELECT CodRisco, CodAgRisco, DtaInicioAg FROM HFUNSTFC WHERE ") +
                                    CondicaoOcupacao + QStringLiteral(" AND TipoOrigem = '0' AND DtaFinal = ?"),
                                chave6 + QVariantList{DiaOcupacao(fimGerado)});
    const QString doAgente = CondicaoOcupacao + QStringLiteral(" AND CodRisco = ? AND CodAgRisco = ? AND DtaInicioAg = ?");
    for (const QVariantList& g : gerados) {
        const QVariantList chave9 = chave6 + QVariantList{g.value(0), g.value(1), DiaOcupacao(DataLidaOcupacao(g.value(2)))};
        exec(QStringLiteral("DELETE FROM HEPIAG WHERE ") + doAgente + QStringLiteral(" AND DtaFinal = ?"),
             chave9 + QVariantList{DiaOcupacao(fimGerado)});
        exec(QStringLiteral("DELETE FROM HFUNSTFC WHERE ") + doAgente, chave9);
    }
}

}  // namespace care

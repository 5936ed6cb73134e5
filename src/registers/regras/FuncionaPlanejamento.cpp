/*
 * Reads an occupation's exam planning and risk-agent planning. It takes the head office's sector
 * and function first and then each open sub-location, keeping the first row found for each exam or
 * agent. It also holds helpers for the exam-type columns, the company's workplace list, the PPP
 * final-date check and the PPP file path.
 */
#include "registers/regras/FuncionaPlanejamento.h"

#include <QSet>

#include "common/DateHelpers.h"
#include "platform/db/Database.h"
#include "platform/os/ProgramPath.h"
#include "common/Utf8.h"

namespace registers {

namespace {

using common::u;

// The exams query selects these columns in this order. Result position i is therefore column i,
// and the exam description appended after them is read at position size().
const QStringList kColunasExame{"CodExame",       "Admissional",     "Demissional",   "MudFuncao",
                                "Periodico",      "RetTrabalho",     "TConvocacao",   "LimInfIdade",
                                "RepLimInfMeses", "LimInterIdade",   "RepInterMeses", "LimSupIdade",
                                "RepSupMeses",    "RepAposAdmissao", "LimTempFuncao", "RepLimInfTempFuncaoM",
                                "RepLimSupTempFuncaoM", "ValidExD",  "ValidadeExD",   "TipoValidadeExD",
                                "PPP"};

// The workplace, sector and function of each open sub-location of the occupation.
QList<QVariantList> sublocacoesAbertas(db::Database& banco, const OcupacaoAtual& o) {
    // Only sub-locations still open (DtaFinal IS NULL) under the head-office occupation (CodPosto
    // 0) are read. The date is bound as ISO text, and column 3 (ASO) is used only by
    // RiscosExistentes.
    return banco
        .select(QStringLiteral("SELECT CodPostoSub, CodSetorSub, CodFuncaoSub, ASO FROM FuncPos WHERE CodCli = ? AND "
                               "CodFunc = ? AND CodPosto = 0 AND CodSetor = ? AND CodFuncao = ? AND DtaInicio = ? AND "
                               "DtaFinal IS NULL ORDER BY CodPostoSub, CodSetorSub, CodFuncaoSub, DtaInicioSub"),
                {o.codCli, o.codFunc, o.codSetor, o.codFuncao, o.inicio.toString(Qt::ISODate)})
        .rows;
}

}  // namespace

// An exam already listed is skipped. Because the head office is read first, its planning of an
// exam wins over a sub-location's planning of the same exam.
QList<ProcedimentoPlanejado> ProcedimentosPlanejados(db::Database& banco, const OcupacaoAtual& o) {
    QList<ProcedimentoPlanejado> r;
    QSet<int> listados;
    const QString colunas = QStringLiteral("e.") + kColunasExame.join(QStringLiteral(", e."));
    const auto inclui = [&](int posto, const QVariant& setor, const QVariant& funcao) {
        const db::ResultSet linhas = banco.select(
            QStringLiteral("SELECT ") + colunas +
                QStringLiteral(", x.Descricao FROM PEREXAMP e LEFT JOIN EXAMES x ON x.CodExame = e.CodExame WHERE "
                               "e.CodCli = ? AND e.CodPosto = ? AND e.CodSetor = ? AND e.CodFuncao = ? ORDER BY "
                               "e.CodExame"),
            {o.codCli, posto, setor, funcao});
        for (const QVariantList& l : linhas.rows) {
            const int exame = l.value(0).toInt();
            if (listados.contains(exame))
                continue;
            listados.insert(exame);
            ProcedimentoPlanejado p{posto, exame, l.value(kColunasExame.size()).toString(), {}};
            for (int i = 0; i < kColunasExame.size(); ++i)
                p.valores.insert(kColunasExame.at(i), l.value(i));
            r.append(p);
        }
    };
    // An occupation with sector 0 has no planning and gives an empty list.
    if (o.codSetor == 0)
        return r;
    inclui(0, o.codSetor, o.codFuncao);
    for (const QVariantList& s : sublocacoesAbertas(banco, o))
        inclui(s.value(0).toInt(), s.value(1), s.value(2));
    return r;
}

// Maps the exam types 1 to 5 to their planning columns; for example, 4 gives "Periodico". Any
// other number gives an empty string, which ProcedimentoVale treats as never valid.
QString ColunaTipoExame(int tipo) {
    static const char* const colunas[] = {"Admissional", "Demissional", "MudFuncao", "Periodico", "RetTrabalho"};
    return tipo >= 1 && tipo <= 5 ? QString::fromLatin1(colunas[tipo - 1]) : QString();
}

// The procedure must be marked "S" for the type. A head-office procedure (codPosto 0) or a
// codPosto of 0 matches every workplace. Otherwise the workplaces must be equal: a procedure of
// workplace 3 checked for workplace 5 gives false.
bool ProcedimentoVale(const ProcedimentoPlanejado& p, int tipo, int codPosto) {
    const QString coluna = ColunaTipoExame(tipo);
    if (coluna.isEmpty() || p.valores.value(coluna).toString() != QLatin1String("S"))
        return false;
    return codPosto == 0 || p.codPosto == 0 || p.codPosto == codPosto;
}

// Only agents whose planning row and whose risk are both marked ASO '0' are listed. Duplicates are
// found by the pair (risk, agent), and the first workplace read keeps it.
QList<RiscoPlanejado> RiscosExistentes(db::Database& banco, const OcupacaoAtual& o, bool comSublocacoes) {
    QList<RiscoPlanejado> r;
    QSet<QPair<int, int>> listados;
    const auto inclui = [&](int posto, const QVariant& setor, const QVariant& funcao) {
        const db::ResultSet linhas = banco.select(
            QStringLiteral("SELECT a.CodRisco, a.CodAgRisco, a.Intensidade1, a.Intensidade2 FROM AGRISCOP a JOIN RISCOS "
                           "r ON r.CodRisco = a.CodRisco WHERE a.CodCli = ? AND a.CodPosto = ? AND a.CodSetor = ? AND "
                           "a.CodFuncao = ? AND a.ASO = '0' AND r.ASO = '0' ORDER BY a.CodRisco, a.CodAgRisco"),
            {o.codCli, posto, setor, funcao});
        for (const QVariantList& l : linhas.rows) {
            const QPair<int, int> par{l.value(0).toInt(), l.value(1).toInt()};
            if (listados.contains(par))
                continue;
            listados.insert(par);
            r.append({posto, par.first, par.second, l.value(2), l.value(3)});
        }
    };
    if (o.codSetor == 0)
        return r;
    inclui(0, o.codSetor, o.codFuncao);
    if (!comSublocacoes)
        return r;
    for (const QVariantList& s : sublocacoesAbertas(banco, o)) {
        const int posto = s.value(0).toInt();
        const db::ResultSet aso = banco.select(
            QStringLiteral("SELECT ASO FROM PostoTra WHERE CodCli = ? AND CodPosto = ?"), {o.codCli, posto});
        // A sub-location's agents count only when both its workplace's ASO and its own ASO are
        // "0". A workplace missing from PostoTra reads as an empty string and is skipped.
        if (aso.rows.value(0).value(0).toString() == QLatin1String("0") &&
            s.value(3).toString() == QLatin1String("0"))
            inclui(posto, s.value(1), s.value(2));
    }
    return r;
}

// Quotes are removed from the head-office label. The list is then sorted by name in the locale's
// order, so the "Matriz (...)" entry (code 0) sorts by its label among the rest, and stable_sort
// keeps equal names in the order they were read.
QList<std::pair<int, QString>> PostosDaEmpresa(db::Database& banco, int codCli, const QString& fantasia) {
    QString nome = fantasia;
    nome.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    QList<std::pair<int, QString>> r{{0, u("Matriz (") + nome + u(")")}};
    for (const QVariantList& l :
         banco.select(QStringLiteral("SELECT CodPosto, Nome FROM PostoTra WHERE CodCli = ? AND CodPosto <> 0"), {codCli})
             .rows)
        r.append({l.value(0).toInt(), l.value(1).toString()});
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.second, b.second) < 0;
    });
    return r;
}

// Returns an empty string on success, and otherwise the message to show. `data` is written only on
// success and only when it is given. A final date equal to the start is refused too: a start of
// 2020-01-10 with a final date of 2020-01-10 fails.
QString VerificaDataFinalPPP(const QString& texto, const QDate& inicioOcupacao, QDate* data) {
    if (common::DataVazia(texto) || texto.trimmed().isEmpty())
        return u("é obrigatório o preenchimento da Data Final do PPP.");
    QDate d;
    try {
        d = common::ValidaData(texto);
    } catch (const common::DateError& e) {
        return QString::fromStdString(e.what());
    }
    if (inicioOcupacao.isValid() && d <= inicioOcupacao)
        return u("a Data Final não pode ser menor ou igual a Data do Inicio.");
    if (data)
        *data = d;
    return {};
}

// A blank trade name falls back to the company's code. The file is named after the employee with
// the code in parentheses; for example, "Ana" with code 42 gives "Ana (42).pdf" under "PPP(s)".
QString ArquivoPPP(const QString& pastaDocumentos, const QString& fantasia, int codCli, const QString& nome,
                   int codFunc) {
    const QString empresa = fantasia.trimmed().isEmpty() ? QString::number(codCli) : fantasia.trimmed();
    return os::mapProgramPath(pastaDocumentos, QStringLiteral("PPP(s)\\"),
                              {empresa, nome.trimmed() + QStringLiteral(" (") + QString::number(codFunc) +
                                            QStringLiteral(").pdf")});
}

}  // namespace registers

#include "planning/CronogramaAcoes.h"

#include <QColor>

#include <algorithm>

#include "common/EngineHelpers.h"
#include "common/MesAbreviado.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/os/SwallowedError.h"

namespace planning {

namespace {

// A priority is the month of the schedule the measure is due in, typed as text ("1" .. "12", "01" ..).
const QString PrioridadesValidas = QStringLiteral(
    "('1','2','3','4','5','6','7','8','9','10','11','12','01','02','03','04','05','06','07','08','09')");

constexpr int MesesNoAno = 12;

}  // namespace

CronogramaAcoes::CronogramaAcoes(common::Sessao& sessao) : sessao_(sessao), TbCronograma(&sessao.DBVesk2008) {}

CronogramaAcoes::~CronogramaAcoes() {
    try {
        Apaga();
    } catch (...) {
        os::logSwallowed("dropping the schedule's work table");
    }
}

void CronogramaAcoes::Monta(int codCli, int codPosto) {
    db::Database& banco = sessao_.Banco();
    if (nome_.isEmpty())
        nome_ = common::CriaTabelaTemporaria(sessao_, TbCronograma, QStringLiteral("gr_"));
    else
        banco.exec(QStringLiteral("DELETE FROM ") + nome_);
    // One statement over the place's measures of every level: a row per month and measure, in the state of its
    // first measure row in key order (each found by walking the key from the start of the place); other
    // priorities give none. The months are read from the place's distinct priority texts ("1" and "01" meet). The month is read only from a priority that is one (the CASE keeps the conversion
    // from ever seeing another text).
    const auto mes = [](const QString& tabela) {
        return QStringLiteral("CASE WHEN trim(%1.Prioridade) IN %2 THEN CAST(trim(%1.Prioridade) AS INTEGER) END")
            .arg(tabela, PrioridadesValidas);
    };
    banco.exec(QStringLiteral("INSERT INTO ") + nome_ +
                   QStringLiteral(" (Mes, CodAcoesMet, Concluido) SELECT m.Mes, m.CodAcoesMet, (SELECT CASE WHEN "
                                  "d.DtaExecucao IS NULL THEN '1' ELSE '0' END FROM CLIACMET d WHERE d.CodCli = ? AND "
                                  "d.CodPosto = ? AND d.CodAcoesMet = m.CodAcoesMet AND ") +
                   mes(QStringLiteral("d")) +
                   QStringLiteral(" = m.Mes ORDER BY d.CodSetor, d.CodFuncao, d.CodRisco, d.CodAgRisco LIMIT 1) FROM "
                                  "(SELECT DISTINCT ") +
                   mes(QStringLiteral("p")) +
                   QStringLiteral(" AS Mes, p.CodAcoesMet FROM (SELECT DISTINCT c.Prioridade, c.CodAcoesMet FROM CLIACMET c "
                                  "WHERE c.CodCli = ? AND c.CodPosto = ? AND c.CodAcoesMet IS NOT NULL) p) m WHERE m.Mes IS "
                                  "NOT NULL"),
               {codCli, codPosto, codCli, codPosto});
}

void CronogramaAcoes::Apaga() { common::ApagaTabelaTemporaria(TbCronograma, nome_); }

QStringList CronogramaAcoes::Meses(const QDate& inicio) {
    const int primeiro = inicio.isValid() ? inicio.month() : MesesNoAno;
    QStringList meses;
    for (int i = 0; i < MesesNoAno; ++i)
        meses << common::MesAbreviado((primeiro - 1 + i) % MesesNoAno + 1);
    return meses;
}

chart::Chart CronogramaAcoes::Grafico(const QStringList& meses) const {
    chart::Chart c;
    c.legend.visible = true;
    c.legend.position = chart::Legend::Bottom;
    c.background = Qt::white;
    c.gradientEnd = QColor(0, 128, 192);
    c.x.minimum = 0;
    c.x.maximum = MesesNoAno + 0.5;
    c.x.opposite = true;
    for (int i = 0; i < meses.size(); ++i)
        c.x.ticks.push_back({static_cast<double>(i + 1), meses[i]});
    chart::BarSeries previsto;
    previsto.name = QStringLiteral("Previsto");
    previsto.color = Qt::red;
    chart::BarSeries concluido;
    concluido.name = common::u("Concluído");
    concluido.color = Qt::blue;
    concluido.fill = Qt::white;
    // Rows from the top in the schedule's order: by month, then measure.
    c.y.inverted = true;
    c.y.grid = false;
    if (!nome_.isEmpty()) {
        const db::ResultSet linhas = sessao_.Banco().select(
            QStringLiteral("SELECT g.Mes, g.Concluido, a.Descricao FROM ") + nome_ +
            QStringLiteral(" g LEFT JOIN AcoesMet a ON a.CodAcoesMet = g.CodAcoesMet ORDER BY g.Mes, g.CodAcoesMet"));
        double linha = 0;
        for (const QVariantList& r : linhas.rows) {
            const int mes = r.value(0).toInt();
            const bool feito = r.value(1).toString() == QLatin1String("0");
            (feito ? concluido : previsto).bars.push_back({linha, 0, static_cast<double>(mes), feito ? QString::number(mes) : QString()});
            c.y.ticks.push_back({linha, r.value(2).toString()});
            ++linha;
        }
    }
    c.y.minimum = -0.5;
    c.y.maximum = std::max<double>(c.y.ticks.size(), 1) - 0.5;
    c.bars = {std::move(previsto), std::move(concluido)};
    return c;
}

}  // namespace planning

/*
 * Builds the PPRA Annex II schedule report for one client and post. The constructor binds the
 * context's client and post to TbCliAcMetAux, opens it and makes it the report's data set, and
 * lays out the bands. Only after that does it write the twelve month headings into the labels that
 * montaBandas created. For each row, the detail band's BeforePrint fills three memos: the action's
 * description, the place from TextoLocal, and the observation or else the methodology. The heading
 * and detail bands share the column table and width constants, so their cells line up.
 */
#include "reports/UPAcoesMet.h"

#include <QSet>

#include "common/MesAbreviado.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "reports/CabecalhoPrograma.h"

namespace reports {

namespace {

using common::u;

constexpr double kLarguraAcoes = 277;
constexpr double kMesAcoes = 13;        // each month cell
// The month cells take the right end of the page: 277 − 12 × 13 = 121, so the twelve cells span
// 121 to 277.
constexpr double kInicioMesesAcoes = kLarguraAcoes - 12 * kMesAcoes;

struct ColunaAcoes {
    const char* titulo;
    const char* memo;
    double esquerda, largura;
};
// The left edges chain: 0 + 46 = 46 and 46 + 38 = 84. The last width, 121 − 84 = 37, ends the text
// columns exactly where the month cells start. The memo name also names the heading label
// (prefixed "QRLbTit") and the detail frame (prefixed "QRShape").
constexpr ColunaAcoes kColunasAcoes[] = {{"AÇÔES PLANEJADAS", "QRMemoDescricao", 0, 46},
                                         {"Local", "QRMemoLocal", 46, 38},
                                         {"Meta / Objetivo", "QRMemoMetodologia", 84, kInicioMesesAcoes - 84}};

}  // namespace

QStringList CabecalhosMesesAcoes(const QDate& inicio) {
    QDate d = inicio.isValid() ? inicio : QDate(1899, 12, 30);
    // Only month and year matter, so the day is pinned to the first and each addMonths step lands
    // on the first of the next month.
    d = QDate(d.year(), d.month(), 1);
    QStringList meses;
    // The year is shown in two digits: 2008 % 100 = 8, padded to "08". A start of 15/11/2008 gives
    // headings for 11/2008 through 10/2009.
    for (int i = 0; i < 12; ++i, d = d.addMonths(1))
        meses << common::MesAbreviado(d.month()) + QLatin1Char('/') +
                     QString::number(d.year() % 100).rightJustified(2, QLatin1Char('0'));
    return meses;
}

TQRListFrmAcoesMet::TQRListFrmAcoesMet(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes)
    : common::FormRelatorio(sessao), TbCliAcMetAux(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      contexto_(LeContextoDocumento(sessao, opcoes)) {
    Title = QStringLiteral("Vesk - ANEXO II");
    Page.Orientation = QPageLayout::Landscape;
    // The company's actions and goals, and the measures of other levels scheduled on their own.
    TbCliAcMetAux.SQL = {QStringLiteral(
        "SELECT m.CodCli, m.CodPosto, m.CodSetor, m.CodFuncao, m.CodRisco, m.CodAgRisco, m.CodAcoesMet, "
        "m.TipoAcoesMet, m.Cronograma, a.Descricao, a.Metodologia, o.Obs, s.Descricao AS DscSetor, "
        "f.Descricao AS DscFuncao FROM CLIACMET m LEFT OUTER JOIN AcoesMet a ON a.CodAcoesMet = m.CodAcoesMet "
        "LEFT OUTER JOIN CliAcObs o ON o.CodCli = m.CodCli AND o.CodPosto = m.CodPosto AND o.CodSetor = m.CodSetor "
        "AND o.CodFuncao = m.CodFuncao AND o.CodRisco = m.CodRisco AND o.CodAgRisco = m.CodAgRisco AND "
        "o.CodAcoesMet = m.CodAcoesMet LEFT OUTER JOIN SETORES s ON s.CodSetor = m.CodSetor LEFT OUTER JOIN "
        "FUNCOES f ON f.CodFuncao = m.CodFuncao WHERE m.CodCli = :CODCLI AND m.CodPosto = :CODPOSTO AND "
        "(m.TipoAcoesMet = '4' OR (m.TipoAcoesMet <> '4' AND m.Cronograma = '1')) ORDER BY m.CodSetor, "
        "m.CodFuncao, m.CodRisco, m.CodAgRisco, m.CodAcoesMet")};
    // Parameters are bound before Open. The filter keeps type '4' rows whatever their schedule,
    // and other types only when Cronograma is '1'. The ordering brings the rows of one sector and
    // function together.
    TbCliAcMetAux.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(contexto_.CodCli);
    TbCliAcMetAux.ParamByName(QStringLiteral("CODPOSTO")).SetAsInteger(contexto_.CodPosto);
    TbCliAcMetAux.Open();
    DataSet = &TbCliAcMetAux;
    montaBandas();
    // The headings are written after montaBandas because QRLbMes holds null pointers until the
    // bands create its labels. The start date is the context's "DtaPPRA" date.
    const QStringList meses = CabecalhosMesesAcoes(contexto_.DataDoModo("DtaPPRA"));
    for (int i = 0; i < 12; ++i)
        QRLbMes[i]->Caption = meses.at(i);
}

TQRListFrmAcoesMet::~TQRListFrmAcoesMet() = default;

// Reads the row where the report has positioned TbCliAcMetAux. Because of the main query's filter,
// the first branch only serves type '4' rows whose Cronograma is not '1'. Type '4' rows scheduled
// with '1' fall through both branches and print "GERAL".
QString TQRListFrmAcoesMet::TextoLocal() {
    const db::Query& r = TbCliAcMetAux;
    const QString tipo = r[QStringLiteral("TipoAcoesMet")].AsString();
    QStringList linhas;
    if (r[QStringLiteral("Cronograma")].AsString() != QLatin1String("1")) {
        // The places of the measures tied to this company action, each once; a sector heads its functions.
        const db::ResultSet medidas = Sessao().Banco().select(
            QStringLiteral("SELECT m.TipoAcoesMet, m.CodSetor, m.CodFuncao, s.Descricao, f.Descricao FROM CLIACMET m "
                           "LEFT OUTER JOIN SETORES s ON s.CodSetor = m.CodSetor LEFT OUTER JOIN FUNCOES f ON "
                           "f.CodFuncao = m.CodFuncao WHERE m.CodCli = ? AND m.CodPosto = ? AND m.TipoAcoesMet <> '4' "
                           "AND m.Cronograma = '2' AND m.CodAcoesEmp = ? ORDER BY m.CodSetor, m.CodFuncao, "
                           "m.CodRisco, m.CodAgRisco, m.CodAcoesMet"),
            {contexto_.CodCli, contexto_.CodPosto, r[QStringLiteral("CodAcoesMet")].Value()});
        // The tied measures are other-type rows with Cronograma '2' whose CodAcoesEmp is this
        // row's CodAcoesMet. Keys carry an "S" or "F" prefix so sector and function places never
        // collide. A sector-level measure in sector 5 keys "S5", a function-level one in sector 5,
        // function 7 keys "F5/7", and a repeat at either place adds nothing.
        QSet<QString> registrados;
        // Only function-level rows update this value, so a sector heading is written before the
        // first function of each new sector. Since it starts at 0, the first function row writes
        // its heading unless its sector code is 0.
        QVariant setorAnterior = 0;
        for (const QVariantList& m : medidas.rows) {
            // Type "3" rows are sector-level and print the sector description (column 3) alone.
            // Other rows print the function description (column 4) under their sector.
            const bool doSetor = m.at(0).toString() == QLatin1String("3");
            const QString lugar = doSetor ? m.at(1).toString() : m.at(1).toString() + QLatin1Char('/') + m.at(2).toString();
            if (registrados.contains((doSetor ? QStringLiteral("S") : QStringLiteral("F")) + lugar))
                continue;
            registrados.insert((doSetor ? QStringLiteral("S") : QStringLiteral("F")) + lugar);
            if (doSetor) {
                linhas << m.at(3).toString();
                continue;
            }
            if (m.at(1).toInt() != setorAnterior.toInt()) {
                linhas << m.at(3).toString();
                setorAnterior = m.at(1);
            }
            linhas << m.at(4).toString();
        }
    } else if (tipo != QLatin1String("4")) {
        linhas << r[QStringLiteral("DscSetor")].AsString();
        if (tipo != QLatin1String("3"))
            linhas << r[QStringLiteral("DscFuncao")].AsString();
    }
    const QString texto = linhas.join(QLatin1Char('\n'));
    // Empty or blank text prints as "GERAL". This includes a place whose descriptions are all
    // empty, since joining them leaves only line breaks.
    return texto.trimmed().isEmpty() ? QStringLiteral("GERAL") : texto;
}

// Lays out the header, title, column headings, detail and footer bands on width L. Per-row values
// are filled later by the detail band's BeforePrint.
void TQRListFrmAcoesMet::montaBandas() {
    const double L = kLarguraAcoes;
    auto& cab = AdicionaCabecalhoPrograma(Sessao(), *this, QStringLiteral("PPRA"),
                                          u("Programa de Prevenção de Riscos Ambientais"), QStringLiteral("ANEXO II"), L);
    auto& cabLocal = cab.AddChild(QStringLiteral("ChildBandCronograma"), 7);
    auto& cron = cabLocal.AddLabel(QStringLiteral("QRLbCronograma"), {0, 1, L, 5},
                                   u("Cronograma Anual de Ações Preventivas / Corretivas"));
    cron.Font.bold = true;
    cron.Alignment = Qt::AlignHCenter;
    // Without a post, the title band already shows the schedule title, so this child band is
    // collapsed to zero height.
    if (!contexto_.Posto)
        cabLocal.Height = 0;

    auto& titulo = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 17);
    QRLbLocal = &titulo.AddLabel(QStringLiteral("QRLbLocal"), {0, 1, L, 6},
                                 contexto_.Posto ? QStringLiteral("Posto de Trabalho - ") + contexto_.TextoLocal("Nome")
                                                 : u("Cronograma Anual de Ações Preventivas / Corretivas"));
    QRLbLocal->Font.bold = true;
    QRLbLocal->Font.pointSize = 11;
    QRLbLocal->Alignment = Qt::AlignHCenter;
    auto& aviso = titulo.AddLabel(QStringLiteral("QRLbAviso"), {0, 9, L, 6},
                                  u("As ações abaixo serão executadas nos meses que a empresa escolher; as datas de "
                                    "execução ficam a critério do empregador, que as registra no cronograma."));
    aviso.Font.pointSize = 8;
    aviso.WordWrap = true;

    // The headings are 12 high. The three text titles span the full height, while the month area
    // is split: the planning title on top (0–6) and the month labels below (6–12). Month i starts
    // at 121 + 13i, so the twelfth runs from 264 to 277.
    auto& colunas = AddBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 12);
    for (const ColunaAcoes& c : kColunasAcoes) {
        auto& t = colunas.AddLabel(QStringLiteral("QRLbTit") + QString::fromLatin1(c.memo), {c.esquerda, 0, c.largura, 12},
                                   u(c.titulo));
        t.Font.bold = true;
        t.Font.pointSize = 8;
        t.Alignment = Qt::AlignCenter;
        t.Frame.all();
    }
    auto& plan = colunas.AddLabel(QStringLiteral("QRLbPlanejamento"), {kInicioMesesAcoes, 0, 12 * kMesAcoes, 6},
                                  u("PLANEJAMENTO ANUAL DE AÇÕES PREVENTIVAS / CORRETIVAS"));
    plan.Font.bold = true;
    plan.Font.pointSize = 7;
    plan.Alignment = Qt::AlignCenter;
    plan.Frame.all();
    for (int i = 0; i < 12; ++i) {
        QRLbMes[i] = &colunas.AddLabel(QStringLiteral("QRLbMes%1").arg(i + 1),
                                       {kInicioMesesAcoes + i * kMesAcoes, 6, kMesAcoes, 6}, QString());
        QRLbMes[i]->Font.pointSize = 7;
        QRLbMes[i]->Alignment = Qt::AlignCenter;
        QRLbMes[i]->Frame.all();
    }

    // A row framed to its tallest text: the memos grow the band and every cell's frame follows it.
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("QRBandDetalhe"), 6);
    // Arrays are captured by copy, so the BeforePrint lambda keeps these three pointers after this
    // function returns.
    report::Memo* memos[3];
    for (int i = 0; i < 3; ++i) {
        const ColunaAcoes& c = kColunasAcoes[i];
        // Each column gets a frame that stretches with the band and a memo inset by 1 on each side
        // and at the top, so every frame grows to the tallest memo.
        det.Add<report::Shape>(QStringLiteral("QRShape") + QString::fromLatin1(c.memo), QRectF(c.esquerda, 0, c.largura, 6),
                               report::Shape::Rectangle)
            .StretchWithBand = true;
        memos[i] = &det.Add<report::Memo>(QString::fromLatin1(c.memo), QRectF(c.esquerda + 1, 1, c.largura - 2, 4));
        memos[i]->AutoStretch = true;
        memos[i]->Font.pointSize = 7;
    }
    // The month cells are frames only and print blank.
    for (int i = 0; i < 12; ++i)
        det.Add<report::Shape>(QStringLiteral("QRMemoMes%1").arg(i + 1),
                               QRectF(kInicioMesesAcoes + i * kMesAcoes, 0, kMesAcoes, 6), report::Shape::Rectangle)
            .StretchWithBand = true;
    // Runs once per row, with TbCliAcMetAux on that row. A blank observation falls back to the
    // methodology.
    det.BeforePrint = [this, memos](report::Band&, bool&) {
        const db::Query& r = TbCliAcMetAux;
        memos[0]->Lines = r[QStringLiteral("Descricao")].AsString();
        memos[1]->Lines = TextoLocal();
        const QString obs = r[QStringLiteral("Obs")].AsString();
        memos[2]->Lines = obs.trimmed().isEmpty() ? r[QStringLiteral("Metodologia")].AsString() : obs;
    };
    AdicionaRodapePrograma(Sessao(), *this, L);
}

}  // namespace reports

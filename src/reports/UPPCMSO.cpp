/*
 * Builds the landscape PCMSO annex for one company workplace: one row per active sector/function
 * marked for the PCMSO, with its risk types, agents, exams and exam schedule. The constructor
 * opens Query1 with those rows, reads the dismissal-exam validity parameter in leParametro, and
 * builds the bands in montaBandas. Before each print, lePlanejamento loads maps keyed
 * "sector/function". The detail band's BeforePrint then fills its six memos from those maps for
 * Query1's current row. A group on CODSETOR closes each sector with its medical note when the
 * sector allows one.
 */
#include "reports/UPPCMSO.h"

#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "reports/regras/TextosPlanejamento.h"

namespace reports {

namespace {

using common::u;

// The landscape printing width; the last column ends at 202 + 75 = 277.
constexpr double kLarguraPCMSO = 277;

// The columns of the annex: left edge and width.
struct ColunaPCMSO {
    const char* titulo;
    double esquerda, largura;
};
// Each left edge equals the previous edge plus its width, so the columns touch with no gaps.
constexpr ColunaPCMSO kColunasPCMSO[] = {{"Setor de Trabalho", 0, 34},
                                        {"Cargo", 34, 40},
                                        {"Tipo de Risco", 74, 24},
                                        {"Agente de Risco", 98, 54},
                                        {"Controles Médicos e Exames Laboratoriais", 152, 50},
                                        {"Periodicidade", 202, 75}};

// The memo is inset by 1 on each side of its column: column 3 (98, 54) gives x = 99 and width 52.
// AutoStretch lets the tallest memo set the row height.
report::Memo& memoPCMSO(report::Band& b, const char* nome, int coluna) {
    const ColunaPCMSO& c = kColunasPCMSO[coluna];
    auto& m = b.Add<report::Memo>(QString::fromLatin1(nome), QRectF(c.esquerda + 1, 1, c.largura - 2, 4));
    m.AutoStretch = true;
    m.Font.pointSize = 7;
    return m;
}

// Setor 12 with funcao 5 gives the key "12/5". A null on either side gives an empty key.
QString chavePCMSO(const QVariant& setor, const QVariant& funcao) {
    if (setor.isNull() || funcao.isNull())
        return {};
    return QString::number(setor.toLongLong()) + QLatin1Char('/') + QString::number(funcao.toLongLong());
}

}  // namespace

TQRListFrmPCMSO::TQRListFrmPCMSO(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes)
    : common::FormRelatorio(sessao), Query1(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      contexto_(LeContextoDocumento(sessao, opcoes)) {
    Title = QStringLiteral("Vesk - Anexo do PCMSO");
    // Landscape orientation is what gives room for the 277 width.
    Page.Orientation = QPageLayout::Landscape;

    // The mode's DtaPCMSO is used when valid, otherwise today; only its year reaches the header.
    QDate documento = sessao.Relogio().today();
    if (contexto_.DataDoModo("DtaPCMSO").isValid())
        documento = contexto_.DataDoModo("DtaPCMSO");
    const QString ano = QString::number(documento.year());
    const QString cabecalho = contexto_.Posto
                                  ? QStringLiteral("Posto de Trabalho - ") + contexto_.TextoLocal("Nome") +
                                        QStringLiteral(" - ") + ano
                                  : contexto_.TextoEmpresa("Nome") + QStringLiteral(" - ") + ano;

    // Two sectors of one print order, or two functions of one name, each keep their rows together.
    Query1.SQL = {QStringLiteral(
        "SELECT FUNCAOST.CODCLI, FUNCAOST.CODPOSTO, FUNCAOST.CODSETOR, FUNCAOST.CODFUNCAO, SETORTRA.ORDEM, "
        "SETORTRA.IMPROBS, SETORES.DESCRICAO AS DSCSETOR, FUNCOES.DESCRICAO AS DSCFUNCAO FROM FUNCAOST "
        "INNER JOIN SETORTRA ON FUNCAOST.CODCLI = SETORTRA.CODCLI AND FUNCAOST.CODPOSTO = SETORTRA.CODPOSTO AND "
        "FUNCAOST.CODSETOR = SETORTRA.CODSETOR LEFT OUTER JOIN SETORES ON FUNCAOST.CODSETOR = SETORES.CODSETOR "
        "LEFT OUTER JOIN FUNCOES ON FUNCAOST.CODFUNCAO = FUNCOES.CODFUNCAO WHERE FUNCAOST.CODCLI = :CODCLI AND "
        "FUNCAOST.CODPOSTO = :CODPOSTO AND FUNCAOST.STATUS = '0' AND FUNCAOST.IMPRPCMSO = '0' AND "
        "SETORTRA.STATUS = '0' AND SETORTRA.IMPRPCMSO = '0' ORDER BY SETORTRA.ORDEM, FUNCAOST.CODSETOR, "
        "FUNCOES.DESCRICAO, FUNCAOST.CODFUNCAO")};
    Query1.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(contexto_.CodCli);
    Query1.ParamByName(QStringLiteral("CODPOSTO")).SetAsInteger(contexto_.CodPosto);
    Query1.Open();
    DataSet = &Query1;

    // The parameter is read before the detail band can need it. The caption is set after
    // montaBandas because that call creates QRLbEmpresa.
    leParametro();
    montaBandas();
    QRLbEmpresa->Caption = cabecalho;
}

TQRListFrmPCMSO::~TQRListFrmPCMSO() = default;

// Only the dismissal row (type "2") of the company's risk grade gives an earlier exam its validity.
void TQRListFrmPCMSO::leParametro() {
    // With PAREXAOC empty, the method returns quietly and TemParametro is left unset.
    db::Database& banco = Sessao().Banco();
    if (banco.select(QStringLiteral("SELECT count(*) FROM PAREXAOC")).rows.first().first().toInt() == 0)
        return;
    // The company's risk grade comes from its CNAE; no match also returns quietly.
    const db::ResultSet cnae = banco.select(QStringLiteral("SELECT GrauRisco FROM CNAE WHERE CodCNAE = ?"),
                                            {contexto_.TextoEmpresa("CodCNAE")});
    if (cnae.rows.isEmpty())
        return;
    const db::ResultSet p = banco.select(
        QStringLiteral("SELECT TipoValidade, ValidExVovezedezir FROM PAREXAOC WHERE TipoExVovezedezir = '2' AND "
                       "GrauRisco = ?"),
        {cnae.rows.first().first().toString()});
    // A risk grade without a dismissal row is the only case reported to the user.
    if (p.rows.isEmpty()) {
        Sessao().Msg().MsgUsuario(u("parâmentro de Validade do Exame Vovezedezir não encontrado."));
        return;
    }
    // These three values are set together and are passed on to ValidadeDemissional for each
    // dismissal exam.
    TemParametro = true;
    TipoValidadeParametro = p.rows.first().at(0).toString();
    ValidadeParametro = p.rows.first().at(1);
}

// Risks, agents and exams marked for the PCMSO, one statement each for the whole place, in the order each
// function lists them; the sectors' medical notes.
void TQRListFrmPCMSO::lePlanejamento() {
    db::Database& banco = Sessao().Banco();
    // All four queries are bound to the same client and workplace.
    const QVariantList lugar{contexto_.CodCli, contexto_.CodPosto};
    const QString onde = QStringLiteral(" WHERE x.CodCli = ? AND x.CodPosto = ? AND x.ImprPCMSO = '0'");
    // The maps are cleared because this method runs before every print; without the clearing a
    // second print would repeat every line.
    riscos_.clear();
    agentes_.clear();
    exames_.clear();
    obsSetor_.clear();
    // The risks of a sector/function are appended in CodRisco order.
    for (const QVariantList& r :
         banco.select(QStringLiteral("SELECT x.CodSetor, x.CodFuncao, r.Descricao FROM TRISCOP x LEFT OUTER JOIN RISCOS r "
                                     "ON r.CodRisco = x.CodRisco") +
                          onde + QStringLiteral(" ORDER BY x.CodSetor, x.CodFuncao, x.CodRisco"),
                      lugar)
             .rows)
        riscos_[chavePCMSO(r.at(0), r.at(1))] << PrimeiraMaiuscula(r.at(2).toString());
    // Each agent's name is prefixed by PrefixoTipoRisco of its risk's type.
    for (const QVariantList& r :
         banco.select(QStringLiteral("SELECT x.CodSetor, x.CodFuncao, g.Descricao, r.TipoRisco FROM AGRISCOP x LEFT OUTER "
                                     "JOIN AGRISCOS g ON g.CodRisco = x.CodRisco AND g.CodAgRisco = x.CodAgRisco LEFT "
                                     "OUTER JOIN RISCOS r ON r.CodRisco = x.CodRisco") +
                          onde + QStringLiteral(" ORDER BY x.CodSetor, x.CodFuncao, x.CodRisco, x.CodAgRisco"),
                      lugar)
             .rows)
        agentes_[chavePCMSO(r.at(0), r.at(1))] << PrefixoTipoRisco(r.at(3).toString()) +
                                                       PrimeiraMaiuscula(r.at(2).toString());
    // r.mid(2) keeps the columns from Descricao on. Index 0 is the name; 1..3 are the admission,
    // periodic and dismissal flags; 4..9 are the age limits and repeat months; 10 is
    // RepAposAdmissao; 11..13 are the dismissal validity columns. The detail band reads them by
    // these indexes, so the SELECT order must stay.
    for (const QVariantList& r :
         banco.select(QStringLiteral("SELECT x.CodSetor, x.CodFuncao, e.Descricao, x.Admissional, x.Periodico, "
                                     "x.Demissional, x.LimInfIdade, x.LimInterIdade, x.LimSupIdade, x.RepLimInfMeses, "
                                     "x.RepInterMeses, x.RepSupMeses, x.RepAposAdmissao, x.ValidExD, x.ValidadeExD, "
                                     "x.TipoValidadeExD FROM PEREXAMP x LEFT OUTER JOIN EXAMES e ON e.CodExame = "
                                     "x.CodExame") +
                          onde + QStringLiteral(" ORDER BY x.CodSetor, x.CodFuncao, x.CodExame"),
                      lugar)
             .rows)
        exames_[chavePCMSO(r.at(0), r.at(1))] << r.mid(2);
    // Only the first note met for a sector is kept; later rows for the same sector are ignored.
    for (const QVariantList& r :
         banco.select(QStringLiteral("SELECT CodSetor, ObsMedica FROM STObs WHERE CodCli = ? AND CodPosto = ?"), lugar)
             .rows) {
        const qint64 setor = r.at(0).toLongLong();
        if (!obsSetor_.contains(setor))
            obsSetor_.insert(setor, r.at(1).toString());
    }
}

void TQRListFrmPCMSO::montaBandas() {
    const double L = kLarguraPCMSO;
    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 6);
    auto& pagina = cab.Add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(L - 30, 0.5, 30, 4.5),
                                            report::SysData::PageNumber, QStringLiteral("Pag."));
    pagina.Alignment = Qt::AlignRight;
    // The header is hidden on page 1, where the title band already prints "Pag.1".
    cab.BeforePrint = [this](report::Band&, bool& imprime) { imprime = ReportPageNumber() > 1; };

    auto& titulo = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 19);
    QRLbEmpresa = &titulo.AddLabel(QStringLiteral("QRLbEmpresa"), {0, 1, L - 30, 6}, QString());
    QRLbEmpresa->Font.bold = true;
    QRLbEmpresa->Font.pointSize = 11;
    auto& pag1 = titulo.AddLabel(QStringLiteral("QRLbPag1"), {L - 30, 1, 30, 5}, QStringLiteral("Pag.1 "));
    pag1.Alignment = Qt::AlignRight;
    for (const ColunaPCMSO& c : kColunasPCMSO) {
        // The heading names come from the left edges: QRLbTit0, QRLbTit34 and so on.
        auto& t = titulo.AddLabel(QStringLiteral("QRLbTit%1").arg(int(c.esquerda)), {c.esquerda, 9, c.largura, 10},
                                  u(c.titulo));
        t.Font.bold = true;
        t.Font.pointSize = 7;
        t.WordWrap = true;
        t.ShrinkToFit = false;
        t.Alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        t.Frame.all();
    }

    // The group breaks on CODSETOR, so the footer follows each sector's rows.
    auto& grupo = AddGroupHeader(QStringLiteral("QRGrpSetor"), 0, QStringLiteral("CODSETOR"));
    auto& rodape = AddGroupFooter(grupo, QStringLiteral("QRBandSTObs"), 6);
    auto& obs = rodape.Add<report::Memo>(QStringLiteral("QRMemoSTObs"), QRectF(1, 1, L - 2, 4));
    obs.AutoStretch = true;
    obs.Font.pointSize = 7;
    rodape.Add<report::Shape>(QStringLiteral("QRShapeSTObs"), QRectF(0, 0, L, 6), report::Shape::Rectangle)
        .StretchWithBand = true;
    // The footer prints only when the sector's IMPROBS is "0" and its note is not blank; otherwise
    // the band is skipped.
    rodape.BeforePrint = [this, &obs](report::Band&, bool& imprime) {
        obs.Lines.clear();
        if (Query1[QStringLiteral("IMPROBS")].AsString() == QLatin1String("0"))
            obs.Lines = obsSetor_.value(Query1[QStringLiteral("CODSETOR")].Value().toLongLong());
        imprime = !obs.Lines.trimmed().isEmpty();
    };

    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 6);
    auto& setor = memoPCMSO(det, "QRLbDscSetor", 0);
    auto& funcao = memoPCMSO(det, "QRLbDscFuncao", 1);
    auto& riscos = memoPCMSO(det, "QRMTRisco", 2);
    auto& agentes = memoPCMSO(det, "QRMAgRiscos", 3);
    auto& exames = memoPCMSO(det, "QRMExames", 4);
    auto& periodicidade = memoPCMSO(det, "QRMPeriodicidade", 5);
    // The six column rules become QRShape7..QRShape12, one at each left edge, and QRShape13 closes
    // the right side at L.
    int n = 7;
    for (const ColunaPCMSO& c : kColunasPCMSO) {
        det.Add<report::Shape>(QStringLiteral("QRShape%1").arg(n++), QRectF(c.esquerda, 0, 0, 6),
                               report::Shape::VerticalLine)
            .StretchWithBand = true;
    }
    det.Add<report::Shape>(QStringLiteral("QRShape%1").arg(n++), QRectF(L, 0, 0, 6), report::Shape::VerticalLine)
        .StretchWithBand = true;
    // Each row boxed to its tallest column, so the last row of a page is closed too.
    det.Add<report::Shape>(QStringLiteral("QRShapeBase"), QRectF(0, 0, L, 6), report::Shape::Rectangle)
        .StretchWithBand = true;

    BeforePrint = [this](report::Report&) {
        // The reset makes the first row of a repeated print show its sector's name again.
        setorAnterior_ = QVariant();
        lePlanejamento();
    };
    det.BeforePrint = [=, this, &setor, &funcao, &riscos, &agentes, &exames, &periodicidade](report::Band&, bool&) {
        const QVariant codSetor = Query1[QStringLiteral("CODSETOR")].Value();
        // The sector's name on its first function only.
        if (setorAnterior_.isValid() && setorAnterior_ == codSetor) {
            setor.Lines.clear();
        } else {
            setorAnterior_ = codSetor;
            setor.Lines = Query1[QStringLiteral("DSCSETOR")].AsString();
        }
        // The function's name is printed with accents removed.
        funcao.Lines = common::RetiraAcentos(Query1[QStringLiteral("DSCFUNCAO")].AsString());
        const QString chave = chavePCMSO(codSetor, Query1[QStringLiteral("CODFUNCAO")].Value());
        riscos.Lines = riscos_.value(chave).join(QLatin1Char('\n'));
        agentes.Lines = agentes_.value(chave).join(QLatin1Char('\n'));

        QStringList nomes, admissional, periodico, demissional;
        // Every exam goes in the exam column. It goes in the admissional list when index 1 is "S",
        // and in the dismissal list when index 3 is "S", with the validity from indexes 11..13 and
        // the parameter. It goes in the periodic lines when index 2 is "S", with the age text from
        // indexes 4..9 and the repeat-after-admission months from index 10.
        for (const QVariantList& r : exames_.value(chave)) {
            const QString nome = NomeExamePCMSO(r.at(0).toString());
            nomes << nome;
            if (r.at(1).toString() == QLatin1String("S"))
                admissional << nome;
            if (r.at(3).toString() == QLatin1String("S")) {
                const QString validade = ValidadeDemissional(r.at(11).toString(), r.at(12), r.at(13).toString(),
                                                             TemParametro, TipoValidadeParametro, ValidadeParametro);
                // The exam name prints alone when no validity text results.
                demissional << (validade.isEmpty() ? nome : nome + QStringLiteral(" : ") + validade);
            }
            if (r.at(2).toString() == QLatin1String("S")) {
                const QString idade = TextoIdadePCMSO({r.at(4), r.at(5), r.at(6), r.at(7), r.at(8), r.at(9)});
                periodico << LinhasExamePeriodico(nome, idade, r.at(10).toInt()).linhas;
            }
        }
        exames.Lines = nomes.join(QLatin1Char('\n'));
        QStringList coluna;
        // The three headings always print, even over empty lists. An exam that is only periodic
        // gives "Admissional", "Periódico", its lines, then "Demissional".
        coluna << QStringLiteral("Admissional") << admissional << u("Periódico") << periodico
               << QStringLiteral("Demissional") << demissional;
        periodicidade.Lines = coluna.join(QLatin1Char('\n'));
    };
}

}  // namespace reports

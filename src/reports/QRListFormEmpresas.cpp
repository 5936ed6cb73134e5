#include "reports/QRListFormEmpresas.h"

#include "common/Sessao.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "reports/CabecalhoLista.h"
#include "reports/regras/ConsultasEmpresas.h"
#include "common/TextosRelatorio.h"

namespace reports {

namespace {
constexpr double kLargura = 190;
constexpr double kLinhaAtividade = 18 * 25.4 / 96;  // one line, as designed in pixels
}  // namespace

TQRListFormEmpresas::TQRListFormEmpresas(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao),
      Query1(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      funcA_(Possui<db::Query>(&sessao.DBConecDBVesk2)),
      funcD_(Possui<db::Query>(&sessao.DBConecDBVesk2)) {
    Title = QStringLiteral("Vesk - Relação de Empresa");
    const bool cipa = v.Item == 1;
    ConsultaListaEmpresas(v, Query1);
    Query1.Open();
    Query1[QStringLiteral("CodCNAE")].SetEditMask(QStringLiteral("9999-9;0; "));
    funcA_.SQL = {QStringLiteral("select count(*) as Qtde from Funciona where CodCli = :CODCLI and Status = '0'")};
    funcD_.SQL = {QStringLiteral(
        "select count(*) as Qtde from Funciona where CodCli = :CODCLI and Status = '1' and Vinculo = '0'")};
    DataSet = &Query1;

    const CabecalhoLista cab = AdicionaCabecalhoLista(
        *this, cipa ? QStringLiteral("RELATÓRIO DE EMPRESAS PARA CURSO CIPA") : QStringLiteral("RELATÓRIO DE EMPRESAS"),
        kLargura, 18);
    QRLbTitulo = cab.QRLbTitulo;
    auto& colunas = FindBand(QStringLiteral("PageHeaderBand1"))->AddChild(QStringLiteral("ChildBand2"), 7);
    const auto titulo = [&colunas](const char* nome, const char* texto, double x, double w, bool direita = false) {
        auto& l = colunas.AddLabel(QString::fromLatin1(nome), {x, 1, w, 5}, QString::fromUtf8(texto));
        l.Font.bold = true;
        if (direita)
            l.Alignment = Qt::AlignRight;
        return &l;
    };
    titulo("QRLabel13", "Empresa", 0, 90);
    QRLabel15 = titulo("QRLabel15", cipa ? "Grau Risco" : "Fantasia", 91, 30);
    titulo("QRLabel16", "Contrato", 122, 20);
    titulo("QRLabel17", "Func. Atividade - Demitidos - Total", 143, 47, true)->Font.pointSize = 7;

    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5);
    det.AddField(QStringLiteral("QRDBCodCli"), {0, 0, 10, 5}, Query1, QStringLiteral("CodCli")).Alignment =
        Qt::AlignRight;
    det.AddField(QStringLiteral("QRDBNome"), {12, 0, 78, 5}, Query1, QStringLiteral("Nome"));
    QRDBFantasia = &det.AddField(QStringLiteral("QRDBFantasia"), {91, 0, 30, 5}, Query1,
                                 cipa ? QStringLiteral("GrauRisco") : QStringLiteral("Fantasia"));
    det.AddField(QStringLiteral("QRDBDtaIniContrato"), {122, 0, 20, 5}, Query1, QStringLiteral("DtaIniContrato"));
    QRLbAtivos = &det.AddLabel(QStringLiteral("QRLbAtivos"), {145, 0, 14, 5}, QString());
    QRLbDemitidos = &det.AddLabel(QStringLiteral("QRLbDemitidos"), {160, 0, 14, 5}, QString());
    QRLbTotal = &det.AddLabel(QStringLiteral("QRLbTotal"), {176, 0, 14, 5}, QString());
    for (report::Label* l : {QRLbAtivos, QRLbDemitidos, QRLbTotal})
        l->Alignment = Qt::AlignRight;
    det.BeforePrint = [this](report::Band&, bool& imprime) {
        if (Query1.IsEmpty()) {
            imprime = false;
            return;
        }
        const int ativos = conta(funcA_);
        const int demitidos = conta(funcD_);
        const int minimo = Query1[QStringLiteral("QtdeFContrato")].AsInteger();
        const int mostrados = ativos < minimo ? minimo : ativos;
        QRLbAtivos->Caption = QString::number(mostrados);
        QRLbDemitidos->Caption = QString::number(demitidos);
        QRLbTotal->Caption = QString::number(ativos + demitidos);
        TotAtivos += mostrados;
        TotDemitidos += demitidos;
        ++Empresas;
    };
    ChildBand1 = &det.AddChild(QStringLiteral("ChildBand1"), cipa ? kLinhaAtividade : 0);
    if (cipa) {
        ChildBand1->AddLabel(QStringLiteral("QRLabel20"), {12, 0, 16, 4.5}, QStringLiteral("C.N.A.E:"));
        ChildBand1->AddField(QStringLiteral("QRDBCodCNAE"), {29, 0, 16, 4.5}, Query1, QStringLiteral("CodCNAE"));
        ChildBand1->AddField(QStringLiteral("QRDBDscCNAE"), {46, 0, 144, 4.5}, Query1, QStringLiteral("DscCNAE"));
    }

    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 9);
    sumario.Add<report::Shape>(QStringLiteral("QRShapeTotal"), QRectF(0, 1, kLargura, 0.3),
                               report::Shape::HorizontalLine);
    sumario.AddLabel(QStringLiteral("QRLabel18"), {12, 3, 40, 5}, QStringLiteral("Total de Empresas")).Font.bold = true;
    QRLbQtdeEmpresas = &sumario.AddLabel(QStringLiteral("QRLbQtdeEmpresas"), {53, 3, 20, 5}, QString());
    QRLbTotAtivos = &sumario.AddLabel(QStringLiteral("QRLbTotAtivos"), {145, 3, 14, 5}, QString());
    QRLbTotDemitidos = &sumario.AddLabel(QStringLiteral("QRLbTotDemitidos"), {160, 3, 14, 5}, QString());
    QRLbTotGeral = &sumario.AddLabel(QStringLiteral("QRLbTotGeral"), {176, 3, 14, 5}, QString());
    for (report::Label* l : {QRLbQtdeEmpresas, QRLbTotAtivos, QRLbTotDemitidos, QRLbTotGeral}) {
        l->Alignment = Qt::AlignRight;
        l->Font.bold = true;
    }
    sumario.BeforePrint = [this](report::Band&, bool&) {
        QRLbQtdeEmpresas->Caption = QString::number(Empresas);
        QRLbTotAtivos->Caption = QString::number(TotAtivos);
        QRLbTotDemitidos->Caption = QString::number(TotDemitidos);
        QRLbTotGeral->Caption = QString::number(TotAtivos + TotDemitidos);
    };
    BeforePrint = [this](report::Report&) { Empresas = TotAtivos = TotDemitidos = 0; };
    common::AdicionaRodapeTimbrado(*this, kLargura);
}

int TQRListFormEmpresas::conta(db::Query& q) {
    q.Close();
    q.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(Query1[QStringLiteral("CodCli")].AsInteger());
    q.Open();
    return q[QStringLiteral("Qtde")].AsInteger();
}

}  // namespace reports

/*
 * Lays out three paper reports: a company list with addresses, two-across mailing labels for
 * companies, and two-across employee ID cards. Each constructor sets the page, fills and masks its
 * query and builds one detail band bound to that query. The list and the labels compute their
 * composed captions in BeforePrint from the current row, so those captions change row by row. The
 * labels run a second query per row for the contact. The cards read the provider once at
 * construction and are opened later through Abre.
 */
#include "reports/EtiquetasEmpresas.h"

#include <initializer_list>

#include "common/PreencheCabecalhoRel.h"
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

// texto gives the stored value, while exibido gives the display text, which carries an edit mask
// such as the one set on Cep_F.
QString texto(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].AsString(); }
QString exibido(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].DisplayText(); }

// A text on a label or a card keeps to its box, which the paper fixes: smaller type, then more lines within
// the box, cut at its end only where even that cannot hold it.
void cabeNaCaixa(std::initializer_list<report::TextControl*> textos) {
    // Shrinking comes before wrapping. Without AutoStretch the box keeps its height, so text that
    // still does not fit is cut.
    for (report::TextControl* t : textos)
        t->WordWrap = t->ShrinkBeforeWrap = true;
}

// Both callers run this after Open.
void mascaras(db::DataSet& ds, std::initializer_list<std::pair<const char*, const char*>> campos) {
    for (const auto& [campo, mascara] : campos)
        ds[QString::fromLatin1(campo)].SetEditMask(QString::fromLatin1(mascara));
}

}  // namespace

// Query1 runs on DBConecDBVesk2, while the other two reports use DBConecDBVesk.
TQRListFormEmp2::TQRListFormEmp2(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao), Query1(Possui<db::Query>(&sessao.DBConecDBVesk2)) {
    // Heading, footer and band share this width; the detail row ends exactly there, with Fax at
    // 162 + 28 = 190.
    constexpr double largura = 190;
    ConsultaEmpresasEndereco(v, Query1);
    Query1.Open();
    // With this mask, exibido(Query1, "Cep_F") prints the formatted postal code inside the address
    // line.
    mascaras(Query1, {{"Cep_F", common::MascaraCEPPrestadora}});
    for (const QString& campo : {QStringLiteral("Fone"), QStringLiteral("Fax")})
        common::MostraTelefone(Query1[campo]);
    DataSet = &Query1;
    AdicionaCabecalhoLista(*this, QStringLiteral("RELATÓRIO DE EMPRESAS COM ENDEREÇO"), largura, 18);
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 11);
    // A long name or address prints smaller, then on more lines, moving the address down and making the row taller.
    det.PushDown = true;
    det.AddField(QStringLiteral("QRDBCodCli"), {0, 0.5, 10, 5}, Query1, QStringLiteral("CodCli")).Alignment =
        Qt::AlignRight;
    auto& nome = det.AddField(QStringLiteral("QRDBNome"), {12, 0.5, 100, 5}, Query1, QStringLiteral("Nome"));
    nome.Font.bold = true;
    det.AddLabel(QStringLiteral("QRLabel3"), {114, 0.5, 10, 5}, QStringLiteral("Fone:"));
    det.AddField(QStringLiteral("QRDBFone"), {124, 0.5, 28, 5}, Query1, QStringLiteral("Fone"));
    det.AddLabel(QStringLiteral("QRLabel4"), {153, 0.5, 9, 5}, QStringLiteral("Fax:"));
    det.AddField(QStringLiteral("QRDBFax"), {162, 0.5, 28, 5}, Query1, QStringLiteral("Fax"));
    QRLbEndereco = &det.AddLabel(QStringLiteral("QRLbEndereco"), {12, 5.5, 178, 5}, QString());
    // Unlike cabeNaCaixa these use AutoStretch, so the row grows instead of keeping a fixed box.
    for (report::TextControl* t : std::initializer_list<report::TextControl*>{&nome, QRLbEndereco})
        t->AutoStretch = t->ShrinkBeforeWrap = true;
    det.BeforePrint = [this](report::Band&, bool& imprime) {
        // With no rows the band is suppressed instead of printing blank fields.
        if (Query1.IsEmpty()) {
            imprime = false;
            return;
        }
        // Every part joined, empty ones included, as the list has always shown them.
        QRLbEndereco->Caption = QStringList{texto(Query1, "Endereco_F"), texto(Query1, "Bairro_F"),
                                            texto(Query1, "Cidade_F"), exibido(Query1, "Cep_F"),
                                            texto(Query1, "UF_F")}
                                    .join(QStringLiteral(" - "));
    };
    common::AdicionaRodapeTimbrado(*this, largura);
}

TQRLabelFormEtiqEmp::TQRLabelFormEtiqEmp(common::Sessao& sessao, const ValoresImpressao& v)
    : common::FormRelatorio(sessao),
      Query1(Possui<db::Query>(&sessao.DBConecDBVesk)),
      cliAdAdm_(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = QStringLiteral("Vesk - Etiqueta");
    Page.PaperSize = report::Paper::Letter;
    Page.TopMargin = 25;
    Page.BottomMargin = 0;
    Page.LeftMargin = 8;
    Page.RightMargin = 2.54;
    // Two labels across as the sheet is made, though they pass the paper's width by 0.04 mm.
    Page.Columns = 2;
    // Worked: 8 left + 2 × 102.7 columns + 2.54 right = 215.94 mm, against Letter's 215.9.
    Page.ColumnWidth = 102.7;
    Page.ColumnGap = 0;
    ConsultaEtiquetasEmpresas(v, Query1);
    Query1.Open();
    mascaras(Query1, {{"Cep_F", common::MascaraCEPPrestadora}});
    // Prepared once here with the :CODCLI parameter and reopened for each label in BeforePrint.
    cliAdAdm_.SQL = {QStringLiteral("select Contato from CliAdAdm where CodCli = :CODCLI")};
    DataSet = &Query1;
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 34.1);
    det.AddLabel(QStringLiteral("QRLabel1"), {4, 3, 10, 5}, QStringLiteral("À"));
    auto& nome = det.AddField(QStringLiteral("QRDBNome"), {4, 8, 95, 5}, Query1, QStringLiteral("Nome"));
    nome.Font.bold = true;
    QRLbEndereco = &det.AddLabel(QStringLiteral("QRLbEndereco"), {4, 13, 95, 5}, QString());
    QRLbCidade = &det.AddLabel(QStringLiteral("QRLbCidade"), {4, 18, 95, 5}, QString());
    // The contact has the label's free foot for a second line.
    QRLbContato = &det.AddLabel(QStringLiteral("QRLbContato"), {4, 23, 95, 10}, QString());
    cabeNaCaixa({&nome, QRLbEndereco, QRLbCidade, QRLbContato});
    det.BeforePrint = [this](report::Band&, bool& imprime) {
        if (Query1.IsEmpty()) {
            imprime = false;
            return;
        }
        // An empty district drops its separator too, unlike the address list: "Rua A" alone stays
        // "Rua A", and with "Centro" it becomes "Rua A - Centro".
        const QString bairro = texto(Query1, "Bairro_F");
        QRLbEndereco->Caption =
            texto(Query1, "Endereco_F") + (bairro.isEmpty() ? QString() : QStringLiteral(" - ") + bairro);
        QRLbCidade->Caption = texto(Query1, "Cidade_F") + QStringLiteral("  ") + exibido(Query1, "Cep_F") +
                              QStringLiteral("  ") + texto(Query1, "UF_F");
        // Closed first, so that Open runs the statement again for this row's CodCli.
        cliAdAdm_.Close();
        cliAdAdm_.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(Query1[QStringLiteral("CodCli")].AsInteger());
        cliAdAdm_.Open();
        // A company with no CliAdAdm row still prints "A/C.: " with nothing after it; when there
        // are several rows, only the first contact is shown.
        QRLbContato->Caption = QStringLiteral("A/C.: ") +
                               (cliAdAdm_.IsEmpty() ? QString() : cliAdAdm_[QStringLiteral("Contato")].AsString());
    };
}

// Takes no report values. Query1 is given no statement here and stays closed until Abre.
TQRLabelFormCarteira::TQRLabelFormCarteira(common::Sessao& sessao)
    : common::FormRelatorio(sessao), Query1(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Page.PaperSize = report::Paper::Letter;
    Page.TopMargin = 24.38;
    Page.BottomMargin = 12.7;
    Page.LeftMargin = 28.45;
    Page.RightMargin = 19.56;
    Page.Columns = 2;
    Page.ColumnWidth = 83.9;
    Page.ColumnGap = 0;
    DataSet = &Query1;

    // The provider's trade name, phone and home page, read once.
    QString fantasia, fone, homePage;
    {
        // The same provider fallback as LePrestadoraCarta, with the masks applied so Fone displays
        // formatted. The texts stay empty when even the fallback finds nothing, and every card
        // shows the same provider.
        db::Table& atual = sessao.TbPrestadoraP;
        db::Query primeira(&sessao.DBConecDBVesk);
        db::DataSet* p = &atual;
        if (!atual.Active() || atual.IsEmpty()) {
            primeira.SQL = {QStringLiteral("select * from Prestado order by CodPrestadora")};
            primeira.Open();
            common::MascarasPrestadora(primeira);
            p = &primeira;
        }
        if (p->Active() && !p->IsEmpty()) {
            fantasia = texto(*p, "Fantasia");
            fone = exibido(*p, "Fone");
            homePage = texto(*p, "HomePage");
        }
    }
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 46.6);
    // The names take the room down to the next line of the card, for a second line in smaller type.
    auto& nome = det.AddField(QStringLiteral("QRDBDscFunciona"), {3, 3, 78, 6}, Query1, QStringLiteral("DscFunciona"));
    nome.Font.bold = true;
    det.AddLabel(QStringLiteral("QRLabel1"), {3, 9, 20, 4.5}, QStringLiteral("Cod. Func.:")).Font.pointSize = 8;
    det.AddField(QStringLiteral("QRDBCodFunc"), {23, 9, 16, 4.5}, Query1, QStringLiteral("CodFunc")).Font.pointSize = 8;
    det.AddLabel(QStringLiteral("QRLabel2"), {41, 9, 8, 4.5}, QStringLiteral("R.G:")).Font.pointSize = 8;
    auto& rg = det.AddField(QStringLiteral("QRDBNroRG"), {49, 9, 32, 4.5}, Query1, QStringLiteral("NroRG"));
    rg.Font.pointSize = 8;
    det.AddLabel(QStringLiteral("QRLabel3"), {3, 14, 16, 4.5}, QStringLiteral("Empresa:")).Font.pointSize = 8;
    det.AddField(QStringLiteral("QRDBCodCli"), {19, 14, 16, 4.5}, Query1, QStringLiteral("CodCli")).Font.pointSize = 8;
    det.AddLabel(QStringLiteral("QRLabel4"), {37, 14, 19, 4.5}, QStringLiteral("Credencial:")).Font.pointSize = 8;
    det.AddLabel(QStringLiteral("QRLabel5"), {56, 14, 25, 4.5}, QStringLiteral("PCMSO/NR7")).Font.pointSize = 8;
    auto& empresa = det.AddField(QStringLiteral("QRDBDscEmpresa"), {3, 19, 78, 7}, Query1, QStringLiteral("DscEmpresa"));
    auto& prest = det.AddLabel(QStringLiteral("QRLbFantasia"), {3, 27, 40, 6}, fantasia);
    prest.Font.bold = true;
    det.AddLabel(QStringLiteral("QRLabel6"), {45, 27, 36, 5}, QStringLiteral("Informações")).Font.pointSize = 8;
    det.AddLabel(QStringLiteral("QRLabel7"), {3, 33, 40, 4.5}, QStringLiteral("Qualidade em Saúde")).Font.pointSize = 8;
    det.AddLabel(QStringLiteral("QRLabel8"), {3, 37.5, 40, 4.5}, QStringLiteral("Vovezedezir")).Font.pointSize = 8;
    auto& lbFone = det.AddLabel(QStringLiteral("QRLbFone"), {45, 33, 36, 4.5}, fone);
    lbFone.Font.pointSize = 8;
    auto& site = det.AddLabel(QStringLiteral("QRLbHomePage"), {45, 37.5, 36, 8}, homePage);
    site.Font.pointSize = 8;
    cabeNaCaixa({&nome, &rg, &empresa, &prest, &lbFone, &site});
    // The frame spans x 1 to 82.9 inside the 83.9 column and y 1 to 45.6 inside the 46.6 band,
    // leaving 1 clear on each side.
    auto& moldura = det.Add<report::Shape>(QStringLiteral("QRShapeCartao"), QRectF(1, 1, 81.9, 44.6),
                                           report::Shape::Rectangle);
    moldura.PenWidthMm = 0.2;
    // Here every caption is fixed or bound to a field, so BeforePrint only hides the band when
    // there are no rows.
    det.BeforePrint = [this](report::Band&, bool& imprime) { imprime = !Query1.IsEmpty(); };
}

// Opens Query1 with whatever statement it holds by then.
void TQRLabelFormCarteira::Abre() { Query1.Open(); }

}  // namespace reports

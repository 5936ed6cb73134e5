/*
 * Builds the PPRA request letter as a banded report, all inside the constructor. A title band
 * carries the supplier's address block, the fixed list of services, the company's data, its CNAE
 * activity and its occupational-medicine provider. A column header and a detail band list the rows
 * of the employee query, and a summary band carries today's date and a signature line. The
 * constructor reads the document context and the provider letter data, runs single-row lookups
 * through sessao.Banco(), and opens QryFunciona before making it the DataSet, so the detail band
 * repeats once per employee. The label members point at controls created on these bands.
 */
#include "reports/UPSPPRA.h"

#include <QImage>

#include <utility>
#include <vector>

#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Columns.h"
#include "platform/report/Controls.h"
#include "platform/ui/PhoneNumber.h"
#include "reports/ContextoDocumento.h"
#include "reports/DadosCarta.h"
#include "reports/RotulosLista.h"
#include "reports/regras/CodigosImpressos.h"

namespace reports {

namespace {

using common::u;
// The letter's printable width. The frame, the detail row's rule, the date line and the letterhead
// footer all span it, and the three list columns end exactly at it (110 + 80 = 190).
constexpr double kLarguraSolicit = 190;

// Every label on the letter is 9-point. The label comes back by reference, so callers can keep a
// pointer to it or set its underline, italic or alignment after the call.
report::Label& rotuloSolicit(report::Band& b, const char* nome, QRectF caixa, const QString& texto,
                             bool negrito = false) {
    auto& l = b.AddLabel(QString::fromLatin1(nome), caixa, texto);
    l.Font.pointSize = 9;
    l.Font.bold = negrito;
    return l;
}

// The first row's columns of a bound statement on the company's connection (empty when none).
QVariantList linhaSolicit(common::Sessao& sessao, const QString& sql, const QVariantList& valores, int quantas) {
    const db::ResultSet r = sessao.Banco().select(sql, valores);
    // With no matching row, this returns `quantas` null values. The callers' `.first()` then reads
    // a null QVariant, which prints as an empty string. When a row matches, all of its columns are
    // returned whatever `quantas` is.
    if (r.rows.isEmpty())
        return QVariantList(quantas);
    return r.rows.first();
}

}  // namespace

TQRListFormSolicitPPRA::TQRListFormSolicitPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& o)
    : common::FormRelatorio(sessao), QryFunciona(Possui<db::Query>(&sessao.DBConecDBVesk2)) {
    Title = u("Vesk - Solicitação do PPRA");
    const ContextoDocumento c = LeContextoDocumento(sessao, o);
    const auto empresa = [&c](const char* campo) { return c.TextoEmpresa(campo); };
    const PrestadoraCarta p = LePrestadoraCarta(sessao);

    // The company's active employees with their catalog function, by name (namesakes by code).
    QryFunciona.SQL = {QStringLiteral("select Funciona.CodFunc, Funciona.Nome, Funcoes.Descricao as DscFuncao from "
                                      "Funciona left outer join Funcoes on Funciona.CodFuncao = Funcoes.CodFuncao "
                                      "where Funciona.CodCli = :CODCLI and Funciona.Status = '0' "
                                      "order by Funciona.Nome, Funciona.CodFunc")};
    // Binds only the company code. The query is opened before it becomes the DataSet, so the
    // detail band has rows to repeat.
    QryFunciona.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(c.CodCli);
    QryFunciona.Open();
    DataSet = &QryFunciona;

    auto& t = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 120);
    t.Add<report::Shape>(QStringLiteral("QRShapeQuadro"), QRectF(0, 0, kLarguraSolicit, 116), report::Shape::Rectangle);
    // If the Logo2 bytes do not decode as an image, QImage::fromData gives a null image.
    t.Add<report::Picture>(QStringLiteral("QRImageLogo2"), QRectF(3, 3, 45, 20)).Image = QImage::fromData(p.Logo2);
    rotuloSolicit(t, "QRLbA", {55, 4, 8, 5}, u("À"));
    // The four addressee labels start blank. Only the supplier lookup below fills them, so when no
    // supplier row is found they print empty.
    QRLbEngenharia = &rotuloSolicit(t, "QRLbEngenharia", {63, 4, 124, 5}, QString(), true);
    QRLbEndereco1Engenh = &rotuloSolicit(t, "QRLbEndereco1Engenh", {63, 10, 124, 5}, QString());
    QRLbEndereco2Engenh = &rotuloSolicit(t, "QRLbEndereco2Engenh", {63, 16, 124, 5}, QString());
    rotuloSolicit(t, "QRLbAC", {55, 23, 10, 5}, QStringLiteral("A/C:"));
    QRLbContato = &rotuloSolicit(t, "QRLbContato", {65, 23, 122, 5}, QString(), true);
    QRLbContato->Font.italic = true;
    // The supplier chosen for the company's PPRA; a code that names none leaves the addressee blank.
    const db::ResultSet fornecedor =
        sessao.Banco().select(QStringLiteral("SELECT Nome, Endereco, Cidade, UF, Contato FROM Forneced WHERE CodFor = ?"),
                              {c.Empresa.value(QStringLiteral("codengppra")).toInt()});
    if (!fornecedor.rows.isEmpty()) {
        const QVariantList& f = fornecedor.rows.first();
        QRLbEngenharia->Caption = f.at(0).toString();
        QRLbEndereco1Engenh->Caption = f.at(1).toString();
        // The city and state are joined by " - ", so a city "Campinas" with UF "SP" prints
        // "Campinas - SP".
        QRLbEndereco2Engenh->Caption = f.at(2).toString() + QStringLiteral(" - ") + f.at(3).toString();
        QRLbContato->Caption = f.at(4).toString();
    }

    rotuloSolicit(t, "QRLbRef", {3, 32, 184, 5},
                  u("REF: SOLICITAÇÃO DE PRESTAÇÃO DE SERVIÇOS DE ENGENHARIA DE SEGURANÇA"), true);
    rotuloSolicit(t, "QRLbServicos", {3, 40, 25, 5}, u("SERVIÇOS:"));
    rotuloSolicit(t, "QRLbServico1", {30, 40, 157, 5}, QStringLiteral("*  Laudo de risco ambientais"), true);
    rotuloSolicit(t, "QRLbServico2", {30, 45, 157, 5}, QStringLiteral("*  Levantamento de risco ambientais"), true);
    rotuloSolicit(t, "QRLbServico3", {30, 50, 157, 5}, QStringLiteral("*  PPRA- NR-9"), true);
    rotuloSolicit(t, "QRLbDadosEmpresa", {3, 60, 60, 5}, QStringLiteral("DADOS DA EMPRESA:")).Font.underline = true;
    rotuloSolicit(t, "QRDBTNome", {3, 66, 130, 5}, empresa("Nome"));
    rotuloSolicit(t, "QRLbCodigo", {135, 66, 16, 5}, QStringLiteral("Código:"));
    rotuloSolicit(t, "QRDBTCodCli", {151, 66, 36, 5}, QString::number(c.CodCli), true);
    rotuloSolicit(t, "QRDBTEndereco_F", {3, 72, 184, 5}, empresa("Endereco_F"));
    rotuloSolicit(t, "QRDBTCidade_F", {3, 78, 70, 5}, empresa("Cidade_F"));
    rotuloSolicit(t, "QRDBTUF_F", {75, 78, 10, 5}, empresa("UF_F"));
    rotuloSolicit(t, "QRLbContatoEmpresa", {90, 78, 17, 5}, QStringLiteral("Contato:"));
    rotuloSolicit(t, "QRDBTContato", {107, 78, 80, 5}, c.AdAdm.value(QStringLiteral("contato")).toString());
    rotuloSolicit(t, "QRLbCNPJ", {3, 84, 16, 5}, QStringLiteral("C.N.P.J:"));
    rotuloSolicit(t, "QRDBTNroDocto", {19, 84, 42, 5}, DocumentoEmpresaCarta(empresa("NroDocto")));
    rotuloSolicit(t, "QRLbIE", {63, 84, 8, 5}, QStringLiteral("I.E"));
    rotuloSolicit(t, "QRDBTNroIE", {71, 84, 30, 5}, empresa("NroIE"));
    rotuloSolicit(t, "QRLbFone", {103, 84, 11, 5}, QStringLiteral("Fone:"));
    rotuloSolicit(t, "QRDBTFone", {114, 84, 30, 5}, ui::formatPhone(empresa("Fone")));
    rotuloSolicit(t, "QRLbFax", {146, 84, 9, 5}, QStringLiteral("Fax:"));
    rotuloSolicit(t, "QRDBTFax", {155, 84, 32, 5}, ui::formatPhone(empresa("Fax")));

    // The activity: with a sub-class its code after the CNAE's and its own description.
    const QString cnae = empresa("CodCNAE");
    const QString subclasse = empresa("CodCNAESub");
    rotuloSolicit(t, "QRLbCNAE", {3, 90, 18, 5}, QStringLiteral("C.N.A.E:"));
    QRLbCodCNAE = &rotuloSolicit(t, "QRLbCodCNAE", {21, 90, 60, 5}, QString());
    QRLbDscCNAE = &rotuloSolicit(t, "QRLbDscCNAE", {21, 96, 166, 5}, QString());
    // A sub-class made only of spaces counts as absent. In that case the plain CNAE code and the
    // CNAE table's description are printed.
    if (!subclasse.trimmed().isEmpty()) {
        QRLbCodCNAE->Caption = CNAEImpresso(cnae, subclasse);
        // When no sub-class row matches, linhaSolicit's single null value leaves the description
        // blank.
        QRLbDscCNAE->Caption =
            linhaSolicit(sessao, QStringLiteral("SELECT Descricao FROM CNAESub WHERE CodCNAE = ? AND CodSubCla = ?"),
                         {cnae, subclasse}, 1)
                .first()
                .toString();
    } else {
        QRLbCodCNAE->Caption = CNAEImpresso(cnae);
        QRLbDscCNAE->Caption =
            linhaSolicit(sessao, QStringLiteral("SELECT Descricao FROM CNAE WHERE CodCNAE = ?"), {cnae}, 1).first().toString();
    }
    // The company's occupational-medicine provider, as the company form names it beside its code.
    rotuloSolicit(t, "QRLbPrestadora", {3, 104, 24, 5}, QStringLiteral("Prestadora:"));
    // The provider's name is looked up from the company's `codprestadora`. A code that names no
    // provider prints a blank bold label.
    QRLbDscPrestadora = &rotuloSolicit(
        t, "QRLbDscPrestadora", {27, 104, 160, 5},
        linhaSolicit(sessao, QStringLiteral("SELECT Nome FROM Prestado WHERE CodPrestadora = ?"),
                     {c.Empresa.value(QStringLiteral("codprestadora")).toInt()}, 1)
            .first()
            .toString(),
        true);

    auto& cab = AddBand(report::BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 7);
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 5.5);
    det.PushDown = true;  // the line under a row follows a name that takes two lines
    // The columns run left to right: the code at 0 (width 12, right-aligned), the name at 14
    // (width 94) and the function at 110 (width 80).
    std::vector<report::Column> declaradas{
        ColunaLista(u("Funcionário"), "QRDBTCodFunc", u("CodFunc"), 0, 12, Qt::AlignRight),
        ColunaLista(QString(), "QRDBTNome", u("Nome"), 14, 94),
        ColunaLista(u("Função"), "QRDBTDscFuncao", u("DscFuncao"), 110, 80)};
    // The name column has an empty heading. The "Funcionário" heading is widened from 12 to 94 and
    // left-aligned, so it reads across both the code and most of the name.
    declaradas[0].heading.width = 94;  // over the code and the name
    declaradas[0].heading.alignment = Qt::AlignLeft;
    const report::Columns colunas(std::move(declaradas), report::TextFont{.bold = true});
    colunas.Add(cab, 1, det, QryFunciona);
    // A 0.2-high rule at y 5.2 in the 5.5-high detail band, so it ends at 5.4, inside the row.
    // With PushDown it stays under the text when a name wraps.
    det.Add<report::Shape>(QStringLiteral("QRShape2"), QRectF(0, 5.2, kLarguraSolicit, 0.2), report::Shape::HorizontalLine);

    auto& sumario = AddBand(report::BandType::Summary, QStringLiteral("SummaryBand1"), 40);
    // The date label spans the full width, above the signature rule at y 32 and its centred
    // caption.
    QRLbDia = &rotuloSolicit(sumario, "QRLbDia", {0, 8, kLarguraSolicit, 5}, common::DataPorExtenso(sessao));
    sumario.Add<report::Shape>(QStringLiteral("QRShapeAssinatura"), QRectF(60, 32, 70, 0.3), report::Shape::HorizontalLine);
    rotuloSolicit(sumario, "QRLbAssinatura", {60, 33, 70, 5}, QStringLiteral("Assinatura do solicitante")).Alignment =
        Qt::AlignHCenter;
    // The letterhead footer is added last, over the same width as the rest of the letter.
    common::AdicionaRodapeTimbrado(*this, kLarguraSolicit);
}

}  // namespace reports

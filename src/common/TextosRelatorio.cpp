/*
 * Builds the strings and the footer band that reports and certificates print. TimbradoAtestado and
 * AdicionaRodapeTimbrado both work from a CabecalhoRel letterhead. The first fills one from a
 * provider dataset passed in. The second takes one from PreencheCabecalhoRel on the form's session
 * and lays it out as three labels. The session overload of DataPorExtenso only finds a city and
 * the working date, then formats them through the city-and-date overload.
 */
#include "common/TextosRelatorio.h"

#include "common/DateHelpers.h"
#include "common/PreencheCabecalhoRel.h"
#include "common/Sessao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/os/Clock.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "common/FormRelatorio.h"

namespace common {

common::CabecalhoRel TimbradoAtestado(const db::DataSet& p) {
    // Each contact part is tested on its stored text. The phone and fax print their field's
    // display text, while the home page and e-mail print as stored.
    const auto texto = [&p](const char* campo) { return p[QString::fromLatin1(campo)].AsString(); };
    const auto exibido = [&p](const char* campo) { return p[QString::fromLatin1(campo)].DisplayText(); };
    common::CabecalhoRel c;
    c.Nome = texto("Nome");
    c.Endereco = common::EnderecoDaPrestadora(p);
    if (!texto("Fone").isEmpty())
        c.Contato = QStringLiteral("Fone: ") + exibido("Fone");
    if (!texto("Fax").isEmpty())
        c.Contato += QStringLiteral(" - Fax: ") + exibido("Fax");
    if (!texto("HomePage").isEmpty())
        c.Contato += QStringLiteral(" - ") + texto("HomePage");
    if (!texto("Email").isEmpty())
        c.Contato += QStringLiteral("    -    e-mail: ") + texto("Email");
    return c;
}

QString DataPorExtenso(const QString& cidade, const QDate& data) {
    // The day is the first two characters of the dd/MM/yyyy text, and NomeMes receives that whole
    // text. The year is padded to four digits, so year 800 prints as "0800".
    const QString dia = data.toString(QStringLiteral("dd/MM/yyyy"));
    return cidade + QStringLiteral(", ") + dia.left(2) + QStringLiteral(" de ") + common::NomeMes(dia) +
           QStringLiteral(" de ") + QString::number(data.year()).rightJustified(4, QLatin1Char('0'));
}

QString DataPorExtenso(common::Sessao& sessao) {
    QString cidade;
    db::Table& atual = sessao.TbPrestadoraP;
    // The positioned provider row wins. Otherwise the city comes from the lowest CodPrestadora;
    // with no provider at all the city stays empty and the result begins with ", ".
    if (atual.Active() && !atual.IsEmpty()) {
        cidade = atual[QStringLiteral("Cidade")].AsString();
    } else {
        db::Query primeira(&sessao.DBConecDBVesk);
        primeira.SQL = {QStringLiteral("select Cidade from Prestado order by CodPrestadora")};
        primeira.Open();
        if (!primeira.IsEmpty())
            cidade = primeira[QStringLiteral("Cidade")].AsString();
    }
    return DataPorExtenso(cidade, sessao.Relogio().today());
}

QString MarcaTipoExame(int indice, int caixa) {
    // Indice 2 with caixa 2 gives "X". Indice 5 with caixa 5 gives "", because only boxes 0 to 4
    // exist.
    return indice >= 0 && indice <= 4 && indice == caixa ? QStringLiteral("X") : QString();
}

QString FormataMoeda(db::Currency valor) {
    // The sign is removed before formatting and put in front of "R$". A value of -12.50 becomes
    // "-", then "R$ ", then the text of 12.50.
    const QString texto = QStringLiteral("R$ ") + (valor < db::Currency() ? -valor : valor).toString(2);
    return valor < db::Currency() ? QStringLiteral("-") + texto : texto;
}

void AdicionaRodapeTimbrado(FormRelatorio& form, double larguraMm) {
    const common::CabecalhoRel c = common::PreencheCabecalhoRel(form.Sessao());
    auto& rodape = form.AddBand(report::BandType::PageFooter, QStringLiteral("PageFooterBand1"), 12);
    // A long provider name or address prints smaller, then on a second line, moving the contact line down; the
    // footer takes the room it needs from the page.
    rodape.PushDown = true;
    rodape.Add<report::Shape>(QStringLiteral("QRShapeRodape"), QRectF(0, 0.5, larguraMm, 0.3),
                              report::Shape::HorizontalLine);
    // With larguraMm 190, the name takes 0 to 76 mm on the left. The address and contact share the
    // remaining 114 mm on the right, the contact at 6 mm under the address at 1.5 mm.
    auto& nome = rodape.AddLabel(QStringLiteral("QRDBNomePrestadora"), {0, 1.5, larguraMm * 0.4, 4.5}, c.Nome);
    nome.Font.pointSize = 8;
    nome.Font.bold = true;
    auto& endereco = rodape.AddLabel(QStringLiteral("QRLbEndereco"), {larguraMm * 0.4, 1.5, larguraMm * 0.6, 4},
                                     c.Endereco);
    auto& contato = rodape.AddLabel(QStringLiteral("QRLbContato"), {larguraMm * 0.4, 6, larguraMm * 0.6, 4},
                                    c.Contato);
    for (report::Label* l : {&endereco, &contato}) {
        l->Font.pointSize = 7;
        l->Alignment = Qt::AlignRight;
    }
    for (report::Label* l : {&nome, &endereco, &contato})
        l->AutoStretch = l->ShrinkBeforeWrap = true;
}

}  // namespace common

#include "reports/UPPPP.h"

#include <QFile>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "registers/regras/BlocoCadastros.h"
#include "reports/regras/CodigosImpressos.h"
#include "reports/regras/LinhasPPP.h"
#include "reports/regras/RegrasPPP.h"

namespace reports {

using common::u;

namespace {

// Width spanned by section titles, the summary and each section's columns. Column widths in every
// item add up to it: item 13 is 38+30+30+35+30+17+15 = 195, and item 17 is 20+12+60+13+90 = 195.
constexpr double larguraPPP = 195;
// Every dataset gets eight memo fields, C0 to C7. acrescentaPPP ignores any values past the
// eighth.
constexpr int colunasPPP = 8;

// A null value gives an invalid date, and a date value passes through unchanged. Any other value
// is read as text from its first ten characters as yyyy-MM-dd, so a timestamp string works; text
// in another form gives an invalid date.
QDate dataPPP(const QVariant& v) {
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}
// Day zero stands for an empty date in the comparisons only: it prints empty.
QString textoDataPPP(const QDate& d) {
    // An invalid date and the zero day both print as an empty string.
    return d.isValid() && d != DiaZeroPPP() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
// With no printable start, only the end part is returned, for example "a " plus the end date.
// Otherwise the start, a space and the end part are joined.
QString periodoPPP(const QDate& inicio, const QString& fim) {
    const QString de = textoDataPPP(inicio);
    return de.isEmpty() ? fim : de + QLatin1Char(' ') + fim;
}
// An open period passed with an invalid end prints as just "a ".
QString fimPPP(const QDate& fim) { return QStringLiteral("a ") + textoDataPPP(fim); }

// A statement's rows with their columns by name.
struct LinhasSqlPPP {
    db::ResultSet rs;
    QVariant v(int i, const char* c) const { return rs.rows[i].value(rs.column(QString::fromLatin1(c))); }
    QString t(int i, const char* c) const { return v(i, c).toString(); }
    QDate d(int i, const char* c) const { return dataPPP(v(i, c)); }
    int n() const { return static_cast<int>(rs.rows.size()); }
};

// Appends and posts one record, setting as many columns as there are values. Missing columns stay
// unset, so an empty list adds a blank line, which is how item 12 shows a row when the employee
// has no CAT.
void acrescentaPPP(db::MemDataSet& ds, const QStringList& colunas) {
    ds.Append();
    for (int i = 0; i < colunas.size() && i < colunasPPP; ++i)
        ds[QStringLiteral("C%1").arg(i)].SetAsString(colunas[i]);
    ds.Post();
}

// Memo fields, so long texts such as activity descriptions are not cut. Each dataset has to be
// created before montaFuncionario appends to it.
void preparaPPP(db::MemDataSet& ds) {
    for (int i = 0; i < colunasPPP; ++i)
        ds.AddField(QStringLiteral("C%1").arg(i), db::FieldType::Memo);
    ds.CreateDataSet();
}

// A missing or unreadable file gives an empty text, and the memo bound to it prints nothing.
QString textoAssetPPP(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Framed label with 7-point text by default, used for section titles, item headings, column heads
// and field titles.
report::Label& rotuloPPP(report::Band& b, const QString& nome, QRectF caixa, const QString& texto, bool negrito = false,
                         double pontos = 7) {
    auto& l = b.AddLabel(nome, caixa, texto);
    l.Font.pointSize = pontos;
    l.Font.bold = negrito;
    l.Frame.all();
    return l;
}

}  // namespace

TQRListFrmPPP::TQRListFrmPPP(common::Sessao& sessao, const common::OpcoesRelatorio& o) : FormRelatorio(sessao) {
    Title = u("Vesk - PERFIL PROFISSIOGRÁFICO PREVIDENCIÁRIO - PPP");
    Page.PaperSize = report::Paper::Letter;
    Copias = o.Copias;
    // The seven datasets are created before any band binds a memo to them.
    for (db::MemDataSet* ds : {&CAT, &Lotacao, &Profissiografia, &Exposicao, &Engenheiros, &Exames, &Medicos})
        preparaPPP(*ds);
    // A dataset with exactly one row. Each heading sub-detail over it prints once per employee,
    // whatever its item's rows hold.
    umaLinha_.AddField(QStringLiteral("C0"), db::FieldType::Integer);
    umaLinha_.CreateDataSet();
    umaLinha_.Append();
    umaLinha_[QStringLiteral("C0")].SetAsInteger(1);
    umaLinha_.Post();
    // Read once here. montaFuncionario uses it both in working out the PPP's start and as the
    // earliest exam date for item 17.
    dtaObrigPPP_ = sessao.ParametrosSistema()[QStringLiteral("DtaObrigPPP")].AsDate();

    db::Database& banco = sessao.Banco();
    const LinhasSqlPPP empresa{banco.select(QStringLiteral("SELECT Nome, NroDocto, CodCNAE, DtaInicioPPP, DscFuncaoPPP, "
                                                           "ResultExPPP FROM CLIENTES WHERE CodCli = ?"),
                                            {o.CodCli})};
    // When the company is not found, every field reads as empty text, so the header prints blank
    // instead of failing.
    const auto doc = [&empresa](const char* c) { return empresa.n() ? empresa.t(0, c) : QString(); };
    // "0" means item 17 prints the exam results. Any other value leaves the result marks blank,
    // adds an asterisk to the item's title and shows the note band below it.
    comResultados_ = doc("ResultExPPP") == QLatin1String("0");
    // A 14-digit number gets the CNPJ mask. Numbers of any other length print as stored.
    const QString cnpj = doc("NroDocto").size() == 14
                             ? db::formatMaskText(QStringLiteral("99.999.999/9999-99;0;_"), doc("NroDocto"))
                             : doc("NroDocto");

    CriaTabelasPPP();
    const db::Table& fun = sessao.Cadastros().TbFunciona;
    // P1_ gets the employee only when the register is open and not empty and its current record
    // belongs to the requested company.
    if (fun.Active() && !fun.IsEmpty() && fun[QStringLiteral("CodCli")].AsInteger() == o.CodCli) {
        const int codFunc = fun[QStringLiteral("CodFunc")].AsInteger();
        P1_->Append();
        (*P1_)[QStringLiteral("CodCli")].SetAsInteger(o.CodCli);
        (*P1_)[QStringLiteral("CodFunc")].SetAsInteger(codFunc);
        P1_->Post();
    }
    DataSet = P1_;

    // Page header.
    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 22);
    auto& emblema = cab.Add<report::Picture>(QStringLiteral("QRImgEmblema"), QRectF(0, 0, 18, 18));
    emblema.FileName = sessao.Pastas().programFolder + QStringLiteral("img/emblema_ppp.png");
    // The emblem is disabled when its file is missing, so the header prints without it.
    emblema.Enabled = QFile::exists(emblema.FileName);
    for (auto* l : {&cab.AddLabel(QStringLiteral("QRLbAnexo"), {20, 0, 155, 4}, QStringLiteral("ANEXO XV")),
                    &cab.AddLabel(QStringLiteral("QRLbInstrucao"), {20, 4, 155, 4},
                                  u("INSTRUÇÃO NORMATIVA INSS/DC Nº 99  de 05/12/2003")),
                    &cab.AddLabel(QStringLiteral("QRLbTitulo"), {20, 10, 155, 6},
                                  u("PERFIL PROFISSIOGRÁFICO PREVIDENCIÁRIO - PPP"))}) {
        l->Font.pointSize = 8;
        l->Font.bold = true;
        l->Alignment = Qt::AlignHCenter;
    }
    // The title label is looked up again by name to raise it from the shared 8 points to 11.
    static_cast<report::Label*>(cab.FindControl(QStringLiteral("QRLbTitulo")))->Font.pointSize = 11;
    cab.AddLabel(QStringLiteral("QRLbPagina"), {175, 0, 10, 4}, QStringLiteral("pagina")).Font.pointSize = 7;
    cab.Add<report::SysData>(QStringLiteral("QRSysPagina"), QRectF(185, 0, 10, 4), report::SysData::PageNumber)
        .Font.pointSize = 7;

    // Section I: the administrative data.
    auto& det = AddBand(report::BandType::Detail, QStringLiteral("DetailBdFunciona"), 34);
    rotuloPPP(det, QStringLiteral("QRLbSecaoI"), {0, 0, larguraPPP, 5}, u("SEÇÃO DE DADOS ADMINISTRATIVOS"), true, 8)
        .Background = QColor(0xD3, 0xD3, 0xD3);
    // Adds a framed 3.5-unit title and an unframed value label below it, inset 1 unit on each
    // side. It returns the value label so the employee fields can keep it and montaFuncionario can
    // fill it later.
    const auto campo = [&det](const char* nome, QRectF caixa, const QString& titulo, const QString& valor) {
        rotuloPPP(det, QString::fromLatin1(nome) + QStringLiteral("Tit"), {caixa.x(), caixa.y(), caixa.width(), 3.5},
                  titulo);
        auto& l = det.AddLabel(QString::fromLatin1(nome), {caixa.x() + 1, caixa.y() + 3.5, caixa.width() - 2, 4}, valor);
        l.Font.pointSize = 8;
        return &l;
    };
    campo("QRLbCNPJ", {0, 6, 60, 8}, u("1 - CNPJ do Domicílio Tributário/CEI"), cnpj);
    campo("QRLbNomeEmpresa", {60, 6, 105, 8}, QStringLiteral("2 - Nome Empresarial"), doc("Nome"));
    campo("QRLbCNAE", {165, 6, 30, 8},
          QStringLiteral("3 - CNAE"),
          doc("CodCNAE").size() == 5 ? doc("CodCNAE").left(4) + QLatin1Char('-') + doc("CodCNAE").mid(4) : doc("CodCNAE"));
    QRLbNome = campo("QRLbNome", {0, 15, 120, 8}, QStringLiteral("4 - Nome do Trabalhador"), QString());
    QRLbBRPDH = campo("QRLbBRPDH", {120, 15, 25, 8}, QStringLiteral("5 - BR/PDH"), QString());
    QRLbNIT = campo("QRLbNIT", {145, 15, 50, 8}, QStringLiteral("6 - NIT"), QString());
    QRLbDtaNasc = campo("QRLbDtaNasc", {0, 24, 40, 8}, QStringLiteral("7 - Data do Nascimento"), QString());
    QRLbSexo = campo("QRLbSexo", {40, 24, 25, 8}, QStringLiteral("8 - Sexo (F/M)"), QString());
    QRLbCTPS = campo("QRLbCTPS", {65, 24, 60, 8}, u("9 - CTPS (Nº, Série e UF)"), QString());
    QRLbDtaAdm = campo("QRLbDtaAdm", {125, 24, 35, 8}, u("10 - Data de Admissão"), QString());
    QRLbRevezamento = campo("QRLbRevezamento", {160, 24, 35, 8}, QStringLiteral("11 - Regime Revezamento"), QString());
    // o is captured by value so its final PPP date is still available when the band prints, long
    // after the constructor returns. The employee's keys are read from the P1_ record about to
    // print.
    det.BeforePrint = [this, o](report::Band&, bool&) {
        montaFuncionario((*P1_)[QStringLiteral("CodCli")].AsInteger(), (*P1_)[QStringLiteral("CodFunc")].AsInteger(),
                         o.DtaFinalPPP);
    };

    // Two reports share each line, which is why the date and number column pair appears twice. 40
    // + 57.5 + 40 + 57.5 = 195.
    secao(QStringLiteral("CAT"), QStringLiteral("12 - CAT REGISTRADA"),
          {{QStringLiteral("12.1 - Data do Registro"), 40}, {u("12.2 - Número da CAT"), 57.5},
           {QStringLiteral("12.1 - Data do Registro"), 40}, {u("12.2 - Número da CAT"), 57.5}},
          CAT, 5);
    secao(QStringLiteral("Lotacao"), u("13 - LOTAÇÃO E ATRIBUIÇÃO"),
          {{u("13.1 - Período"), 38}, {QStringLiteral("13.2 - CNPJ/CEI"), 30}, {QStringLiteral("13.3 - Setor"), 30},
           {QStringLiteral("13.4 - Cargo"), 35}, {u("13.5 - Função"), 30}, {QStringLiteral("13.6 - CBO"), 17},
           {QStringLiteral("13.7 - GFIP"), 15}},
          Lotacao, 5);
    secao(QStringLiteral("Profissiografia"), QStringLiteral("14 - PROFISSIOGRAFIA"),
          {{u("14.1 - Período"), 38}, {u("14.2 - Descrição das Atividades"), 157}}, Profissiografia, 5);
    // A section heading over umaLinha_, so it prints exactly once per employee, between the items
    // around it.
    auto& secaoII = AddSubDetail(QStringLiteral("QRBandSecaoII"), 5, umaLinha_);
    rotuloPPP(secaoII, QStringLiteral("QRLbSecaoII"), {0, 0, larguraPPP, 5}, u("SEÇÃO DE REGISTRO AMBIENTAIS"), true, 8)
        .Background = QColor(0xD3, 0xD3, 0xD3);
    secao(QStringLiteral("Exposicao"), u("15 - EXPOSIÇÃO A FATORES DE RISCOS"),
          {{u("15.1 - Período"), 38}, {QStringLiteral("15.2 - Tipo"), 12}, {QStringLiteral("15.3 - Fator de Risco"), 40},
           {QStringLiteral("15.4 - Intens. Concentrac."), 25}, {u("15.5 - Técnica Utilizada"), 30},
           {QStringLiteral("15.6 - EPC Eficaz(S/N)"), 16}, {QStringLiteral("15.7 - EPI Eficaz(S/N)"), 16},
           {QStringLiteral("15.8 - CA EPI"), 18}},
          Exposicao, 5);
    secao(QStringLiteral("Engenheiros"), u("16 - RESPONSÁVEL PELOS REGISTROS AMBIENTAIS"),
          {{u("16.1 - Período"), 38}, {QStringLiteral("16.2 - NIT"), 30}, {QStringLiteral("16.3 - Reg. Conselho de Classe"), 40},
           {QStringLiteral("16.4 - Nome de Profissional Legalmente Habilitado"), 87}},
          Engenheiros, 5);
    auto& secaoIII = AddSubDetail(QStringLiteral("QRBandSecaoIII"), 5, umaLinha_);
    rotuloPPP(secaoIII, QStringLiteral("QRLbSecaoIII"), {0, 0, larguraPPP, 5},
              u("SEÇÃO DE RESULTADOS DE MONITORAÇÃO BIOLÓGICA"), true, 8)
        .Background = QColor(0xD3, 0xD3, 0xD3);
    // Item 17's rows are 8 units tall because the result column holds two lines.
    secao(QStringLiteral("Exames"), u("17 - EXAMES MÉDICOS CLÍNICOS E COMPLEMENTARES") +
                                                       (comResultados_ ? QString() : QStringLiteral(" *")),
                         {{QStringLiteral("17.1 - Data"), 20}, {QStringLiteral("17.2 - Tipo"), 12},
                          {QStringLiteral("17.3 - Natureza"), 60}, {QStringLiteral("17.4 - Exame"), 13},
                          {u("17.5 - Indicação de Resultados"), 90}},
                         Exames, 8);
    // With results printed, the note band has height 0 and no memo. Without them, it is 8 units
    // tall and shows the note text from the program folder.
    auto& nota = AddSubDetail(QStringLiteral("QRBandNotaCFM"), comResultados_ ? 0 : 8, umaLinha_);
    if (!comResultados_) {
        auto& m = nota.Add<report::Memo>(QStringLiteral("QRMemoNotaCFM"), QRectF(0, 0, larguraPPP, 8),
                                         textoAssetPPP(sessao.Pastas().programFolder + QStringLiteral("textos/ppp_cfm.txt")));
        m.Font.pointSize = 7;
        m.WordWrap = true;
    }
    secao(QStringLiteral("Medicos"), u("18 - RESPONSÁVEL PELAS MONITORAÇÃO BIOLÓGICA"),
          {{u("18.1 - Período"), 38}, {QStringLiteral("18.2 - NIT"), 30}, {QStringLiteral("18.3 - Reg. Conselho de Classe"), 40},
           {QStringLiteral("18.4 - Nome de Profissional Legalmente Habilitado"), 87}},
          Medicos, 5);

    // Section IV: the declaration and the company's representative.
    const LinhasSqlPPP ad{banco.select(QStringLiteral("SELECT NIT, NomeRep, ObsPPP FROM CliAd WHERE CodCli = ?"), {o.CodCli})};
    // The summary band follows the last employee's items with the declaration text, the emission
    // date and the company's representative from CliAd, blank when there is no CliAd row.
    auto& iv = AddBand(report::BandType::Summary, QStringLiteral("QRBandSecaoIV"), 62);
    rotuloPPP(iv, QStringLiteral("QRLbSecaoIV"), {0, 0, larguraPPP, 5}, u("RESPONSÁVEIS PELAS INFORMAÇÕES"), true, 8)
        .Background = QColor(0xD3, 0xD3, 0xD3);
    auto& declaracao = iv.Add<report::Memo>(
        QStringLiteral("QRMemoDeclaracao"), QRectF(0, 6, larguraPPP, 14),
        textoAssetPPP(sessao.Pastas().programFolder + QStringLiteral("textos/ppp_declaracao.txt")));
    declaracao.Font.pointSize = 7;
    declaracao.WordWrap = true;
    rotuloPPP(iv, QStringLiteral("QRLbDtaEmissaoTit"), {0, 21, 40, 4}, u("19 - Data Emissão PPP"));
    // The emission date is today by the session's clock, not a date stored with the company.
    iv.AddLabel(QStringLiteral("QRLbDtaEmissao"), {1, 25, 38, 4}, textoDataPPP(sessao.Relogio().today())).Font.pointSize = 8;
    rotuloPPP(iv, QStringLiteral("QRLbRepresentante"), {40, 21, 155, 4}, QStringLiteral("20 - REPRESENTANTE LEGAL DA EMPRESA"));
    rotuloPPP(iv, QStringLiteral("QRLbNITRepTit"), {40, 25, 40, 4}, QStringLiteral("20.1 - NIT"));
    iv.AddLabel(QStringLiteral("QRLbNITRep"), {41, 29, 38, 4}, ad.n() ? ad.t(0, "NIT") : QString()).Font.pointSize = 8;
    rotuloPPP(iv, QStringLiteral("QRLbNomeRepTit"), {80, 25, 115, 4}, QStringLiteral("20.2 - Nome"));
    iv.AddLabel(QStringLiteral("QRLbNomeRep"), {81, 29, 113, 4}, ad.n() ? ad.t(0, "NomeRep") : QString()).Font.pointSize = 8;
    iv.AddLabel(QStringLiteral("QRLbCarimbo"), {40, 42, 70, 4}, QStringLiteral("(Carimbo)")).Alignment = Qt::AlignHCenter;
    iv.AddLabel(QStringLiteral("QRLbAssinatura"), {120, 42, 75, 4}, QStringLiteral("(Assinatura)")).Alignment =
        Qt::AlignHCenter;
    rotuloPPP(iv, QStringLiteral("QRLbObsTit"), {0, 48, larguraPPP, 4}, QStringLiteral("OBSERVAÇÕES"), true);
    auto& obs = iv.Add<report::Memo>(QStringLiteral("QRMemoObsPPP"), QRectF(0, 52, larguraPPP, 8),
                                     ad.n() ? ad.t(0, "ObsPPP") : QString());
    obs.Font.pointSize = 7;
    obs.WordWrap = true;
    // The observation memo grows with its text instead of cutting it at 8 units.
    obs.AutoStretch = true;
}

// P1_ lists the employees to print and P2_ their CAT lines. Both are opened here, before the
// constructor appends to P1_.
void TQRListFrmPPP::CriaTabelasPPP() {
    P1_ = &CriaTabelaTrabalho(QStringLiteral("P1_"));
    P2_ = &CriaTabelaTrabalho(QStringLiteral("P2_"));
    P1_->Open();
    P2_->Open();
}

// The employee's work-accident reports two per line; two reports of one day each keep their place, and one
// without an emission date goes after the dated ones.
void TQRListFrmPPP::MontaCATsPPP(int codCli, int codFunc) {
    const LinhasSqlPPP cats{Sessao().Banco().select(
        QStringLiteral("SELECT DtaEmissao, NroCAT FROM CAT WHERE CodCli = ? AND CodFunc = ? ORDER BY DtaEmissao, CodCATInt"),
        {codCli, codFunc})};
    // Nothing is built when the employee has no CAT. When P2_ already holds lines for this
    // CodFunc, from an earlier print of the band, they are reused and not appended again.
    if (cats.n() == 0 || P2_->Locate(QStringLiteral("CodFunc"), {codFunc}))
        return;
    std::vector<CatPPP> lista;
    for (int i = 0; i < cats.n(); ++i)
        lista.push_back({cats.d(i, "DtaEmissao"), cats.t(i, "NroCAT")});
    int numero = 0;
    // Lines are numbered from 1 in the order LinhasCATPPP returns them. A date is set only when
    // valid, so an empty slot keeps a null date that prints empty.
    for (const LinhaCatPPP& l : LinhasCATPPP(lista)) {
        P2_->Append();
        (*P2_)[QStringLiteral("CodFunc")].SetAsInteger(codFunc);
        (*P2_)[QStringLiteral("Linha")].SetAsInteger(++numero);
        if (l.dta1.isValid())
            (*P2_)[QStringLiteral("DtaCat1")].SetAsDate(l.dta1);
        (*P2_)[QStringLiteral("Numero1")].SetAsString(l.numero1);
        if (l.dta2.isValid())
            (*P2_)[QStringLiteral("DtaCat2")].SetAsDate(l.dta2);
        (*P2_)[QStringLiteral("Numero2")].SetAsString(l.numero2);
        P2_->Post();
    }
}

// Builds two sub-details for an item and returns the row band. The first is a 9-unit heading over
// umaLinha_, with the title in its upper 4.5 units and the column heads below. The second has one
// row per record of linhas. Columns are placed left to right by width: for item 14's 38 and 157,
// memo 0 sits at x 0.5 with width 37 and memo 1 at x 38.5 with width 156. Each memo shows field Ci
// and stretches with its text, and each frame stretches with the band, so the borders of a wrapped
// row stay joined.
report::Band& TQRListFrmPPP::secao(const QString& nome, const QString& titulo,
                                   const std::vector<std::pair<QString, double>>& colunas, db::MemDataSet& linhas,
                                   double alturaLinha) {
    auto& cab = AddSubDetail(QStringLiteral("QRBandCab") + nome, 9, umaLinha_);
    rotuloPPP(cab, QStringLiteral("QRLbTit") + nome, {0, 0, larguraPPP, 4.5}, titulo, true, 7.5);
    auto& lin = AddSubDetail(QStringLiteral("QRBand") + nome, alturaLinha, linhas);
    double x = 0;
    for (size_t i = 0; i < colunas.size(); ++i) {
        rotuloPPP(cab, QStringLiteral("QRLbCol%1%2").arg(nome).arg(i), {x, 4.5, colunas[i].second, 4.5}, colunas[i].first)
            .WordWrap = true;
        auto& m = lin.Add<report::Memo>(QStringLiteral("QRMemo%1%2").arg(nome).arg(i), QRectF(x + 0.5, 0.5, colunas[i].second - 1, alturaLinha - 1),
                                        &linhas, QStringLiteral("C%1").arg(i));
        m.Font.pointSize = 7;
        m.WordWrap = true;
        m.AutoStretch = true;
        auto& moldura = lin.Add<report::Shape>(QStringLiteral("QRShape%1%2").arg(nome).arg(i),
                                               QRectF(x, 0, colunas[i].second, alturaLinha), report::Shape::Rectangle);
        moldura.StretchWithBand = true;
        x += colunas[i].second;
    }
    return lin;
}

void TQRListFrmPPP::montaFuncionario(int codCli, int codFunc, const QDate& fimManual) {
    db::Database& b = Sessao().Banco();
    // Emptied on every call so the previous employee's rows do not carry over to the next one.
    for (db::MemDataSet* ds : {&CAT, &Lotacao, &Profissiografia, &Exposicao, &Engenheiros, &Exames, &Medicos})
        ds->EmptyDataSet();
    for (report::Label* l : {QRLbNome, QRLbBRPDH, QRLbNIT, QRLbDtaNasc, QRLbSexo, QRLbCTPS, QRLbDtaAdm, QRLbRevezamento})
        l->Caption.clear();
    const LinhasSqlPPP emp{b.select(QStringLiteral("SELECT DtaInicioPPP, DscFuncaoPPP, NroDocto FROM CLIENTES WHERE CodCli = ?"),
                                    {codCli})};
    const LinhasSqlPPP fun{b.select(QStringLiteral("SELECT Nome, NIT, DtaNasc, Sexo, DtaAdm, DtaDem, DtaInicio, CodSetor, "
                                                   "CodFuncao, Status FROM FUNCIONA WHERE CodCli = ? AND CodFunc = ?"),
                                    {codCli, codFunc})};
    if (fun.n() == 0 || emp.n() == 0)
        return;
    const LinhasSqlPPP ad{b.select(QStringLiteral("SELECT Deficiencia, Ctps, CtpsSerie, CtpsUF FROM FuncAd WHERE CodCli = ? AND CodFunc = ?"),
                                   {codCli, codFunc})};
    const QDate dtaObrig = dtaObrigPPP_;
    const QString status = fun.t(0, "Status");
    const QDate dtaAdm = fun.d(0, "DtaAdm"), dtaDem = fun.d(0, "DtaDem"), dtaInicio = fun.d(0, "DtaInicio");
    const QString inicioFlag = emp.t(0, "DtaInicioPPP");
    const QString nroDocto = emp.t(0, "NroDocto");
    const QString cnpj = nroDocto.size() == 14 ? db::formatMaskText(QStringLiteral("99.999.999/9999-99;0;_"), nroDocto) : nroDocto;
    // "1" takes the cargo from the function catalogue's names. Any other value takes it from the
    // CBO occupation names.
    const bool funcoesPorCatalogo = emp.t(0, "DscFuncaoPPP") == QLatin1String("1");

    // Section I.
    QRLbNome->Caption = fun.t(0, "Nome");
    QRLbNIT->Caption = NITImpresso(fun.t(0, "NIT"));
    QRLbDtaNasc->Caption = textoDataPPP(fun.d(0, "DtaNasc"));
    QRLbSexo->Caption = SexoPPP(fun.t(0, "Sexo"));
    QRLbDtaAdm->Caption = textoDataPPP(dtaAdm);
    if (ad.n()) {
        QRLbBRPDH->Caption = DeficienciaPPP(ad.t(0, "Deficiencia"));
        // The CTPS prints as number-series/UF, and only when a number is stored.
        if (!ad.t(0, "Ctps").isEmpty())
            QRLbCTPS->Caption = ad.t(0, "Ctps") + QLatin1Char('-') + ad.t(0, "CtpsSerie") + QLatin1Char('/') + ad.t(0, "CtpsUF");
    }
    // The shift regime comes from the occupation record of the employee's current sector and
    // function, with post 0 and his DtaInicio. Without that record, item 11 stays blank.
    const LinhasSqlPPP atual{b.select(QStringLiteral("SELECT RegRevezaX, RegRevezaY, TipoRegReveza FROM FuncSTFC WHERE CodCli = ? "
                                                     "AND CodFunc = ? AND CodPosto = 0 AND CodSetor = ? AND CodFuncao = ? AND DtaInicio = ?"),
                                      {codCli, codFunc, fun.v(0, "CodSetor"), fun.v(0, "CodFuncao"), dtaInicio})};
    if (atual.n())
        QRLbRevezamento->Caption = RevezamentoPPP(atual.t(0, "RegRevezaX"), atual.t(0, "RegRevezaY"), atual.t(0, "TipoRegReveza"));

    // Item 12.
    MontaCATsPPP(codCli, codFunc);
    // All of P2_ is scanned and only this employee's lines are used. When there are none, one
    // blank line keeps item 12 with a row.
    int linhasCAT = 0;
    for (P2_->First(); !P2_->Eof(); P2_->Next()) {
        const db::Table& t = *P2_;
        if (t[QStringLiteral("CodFunc")].AsInteger() != codFunc)
            continue;
        ++linhasCAT;
        acrescentaPPP(CAT, {textoDataPPP(t[QStringLiteral("DtaCat1")].AsDate()), t[QStringLiteral("Numero1")].AsString(),
                            textoDataPPP(t[QStringLiteral("DtaCat2")].AsDate()), t[QStringLiteral("Numero2")].AsString()});
    }
    if (linhasCAT == 0)
        acrescentaPPP(CAT, {});

    // Item 13: each occupation; the first starts the PPP.
    const LinhasSqlPPP ocup{b.select(
        QStringLiteral("SELECT o.CodPosto, o.CodSetor, o.CodFuncao, o.DtaInicio, o.DtaFinal, o.CodCBO, o.GFIP, o.CargoChefia, "
                       "o.PreenchCBO, s.Descricao AS DscSetor, c.Nom_Ocup AS NomeCBO, f.Descricao AS NomeFuncao, "
                       "p.CodCBO AS CBOPlanejado, pc.Nom_Ocup AS NomePlanejado, pf.Descricao AS FuncaoPlanejada "
                       "FROM FuncSTFC o LEFT JOIN SETORES s ON s.CodSetor = o.CodSetor "
                       "LEFT JOIN CBO c ON c.CodCBO = o.CodCBO LEFT JOIN FUNCOES f ON f.CodFuncao = o.CodFuncao "
                       "LEFT JOIN FUNCAOST p ON p.CodCli = o.CodCli AND p.CodPosto = o.CodPosto AND p.CodSetor = o.CodSetor "
                       "AND p.CodFuncao = o.CodFuncao LEFT JOIN CBO pc ON pc.CodCBO = p.CodCBO "
                       "LEFT JOIN FUNCOES pf ON pf.CodFuncao = p.CodFuncao "
                       "WHERE o.CodCli = ? AND o.CodFunc = ? ORDER BY o.DtaInicio, o.CodPosto, o.CodSetor, o.CodFuncao"),
        {codCli, codFunc})};
    // InicioPPP gets an invalid first-occupation date when the employee has no occupation.
    InicioPPP = reports::InicioPPP(inicioFlag, dtaObrig, dtaAdm, ocup.n() ? ocup.d(0, "DtaInicio") : QDate());
    QDate ultimoInicio = InicioPPP;
    int ultimaOcupacao = -1;  // the row of item 13's last line
    // The PPP's start opens the first occupation still running on it; those over before it are not its story.
    bool primeiraOcupacao = true;
    for (int i = 0; i < ocup.n(); ++i) {
        // Occupations ended before the PPP's start are skipped. The first kept one prints from
        // InicioPPP instead of its own start. ultimoInicio and ultimaOcupacao end up holding the
        // last kept occupation, for item 14.
        if (TerminouAntesPPP(ocup.d(i, "DtaFinal"), InicioPPP))
            continue;
        const QDate inicio = primeiraOcupacao ? InicioPPP : ocup.d(i, "DtaInicio");
        primeiraOcupacao = false;
        ultimoInicio = inicio;
        ultimaOcupacao = i;
        const bool aberta = !ocup.d(i, "DtaFinal").isValid();
        // An open occupation with PreenchCBO "1" prints the cargo and CBO from the planning
        // (FUNCAOST) instead of the ones recorded with it.
        const bool planejado = aberta && ocup.t(i, "PreenchCBO") == QLatin1String("1");
        const QString funcaoPlanejada = funcoesPorCatalogo ? ocup.t(i, "FuncaoPlanejada") : ocup.t(i, "NomePlanejado");
        const QString cargo = planejado ? funcaoPlanejada
                                        : (funcoesPorCatalogo ? ocup.t(i, "NomeFuncao") : ocup.t(i, "NomeCBO"));
        // An open occupation ends at the manual final date. Column 13.5 shows the planned function
        // whenever CargoChefia is anything other than "0", and shows NA otherwise.
        acrescentaPPP(Lotacao, {periodoPPP(inicio, fimPPP(aberta ? fimManual : ocup.d(i, "DtaFinal"))), cnpj,
                                ocup.t(i, "DscSetor"), cargo,
                                ocup.t(i, "CargoChefia") != QLatin1String("0") ? funcaoPlanejada : QStringLiteral("NA"),
                                CBOPPP(planejado ? ocup.t(i, "CBOPlanejado") : ocup.t(i, "CodCBO")), ocup.t(i, "GFIP")});
    }

    // Item 14: the activities. While an active employee's last occupation is open and takes them from the planning,
    // they are the planning's description of his position, printed once from that occupation's start on item 13; a
    // line stored for it (an earlier version's) gives way to it. A leaving stores the description it had.
    QString atividadePlanejada;
    bool ultimaAberta = false;
    if (ultimaOcupacao >= 0) {
        // When no occupation was kept, ultimaAberta stays false and atividadePlanejada empty.
        ultimaAberta = !ocup.d(ultimaOcupacao, "DtaFinal").isValid();
        const auto obs = b.select(QStringLiteral("SELECT AtividadeCBO FROM STFCObs WHERE CodCli = ? AND CodPosto = ? AND "
                                                 "CodSetor = ? AND CodFuncao = ?"),
                                  {codCli, ocup.v(ultimaOcupacao, "CodPosto"), ocup.v(ultimaOcupacao, "CodSetor"),
                                   ocup.v(ultimaOcupacao, "CodFuncao")});
        atividadePlanejada = obs.rows.isEmpty() ? QString() : obs.rows.first().value(0).toString();
    }
    const bool planejada =
        AtividadePlanejadaPPP(status, ultimaAberta, ultimaOcupacao >= 0 ? ocup.t(ultimaOcupacao, "PreenchCBO") : QString(),
                              atividadePlanejada);
    // True when an activity row has the last kept occupation's post, sector, function and start
    // date.
    const auto daUltimaOcupacao = [&](const LinhasSqlPPP& a, int i) {
        for (const char* c : {"CodPosto", "CodSetor", "CodFuncao"})
            if (a.v(i, c).toInt() != ocup.v(ultimaOcupacao, c).toInt())
                return false;
        return a.d(i, "DtaInicio") == ocup.d(ultimaOcupacao, "DtaInicio");
    };
    const LinhasSqlPPP ativ{b.select(
        QStringLiteral("SELECT h.Atividades, h.CodPosto, h.CodSetor, h.CodFuncao, h.DtaInicio, o.DtaFinal FROM HRASTFC h "
                       "LEFT JOIN FuncSTFC o ON o.CodCli = h.CodCli AND o.CodFunc = h.CodFunc AND o.CodPosto = h.CodPosto "
                       "AND o.CodSetor = h.CodSetor AND o.CodFuncao = h.CodFuncao AND o.DtaInicio = h.DtaInicio "
                       "WHERE h.CodCli = ? AND h.CodFunc = ? ORDER BY h.DtaInicio, h.CodPosto, h.CodSetor, h.CodFuncao"),
        {codCli, codFunc})};
    bool primeiraAtividade = true;
    for (int i = 0; i < ativ.n(); ++i) {
        // Rows whose occupation ended before the PPP's start are skipped. When the planned
        // description applies, the row stored for the last occupation is skipped too.
        if (TerminouAntesPPP(ativ.d(i, "DtaFinal"), InicioPPP) || (planejada && daUltimaOcupacao(ativ, i)))
            continue;
        // The first printed row starts at InicioPPP. A row without a final date ends at the manual
        // final date.
        acrescentaPPP(Profissiografia,
                      {periodoPPP(primeiraAtividade ? InicioPPP : ativ.d(i, "DtaInicio"),
                                  fimPPP(ativ.d(i, "DtaFinal").isValid() ? ativ.d(i, "DtaFinal") : fimManual)),
                       ativ.t(i, "Atividades")});
        primeiraAtividade = false;
    }
    // The planned line comes after the history and runs from the last kept occupation's start on
    // item 13 to the manual final date.
    if (planejada)
        acrescentaPPP(Profissiografia, {periodoPPP(ultimoInicio, fimPPP(fimManual)), atividadePlanejada});

    // Item 15: the exposure history, then an active employee's planned agents, each line within the PPP's dates and
    // each day of an agent in one occupation once.
    const auto linhaExposicao = [](const QString& periodo, const LinhasSqlPPP& r, int i, const QStringList& epis) {
        QStringList c{periodo, QStringLiteral("NA"), r.t(i, "DscAgRisco").toLower(), QStringLiteral("NA"),
                      QStringLiteral("Qualitativa"), QStringLiteral("NA"), QStringLiteral("NA"), QStringLiteral("NA")};
        if (r.t(i, "Exposicao") == QLatin1String("1"))
            return c;
        c[6] = QStringLiteral("N");
        c[7].clear();
        c[1] = TipoRiscoPPP(r.t(i, "TipoRisco"));
        c[3] = IntensidadePPP(r.t(i, "TipoLimite"), r.v(i, "Intensidade1").toDouble(), r.v(i, "Intensidade2").toDouble(),
                              r.t(i, "DscUnidade"));
        c[4] = r.t(i, "DscTecnica");
        if (!r.v(i, "CodEPC").isNull())
            c[5] = EficazPPP(r.t(i, "EficazEPC"));
        if (!epis.isEmpty()) {
            QStringList eficaz, ca;
            for (int k = 0; k + 2 < epis.size(); k += 3) {
                eficaz << EficazPPP(epis[k]);
                ca << (epis[k + 2].isEmpty() ? QStringLiteral("      ") : epis[k + 1]);
            }
            c[6] = eficaz.join(QLatin1Char('\n'));
            c[7] = ca.join(QLatin1Char('\n'));
        }
        return c;
    };
    // Shared by the history and planning queries, so rows from both feed linhaExposicao with the
    // same column names.
    const QString colunasAgente = QStringLiteral(
        "x.TipoRisco, x.Exposicao, x.PPP, g.TipoLimite, g.Descricao AS DscAgRisco, n.Descricao AS DscUnidade, "
        "t.Descricao AS DscTecnica, a.CodRisco, a.CodAgRisco, a.Intensidade1, a.Intensidade2, a.CodEPC, a.EficazEPC ");
    const QString juncoesAgente = QStringLiteral(
        " LEFT JOIN RISCOS x ON x.CodRisco = a.CodRisco LEFT JOIN AGRISCOS g ON g.CodRisco = a.CodRisco AND "
        "g.CodAgRisco = a.CodAgRisco LEFT JOIN Unidades n ON n.CodUnid = g.CodUnid LEFT JOIN Tecnicas t ON t.CodTec = a.CodTec ");
    const LinhasSqlPPP hist{b.select(QStringLiteral("SELECT a.CodPosto, a.CodSetor, a.CodFuncao, a.DtaInicio, a.DtaInicioAg, a.DtaFinal, ") +
                                         colunasAgente + QStringLiteral("FROM HFUNSTFC a") + juncoesAgente +
                                         QStringLiteral("WHERE a.CodCli = ? AND a.CodFunc = ? ORDER BY a.DtaInicioAg, "
                                                        "a.CodPosto, a.DtaInicio, a.CodRisco, a.CodAgRisco"),
                                     {codCli, codFunc})};
    // Each exposure to the end of its own period (the occupation or the stay whose key it carries), a dismissal and
    // the PPP's final date.
    std::vector<PeriodoPPP> periodos;
    // Occupations and stays go into one list, with the stays' sub keys in the same positions.
    // FimPeriodoPPP then finds the period an exposure carries by its post, sector, function and
    // start.
    for (const QVariantList& l :
         b.select(QStringLiteral("SELECT CodPosto, CodSetor, CodFuncao, DtaInicio, DtaFinal FROM FuncSTFC WHERE CodCli = ? "
                                 "AND CodFunc = ? UNION ALL SELECT CodPostoSub, CodSetorSub, CodFuncaoSub, DtaInicioSub, "
                                 "DtaFinal FROM FuncPos WHERE CodCli = ? AND CodFunc = ?"),
                  {codCli, codFunc, codCli, codFunc})
             .rows) {
        PeriodoPPP& p = periodos.emplace_back();
        p.posto = l.value(0).toInt();
        p.setor = l.value(1).toInt();
        p.funcao = l.value(2).toInt();
        p.inicio = dataPPP(l.value(3));
        p.fim = dataPPP(l.value(4));
    }
    int linhasHistorico = 0;
    for (int i = 0; i < hist.n(); ++i) {
        const std::optional<QDate> fim =
            FimExposicaoPPP(hist.d(i, "DtaInicioAg"), hist.d(i, "DtaFinal"),
                            FimPeriodoPPP(periodos, hist.v(i, "CodPosto").toInt(), hist.v(i, "CodSetor").toInt(),
                                          hist.v(i, "CodFuncao").toInt(), hist.d(i, "DtaInicio")),
                            status, dtaDem, fimManual);
        // An exposure with no end returned, or one falling outside the PPP's dates, is neither
        // printed nor counted in linhasHistorico.
        if (!fim || ForaDoPPP(hist.d(i, "DtaInicioAg"), *fim, InicioPPP, fimManual))
            continue;
        ++linhasHistorico;
        QStringList epis;
        // The exposure's EPIs are matched on its whole key, agent start included, and ordered by
        // EPI code.
        const auto e = b.select(QStringLiteral("SELECT h.EficazEPI, e.CA, e.DtaEmissao FROM HEPIAG h LEFT JOIN EPI e ON e.CodEPI = h.CodEPI "
                                               "WHERE h.CodCli = ? AND h.CodFunc = ? AND h.CodPosto = ? AND h.CodSetor = ? AND "
                                               "h.CodFuncao = ? AND h.DtaInicio = ? AND h.CodRisco = ? AND h.CodAgRisco = ? AND "
                                               "h.DtaInicioAg = ? ORDER BY h.CodEPI"),
                                {codCli, codFunc, hist.v(i, "CodPosto"), hist.v(i, "CodSetor"), hist.v(i, "CodFuncao"),
                                 hist.v(i, "DtaInicio"), hist.v(i, "CodRisco"), hist.v(i, "CodAgRisco"), hist.v(i, "DtaInicioAg")});
        for (const QVariantList& r : e.rows)
            epis << r.value(0).toString() << r.value(1).toString() << r.value(2).toString();
        acrescentaPPP(Exposicao, linhaExposicao(periodoPPP(hist.d(i, "DtaInicioAg"), fimPPP(*fim)), hist, i, epis));
    }
    // A line with an empty period and NA or Qualitativa everywhere else, printed when an employee
    // has nothing to show in item 15.
    const QStringList linhaNA{QString(), QStringLiteral("NA"), QStringLiteral("NA"), QStringLiteral("NA"),
                              QStringLiteral("Qualitativa"), QStringLiteral("NA"), QStringLiteral("NA"), QStringLiteral("NA")};
    // Only an active employee ("0") gets his planned agents. A risk 3 with agent 12 is keyed
    // "3|12", so history and plan meet on the same key.
    if (status == QLatin1String("0")) {
        // The days the history of his current occupation states, by agent: the planned line prints only the others.
        QHash<QString, QList<registers::DiasExposicao>> historicoAtual;
        const auto chaveAgentePPP = [](const LinhasSqlPPP& r, int i) {
            return QStringLiteral("%1|%2").arg(r.v(i, "CodRisco").toInt()).arg(r.v(i, "CodAgRisco").toInt());
        };
        // The history rows of the current occupation are those with post 0, the employee's current
        // sector and function, and his valid DtaInicio.
        for (int i = 0; i < hist.n(); ++i)
            if (hist.v(i, "CodPosto").toInt() == 0 && hist.v(i, "CodSetor").toInt() == fun.v(0, "CodSetor").toInt() &&
                hist.v(i, "CodFuncao").toInt() == fun.v(0, "CodFuncao").toInt() && dtaInicio.isValid() &&
                hist.d(i, "DtaInicio") == dtaInicio)
                historicoAtual[chaveAgentePPP(hist, i)].append({hist.d(i, "DtaInicioAg"), hist.d(i, "DtaFinal")});
        // By survey, an agent with none first on either engine (the server would put it last).
        const LinhasSqlPPP plan{b.select(QStringLiteral("SELECT a.DtaInicio, ") + colunasAgente + QStringLiteral("FROM AGRISCOP a") +
                                             juncoesAgente +
                                             QStringLiteral("WHERE a.CodCli = ? AND a.CodPosto = 0 AND a.CodSetor = ? AND "
                                                            "a.CodFuncao = ? ORDER BY CASE WHEN a.DtaInicio IS NULL THEN 0 ELSE 1 END, "
                                                            "a.DtaInicio, a.CodRisco, a.CodAgRisco"),
                                         {codCli, fun.v(0, "CodSetor"), fun.v(0, "CodFuncao")})};
        int planejados = 0;
        for (int i = 0; i < plan.n(); ++i) {
            // Only agents whose risk is marked "0" for the PPP take part.
            if (plan.t(i, "PPP") != QLatin1String("0"))
                continue;
            // The line starts at the later of the survey date and the occupation's start, with an
            // empty date counted as the zero day.
            const QDate inicio = std::max(DataOuZeroPPP(plan.d(i, "DtaInicio")), DataOuZeroPPP(dtaInicio));
            const std::optional<QList<registers::DiasExposicao>> dias =
                PeriodosPlanejadosPPP(inicio, fimManual, InicioPPP, historicoAtual.value(chaveAgentePPP(plan, i)));
            // No result means the agent is not counted. An empty list counts the agent but prints
            // nothing for it. When no agent is counted, the NA line is printed.
            if (!dias)
                continue;
            ++planejados;
            if (dias->isEmpty())
                continue;
            QStringList epis;
            const auto e = b.select(QStringLiteral("SELECT h.EficazEPI, e.CA, e.DtaEmissao FROM EPIAG h LEFT JOIN EPI e ON "
                                                   "e.CodEPI = h.CodEPI WHERE h.CodCli = ? AND h.CodPosto = 0 AND h.CodSetor = ? "
                                                   "AND h.CodFuncao = ? AND h.CodRisco = ? AND h.CodAgRisco = ? ORDER BY h.CodEPI"),
                                    {codCli, fun.v(0, "CodSetor"), fun.v(0, "CodFuncao"), plan.v(i, "CodRisco"),
                                     plan.v(i, "CodAgRisco")});
            for (const QVariantList& r : e.rows)
                epis << r.value(0).toString() << r.value(1).toString() << r.value(2).toString();
            for (const registers::DiasExposicao& d : *dias)
                acrescentaPPP(Exposicao, linhaExposicao(periodoPPP(d.inicio, fimPPP(d.fim)), plan, i, epis));
        }
        if (planejados == 0)
            acrescentaPPP(Exposicao, linhaNA);
    } else if (linhasHistorico == 0 && status == QLatin1String("1")) {
        acrescentaPPP(Exposicao, linhaNA);
    }

    // Items 16 and 18: those responsible whose responsibility had not ended before the admission nor before
    // the PPP starts.
    const QDate admissao = DataOuZeroPPP(dtaAdm);
    // Skips a row whose recorded end falls before the PPP's start. The first row printed starts no
    // earlier than InicioPPP. A row whose end falls before that computed start is skipped too.
    // Engineers print their registration through EngenheiroPPP, while doctors print "CRM:" and
    // their RCC.
    const auto responsaveis = [&](db::MemDataSet& ds, const QString& sql, bool engenheiro) {
        const LinhasSqlPPP r{b.select(sql, {codCli, admissao})};
        bool primeiro = true;
        for (int i = 0; i < r.n(); ++i) {
            const QDate fim = FimGravadoResponsavelPPP(r.d(i, "DtaFinal"), status, dtaDem);
            if (TerminouAntesPPP(fim, InicioPPP))
                continue;
            const QDate inicio =
                primeiro ? std::max(DataOuZeroPPP(InicioPPP), DataOuZeroPPP(r.d(i, "DtaInicio"))) : r.d(i, "DtaInicio");
            if (TerminouAntesPPP(fim, inicio))
                continue;
            primeiro = false;
            acrescentaPPP(ds, {periodoPPP(inicio, FimResponsavelPPP(r.d(i, "DtaFinal"), status, dtaDem, fimManual)),
                               r.t(i, "NIT"),
                               engenheiro ? EngenheiroPPP(r.t(i, "TipoEngenh"), r.t(i, "RCC")) : QStringLiteral("CRM:") + r.t(i, "RCC"),
                               r.t(i, "Nome")});
        }
    };
    responsaveis(Engenheiros,
                 QStringLiteral("SELECT c.DtaInicio, c.DtaFinal, e.Nome, e.NIT, e.RCC, e.TipoEngenh FROM CliEngen c LEFT JOIN Engenh e "
                                "ON e.CodFor = c.CodFor AND e.CodEngenh = c.CodEngenh WHERE c.CodCli = ? AND "
                                "(c.DtaFinal IS NULL OR c.DtaFinal >= ?) ORDER BY c.DtaInicio"),
                 true);

    // Item 17: the exams done and meant for the PPP, from the due date when the company starts there.
    const QDate desde = inicioFlag != QLatin1String("0") ? DataOuZeroPPP(dtaObrig) : DiaZeroPPP();
    // Exams with result 'N' are left out. Only those marked '0' for the PPP are read, and an exam
    // without a date compares as 1899-12-30 against the start.
    const LinhasSqlPPP ex{b.select(QStringLiteral("SELECT e.DtaExame, e.TipoExVovezedezir, e.CodExame, x.Descricao AS DscExame, "
                                                  "e.ResultExame, e.Agravamento, e.Vovezedezir FROM EXAMEASO e LEFT JOIN EXAMES x "
                                                  "ON x.CodExame = e.CodExame WHERE e.CodCli = ? AND e.CodFunc = ? AND "
                                                  "COALESCE(e.ResultExame, '') <> 'N' AND e.PPP = '0' AND "
                                                  "COALESCE(e.DtaExame, '1899-12-30') >= ? ORDER BY e.DtaExame, e.CodAtend, e.CodExame"),
                                   {codCli, codFunc, desde})};
    // The first time an exam code prints, item 17.4 shows R. Each later time it shows S, so an
    // exam code done on two dates prints R and then S.
    std::set<int> impressos;
    for (int i = 0; i < ex.n(); ++i) {
        QStringList c;
        if (!ex.t(i, "TipoExVovezedezir").isEmpty()) {
            const int cod = ex.v(i, "CodExame").toInt();
            c << textoDataPPP(ex.d(i, "DtaExame")) << TipoExamePPP(ex.t(i, "TipoExVovezedezir")) << ex.t(i, "DscExame")
              << (impressos.insert(cod).second ? QStringLiteral("R") : QStringLiteral("S"));
        } else {
            // A row without an exam type leaves the first four columns blank but still prints its
            // result column.
            c << QString() << QString() << QString() << QString();
        }
        // The result column holds two lines of three marks each. Without results, ResultadoPPP()
        // leaves only the separators and the line break.
        const ResultadoPPP r = comResultados_ ? ResultadoExamePPP(ex.t(i, "ResultExame"), ex.t(i, "Agravamento"),
                                                                  ex.t(i, "Vovezedezir"))
                                              : ResultadoPPP();
        c << r.normal + QStringLiteral("   ") + r.alterado + QStringLiteral("   ") + r.estavel + QLatin1Char('\n') +
                 r.agravamento + QStringLiteral("   ") + r.vovezedezir + QStringLiteral("   ") + r.naoVovezedezir;
        acrescentaPPP(Exames, c);
    }
    responsaveis(Medicos,
                 QStringLiteral("SELECT c.DtaInicio, c.DtaFinal, u.Nome, u.NIT, u.RCC, '' AS TipoEngenh FROM CliMedRe c "
                                "LEFT JOIN Usuarios u ON u.CodUsuario = c.CodUsuario WHERE c.CodCli = ? AND "
                                "(c.DtaFinal IS NULL OR c.DtaFinal >= ?) ORDER BY c.DtaInicio"),
                 false);
    // Each dataset is rewound so its sub-detail prints from the first row.
    for (db::MemDataSet* ds : {&CAT, &Lotacao, &Profissiografia, &Exposicao, &Engenheiros, &Exames, &Medicos})
        ds->First();
}

}  // namespace reports

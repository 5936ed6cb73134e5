/*
 * Builds the PCMSO base document as one print job of eight pages. The constructor first reads
 * every printed text into textos_ through leDados. It then lays out page 1 (the cover), page 2
 * (the identification), pages 3 to 7 from stored programme texts, and page 8 (the term of
 * responsibility). Each page comes from pagina, which adds the shared header from page 2 on and
 * the footer, and returns one title band. The montaXxx methods only place labels on that band and
 * take their captions through Texto, so leDados has to run before any of them. The signature image
 * read with the coordinating doctor is kept in assinatura_ until the term page is built.
 */
#include "reports/UPPCMSO2.h"

#include <QImage>

#include "common/PreencheCabecalhoRel.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/ui/PhoneNumber.h"
#include "reports/CabecalhoPrograma.h"
#include "reports/DatasPrograma.h"
#include "reports/TextoPrograma.h"
#include "reports/regras/CodigosImpressos.h"

namespace reports {

namespace {

using common::u;

// Printable width in report units. Every page's header, footer, full-width centred labels and text
// blocks span it.
constexpr double kLarguraPCMSO2 = 190;

// Maps the document type code to the tag printed before the number. "0" gives CPF:, "2" gives
// CEI:, and any other value, empty included, gives CNPJ:.
QString siglaDoctoPCMSO2(const QString& tipo) {
    if (tipo == QLatin1String("0"))
        return QStringLiteral("CPF:");
    if (tipo == QLatin1String("2"))
        return QStringLiteral("CEI:");
    return QStringLiteral("CNPJ:");
}

// After trimming, an eight-character postal code gets a dash after its fifth character, so
// "12345678" becomes "12345-678". Any other length, empty included, comes back trimmed but
// otherwise unchanged.
QString cepPCMSO2(const QString& cep) {
    const QString c = cep.trimmed();
    return c.size() == 8 ? c.left(5) + QLatin1Char('-') + c.mid(5) : c;
}

}  // namespace

TQRListFrmPCMSO2::TQRListFrmPCMSO2(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes)
    : common::FormRelatorioComposto(sessao), contexto_(LeContextoDocumento(sessao, opcoes)) {
    Title = u("Vesk - Programa de Controle Médico de Saúde Vovezedezir - PCMSO");
    // textos_ has to be filled before any page is laid out, because each label copies its caption
    // from Texto at the moment it is added.
    leDados();
    // Page 1 uses the form itself as its report. Each later page is a further report added to the
    // composite job, and its number is passed so the header can show it.
    montaCapa(pagina(*this, 1));
    montaIdentificacao(pagina(AcrescentaRelatorio(), 2));
    // Pages 3 to 7 are stored texts named with a two-digit suffix (n = 3 gives "pcmso_pag03"). The
    // EMPRESA placeholder in each gets the company name that leDados read.
    for (int n = 3; n <= 7; ++n)
        AdicionaTextoPrograma(pagina(AcrescentaRelatorio(), n), QStringLiteral("pcmso_pag%1").arg(n, 2, 10, QLatin1Char('0')),
                              kLarguraPCMSO2, {{QStringLiteral("EMPRESA"), textos_.value(QStringLiteral("QRLbEmpresa1"))}});
    montaTermo(pagina(AcrescentaRelatorio(), 8));
}

TQRListFrmPCMSO2::~TQRListFrmPCMSO2() = default;

// Returns an empty string for any name leDados never set. The layout can therefore add every label
// unconditionally, and a label whose data is missing simply prints blank.
QString TQRListFrmPCMSO2::Texto(const QString& rotulo) const { return textos_.value(rotulo); }

void TQRListFrmPCMSO2::leDados() {
    common::Sessao& s = Sessao();
    db::Database& banco = s.Banco();
    const ContextoDocumento& c = contexto_;
    QHash<QString, QString>& t = textos_;
    t[QStringLiteral("QRLbElaboracao")] = u("Elaboração: ") + common::PreencheCabecalhoRel(s).Nome;
    const QString nome = c.TextoEmpresa("Nome");
    // The same company name is stored under four label names because several pages each print
    // their own label for it.
    for (const char* r : {"QRLbEmpresa1", "QRLbEmpresa2", "QRLbObjetivoEmpresa", "QRLbDiretrizesEmpresa"})
        t[QString::fromLatin1(r)] = nome;
    t[QStringLiteral("QRLbEnderecoCliente1")] = c.TextoEmpresa("Endereco_F");
    QString linha2 = c.TextoEmpresa("Bairro_F");
    // Appends a part with its prefix only when the part is not blank, so a missing city or state
    // leaves no dangling separator. For example, bairro "Centro", city "X", postal code "12345678"
    // and UF "SP" give "Centro - X CEP: 12345-678 - SP". An empty postal code stays empty after
    // cepPCMSO2, so its " CEP: " prefix is dropped as well.
    const auto junta = [&linha2](const QString& prefixo, const QString& parte) {
        if (!parte.trimmed().isEmpty())
            linha2 += prefixo + parte;
    };
    junta(QStringLiteral(" - "), c.TextoEmpresa("Cidade_F"));
    junta(QStringLiteral(" CEP: "), cepPCMSO2(c.TextoEmpresa("Cep_F")));
    junta(QStringLiteral(" - "), c.TextoEmpresa("UF_F"));
    t[QStringLiteral("QRLbEnderecoCliente2")] = linha2;
    t[QStringLiteral("QRLbTipoDocto")] = siglaDoctoPCMSO2(c.TextoEmpresa("TipoDocto"));
    t[QStringLiteral("QRLbNroDocto")] = c.TextoEmpresa("NroDocto");
    t[QStringLiteral("QRLbFoneCli")] = ui::formatPhone(c.TextoEmpresa("Fone"));

    const QString codCNAE = c.TextoEmpresa("CodCNAE");
    const QString sub = c.TextoEmpresa("CodCNAESub");
    // The CNAE row always supplies the risk grade, and it supplies the description only when no
    // subclass is given. With no matching row, both stay empty.
    const db::ResultSet cnae = banco.select(QStringLiteral("SELECT Descricao, GrauRisco FROM CNAE WHERE CodCNAE = ?"), {codCNAE});
    t[QStringLiteral("QRLbCodGrauRiscoEmp")] = cnae.rows.isEmpty() ? QString() : cnae.rows.first().at(1).toString();
    // With a subclass, the activity description comes from the subclass row and the printed code
    // includes the subclass. Without one, the class row's description and the bare code are used.
    if (!sub.trimmed().isEmpty()) {
        const db::ResultSet r = banco.select(
            QStringLiteral("SELECT Descricao FROM CNAESub WHERE CodCNAE = ? AND CodSubCla = ?"), {codCNAE, sub});
        t[QStringLiteral("QRRichTRamoAtiv")] = r.rows.isEmpty() ? QString() : r.rows.first().first().toString();
        t[QStringLiteral("QRLbCodCNAE")] = CNAEImpresso(codCNAE, sub);
    } else {
        t[QStringLiteral("QRRichTRamoAtiv")] = cnae.rows.isEmpty() ? QString() : cnae.rows.first().at(0).toString();
        t[QStringLiteral("QRLbCodCNAE")] = CNAEImpresso(codCNAE);
    }

    // Only workplace mode fills the place labels. In company mode they stay unset, and
    // montaIdentificacao does not lay them out either.
    if (c.Posto) {
        t[QStringLiteral("QRLbLocal")] = QStringLiteral("POSTO DE TRABALHO");
        t[QStringLiteral("QRLbLocal_Nome")] = c.TextoLocal("Nome");
        QString endereco = c.TextoLocal("Endereco");
        // Bairro, city and state each join the street with " - " only when they are not blank.
        for (const char* campo : {"Bairro", "Cidade", "UF"})
            if (!c.TextoLocal(campo).trimmed().isEmpty())
                endereco += QStringLiteral(" - ") + c.TextoLocal(campo);
        t[QStringLiteral("QRLbLocal_Endereco")] = endereco;
    }
    const QDate inicio = c.DataDoModo("DtaPCMSO");
    const QDate fim = c.DataDoModo("DtaValPCMSO");
    // The signing line needs a start date. With none, QRLbDia prints empty on the term page.
    t[QStringLiteral("QRLbDia")] =
        inicio.isValid() ? CidadePrestadora(s) + QStringLiteral(", ") + DataPrograma(inicio) : QString();
    // AnoPrograma gets both dates, and either may be invalid when the mode has none stored.
    t[QStringLiteral("QRLbAno")] = AnoPrograma(inicio, fim);
    t[QStringLiteral("QRLbVigencia")] =
        fim.isValid() ? u("VIGÊNCIA ") + QStringLiteral(" ") + VigenciaPrograma(inicio, fim) : u("VIGÊNCIA ");

    // The number of employees: as typed, else counted (a workplace: its open sub-locations; the company: its
    // active employees).
    const int qtde = c.ValorDoModo("QtdeFLPPRA").toInt();
    // Only the counted case fills the male, female and total labels, and only a typed count fills
    // QRLbQtdeFLPPRA. The identification page places both sets, and the unfilled set prints blank.
    // count(*) counts every matching row, so the total can exceed male plus female when Sexo holds
    // a code other than '0' or '1'.
    if (qtde < 1) {
        const db::ResultSet r =
            c.Posto ? banco.select(QStringLiteral("SELECT count(*), sum(CASE WHEN f.Sexo = '0' THEN 1 ELSE 0 END), "
                                                  "sum(CASE WHEN f.Sexo = '1' THEN 1 ELSE 0 END) FROM FUNCPOS p INNER "
                                                  "JOIN FUNCIONA f ON p.CodCli = f.CodCli AND p.CodFunc = f.CodFunc "
                                                  "WHERE p.CodCli = ? AND p.CodPostoSub = ? AND p.DtaFinal IS NULL"),
                                   {c.CodCli, c.CodPosto})
                    : banco.select(QStringLiteral("SELECT count(*), sum(CASE WHEN Sexo = '0' THEN 1 ELSE 0 END), "
                                                  "sum(CASE WHEN Sexo = '1' THEN 1 ELSE 0 END) FROM FUNCIONA WHERE "
                                                  "CodCli = ? AND Status = '0'"),
                                   {c.CodCli});
        // An aggregate without GROUP BY returns exactly one row even when nothing matches. Its
        // sums are then NULL, and toInt turns them into 0.
        const QVariantList& v = r.rows.first();
        t[QStringLiteral("QRLbMasculino")] = QStringLiteral("Masculino:");
        t[QStringLiteral("QRLbFeminino")] = QStringLiteral("Feminino:");
        t[QStringLiteral("QRLbTotal")] = QStringLiteral("Total:");
        t[QStringLiteral("QRLbQtdeFunc")] = QString::number(v.at(0).toInt());
        t[QStringLiteral("QRLbQtdeFuncM")] = QString::number(v.at(1).toInt());
        t[QStringLiteral("QRLbQtdeFuncF")] = QString::number(v.at(2).toInt());
    } else {
        t[QStringLiteral("QRLbQtdeFLPPRA")] = QString::number(qtde);
    }

    // Without a coordinating doctor, every doctor label stays empty, and montaTermo detects this
    // to print blank lines instead.
    const QVariant medico = c.Empresa.value(QStringLiteral("codmedcoord"));
    if (!medico.isNull()) {
        const db::ResultSet r = banco.select(
            QStringLiteral("SELECT Tratamento, Nome, RCC, RCC2, Assinatura, ImgAssinatura FROM Usuarios WHERE CodUsuario = ?"),
            {medico});
        if (!r.rows.isEmpty()) {
            const QVariantList& v = r.rows.first();
            const QString tratamento = v.at(0).toString().trimmed();
            // The form of address is put before the name only when it is not blank.
            const QString nomeMedico = tratamento.isEmpty() ? v.at(1).toString() : tratamento + QLatin1Char(' ') + v.at(1).toString();
            // The second registration is appended only when present, giving for example "CRM Nº:
            // 123 - Médico do Trabalho - CRM Nº 456".
            QString crm = u("CRM Nº: ") + v.at(2).toString();
            if (!v.at(3).toString().trimmed().isEmpty())
                crm += u(" - Médico do Trabalho - CRM Nº ") + v.at(3).toString();
            // All three name labels and all three CRM labels are filled together. montaTermo
            // relies on this when it tests only the second one.
            for (const char* r2 : {"QRLbNomeMedCood", "QRLbNomeMedCood2", "QRLbNomeMedCood3"})
                t[QString::fromLatin1(r2)] = nomeMedico;
            for (const char* r2 : {"QRLbCRMMedCood", "QRLbCRMMedCood2", "QRLbCRMMedCood3"})
                t[QString::fromLatin1(r2)] = crm;
            // The stored signature image is kept only when the Assinatura flag is "0". Otherwise
            // assinatura_ stays empty and the term page shows no image.
            if (v.at(4).toString() == QLatin1String("0"))
                assinatura_ = v.at(5).toByteArray();
        }
    }
}

// Every label on these pages is added here, in 9-point regular text unless told otherwise. The
// label is returned so the caller can set its alignment or wrapping.
report::Label& TQRListFrmPCMSO2::rotulo(report::Band& b, const char* nome, QRectF caixa, const QString& texto,
                                        double pontos, bool negrito) {
    auto& l = b.AddLabel(QString::fromLatin1(nome), caixa, texto);
    l.Font.pointSize = pontos;
    l.Font.bold = negrito;
    return l;
}

// A page of the job: its header from page 2 on ("Pag. 02"), its footer, and its body (a band that prints once).
report::Band& TQRListFrmPCMSO2::pagina(report::Report& rel, int numero) {
    if (numero > 1)
        AdicionaCabecalhoPrograma(Sessao(), rel, QStringLiteral("PCMSO"), u("Programa de Controle Médico de Saúde Vovezedezir"),
                                  QString(), kLarguraPCMSO2, QStringLiteral("Pag. %1").arg(numero, 2, 10, QLatin1Char('0')));
    AdicionaRodapePrograma(Sessao(), rel, kLarguraPCMSO2);
    // The cover's band is 240 units tall to hold its fixed layout. Other pages start at 2 units,
    // and the identification and term builders then set their own Height.
    return rel.AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), numero == 1 ? 240 : 2);
}

void TQRListFrmPCMSO2::montaCapa(report::Band& b) {
    const double L = kLarguraPCMSO2;
    // Full-width label whose text is centred horizontally, used for every line of the cover.
    const auto centro = [&](const char* nome, double y, double altura, const QString& texto, double pontos, bool negrito) {
        rotulo(b, nome, {0, y, L, altura}, texto, pontos, negrito).Alignment = Qt::AlignHCenter;
    };
    centro("QRLbSigla", 40, 16, QStringLiteral("PCMSO"), 36, true);
    centro("QRLbPrograma", 60, 9, u("Programa de Controle Médico de Saúde Vovezedezir"), 16, false);
    centro("QRLbDocumentoBase", 90, 9, QStringLiteral("DOCUMENTO BASE"), 16, true);
    centro("QRLbEmpresa1", 130, 10, Texto(QStringLiteral("QRLbEmpresa1")), 18, true);
    centro("QRLbAno", 150, 9, Texto(QStringLiteral("QRLbAno")), 16, true);
    centro("QRLbElaboracao", 220, 6, Texto(QStringLiteral("QRLbElaboracao")), 11, false);
}

void TQRListFrmPCMSO2::montaIdentificacao(report::Band& b) {
    const double L = kLarguraPCMSO2;
    double y = 4;
    rotulo(b, "QRLbIdentificacao", {0, y, L, 7}, u("IDENTIFICAÇÃO DA EMPRESA"), 12, true).Alignment = Qt::AlignHCenter;
    y += 12;
    // Puts a bold title in the left 48 units and the value to its right, taking the value by the
    // label name it is given, then moves y down by the row's height. Only rows taller than 6 units
    // wrap, such as the 12-unit activity row.
    const auto linha = [&](const char* nomeTitulo, const QString& titulo, const char* nomeValor, double altura = 6) {
        rotulo(b, nomeTitulo, {0, y, 48, altura}, titulo, 9, true);
        auto& v = rotulo(b, nomeValor, {48, y, L - 48, altura}, Texto(QString::fromLatin1(nomeValor)));
        v.WordWrap = altura > 6;
        y += altura;
    };
    linha("QRLbRazaoTit", u("RAZÃO SOCIAL:"), "QRLbEmpresa1");
    linha("QRLbEnderecoTit", u("ENDEREÇO:"), "QRLbEnderecoCliente1");
    // The second address line has no title of its own and sits under the value column.
    rotulo(b, "QRLbEnderecoCliente2", {48, y, L - 48, 6}, Texto(QStringLiteral("QRLbEnderecoCliente2")));
    y += 6;
    // This row's title is itself data (CPF:, CEI: or CNPJ:), so a text from textos_ is passed as
    // the title.
    linha("QRLbTipoDocto", Texto(QStringLiteral("QRLbTipoDocto")), "QRLbNroDocto");
    linha("QRLbFoneTit", QStringLiteral("FONE:"), "QRLbFoneCli");
    linha("QRLbGrauTit", QStringLiteral("GRAU DE RISCO:"), "QRLbCodGrauRiscoEmp");
    linha("QRLbCNAETit", QStringLiteral("CNAE:"), "QRLbCodCNAE");
    linha("QRLbRamoTit", QStringLiteral("RAMO DE ATIVIDADE:"), "QRRichTRamoAtiv", 12);
    // The workplace's row only in workplace mode: the company's page has no gap in its place.
    if (contexto_.Posto) {
        // In workplace mode y grows by 2 + 6 + 6 more units, and everything below, including the
        // band height, shifts down with it.
        y += 2;
        linha("QRLbLocal", Texto(QStringLiteral("QRLbLocal")), "QRLbLocal_Nome");
        rotulo(b, "QRLbLocal_Endereco", {48, y, L - 48, 6}, Texto(QStringLiteral("QRLbLocal_Endereco")));
        y += 6;
    }
    y += 2;
    // Both the typed count and the counted breakdown are placed. leDados fills only one of them,
    // so the other prints blank.
    rotulo(b, "QRLbNumeroTit", {0, y, 60, 6}, u("NÚMERO DE FUNCIONÁRIOS:"), 9, true);
    rotulo(b, "QRLbQtdeFLPPRA", {60, y, 20, 6}, Texto(QStringLiteral("QRLbQtdeFLPPRA")));
    rotulo(b, "QRLbMasculino", {90, y, 25, 6}, Texto(QStringLiteral("QRLbMasculino")));
    rotulo(b, "QRLbQtdeFuncM", {115, y, 20, 6}, Texto(QStringLiteral("QRLbQtdeFuncM")));
    y += 6;
    rotulo(b, "QRLbFeminino", {90, y, 25, 6}, Texto(QStringLiteral("QRLbFeminino")));
    rotulo(b, "QRLbQtdeFuncF", {115, y, 20, 6}, Texto(QStringLiteral("QRLbQtdeFuncF")));
    y += 6;
    rotulo(b, "QRLbTotal", {90, y, 25, 6}, Texto(QStringLiteral("QRLbTotal")));
    rotulo(b, "QRLbQtdeFunc", {115, y, 20, 6}, Texto(QStringLiteral("QRLbQtdeFunc")));
    y += 12;
    rotulo(b, "QRLbMedicoTit", {0, y, L, 7}, u("M É D I C O   C O O R D E N A D O R "), 11, true).Alignment =
        Qt::AlignHCenter;
    y += 9;
    rotulo(b, "QRLbNomeMedCood", {0, y, L, 6}, Texto(QStringLiteral("QRLbNomeMedCood")), 10, true).Alignment =
        Qt::AlignHCenter;
    y += 6;
    rotulo(b, "QRLbCRMMedCood", {0, y, L, 6}, Texto(QStringLiteral("QRLbCRMMedCood"))).Alignment = Qt::AlignHCenter;
    y += 14;
    rotulo(b, "QRLbVigencia", {0, y, L, 7}, Texto(QStringLiteral("QRLbVigencia")), 11, true).Alignment = Qt::AlignHCenter;
    // The band ends 8 units below the last label, so its height follows whether the workplace rows
    // were added.
    b.Height = y + 8;
}

void TQRListFrmPCMSO2::montaTermo(report::Band& b) {
    const double L = kLarguraPCMSO2;
    rotulo(b, "QRLbTermoTit", {0, 6, L, 8}, QStringLiteral("TERMO DE RESPONSABILIDADE"), 13, true).Alignment =
        Qt::AlignHCenter;
    // A company without a coordinating doctor gets a term to complete by hand: lines in place of the doctor's
    // name and CRM (the doctor's labels themselves stay empty).
    const QString medico = Texto(QStringLiteral("QRLbNomeMedCood2"));
    // Testing the second name label is enough because leDados fills all three name labels
    // together.
    const bool semMedico = medico.isEmpty();
    // Without a doctor, the name becomes 40 underscores and the CRM becomes its tag followed by 15
    // underscores, to be filled in by hand.
    auto& texto = b.Add<report::Memo>(
        QStringLiteral("QRMemoTermo"), QRectF(0, 22, L, 30),
        TextoPrograma(QStringLiteral("pcmso_termo"),
                      {{QStringLiteral("EMPRESA"), Texto(QStringLiteral("QRLbEmpresa1"))},
                       {QStringLiteral("MEDICO"), semMedico ? QString(40, QLatin1Char('_')) : medico},
                       {QStringLiteral("CRM"), semMedico ? u("CRM Nº: ") + QString(15, QLatin1Char('_'))
                                                         : Texto(QStringLiteral("QRLbCRMMedCood2"))}})
            .trimmed());
    texto.Font.pointSize = 10;
    texto.WordWrap = true;
    rotulo(b, "QRLbDia", {0, 70, L, 6}, Texto(QStringLiteral("QRLbDia")), 10).Alignment = Qt::AlignHCenter;
    auto& imagem = b.Add<report::Picture>(QStringLiteral("QRDBImageAssinatura1"), QRectF(65, 85, 60, 22));
    imagem.Stretch = false;
    // The image is decoded only when a signature was kept. Data that does not decode leaves a null
    // image, and the picture prints empty.
    if (!assinatura_.isEmpty())
        imagem.Image = QImage::fromData(assinatura_);
    // Signature line for the doctor, with the name, CRM and role centred right below it.
    b.Add<report::Shape>(QStringLiteral("QRShapeMedico"), QRectF(45, 108, 100, 0.3), report::Shape::HorizontalLine);
    rotulo(b, "QRLbNomeMedCood3", {0, 109, L, 5}, Texto(QStringLiteral("QRLbNomeMedCood3")), 10, true).Alignment =
        Qt::AlignHCenter;
    rotulo(b, "QRLbCRMMedCood3", {0, 114, L, 5}, Texto(QStringLiteral("QRLbCRMMedCood3"))).Alignment = Qt::AlignHCenter;
    rotulo(b, "QRLbCoordenador", {0, 119, L, 5}, u("Médico(a) do Trabalho - Coordenador(a) do PCMSO")).Alignment =
        Qt::AlignHCenter;
    b.Add<report::Shape>(QStringLiteral("QRShapeEmpresa"), QRectF(45, 150, 100, 0.3), report::Shape::HorizontalLine);
    rotulo(b, "QRLbEmpresa2", {0, 151, L, 5}, Texto(QStringLiteral("QRLbEmpresa2")), 10, true).Alignment =
        Qt::AlignHCenter;
    // A fixed height that covers the last label, which starts at 151 and is 5 units tall.
    b.Height = 160;
}

}  // namespace reports

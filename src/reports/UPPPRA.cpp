/*
 * Builds the PPRA base document as a composite job: page 1 goes on this report, and each of pages
 * 2 to 21 goes on its own appended report. The constructor must run leDados and leAssinaturas
 * before any page is built. The pages copy Texto values and assinaturas_ at the moment they are
 * laid out, and the field hash for the text pages is filled from textos_. Page 3 is the framed
 * identification, page 4 the management flowchart and page 21 the signatures. The other pages come
 * from stored programme texts named by page number. VerificaAssinaturaTecnico relies on
 * codForResponsavel_, which leAssinaturas sets before calling it.
 */
#include "reports/UPPPRA.h"

#include <QImage>

#include "common/PreencheCabecalhoRel.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/os/Clock.h"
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

// Width of every page's content, handed also to the shared header, footer and text pages.
constexpr double kLarguraPPRA = 190;

// Labels default to 9 points, regular, left-aligned; the reference is returned so callers can set
// wrapping or keep it.
report::Label& rotuloPPRA(report::Band& b, const QString& nome, QRectF caixa, const QString& texto, double pontos = 9,
                          bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft) {
    auto& l = b.AddLabel(nome, caixa, texto);
    l.Font.pointSize = pontos;
    l.Font.bold = negrito;
    l.Alignment = alinhamento;
    return l;
}

// An invalid date prints as an empty string instead of a placeholder date.
QString dataCurtaPPRA(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

// contexto_ is filled in the initializer list, so leDados and leAssinaturas can read it in the
// body.
TQRListFrmPPRA::TQRListFrmPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes)
    : common::FormRelatorioComposto(sessao), contexto_(LeContextoDocumento(sessao, opcoes)) {
    Title = u("Vesk - PPRA - Programa de Prevenção de Riscos Ambientais");
    leDados(opcoes);
    leAssinaturas(opcoes);
    montaCapa(pagina(*this, 1));
    // The field names a programme text may carry, with this document's values; built after leDados
    // so the values are already read.
    const QHash<QString, QString> campos{{QStringLiteral("EMPRESA"), Texto(QStringLiteral("QRLbEmpresa"))},
                                         {QStringLiteral("DTAVISPPRA"), Texto(QStringLiteral("QRLbDtaVisPPRA"))},
                                         {QStringLiteral("RESPPPRA"), Texto(QStringLiteral("QRLbRespPPRA"))},
                                         {QStringLiteral("RESPPPRANRORG"), Texto(QStringLiteral("QRLbRespPPRANroRG"))}};
    // Example: n 5 gives "ppra_pag05", the number padded to two digits with '0'; page 2 also falls
    // to the stored text.
    for (int n = 2; n <= 21; ++n) {
        report::Band& b = pagina(AcrescentaRelatorio(), n);
        if (n == 3)
            montaIdentificacao(b);
        else if (n == 4)
            montaFluxograma(b);
        else if (n == 21)
            montaAssinaturas(b);
        else
            AdicionaTextoPrograma(b, QStringLiteral("ppra_pag%1").arg(n, 2, 10, QLatin1Char('0')), kLarguraPPRA, campos);
    }
}

// Defined out of line, next to the constructor.
TQRListFrmPPRA::~TQRListFrmPPRA() = default;

// A label never filled returns an empty QString, so workplace-only texts print blank in company
// mode.
QString TQRListFrmPPRA::Texto(const QString& rotulo) const { return textos_.value(rotulo); }

// The options are not read here; every value comes from the context, the session and the database,
// keyed by the label that prints it.
void TQRListFrmPPRA::leDados(const common::OpcoesRelatorio&) {
    common::Sessao& s = Sessao();
    db::Database& banco = s.Banco();
    const ContextoDocumento& c = contexto_;
    QHash<QString, QString>& t = textos_;
    t[QStringLiteral("QRLbElaboracao")] = u("Elaboração: ") + common::PreencheCabecalhoRel(s).Nome;
    // One value serves the identification row and the cover.
    t[QStringLiteral("QRLbEmpresa")] = t[QStringLiteral("QRLbEmpresa1")] = c.TextoEmpresa("Nome");
    const QString tipo = c.TextoEmpresa("TipoDocto");
    // "0" gives CPF, "2" gives CEI, and any other value, empty included, gives CNPJ; page 3 uses
    // it as the title of the number's row.
    t[QStringLiteral("QRLbTipoDocto")] = tipo == QLatin1String("0")   ? QStringLiteral("CPF")
                                         : tipo == QLatin1String("2") ? QStringLiteral("CEI")
                                                                      : QStringLiteral("CNPJ");
    t[QStringLiteral("QRLbNroDocto")] = c.TextoEmpresa("NroDocto");
    t[QStringLiteral("QRLbEndereco")] = c.TextoEmpresa("Endereco_F");
    t[QStringLiteral("QRLbBairro")] = c.TextoEmpresa("Bairro_F");
    t[QStringLiteral("QRLbCidade_Cep")] = c.TextoEmpresa("Cidade_F");
    t[QStringLiteral("QRLbTelefone")] = ui::formatPhone(c.TextoEmpresa("Fone"));
    const QString codCNAE = c.TextoEmpresa("CodCNAE");
    const QString sub = c.TextoEmpresa("CodCNAESub");
    // With no CNAE row, both the description and the risk grade stay empty.
    const db::ResultSet cnae = banco.select(QStringLiteral("SELECT Descricao, GrauRisco FROM CNAE WHERE CodCNAE = ?"), {codCNAE});
    t[QStringLiteral("QRLbCodCNAE")] = CNAEImpresso(codCNAE, sub);
    t[QStringLiteral("QRLbDscCNAE")] = cnae.rows.isEmpty() ? QString() : cnae.rows.first().at(0).toString();
    t[QStringLiteral("QRLbGrauRiscoEmp")] = cnae.rows.isEmpty() ? QString() : cnae.rows.first().at(1).toString();
    // A blank subclass adds nothing. Otherwise " / " and the subclass description are appended,
    // the description being empty when no row matches.
    if (!sub.trimmed().isEmpty()) {
        const db::ResultSet r = banco.select(
            QStringLiteral("SELECT Descricao FROM CNAESub WHERE CodCNAE = ? AND CodSubCla = ?"), {codCNAE, sub});
        t[QStringLiteral("QRLbDscCNAE")] += QStringLiteral(" / ") + (r.rows.isEmpty() ? QString() : r.rows.first().first().toString());
    }
    // The signature page's date is today's date from the session clock, with the provider's city.
    t[QStringLiteral("QRLbDia")] = common::DataPorExtenso(CidadePrestadora(s), s.Relogio().today());
    // Only in workplace mode; in company mode these keys are never set, and page 3 skips their
    // rows.
    if (c.Posto) {
        t[QStringLiteral("QRLbLocal")] = QStringLiteral("POSTO DE TRABALHO");
        t[QStringLiteral("QRLbLocal_Nome")] = c.TextoLocal("Nome");
        QString endereco = c.TextoLocal("Endereco");
        // Each non-blank part is appended after " - ". Example: "Rua A" with a blank district,
        // city "X" and UF "SP" gives "Rua A - X - SP".
        for (const char* campo : {"Bairro", "Cidade", "UF"})
            if (!c.TextoLocal(campo).trimmed().isEmpty())
                endereco += QStringLiteral(" - ") + c.TextoLocal(campo);
        t[QStringLiteral("QRLbLocal_Endereco")] = endereco;
    }
    // A null count prints empty rather than "0".
    const QVariant qtde = c.ValorDoModo("QtdeFLPPRA");
    t[QStringLiteral("QRLbQtdeFunc")] = qtde.isNull() ? QString() : QString::number(qtde.toInt());
    const QDate inicio = c.DataDoModo("DtaPPRA");
    const QDate fim = c.DataDoModo("DtaValPPRA");
    // With both dates the year text comes from AnoPrograma and the validity from VigenciaPrograma.
    // With only the start, the year is the start's year and there is no validity. With no start,
    // both stay empty.
    if (inicio.isValid()) {
        t[QStringLiteral("QRLbAno")] = fim.isValid() ? AnoPrograma(inicio, fim) : QString::number(inicio.year());
        if (fim.isValid())
            t[QStringLiteral("QRLbVigencia")] = VigenciaPrograma(inicio, fim);
    }
    // The visit date also feeds the DTAVISPPRA field of the text pages.
    t[QStringLiteral("QRLbDtaVisPPRA")] = dataCurtaPPRA(c.DataDoModo("DtaVisPPRA"));
    t[QStringLiteral("QRLbRespPPRA")] = c.ValorDoModo("RespPPRA").toString();
    t[QStringLiteral("QRLbRespPPRANroRG")] = c.ValorDoModo("RespPPRANroRG").toString();
}

// Returns false whenever AssEngenh is anything but "0" or no technician code is given, without
// querying.
bool TQRListFrmPPRA::VerificaAssinaturaTecnico(const QVariant& codTecnico) const {
    if (contexto_.TextoEmpresa("AssEngenh") != QLatin1String("0") || codTecnico.isNull())
        return false;
    const db::ResultSet r = Sessao().Banco().select(
        QStringLiteral("SELECT ImgAssinatura FROM Engenh WHERE CodFor = ? AND CodEngenh = ?"), {codForResponsavel_, codTecnico});
    // True only when a row exists and its picture is not empty.
    return !r.rows.isEmpty() && !r.rows.first().first().toByteArray().isEmpty();
}

// The signers: the company's doctor period and the responsible record in force of the place (the last by its
// start), the names and pictures from the users and engineers registers (only the columns printed).
void TQRListFrmPPRA::leAssinaturas(const common::OpcoesRelatorio& opcoes) {
    db::Database& banco = Sessao().Banco();
    const ContextoDocumento& c = contexto_;
    // Collects everything MontaAssinaturasPPRA needs; the caller's boxes decide which signers take
    // part.
    DadosAssinaturaPPRA d;
    d.caixas = opcoes.Assinaturas;
    d.assinaEngenharia = c.TextoEmpresa("AssEngenh") == QLatin1String("0");
    // Only the latest doctor period of the client counts (DtaInicio DESC LIMIT 1). The outer join
    // keeps a period whose user is missing, giving empty name and registers.
    const db::ResultSet medico = banco.select(
        QStringLiteral("SELECT u.Tratamento, u.Nome, u.RCC, u.RCC2 FROM CliMedRe m LEFT OUTER JOIN Usuarios u ON "
                       "u.CodUsuario = m.CodUsuario WHERE m.CodCli = ? ORDER BY m.DtaInicio DESC LIMIT 1"),
        {c.CodCli});
    if (!medico.rows.isEmpty()) {
        const QVariantList& v = medico.rows.first();
        d.temMedico = true;
        d.tratamento = v.at(0).toString();
        d.nomeMedico = v.at(1).toString();
        d.crm = v.at(2).toString();
        d.crm2 = v.at(3).toString();
        // The picture is read only when AssMedCoord is "0", and it is looked up by the company's
        // codmedcoord, not by the period's user.
        if (c.TextoEmpresa("AssMedCoord") == QLatin1String("0")) {
            const db::ResultSet img = banco.select(QStringLiteral("SELECT ImgAssinatura FROM Usuarios WHERE CodUsuario = ?"),
                                                   {c.Empresa.value(QStringLiteral("codmedcoord"))});
            if (!img.rows.isEmpty())
                d.imagemMedico = img.rows.first().first().toByteArray();
        }
    }
    // Both queries return the same four columns in the same order, so the indexes below work in
    // either mode; again only the latest record counts.
    const db::ResultSet resp =
        c.Posto ? banco.select(QStringLiteral("SELECT CodFor, CodEngenh, CodTec1PPRA, CodTec2PPRA FROM PosEngRe WHERE "
                                              "CodCli = ? AND CodPosto = ? ORDER BY DtaInicio DESC LIMIT 1"),
                               {c.CodCli, c.CodPosto})
                : banco.select(QStringLiteral("SELECT CodFor, CodEngenh, CodTec1PPRA, CodTec2PPRA FROM CliEngen WHERE "
                                              "CodCli = ? ORDER BY DtaInicio DESC LIMIT 1"),
                               {c.CodCli});
    if (!resp.rows.isEmpty()) {
        const QVariantList& v = resp.rows.first();
        d.temResponsavel = true;
        // Kept for VerificaAssinaturaTecnico, which matches the technicians under the same
        // supplier.
        codForResponsavel_ = v.at(0);
        // Looks up one engineer of the record's supplier. When no row matches, the outputs keep
        // their earlier values; only the main engineer also gets a type.
        const auto engenheiro = [&](const QVariant& cod, QString& nome, QString& crea, QString* tipo, QByteArray& img) {
            const db::ResultSet r = banco.select(
                QStringLiteral("SELECT Nome, RCC, TipoEngenh, ImgAssinatura FROM Engenh WHERE CodFor = ? AND CodEngenh = ?"),
                {v.at(0), cod});
            if (r.rows.isEmpty())
                return;
            nome = r.rows.first().at(0).toString();
            crea = r.rows.first().at(1).toString();
            if (tipo)
                *tipo = r.rows.first().at(2).toString();
            img = r.rows.first().at(3).toByteArray();
        };
        engenheiro(v.at(1), d.nomeEngenheiro, d.creaEngenheiro, &d.tipoEngenheiro, d.imagemEngenheiro);
        d.codTec1 = v.at(2);
        d.codTec2 = v.at(3);
        engenheiro(v.at(2), d.nomeTec1, d.creaTec1, nullptr, d.imagemTec1);
        engenheiro(v.at(3), d.nomeTec2, d.creaTec2, nullptr, d.imagemTec2);
        // Technicians' pictures are dropped unless VerificaAssinaturaTecnico passes; the main
        // engineer's picture is not checked here.
        if (!VerificaAssinaturaTecnico(d.codTec1))
            d.imagemTec1.clear();
        if (!VerificaAssinaturaTecnico(d.codTec2))
            d.imagemTec2.clear();
    }
    // The result is what montaAssinaturas prints and what Assinaturas() returns.
    assinaturas_ = MontaAssinaturasPPRA(d);
}

// Every page gets the program footer; pages from 2 on also get the shared header with "Pag. NN" (9
// gives "Pag. 09").
report::Band& TQRListFrmPPRA::pagina(report::Report& rel, int numero) {
    if (numero > 1)
        AdicionaCabecalhoPrograma(Sessao(), rel, QStringLiteral("PPRA"), u("Programa de Prevenção de Riscos Ambientais"),
                                  QString(), kLarguraPPRA, QStringLiteral("Pag. %1").arg(numero, 2, 10, QLatin1Char('0')));
    AdicionaRodapePrograma(Sessao(), rel, kLarguraPPRA);
    // The cover's title band is 240 high; the others start at 2 and are sized by their contents
    // (11 plus the chained rows, 226, 190, or the text page).
    return rel.AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), numero == 1 ? 240 : 2);
}

// The cover's texts are all centred across the full width, stacked by fixed y positions.
void TQRListFrmPPRA::montaCapa(report::Band& b) {
    const double L = kLarguraPPRA;
    const auto centro = [&](const char* nome, double y, double altura, const QString& texto, double pontos, bool negrito) {
        rotuloPPRA(b, QString::fromLatin1(nome), {0, y, L, altura}, texto, pontos, negrito, Qt::AlignHCenter);
    };
    centro("QRLbSigla", 40, 16, QStringLiteral("PPRA"), 36, true);
    centro("QRLbPrograma", 60, 9, u("Programa de Prevenção de Riscos Ambientais"), 16, false);
    centro("QRLbDocumentoBase", 90, 9, QStringLiteral("DOCUMENTO BASE"), 16, true);
    centro("QRLbEmpresa1", 130, 10, Texto(QStringLiteral("QRLbEmpresa1")), 18, true);
    centro("QRLbAno", 150, 9, Texto(QStringLiteral("QRLbAno")), 16, true);
    centro("QRLbElaboracao", 220, 6, Texto(QStringLiteral("QRLbElaboracao")), 11, false);
}

void TQRListFrmPPRA::montaIdentificacao(report::Band& b) {
    const double L = kLarguraPPRA;
    double y = 4;
    rotuloPPRA(b, QStringLiteral("QRLbIdentTit"), {0, y, L, 7}, u("1. Identificação da Empresa"), 12, true);
    // The band ends 11 units below the title's top; the framed rows follow as chained child bands.
    b.Height = y + 11;
    // Framed rows; the workplace's only in workplace mode, the rows below it closing up in company mode. Each row
    // is a band of its own, so a value longer than its row (a one-line value past the smallest type, an activity
    // past two lines) makes its row and frame taller and moves the rows below down.
    report::Band* acima = &b;
    // Each call hangs a new child band under the previous row and then becomes the parent of the
    // next, so rows print in call order. The value box starts at 54 and stops 2 units short of the
    // edge.
    const auto linha = [&](const QString& nomeTitulo, const QString& titulo, const char* nomeValor, double altura = 8) {
        report::Band& r = acima->AddChild(nomeTitulo + QStringLiteral("Linha"), altura);
        r.Add<report::Shape>(nomeTitulo + QStringLiteral("Shape"), QRectF(0, 0, L, altura), report::Shape::Rectangle)
            .StretchWithBand = true;
        rotuloPPRA(r, nomeTitulo, {2, 1.5, 50, 5}, titulo, 9, true);
        auto& v = rotuloPPRA(r, QString::fromLatin1(nomeValor), {54, 1.5, L - 56, altura - 2},
                             Texto(QString::fromLatin1(nomeValor)));
        // Only rows taller than 8 (the 14-high activity row) wrap; the others shrink the type
        // before wrapping.
        v.WordWrap = altura > 8;
        v.AutoStretch = true;
        v.ShrinkBeforeWrap = !v.WordWrap;
        acima = &r;
    };
    linha(QStringLiteral("QRLbEmpresaTit"), QStringLiteral("EMPRESA"), "QRLbEmpresa");
    // The row's title is the document type read in leDados, so it says CPF, CEI or CNPJ.
    linha(QStringLiteral("QRLbTipoDocto"), Texto(QStringLiteral("QRLbTipoDocto")), "QRLbNroDocto");
    linha(QStringLiteral("QRLbEnderecoTit"), u("Endereço"), "QRLbEndereco");
    linha(QStringLiteral("QRLbBairroTit"), QStringLiteral("Bairro"), "QRLbBairro");
    linha(QStringLiteral("QRLbCidadeTit"), QStringLiteral("Cidade / Cep"), "QRLbCidade_Cep");
    linha(QStringLiteral("QRLbTelefoneTit"), QStringLiteral("Telefone"), "QRLbTelefone");
    linha(QStringLiteral("QRLbCNAETit"), QStringLiteral("CNAE"), "QRLbCodCNAE");
    linha(QStringLiteral("QRLbRamoTit"), QStringLiteral("Ramo de Atividade"), "QRLbDscCNAE", 14);
    linha(QStringLiteral("QRLbGrauTit"), QStringLiteral("Grau de Risco"), "QRLbGrauRiscoEmp");
    if (contexto_.Posto) {
        linha(QStringLiteral("QRLbLocal"), Texto(QStringLiteral("QRLbLocal")), "QRLbLocal_Nome");
        // The title is empty, so the address reads as a continuation of the workplace's row.
        linha(QStringLiteral("QRLbLocalEndTit"), QString(), "QRLbLocal_Endereco");
    }
    linha(QStringLiteral("QRLbQtdeTit"), u("Nº Atual de Funcionários"), "QRLbQtdeFunc");
    linha(QStringLiteral("QRLbVigenciaTit"), u("Vigência"), "QRLbVigencia");
}

// The programme's management: the company heads the PCMSO, the PPRA and the CIPA's participation; the PPRA
// runs through anticipation, recognition, evaluation and control, the PCMSO through medical evaluation, and
// both lead to the control measures and their results.
void TQRListFrmPPRA::montaFluxograma(report::Band& b) {
    rotuloPPRA(b, QStringLiteral("QRLbFluxoTit"), {0, 4, kLarguraPPRA, 7},
               u("Fluxograma de Gerenciamento das Ações dos Programas"), 12, true, Qt::AlignHCenter);
    // One counter numbers boxes and lines alike, so every control name is unique. The first box is
    // QRShapeFluxo1 and QRLbFluxo1, and the first line after it is QRShapeLinha2.
    int n = 0;
    const auto caixa = [&](QRectF r, const QString& texto, bool negrito = true) {
        ++n;
        b.Add<report::Shape>(QStringLiteral("QRShapeFluxo%1").arg(n), r, report::Shape::Rectangle);
        // The text sits 1 unit inside the frame on every side and wraps instead of shrinking.
        auto& l = rotuloPPRA(b, QStringLiteral("QRLbFluxo%1").arg(n), r.adjusted(1, 1, -1, -1), texto, 8, negrito,
                             Qt::AlignCenter);
        l.WordWrap = true;
        l.ShrinkToFit = false;
        return &l;
    };
    const auto vertical = [&](double x, double y1, double y2) {
        b.Add<report::Shape>(QStringLiteral("QRShapeLinha%1").arg(++n), QRectF(x, y1, 0, y2 - y1),
                             report::Shape::VerticalLine);
    };
    const auto horizontal = [&](double x1, double x2, double y) {
        b.Add<report::Shape>(QStringLiteral("QRShapeLinha%1").arg(++n), QRectF(x1, y, x2 - x1, 0),
                             report::Shape::HorizontalLine);
    };
    // The centre column is x 95: 55 + 80/2, 45 + 100/2 and 70 + 50/2 all land on it.
    caixa({55, 18, 80, 12}, u("GERENCIAMENTO DOS PROGRAMAS"));
    vertical(95, 30, 38);
    caixa({45, 38, 100, 16}, QStringLiteral("EMPRESA\n") + Texto(QStringLiteral("QRLbEmpresa")));
    vertical(95, 54, 62);
    // The bar at y 62 joins x 30 and x 160, the centres of the boxes starting at 5 and 135, each
    // 50 wide.
    horizontal(30, 160, 62);
    for (double x : {30.0, 95.0, 160.0})
        vertical(x, 62, 70);
    caixa({5, 70, 50, 14}, QStringLiteral("PCMSO"));
    caixa({70, 70, 50, 14}, QStringLiteral("PPRA"));
    caixa({135, 70, 50, 14}, u("PARTICIPAÇÃO DA CIPA"));
    vertical(30, 84, 94);
    vertical(95, 84, 94);
    caixa({5, 94, 50, 14}, u("AVALIAÇÃO MÉDICA"), false);
    caixa({70, 94, 50, 14}, QStringLiteral("LEVANTAMENTO AMBIENTAL"), false);
    vertical(95, 108, 116);
    caixa({70, 116, 50, 12}, u("ANTECIPAÇÃO"), false);
    vertical(95, 128, 134);
    caixa({70, 134, 50, 12}, QStringLiteral("RECONHECIMENTO"), false);
    vertical(95, 146, 152);
    caixa({70, 152, 50, 12}, u("AVALIAÇÃO"), false);
    vertical(95, 164, 172);
    // The side lines run from the bottoms of their columns (94 + 14 = 108 on the left, 70 + 14 =
    // 84 on the right) down to the joining bar at 178.
    vertical(30, 108, 178);
    vertical(160, 84, 178);
    horizontal(30, 160, 178);
    // The centre line crosses the bar at 178 and reaches the control-measures box at 186.
    vertical(95, 172, 186);
    caixa({55, 186, 80, 14}, QStringLiteral("MEDIDAS DE CONTROLE"));
    vertical(95, 200, 208);
    caixa({55, 208, 80, 14}, u("RESULTADOS: AVALIAÇÃO E REVISÃO DAS MEDIDAS"));
    // Fixed height: the last box ends at 208 + 14 = 222.
    b.Height = 226;
}

void TQRListFrmPPRA::montaAssinaturas(report::Band& b) {
    const double L = kLarguraPPRA;
    const PaginaAssinaturas& a = assinaturas_;
    // The date line reads the text written in leDados.
    rotuloPPRA(b, QStringLiteral("QRLbDia"), {0, 6, L, 6}, Texto(QStringLiteral("QRLbDia")), 10, false, Qt::AlignRight);
    rotuloPPRA(b, QStringLiteral("QRLbElaboracaoTit"), {0, 20, 90, 5}, u("Responsável pela elaboração do PPRA:"), 9, true);
    // The technicians' text may take two lines in its 10-unit box and keeps its type size.
    auto& tecnicos = rotuloPPRA(b, QStringLiteral("QRLbTecnicos"), {100, 20, 90, 10}, a.tecnicos, 9, true);
    tecnicos.WordWrap = true;
    tecnicos.ShrinkToFit = false;
    // Each signer's place is a picture above a signature line, with name, title and register
    // centred beneath. A slot without its line flag keeps the line but paints it white, so nothing
    // shows and the layout stays the same.
    const auto slot = [&](const SlotAssinatura& s, double x, double y, const char* nome, const char* titulo,
                          const char* registro, const char* imagem, const char* linha) {
        auto& p = b.Add<report::Picture>(QString::fromLatin1(imagem), QRectF(x + 15, y, 60, 20));
        p.Stretch = false;
        if (!s.imagem.isEmpty())
            p.Image = QImage::fromData(s.imagem);
        auto& traco = b.Add<report::Shape>(QString::fromLatin1(linha), QRectF(x, y + 21, 88, 0.3), report::Shape::HorizontalLine);
        if (!s.linha)
            traco.PenColor = Qt::white;
        rotuloPPRA(b, QString::fromLatin1(nome), {x, y + 22, 88, 5}, s.nome, 9, true, Qt::AlignHCenter);
        rotuloPPRA(b, QString::fromLatin1(titulo), {x, y + 27, 88, 5}, s.titulo, 8, false, Qt::AlignHCenter);
        rotuloPPRA(b, QString::fromLatin1(registro), {x, y + 32, 88, 5}, s.registro, 8, false, Qt::AlignHCenter);
    };
    // The engineer takes the left column; the two technicians stack in the right column, 44 units
    // apart.
    slot(a.a, 0, 32, "QRLbNome_Eng", "QRLbEng_PPRA", "QRLbCrea_Eng", "QRDBImageAssinatura1", "QRShapeEng");
    slot(a.b, 100, 32, "QRLbTec1PPRA_Nome", "QRLbTec1PPRA", "QRLbTec1PPRA_CREA", "QRDBImageAssinatura2", "QRShapeTec1PPRA");
    slot(a.c, 100, 76, "QRLbTec2PPRA_Nome", "QRLbTec2PPRA", "QRLbTec2PPRA_CREA", "QRDBImageAssinatura3", "QRShapeTec2PPRA");
    rotuloPPRA(b, QStringLiteral("QRLbControleTit"), {0, 130, L, 5}, u("Responsável pelo controle dos riscos ocupacionais:"),
               9, true);
    rotuloPPRA(b, QStringLiteral("QRLbEmpresa21"), {0, 137, L, 5}, Texto(QStringLiteral("QRLbEmpresa")), 10, true);
    // Blank lines where the employer's representative writes a name and RG by hand.
    b.Add<report::Shape>(QStringLiteral("QRShapeEmpregador"), QRectF(0, 160, 100, 0.3), report::Shape::HorizontalLine);
    rotuloPPRA(b, QStringLiteral("QRLbNomeEmpregador"), {0, 162, 100, 5}, QStringLiteral("Nome"));
    b.Add<report::Shape>(QStringLiteral("QRShapeRG"), QRectF(0, 178, 100, 0.3), report::Shape::HorizontalLine);
    rotuloPPRA(b, QStringLiteral("QRLbRGEmpregador"), {0, 180, 100, 5}, QStringLiteral("RG:"));
    b.Height = 190;
}

}  // namespace reports

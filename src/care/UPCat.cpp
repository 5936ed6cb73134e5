/*
 * Prints a two-page work accident communication (CAT) form. leDados runs queries for the CAT row,
 * its CATAD and CATAtMed rows and the employee's mother's name, and fills the Caixas hash with
 * printable text keyed by box name. montaPagina1 and montaPagina2 then lay out framed boxes that
 * copy their text from those keys as each box is created, so leDados has to run first. CaixasPCat
 * keeps a vertical cursor and a counter for control names, and each section, line or signature
 * moves the cursor down, so the order of the calls is the order down the page. A key that was
 * never filled prints as an empty box.
 */
#include "care/UPCat.h"

#include <QDir>
#include <QFile>

#include "care/ListasCAT.h"
#include "care/regras/BlocoAtendimento.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Query.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "platform/ui/PhoneNumber.h"
#include "registers/regras/BlocoCadastros.h"
#include "reports/regras/CodigosImpressos.h"

namespace care {

using common::u;

namespace {

// Width of a full line: on every line except the CRM one, the box widths add up to this, e.g. 60 +
// 60 + 70 on the emitter's first line.
constexpr double kLarguraPCat = 190;
// Default box height. Only a box taller than this wraps its text, so ordinary lines print one line
// of text.
constexpr double kLinhaPCat = 9;

// Trimmed text of a field, or empty when the query found no row; any of the queries here may come
// back without one.
QString textoPCat(const db::DataSet& ds, const char* campo) {
    return ds.IsEmpty() ? QString() : ds[QString::fromLatin1(campo)].AsString().trimmed();
}

// The field as a dd/mm/yyyy date, or empty when there is no row or the field is null.
QString dataPCat(const db::DataSet& ds, const char* campo) {
    if (ds.IsEmpty() || ds[QString::fromLatin1(campo)].IsNull())
        return {};
    return db::formatDateTime(QStringLiteral("dd/mm/yyyy"), ds[QString::fromLatin1(campo)].Value());
}

// Same as dataPCat, but prints only the time part, in the hh:nn pattern.
QString horaPCat(const db::DataSet& ds, const char* campo) {
    if (ds.IsEmpty() || ds[QString::fromLatin1(campo)].IsNull())
        return {};
    return db::formatDateTime(QStringLiteral("hh:nn"), ds[QString::fromLatin1(campo)].Value());
}

// A post code in the CAT form's mask; nothing stored prints nothing.
QString cepPCat(const QString& cep) {
    return cep.isEmpty() ? QString() : db::formatMaskText(QStringLiteral("99999-999;0; "), cep);
}

// " - " + part, only when the part is filled.
QString maisPCat(const QString& parte) { return parte.isEmpty() ? QString() : QStringLiteral(" - ") + parte; }

// A framed box: its title small in the corner, its text below.
class CaixasPCat {
public:
    // Keeps references to the band and the text hash, so both must outlive this object; the cursor
    // starts at the band's top (0).
    CaixasPCat(report::Band& band, const QHash<QString, QString>& caixas) : band_(band), caixas_(caixas) {}

    // A full-width bold heading on grey, 5 high; the next box starts right below it.
    void secao(const QString& titulo) {
        auto& l = band_.Add<report::Label>(nome(), QRectF(0, y_, kLarguraPCat, 5), titulo);
        l.Font.bold = true;
        l.Font.pointSize = 9;
        l.Background = QColor(Qt::lightGray);
        y_ += 5;
    }
    // Boxes side by side on one line: (title, key of the text, width). With `cresce`, the page's one line whose
    // box of that index takes a catalog's text too long for it: smaller type, then more lines, the line's frames
    // growing with it and what follows moving down (the band pushes down).
    void linha(std::initializer_list<std::tuple<QString, QString, double>> caixas, double altura = kLinhaPCat,
               int cresce = -1) {
        // Boxes are placed left to right, each starting where the previous one's width ended.
        double x = 0;
        int i = 0;
        for (const auto& [titulo, chave, largura] : caixas) {
            // When any index grows, every frame on the line stretches with the band, so the
            // neighbours stay as tall as the growing box. At the default height the text does not
            // wrap, so caixa leaves AutoStretch off, and only the chosen box gets it below.
            report::Label& v = caixa(titulo, chave, x, largura, altura, cresce >= 0);
            // The post-increment compares before counting, so cresce 0 is the first box;
            // montaPagina1 passes 1 for the body-part box.
            if (i++ == cresce)
                v.AutoStretch = v.ShrinkBeforeWrap = true;
            x += largura;
        }
        // All boxes of a line share the same top, and the cursor moves once, by the line's height,
        // after the last one.
        y_ += altura;
    }
    // A whole-width box whose text, written freely, grows it as far as it needs: what follows moves down (the
    // band pushes down) and goes on to the next sheet. The page's only growing box, so its frame follows the band.
    void linhaQueCresce(const QString& titulo, const QString& chave, double altura) {
        // Always starts at x 0 with the full width; a height above kLinhaPCat (25 for the
        // observations) turns on wrapping, and so AutoStretch in caixa.
        caixa(titulo, chave, 0, kLarguraPCat, altura, true);
        y_ += altura;
    }
    void texto(const QString& t, double x, double largura, double altura = 5, bool negrito = false,
               Qt::Alignment alinhamento = Qt::AlignLeft) {
        // An unframed label at the cursor. It does not move the cursor, so callers follow it with
        // avanca.
        auto& l = band_.Add<report::Label>(nome(), QRectF(x, y_, largura, altura), t);
        l.Font.bold = negrito;
        l.Alignment = alinhamento;
    }
    void avanca(double mm) { y_ += mm; }
    double y() const { return y_; }
    // Two signature lines side by side.
    void assinaturas(const QString& esquerda, const QString& direita) {
        // Leaves 12 of blank space to sign in. The left line runs from 5 to 75 and the right from
        // 90 to 185; the whole block moves the cursor 12 + 1 + 5 = 18.
        avanca(12);
        band_.Add<report::Shape>(nome(), QRectF(5, y_, 70, 0.3), report::Shape::HorizontalLine);
        band_.Add<report::Shape>(nome(), QRectF(90, y_, 95, 0.3), report::Shape::HorizontalLine);
        avanca(1);
        texto(esquerda, 5, 70, 4, false, Qt::AlignHCenter);
        texto(direita, 90, 95, 4, false, Qt::AlignHCenter);
        avanca(5);
    }

private:
    // Pre-increment makes the names QRCat1, QRCat2 and so on; each page builds its own CaixasPCat,
    // so each page's count starts again at 1.
    QString nome() { return QStringLiteral("QRCat%1").arg(++n_); }
    report::Label& caixa(const QString& titulo, const QString& chave, double x, double largura, double altura,
                         bool cresce = false) {
        // Frame first, then a 6-point title inset by 1 on each side and 0.5 from the top, then the
        // text 4 below the top. The text ends 0.5 above the frame's bottom, e.g. 9 − 4.5 = 4.5
        // high on a default line.
        band_.Add<report::Shape>(nome(), QRectF(x, y_, largura, altura), report::Shape::Rectangle).StretchWithBand =
            cresce;
        auto& t = band_.Add<report::Label>(nome(), QRectF(x + 1, y_ + 0.5, largura - 2, 3), titulo);
        t.Font.pointSize = 6;
        // QHash::value gives an empty string for a missing key, so a box whose key was never set,
        // or is empty, prints blank. The text is read now, when the box is built.
        auto& v = band_.Add<report::Label>(nome(), QRectF(x + 1, y_ + 4, largura - 2, altura - 4.5), caixas_.value(chave));
        v.Font.pointSize = 8;
        v.WordWrap = altura > kLinhaPCat;
        v.AutoStretch = cresce && v.WordWrap;
        return v;
    }

    report::Band& band_;
    const QHash<QString, QString>& caixas_;
    double y_ = 0;
    int n_ = 0;
};

}  // namespace

// The hash must be filled before either page is laid out, since each box copies its text as it is
// created.
TQRListFrmPCat::TQRListFrmPCat(common::Sessao& sessao, const common::OpcoesRelatorio&)
    : common::FormRelatorioComposto(sessao) {
    Title = u("Vesk - Comunicação de Acidente de Trabalho - CAT");
    leDados();
    // Page 1's content at default heights takes 209 (18 for the header, then 23, 32, 59 and 77 for
    // the four sections), inside this 277-high band.
    report::Band& pagina1 = AddBand(report::BandType::Title, QStringLiteral("TitleBand1"), 277);
    pagina1.PushDown = true;  // a long body part's line grows and moves the lines below it down
    montaPagina1(pagina1);
    // Page 2 is as tall as its boxes, so it stays one sheet until a long observation outgrows it.
    report::Report& pagina2 = AcrescentaRelatorio();
    // Created 277 high, but montaPagina2 sets the band's height to where its cursor stops.
    montaPagina2(pagina2.AddBand(report::BandType::Summary, QStringLiteral("SummaryBand2"), 277));
}

TQRListFrmPCat::~TQRListFrmPCat() = default;

void TQRListFrmPCat::leDados() {
    common::Sessao& s = Sessao();
    const db::Table& tbCat = s.Atendimento().TbCat;
    const db::Table& fun = s.Cadastros().TbFunciona;
    // The internal CAT number, taken from the CAT selected in TbCat, keys the CAT, CATAD and
    // CATAtMed queries.
    const QVariant numero = tbCat[QStringLiteral("CodCATInt")].Value();
    // Each call takes a new query on the Vesk connection, binds the values in order to parameters
    // named P0, P1 and so on, and opens it, so callers read the rows straight away.
    const auto consulta = [&](const QString& sql, const QVariantList& valores) -> db::Query& {
        db::Query& q = Possui<db::Query>(&s.DBConecDBVesk);
        q.SQL = QStringList{sql};
        for (int i = 0; i < valores.size(); ++i)
            q.ParamByName(QStringLiteral("P%1").arg(i)).Value = valores.at(i);
        q.Open();
        return q;
    };
    // The CAT row is matched on the client and employee of TbCat as well as its number.
    const db::Query& c = consulta(QStringLiteral("SELECT * FROM CAT WHERE CodCli = :P0 AND CodFunc = :P1 AND "
                                                 "CodCATInt = :P2"),
                                  {tbCat[QStringLiteral("CodCli")].Value(), tbCat[QStringLiteral("CodFunc")].Value(), numero});
    const db::Query& ad = consulta(QStringLiteral("SELECT * FROM CATAD WHERE CodCATInt = :P0"), {numero});
    const db::Query& at = consulta(QStringLiteral("SELECT * FROM CATAtMed WHERE CodCATInt = :P0"), {numero});
    // The mother's name is looked up by TbFunciona's client and employee, not TbCat's.
    const db::Query& comp = consulta(QStringLiteral("SELECT NomeMae FROM FuncComp WHERE CodCli = :P0 AND CodFunc = :P1"),
                                     {fun[QStringLiteral("CodCli")].Value(), fun[QStringLiteral("CodFunc")].Value()});
    // Descriptions of the catalogs, by key; the agent and situation lists read the whole CATTAB.
    const auto descricao = [&s](const char* sql, const QVariant& codigo) {
        // A null or blank code skips the query and gives an empty text. Otherwise it returns the
        // first column of the first row, or empty when nothing matches; these use positional ?
        // parameters, unlike consulta's named ones.
        if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
            return QString();
        const auto r = s.Banco().select(QString::fromLatin1(sql), {codigo});
        return r.rows.isEmpty() ? QString() : r.rows.first().first().toString();
    };
    // k aliases the form's Caixas hash. Its keys are the box names that the pages look up;
    // prefixes such as "Empregador/" and "Acidentado/" keep apart boxes that share a title.
    QHash<QString, QString>& k = Caixas;
    const auto t = [](const db::DataSet& ds, const char* campo) { return textoPCat(ds, campo); };

    // TextoCAT turns the stored code into its catalog's text.
    k[QStringLiteral("Emitente")] = TextoCAT(ListaCAT::Emitente, t(c, "Emitente"));
    k[QStringLiteral("Tipo de CAT")] = TextoCAT(ListaCAT::TipoCAT, t(c, "TipoCAT"));
    k[u("Filiação")] = TextoCAT(ListaCAT::Filiacao, t(c, "Filiacao"));
    k[u("Data Emissão")] = dataPCat(c, "DtaEmissao");
    k[QStringLiteral("E-mail")] = t(ad, "Email_Emitente");
    // The death communication date is filled only for a CAT type stored as "2"; for any other type
    // the box stays blank.
    k[u("Comunicação Óbito")] = t(c, "TipoCAT") == QLatin1String("2") ? dataPCat(ad, "DtaObito") : QString();

    k[u("Razão Social / Nome")] = t(ad, "Nome_Empregador");
    // Codes and numbers print as the CAT form shows them, in their masks.
    k[QStringLiteral("CNAE")] = reports::CNAEImpresso(t(ad, "CodCNAE_Empregador"));
    const QString tipoDocto = t(ad, "TipoDocto_Empregador");
    const QString nroDocto = t(ad, "NroDocto_Empregador");
    // No document type prints nothing. A type with no number prints the abbreviation and " / ",
    // and a number is printed in its type's mask.
    k[QStringLiteral("Tipo/Num. Doc.")] =
        tipoDocto.isEmpty() ? QString()
                            : SiglaDoctoEmpregador(tipoDocto) + QStringLiteral(" / ") +
                                  (nroDocto.isEmpty() ? QString() : db::formatMaskText(MascaraDoctoEmpregador(tipoDocto), nroDocto));
    const std::pair<const char*, const char*> empregador[] = {{"CEP", "CEP_Empregador"},
                                                              {"Endereço", "Endereco_Empregador"},
                                                              {"Bairro", "Bairro_Empregador"},
                                                              {"Estado", "UF_Empregador"},
                                                              {"Município", "Cidade_Empregador"},
                                                              {"Telefone", "Fone_Empregador"}};
    // Fills each employer box with the raw text. CEP and phone are then overwritten with their
    // formatted forms, so those two lines must stay after the loop.
    for (const auto& [caixa, campo] : empregador)
        k[QStringLiteral("Empregador/") + u(caixa)] = t(ad, campo);
    k[QStringLiteral("Empregador/CEP")] = cepPCat(t(ad, "CEP_Empregador"));
    k[QStringLiteral("Empregador/Telefone")] = ui::formatPhone(t(ad, "Fone_Empregador"));

    k[QStringLiteral("Nome")] = fun[QStringLiteral("Nome")].AsString();
    k[QStringLiteral("Data Nascimento")] = fun[QStringLiteral("DtaNasc")].IsNull()
                                               ? QString()
                                               : db::formatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                                    fun[QStringLiteral("DtaNasc")].Value());
    const QString sexo = fun[QStringLiteral("Sexo")].AsString();
    // "0" prints Masculino and any other non-empty value prints Feminino; empty prints nothing.
    k[QStringLiteral("Sexo")] = sexo.isEmpty() ? QString() : sexo == QLatin1String("0") ? QStringLiteral("Masculino")
                                                                                         : QStringLiteral("Feminino");
    k[u("Nome da Mãe")] = t(comp, "NomeMae");
    const QString grau = t(ad, "GrauInstrucao");
    // An instruction grade stored as "0" prints nothing rather than a catalog text.
    k[u("Gr.de Instrução")] = grau == QLatin1String("0") ? QString() : TextoCAT(ListaCAT::GrauInstrucao, grau);
    k[QStringLiteral("Estado Civil")] = TextoCAT(ListaCAT::EstCivil, t(ad, "EstCivil"));
    // Blank when there is no CATAD row or the pay is null; otherwise it is printed as currency.
    k[u("Remuneração")] = ad.IsEmpty() || ad[QStringLiteral("Remuneracao")].IsNull()
                              ? QString()
                              : common::FormataMoeda(ad[QStringLiteral("Remuneracao")].AsCurrency());
    // Parts are joined with " - ", and empty parts are dropped. E.g. Ctps "123", series "45", no
    // date and UF "SP" print "123 - 45 - SP".
    k[QStringLiteral("CTPS")] = t(ad, "Ctps") + maisPCat(t(ad, "CtpsSerie")) + maisPCat(dataPCat(ad, "CtpsDtaEmissao")) +
                                maisPCat(t(ad, "CtpsUF"));
    k[QStringLiteral("Identidade")] = t(ad, "NroRG") + maisPCat(dataPCat(ad, "RGDtaEmissao")) +
                                      maisPCat(t(ad, "RGOrgaoExp")) + maisPCat(t(ad, "RGUF"));
    const std::pair<const char*, const char*> acidentado[] = {{"PIS/PASEP/NIT", "NIT"}, {"Endereço", "Endereco"},
                                                              {"Bairro", "Bairro"},       {"CEP", "Cep"},
                                                              {"Estado", "UF"},           {"Município", "Cidade"},
                                                              {"Telefone", "Fone"}};
    // As with the employer, the raw texts are written first, and NIT, CEP and phone are replaced
    // with their printed forms below.
    for (const auto& [caixa, campo] : acidentado)
        k[QStringLiteral("Acidentado/") + u(caixa)] = t(ad, campo);
    k[QStringLiteral("Acidentado/PIS/PASEP/NIT")] = reports::NITImpresso(t(ad, "NIT"));
    k[QStringLiteral("Acidentado/CEP")] = cepPCat(t(ad, "Cep"));
    k[QStringLiteral("Acidentado/Telefone")] = ui::formatPhone(t(ad, "Fone"));
    k[QStringLiteral("CBO")] = reports::CBOImpresso(t(c, "CodCBO"));
    // Yes/No boxes go through SimNaoCAT only when the CAT row exists; without one they print
    // blank.
    k[QStringLiteral("Aposentado")] = c.IsEmpty() ? QString() : SimNaoCAT(t(c, "Aposentado"));
    // "0" prints Urbana and any other stored value, empty included, prints Rural; with no CAT row
    // the box is blank.
    k[u("Área")] = c.IsEmpty() ? QString() : t(c, "AreaTrabalho") == QLatin1String("0") ? QStringLiteral("Urbana")
                                                                                      : QStringLiteral("Rural");

    k[QStringLiteral("Data do Acidente")] = dataPCat(c, "DtaAcidente");
    k[QStringLiteral("Hora do Acidente")] = horaPCat(c, "HoraAcidente");
    k[QStringLiteral("Horas Trabalhadas")] = horaPCat(ad, "AposHorasTrabalho");
    k[QStringLiteral("Tipo")] = TextoCAT(ListaCAT::TipoAcidente, t(c, "TipoAcidente"));
    k[QStringLiteral("Houve afastamento?")] = c.IsEmpty() ? QString() : SimNaoCAT(t(c, "Afastamento"));
    k[QStringLiteral("Reg. Policial")] = c.IsEmpty() ? QString() : SimNaoCAT(t(c, "RegistroPolicial"));
    k[QStringLiteral("Local do Acidente")] = TextoCAT(ListaCAT::LocalAcidente, t(c, "LocalAcidente"));
    // With no CATAD row the code is a null QVariant, so descricao returns empty without querying.
    k[QStringLiteral("Esp. Local")] = descricao("SELECT Descricao FROM CATEAcid WHERE CodEspecificAcidente = ?",
                                                ad.IsEmpty() ? QVariant() : ad[QStringLiteral("CodEspecificAcidente")].Value());
    // The contractor's CNPJ, UF and city are set only when the accident place is stored as "1";
    // otherwise those keys are never set and their boxes print blank.
    if (t(c, "LocalAcidente") == QLatin1String("1")) {
        const QString cnpj = t(ad, "CNPJCGC_Acidente");
        k[QStringLiteral("CGC da Prestadora")] =
            cnpj.isEmpty() ? QString() : db::formatMaskText(QStringLiteral("99.999.999/9999-99;0; "), cnpj);
        k[QStringLiteral("UF do Acidente")] = t(ad, "UF_Acidente");
        k[u("Município do Acidente")] = t(ad, "Cidade_Acidente");
    }
    k[u("Último dia Trabalhado/Dt Óbito")] = dataPCat(c, "DtaUltTrabalho");
    const QString lado = t(ad, "LadoAtingido");
    // A side "1" appends Lado Direito, and any other non-empty value except "0" appends Lado
    // Esquerdo. E.g. description "Mão" with side "2" prints "Mão - Lado Esquerdo".
    k[QStringLiteral("Parte do Corpo")] =
        descricao("SELECT Descricao FROM CATPCorp WHERE CodParteCorpo = ?", t(ad, "CodParteCorpo")) +
        (lado == QLatin1String("1")                        ? QStringLiteral(" - Lado Direito")
         : !lado.isEmpty() && lado != QLatin1String("0") ? QStringLiteral(" - Lado Esquerdo")
                                                          : QString());
    k[QStringLiteral("Agente Causador")] =
        descricao("SELECT Descricao FROM CATTAB WHERE CodTabela = ?", t(ad, "CodAgenteCausador"));
    k[QStringLiteral("Sit. Gerador")] =
        descricao("SELECT Descricao FROM CATTAB WHERE CodTabela = ?", t(ad, "CodSituacaoGeradora"));
    k[QStringLiteral("Morte")] = c.IsEmpty() ? QString() : SimNaoCAT(t(c, "HouveMorte"));

    // Two witnesses, keyed "Testemunha1/…" and "Testemunha2/…"; their fields carry the same digit,
    // e.g. Nome_Testemunha1.
    for (const char* n : {"1", "2"}) {
        const QString p = QStringLiteral("Testemunha") + QString::fromLatin1(n) + QLatin1Char('/');
        const auto campo = [n](const char* prefixo) { return QByteArray(prefixo) + n; };
        k[p + QStringLiteral("Nome Testemunha")] = t(ad, campo("Nome_Testemunha").constData());
        k[p + u("Endereço")] = t(ad, campo("Endereco_Testemunha").constData());
        k[p + QStringLiteral("CEP")] = cepPCat(t(ad, campo("Cep_Testemunha").constData()));
        k[p + QStringLiteral("Telefone")] = ui::formatPhone(t(ad, campo("Fone_Testemunha").constData()));
        const QString uf = t(ad, campo("UF_Testemunha").constData());
        // City and UF printed as "city / UF"; with no UF only the city is printed.
        k[p + u("Município/UF")] =
            t(ad, campo("Cidade_Testemunha").constData()) + (uf.isEmpty() ? QString() : QStringLiteral(" / ") + uf);
    }

    // Records whether a medical attestation row exists. Without one the "Atestado/" keys stay
    // unset, and page 2's attestation boxes print blank.
    TemAtestado = !at.IsEmpty();
    if (!TemAtestado)
        return;
    const QString a = QStringLiteral("Atestado/");
    k[a + QStringLiteral("Unidade")] =
        descricao("SELECT Nome FROM Prestado WHERE CodPrestadora = ?", at[QStringLiteral("CodUnidade")].Value());
    k[a + QStringLiteral("Data Atend.")] = dataPCat(at, "DtaAtestado");
    k[a + QStringLiteral("Hora Atend.")] = horaPCat(at, "HoraAtestado");
    k[a + u("Houve Internação?")] = SimNaoCAT(t(at, "HouveInternacao"));
    k[a + u("Deverá o acidentado afastar-se do trabalho durante o tratamento?")] = SimNaoCAT(t(at, "AfastadoTratamento"));
    k[a + u("Natureza da Lesão")] =
        descricao("SELECT Descricao FROM CATNLESA WHERE CodNaturezaLesao = ?", t(at, "CodNaturezaLesao"));
    const QString cid = t(at, "CID10");
    // The CID box is filled only for a non-empty code: the shown code, " - ", then its description
    // from CID10.
    if (!cid.isEmpty())
        k[a + QStringLiteral("CID - 10")] =
            common::CID10Mostrado(cid) + QStringLiteral(" - ") +
            descricao("SELECT DESCR FROM CID10 WHERE CID10 = ?", cid);
    k[a + u("Observações")] = t(at, "Obs");
    // The doctor's CRM is looked up only for a positive user code.
    const int medico = at[QStringLiteral("CodMedico")].AsInteger();
    if (medico > 0)
        k[a + QStringLiteral("CRM")] =
            descricao("SELECT RCC FROM Usuarios WHERE CodUsuario = ?", medico);
}

namespace {

void cabecalhoPCat(CaixasPCat& c, report::Band& band, const QString& imagem, const QString& pagina) {
    // The logo is added only when its file exists; the header texts print either way.
    if (QFile::exists(imagem)) {
        auto& figura = band.Add<report::Picture>(QStringLiteral("QRImagePrevidencia"), QRectF(0, 0, 25, 15));
        figura.FileName = imagem;
    }
    c.texto(u("PREVIDÊNCIA SOCIAL"), 28, 100, 5, true);
    c.texto(QStringLiteral("Pag. ") + pagina, 160, 30, 5, false, Qt::AlignRight);
    // The header moves the cursor 5 + 5 + 8 = 18 in all.
    c.avanca(5);
    c.texto(QStringLiteral("Instituto Nacional do Seguro Social"), 28, 100);
    c.avanca(5);
    c.texto(u("Comunicação de Acidente de Trabalho - CAT"), 28, 130, 6, true);
    c.avanca(8);
}

}  // namespace

void TQRListFrmPCat::montaPagina1(report::Band& band) {
    CaixasPCat c(band, Caixas);
    // The logo is read from img/img_previdencia.jpg under the program's directory.
    cabecalhoPCat(c, band, QDir(Sessao().DiretorioPrograma).filePath(QStringLiteral("img/img_previdencia.jpg")),
                  QStringLiteral("01"));
    // Box titles and keys go through the same u() that leDados uses for its accented keys, so the
    // lookups find them.
    const auto k = [](const char* s) { return u(s); };
    c.secao(k("Informações do Emitente"));
    c.linha({{k("Emitente"), k("Emitente"), 60}, {k("Tipo de CAT"), k("Tipo de CAT"), 60}, {k("Filiação"), k("Filiação"), 70}});
    c.linha({{k("Data Emissão"), k("Data Emissão"), 40}, {k("E-mail"), k("E-mail"), 90},
             {k("Comunicação Óbito"), k("Comunicação Óbito"), 60}});
    c.secao(k("Informações do Empregador"));
    c.linha({{k("Razão Social / Nome"), k("Razão Social / Nome"), 150}, {k("CNAE"), k("CNAE"), 40}});
    c.linha({{k("Tipo/Num. Doc."), k("Tipo/Num. Doc."), 80}, {k("CEP"), k("Empregador/CEP"), 30},
             {k("Telefone"), k("Empregador/Telefone"), 40}, {k("Estado"), k("Empregador/Estado"), 40}});
    c.linha({{k("Endereço"), k("Empregador/Endereço"), 100}, {k("Bairro"), k("Empregador/Bairro"), 50},
             {k("Município"), k("Empregador/Município"), 40}});
    c.secao(k("Informações do Acidentado"));
    c.linha({{k("Nome"), k("Nome"), 120}, {k("Data Nascimento"), k("Data Nascimento"), 35}, {k("Sexo"), k("Sexo"), 35}});
    c.linha({{k("Nome da Mãe"), k("Nome da Mãe"), 120}, {k("Gr.de Instrução"), k("Gr.de Instrução"), 70}});
    c.linha({{k("Estado Civil"), k("Estado Civil"), 40}, {k("Remuneração"), k("Remuneração"), 40},
             {k("CTPS"), k("CTPS"), 110}});
    c.linha({{k("Identidade"), k("Identidade"), 100}, {k("PIS/PASEP/NIT"), k("Acidentado/PIS/PASEP/NIT"), 50},
             {k("CBO"), k("CBO"), 40}});
    c.linha({{k("Endereço"), k("Acidentado/Endereço"), 100}, {k("Bairro"), k("Acidentado/Bairro"), 50},
             {k("CEP"), k("Acidentado/CEP"), 40}});
    c.linha({{k("Estado"), k("Acidentado/Estado"), 20}, {k("Município"), k("Acidentado/Município"), 60},
             {k("Telefone"), k("Acidentado/Telefone"), 40}, {k("Aposentado"), k("Aposentado"), 35},
             {k("Área"), k("Área"), 35}});
    c.secao(k("Informações do Acidente"));
    c.linha({{k("Data do Acidente"), k("Data do Acidente"), 40}, {k("Hora do Acidente"), k("Hora do Acidente"), 35},
             {k("Horas Trabalhadas"), k("Horas Trabalhadas"), 35}, {k("Tipo"), k("Tipo"), 80}});
    c.linha({{k("Houve afastamento?"), k("Houve afastamento?"), 40}, {k("Reg. Policial"), k("Reg. Policial"), 35},
             {k("Local do Acidente"), k("Local do Acidente"), 115}});
    c.linha({{k("Esp. Local"), k("Esp. Local"), 190}});
    c.linha({{k("CGC da Prestadora"), k("CGC da Prestadora"), 70}, {k("UF do Acidente"), k("UF do Acidente"), 30},
             {k("Município do Acidente"), k("Município do Acidente"), 90}});
    // The body part's description (up to 100 characters) and its side.
    c.linha({{k("Último dia Trabalhado/Dt Óbito"), k("Último dia Trabalhado/Dt Óbito"), 60},
             {k("Parte do Corpo"), k("Parte do Corpo"), 130}},
            kLinhaPCat, 1);
    c.linha({{k("Agente Causador"), k("Agente Causador"), 190}});
    c.linha({{k("Sit. Gerador"), k("Sit. Gerador"), 190}});
    // The accident's own date-of-death and description boxes are written by hand on the printed form.
    c.linha({{k("Morte"), k("Morte"), 40}, {k("Data Óbito"), QString(), 40},
             {k("Descrição do Acidente"), QString(), 110}});
}

void TQRListFrmPCat::montaPagina2(report::Band& band) {
    CaixasPCat c(band, Caixas);
    cabecalhoPCat(c, band, QDir(Sessao().DiretorioPrograma).filePath(QStringLiteral("img/img_previdencia.jpg")),
                  QStringLiteral("02"));
    const auto k = [](const char* s) { return u(s); };
    // Each witness gets its own heading followed by three lines of boxes.
    for (const char* n : {"1", "2"}) {
        const QString p = QStringLiteral("Testemunha") + QString::fromLatin1(n) + QLatin1Char('/');
        c.secao(k("Testemunhas "));
        c.linha({{k("Nome Testemunha"), p + k("Nome Testemunha"), 190}});
        c.linha({{k("Endereço"), p + k("Endereço"), 120}, {k("CEP"), p + k("CEP"), 30},
                 {k("Telefone"), p + k("Telefone"), 40}});
        c.linha({{k("Município/UF"), p + k("Município/UF"), 190}});
    }
    // The issuer's signature follows the witnesses, before the medical section.
    c.assinaturas(k("Local e Data"), k("Assinatura e carimbo do emitente"));
    const QString a = QStringLiteral("Atestado/");
    c.secao(k("Informações do Atestado Médico"));
    c.linha({{k("Unidade"), a + k("Unidade"), 190}});
    c.linha({{k("Data Atend."), a + k("Data Atend."), 30}, {k("Hora Atend."), a + k("Hora Atend."), 25},
             {k("Houve Internação?"), a + k("Houve Internação?"), 35},
             {k("Deverá o acidentado afastar-se do trabalho durante o tratamento?"),
              a + k("Deverá o acidentado afastar-se do trabalho durante o tratamento?"), 100}});
    c.linha({{k("Natureza da Lesão"), a + k("Natureza da Lesão"), 190}});
    c.linha({{k("CID - 10"), a + k("CID - 10"), 190}});
    // The page's only growing box, 25 high at least; a long observation pushes the CRM line and
    // the doctor's signature down.
    c.linhaQueCresce(k("Observações"), a + k("Observações"), 25);
    c.linha({{k("CRM"), a + k("CRM"), 50}});
    c.assinaturas(k("Local e Data"), k("Assinatura(*) e carimbo (legível) do médico com CRM/UF"));
    // The band ends where the cursor stops: 18 for the header, 64 for the witnesses, 18 for the
    // signatures, then 5 + 36 + 25 + 9 + 18 for the attestation, 193 in all unless the
    // observations grow.
    band.Height = c.y();
    band.PushDown = true;
}

}  // namespace care

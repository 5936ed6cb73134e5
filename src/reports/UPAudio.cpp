/*
 * Builds the audiometry report of one exam. The constructor opens two queries, one on FuncAudi for
 * the findings and one on AudioObs for the notes, both filtered on the same four keys. It then
 * lays out a page header with the logo and title, and one detail band. That band holds the
 * employee and company data, each ear's audiogram, threshold table and findings, the conclusion,
 * the EPI and referral lines, and the signatures. Data read by direct selects is fixed at
 * construction. The findings are filled just before printing by QRListFrmAudioBeforePrint, and the
 * charts and threshold cells read audio_ at print time through lambdas. The exam type and the
 * no-anamnesis flag travel from the constructor to that hook in the Tags of two zero-width labels.
 */
#include "reports/UPAudio.h"

#include <QImage>

#include "care/regras/Audiometria.h"
#include "care/regras/ConfigAtendimento.h"
#include "common/Sessao.h"
#include "common/TextosRelatorio.h"
#include "common/Utf8.h"
#include "platform/chart/ReportChart.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "registers/regras/BlocoCadastros.h"
#include "reports/ContinuacaoDocumento.h"

namespace reports {

using common::u;

namespace {

// The five exam types, in the order of the marking boxes; the index stored in QRLbFuncAudio->Tag
// picks the box that gets the X.
const char* const tiposAudio[] = {"Admissional", "Demissional", "Mudança de Função", "Periódico", "Retorno ao Trabalho"};
// The nine finding fields of an ear, in the order of Orelha::Campos. Audio6 and Audio7 each fill
// two slots, a box and a value.
const CampoAudio camposOrelhaAudio[] = {CampoAudio::Audio1,      CampoAudio::Audio2,      CampoAudio::Audio3,
                                        CampoAudio::Audio4,      CampoAudio::Audio5,      CampoAudio::Audio6Caixa,
                                        CampoAudio::Audio6Valor, CampoAudio::Audio7Caixa, CampoAudio::Audio7Valor};
// Runs parallel to camposOrelhaAudio and gives each slot's column suffix. The box and value of
// Audio6 (and of Audio7) read the same column, and each slot's CampoAudio decides how that code is
// shown.
const char* const nomesCamposAudio[] = {"Audio1", "Audio2", "Audio3", "Audio4", "Audio5",
                                        "Audio6", "Audio6", "Audio7", "Audio7"};

// Every label of this report goes through here: 8 points and regular weight unless the caller asks
// otherwise.
report::Label& rotuloAudio(report::Band& b, const QString& nome, QRectF caixa, const QString& texto,
                           bool negrito = false, double pontos = 8) {
    auto& l = b.AddLabel(nome, caixa, texto);
    l.Font.pointSize = pontos;
    l.Font.bold = negrito;
    return l;
}

QColor corAudio(CorAudio c) {
    switch (c) {
    case CorAudio::Vermelho: return Qt::red;
    case CorAudio::Azul: return Qt::blue;
    // Any colour other than red or blue prints black.
    default: return Qt::black;
    }
}

QString dataAudio(const QVariant& v) {
    // Accepts a real date or a text whose first ten characters are in ISO form, such as a
    // timestamp. A null or unparsable value gives an empty string, so the label stays blank.
    const QDate d = v.toDate().isValid() ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

TQRListFrmAudio::TQRListFrmAudio(common::Sessao& sessao, const common::OpcoesRelatorio& o)
    : FormRelatorio(sessao), audio_(Possui<db::Query>(&sessao.DBConecDBVesk)),
      obs_(Possui<db::Query>(&sessao.DBConecDBVesk)) {
    Title = u("Vesk - Avaliação Audiológica");
    Copias = o.Copias;
    const common::OpcoesAudiometria& a = o.Audiometria;
    // The one key shared by both queries, so the findings and the notes come from the same exam.
    const QString chave = QStringLiteral(" WHERE CodCli = :CODCLI AND CodFunc = :CODFUNC AND CodAtend = :CODATEND AND "
                                         "CodExame = :CODEXAME");
    audio_.SQL = {QStringLiteral("SELECT * FROM FuncAudi") + chave};
    obs_.SQL = {QStringLiteral("SELECT * FROM AudioObs") + chave};
    // Both queries are opened here, before printing, because the print hook, the charts and the
    // threshold cells all read their current row.
    for (db::Query* q : {&audio_, &obs_}) {
        q->ParamByName(QStringLiteral("CODCLI")).SetAsInteger(o.CodCli);
        q->ParamByName(QStringLiteral("CODFUNC")).SetAsInteger(a.CodFunc);
        q->ParamByName(QStringLiteral("CODATEND")).SetAsInteger(a.CodAtend);
        q->ParamByName(QStringLiteral("CODEXAME")).SetAsInteger(a.CodExame);
        q->Open();
    }
    // The report is bound to the findings query.
    DataSet = &audio_;
    db::Database& banco = sessao.Banco();

    // The page header: the logo of the company's provider, whichever one a form opened earlier left selected
    // (the letterhead below reads it too), and the title. The company printed is the current one on every route
    // that prints it.
    const db::Table& clientes = sessao.Cadastros().TbClientes;
    // The provider of the session's current client is selected only when that client is the one
    // being printed. Otherwise the provider already selected stays, and its logo is used.
    if (clientes.Active() && !clientes.IsEmpty() && clientes.FieldByName(QStringLiteral("CodCli")).AsInteger() == o.CodCli)
        care::SelecionaPrestadoraDaEmpresa(sessao);
    auto& cab = AddBand(report::BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 16);
    // The fallback logo: the first provider by code. It is used when TbPrestadoraP is closed or
    // empty; with no provider row at all the image data is empty.
    const auto logo = banco.select(QStringLiteral("SELECT Logo2 FROM PRESTADO ORDER BY CodPrestadora"));
    auto& img = cab.Add<report::Picture>(QStringLiteral("QRImageLogo"), QRectF(0, 0, 36, 14));
    db::Table& prestadora = sessao.TbPrestadoraP;
    img.Image = QImage::fromData(prestadora.Active() && !prestadora.IsEmpty()
                                     ? prestadora[QStringLiteral("Logo2")].AsBytes()
                                     : (logo.rows.isEmpty() ? QByteArray() : logo.rows.first().value(0).toByteArray()));
    rotuloAudio(cab, QStringLiteral("QRLbTitulo"), {40, 3, 150, 8}, u("AVALIAÇÃO AUDIOLÓGICA"), true, 14).Alignment =
        Qt::AlignHCenter;

    // What outgrows its box (a long sector or function, an ear's note, the conclusion) grows it and moves down
    // what lies below; the page goes on to a second sheet when it must.
    auto& b = AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 240);
    // Lets stretched labels push down what lies below them instead of overlapping it.
    b.PushDown = true;
    // Has zero width, so it prints nothing. It only carries the exam type in its Tag.
    QRLbFuncAudio = &rotuloAudio(b, QStringLiteral("QRLbFuncAudio"), {0, 0, 0, 5}, QString());
    QRLbFuncAudio->Tag = o.TipoExame;
    for (int i = 0; i < 5; ++i) {
        // The boxes sit 38 mm apart, each with its text 7 mm to the right; for example, i = 2 puts
        // the box at 76 and the text at 83.
        QRLbMarca[i] = &rotuloAudio(b, QStringLiteral("QRLbMarca%1").arg(i + 1), {i * 38.0, 0, 7, 5}, QStringLiteral("(  )"));
        rotuloAudio(b, QStringLiteral("QRLbTipo%1").arg(i + 1), {i * 38.0 + 7, 0, 31, 5}, u(tiposAudio[i]));
    }
    // The employee and the company, each date only when set.
    const auto fun = banco.select(QStringLiteral("SELECT Nome, NroRG, DtaAdm, DtaNasc FROM FUNCIONA WHERE CodCli = ? AND CodFunc = ?"),
                                  {o.CodCli, a.CodFunc});
    const auto emp = banco.select(QStringLiteral("SELECT Nome, NroDocto FROM CLIENTES WHERE CodCli = ?"), {o.CodCli});
    const auto exame = banco.select(
        QStringLiteral("SELECT DtaExame FROM EXAMEASO WHERE CodCli = ? AND CodFunc = ? AND CodAtend = ? AND CodExame = ?"),
        {o.CodCli, a.CodFunc, a.CodAtend, a.CodExame});
    // rows.value(0) gives an empty list when the select finds no row, so every value(n) below is
    // empty and its label prints blank.
    const QVariantList f = fun.rows.value(0);
    const QVariantList e = emp.rows.value(0);
    const QString documento = e.value(1).toString();
    rotuloAudio(b, QStringLiteral("QRLbNomeTit"), {0, 7, 14, 5}, QStringLiteral("Nome:"), true);
    QRLbNome = &rotuloAudio(b, QStringLiteral("QRLbNome"), {14, 7, 96, 5}, f.value(0).toString());
    // The conclusion and the signatures may go on to a second sheet: it names the worker too.
    AdicionaContinuacao(*this, cab, QString(), f.value(0).toString(), QStringLiteral("RG:"), f.value(1).toString());
    rotuloAudio(b, QStringLiteral("QRLbRGTit"), {112, 7, 8, 5}, QStringLiteral("RG:"), true);
    QRLbRG = &rotuloAudio(b, QStringLiteral("QRLbRG"), {120, 7, 28, 5}, f.value(1).toString());
    rotuloAudio(b, QStringLiteral("QRLbDtaNascTit"), {150, 7, 22, 5}, QStringLiteral("Data de Nasc.:"), true);
    QRLbDtaNasc = &rotuloAudio(b, QStringLiteral("QRLbDtaNasc"), {172, 7, 18, 5}, dataAudio(f.value(3)));
    rotuloAudio(b, QStringLiteral("QRLbEmpresaTit"), {0, 13, 16, 5}, QStringLiteral("Empresa:"), true);
    QRLbEmpresa = &rotuloAudio(b, QStringLiteral("QRLbEmpresa"), {16, 13, 112, 5}, e.value(0).toString());
    // A 14-character document is shown through the CNPJ mask; any other length prints as stored.
    QRLbNroDocto = &rotuloAudio(b, QStringLiteral("QRLbNroDocto"), {130, 13, 60, 5},
                                documento.size() == 14 ? db::formatMaskText(QStringLiteral("99.999.999/9999-99;0;_"), documento)
                                                       : documento);
    rotuloAudio(b, QStringLiteral("QRLbSetorTit"), {0, 19, 12, 5}, QStringLiteral("Setor:"), true);
    QRLbSetor = &rotuloAudio(b, QStringLiteral("QRLbSetor"), {12, 19, 62, 5}, a.Setor);
    rotuloAudio(b, QStringLiteral("QRLbFuncaoTit"), {76, 19, 14, 5}, u("Função:"), true);
    QRLbFuncao = &rotuloAudio(b, QStringLiteral("QRLbFuncao"), {90, 19, 100, 5}, a.Funcao);
    for (report::Label* l : {QRLbSetor, QRLbFuncao})
        l->AutoStretch = l->ShrinkBeforeWrap = true;
    rotuloAudio(b, QStringLiteral("QRLbDtaAdmTit"), {0, 25, 18, 5}, u("Admissão:"), true);
    QRLbDtaAdm = &rotuloAudio(b, QStringLiteral("QRLbDtaAdm"), {18, 25, 26, 5}, dataAudio(f.value(2)));
    rotuloAudio(b, QStringLiteral("QRLbDtaExameTit"), {46, 25, 26, 5}, QStringLiteral("Data do Exame:"), true);
    QRLbDtaExame = &rotuloAudio(b, QStringLiteral("QRLbDtaExame"), {72, 25, 26, 5},
                                exame.rows.isEmpty() ? QString() : dataAudio(exame.rows.first().value(0)));
    rotuloAudio(b, QStringLiteral("QRLbIdadeTit"), {100, 25, 12, 5}, QStringLiteral("Idade:"), true);
    // Age in years and months run together; for example, "34" and "5" give "34a5m".
    QRLbIdade = &rotuloAudio(b, QStringLiteral("QRLbIdade"), {112, 25, 22, 5},
                             a.IdadeAnos + QLatin1Char('a') + a.IdadeMeses + QLatin1Char('m'));
    rotuloAudio(b, QStringLiteral("QRLbRepousoTit"), {136, 25, 16, 5}, QStringLiteral("Repouso:"), true);
    // Left empty here; the print hook adds the hours of rest.
    QRLbRepouso = &rotuloAudio(b, QStringLiteral("QRLbRepouso"), {152, 25, 38, 5}, QString());
    rotuloAudio(b, QStringLiteral("QRLbAudiometroTit"), {0, 31, 20, 5}, u("Audiômetro:"), true);
    QRLbAudiometro = &rotuloAudio(b, QStringLiteral("QRLbAudiometro"), {20, 31, 112, 5},
                                  a.Audiometro + QStringLiteral("    Modelo:") + a.ModeloAudiometro);
    QRLbAudiometro->AutoStretch = QRLbAudiometro->ShrinkBeforeWrap = true;  // the catalog's name and model
    rotuloAudio(b, QStringLiteral("QRLbAfericaoTit"), {134, 31, 16, 5}, u("Aferição:"), true);
    QRLbAfericao = &rotuloAudio(b, QStringLiteral("QRLbAfericao"), {150, 31, 40, 5},
                                a.DtaAfericao.isValid() ? a.DtaAfericao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // Another zero-width carrier label: Tag 1 makes the print hook leave the findings, notes and
    // conclusion empty.
    QRLbAnamnese = &rotuloAudio(b, QStringLiteral("QRLbAnamnese"), {0, 37, 0, 5}, QString());
    QRLbAnamnese->Tag = a.SemAnamnese ? 1 : 0;

    // Each ear: its audiogram, its thresholds and its findings.
    const QStringList& freq = care::FrequenciasAudiograma();
    // The right ear fills the column at x = 0 and the left ear the one at x = 97; both columns are
    // 93 mm wide.
    for (int lado = 0; lado < 2; ++lado) {
        const care::Orelha orelha = lado == 0 ? care::Orelha::Direita : care::Orelha::Esquerda;
        const QString p = care::PrefixoOrelha(orelha);
        const double x = lado * 97.0;
        rotuloAudio(b, QStringLiteral("QRLbMedicao") + p, {x, 38, 93, 5},
                    lado == 0 ? u("Medição Orelha Direita") : u("Medição Orelha Esquerda"), true, 9)
            .Alignment = Qt::AlignHCenter;
        // The chart is built at print time from the current findings row, not from data read here.
        chart::addChart(b, QStringLiteral("QRChart") + p, QRectF(x, 44, 93, 52), [this, orelha] {
            return AudiogramaAudio(care::LeLimiares(audio_, orelha), orelha);
        });
        rotuloAudio(b, QStringLiteral("QRLbHz") + p, {x, 98, 20, 4.5}, QStringLiteral("Hz"), true, 7);
        rotuloAudio(b, QStringLiteral("QRLbVA") + p, {x, 102.5, 20, 4.5}, u("Via Aéreo"), true, 7);
        rotuloAudio(b, QStringLiteral("QRLbVO") + p, {x, 107, 20, 4.5}, u("Via Ósseo"), true, 7);
        // A row of frequency headers at y = 98, with air conduction below at 102.5 and bone
        // conduction at 107. The columns are 9.1 mm wide and start 20 mm into the ear's column;
        // for example, i = 3 starts at x + 47.3.
        for (int i = 0; i < freq.size(); ++i) {
            const QRectF c(x + 20 + i * 9.1, 98, 9.1, 4.5);
            rotuloAudio(b, QStringLiteral("QRLbF%1%2").arg(p).arg(i), c, freq[i], true, 7).Alignment = Qt::AlignHCenter;
            auto& va = rotuloAudio(b, QStringLiteral("QRLb%1VA%2").arg(p, freq[i]), c.translated(0, 4.5), QString(), false, 7);
            auto& vo = rotuloAudio(b, QStringLiteral("QRLb%1VO%2").arg(p, freq[i]), c.translated(0, 9), QString(), false, 7);
            va.Alignment = vo.Alignment = Qt::AlignHCenter;
            // Each cell re-reads the ear's thresholds from audio_ when it prints; i indexes the
            // same frequency as the header above it.
            va.OnPrint = [this, orelha, i](report::TextControl&, QString& t) {
                t = LimiarAudio(care::LeLimiares(audio_, orelha).aereo[static_cast<size_t>(i)]);
            };
            vo.OnPrint = [this, orelha, i](report::TextControl&, QString& t) {
                t = LimiarAudio(care::LeLimiares(audio_, orelha).osseo[static_cast<size_t>(i)]);
            };
        }
        Orelha& ore = Orelhas[lado];
        rotuloAudio(b, QStringLiteral("QRLbIVMAE") + p, {x, 114, 93, 5}, QStringLiteral("I.V.M.A.E:"), true);
        // One box per slot of Campos. The sixth and seventh lines are each split into a box and a
        // value side by side.
        const QRectF caixas[9] = {{x, 119, 93, 4.5},      {x, 123.5, 93, 4.5}, {x, 128, 93, 4.5},
                                  {x, 132.5, 93, 4.5},    {x, 137, 93, 4.5},   {x, 141.5, 50, 4.5},
                                  {x + 50, 141.5, 43, 4.5}, {x, 146, 58, 4.5},  {x + 58, 146, 35, 4.5}};
        // The value slots (c = 6 and 8) get a "Valor" suffix so their label names differ from
        // those of the boxes. Every slot starts with the field's blank drawing until the print
        // hook replaces it.
        for (int c = 0; c < 9; ++c)
            ore.Campos[c] = &rotuloAudio(b, QStringLiteral("QRLb%1%2%3").arg(p, QString::fromLatin1(nomesCamposAudio[c]))
                                                .arg(c == 6 || c == 8 ? QStringLiteral("Valor") : QString()),
                                         caixas[c], DesenhoAudio(camposOrelhaAudio[c]));
        ore.Mascaramento = &rotuloAudio(b, QStringLiteral("QRLb%1Mascaramento").arg(p), {x, 150.5, 28, 4.5},
                                        DesenhoAudio(CampoAudio::Mascaramento));
        // Starts with the Resultado drawing; the print hook replaces it with the masking note only
        // when that note applies.
        ore.TextoMascaramento = &rotuloAudio(b, QStringLiteral("QRLb%1TextoMascaramento").arg(p), {x + 28, 150.5, 65, 4.5},
                                             DesenhoAudio(CampoAudio::Resultado));
        rotuloAudio(b, QStringLiteral("QRLbObs") + p, {x, 155, 93, 4.5}, u("Observação"), true);
        ore.Obs = &b.Add<report::RichText>(QStringLiteral("QRRichObs") + p, QRectF(x, 159.5, 93, 12));
        ore.Obs->Font.pointSize = 8;
        rotuloAudio(b, QStringLiteral("QRLbResultadoTit") + p, {x, 173, 18, 5}, QStringLiteral("Resultado:"), true);
        ore.Resultado = &rotuloAudio(b, QStringLiteral("QRLb%1Resultado").arg(p), {x + 18, 173, 75, 5},
                                     DesenhoAudio(CampoAudio::Resultado));
        rotuloAudio(b, QStringLiteral("QRLbGrauTit") + p, {x, 178, 24, 5}, QStringLiteral("Grau da perda:"), true);
        ore.Grau = &rotuloAudio(b, QStringLiteral("QRLb%1GrauPerda").arg(p), {x + 24, 178, 69, 5},
                                DesenhoAudio(CampoAudio::GrauPerda));
    }
    rotuloAudio(b, QStringLiteral("QRLbConclusaoTit"), {0, 185, 190, 5}, u("Conclusão / Observações"), true);
    QRMemoConclusao = &b.Add<report::RichText>(QStringLiteral("QRRichConclusao"), QRectF(0, 190, 190, 12));
    QRMemoConclusao->Font.pointSize = 8;
    QRLbUsoEPI1 = &rotuloAudio(b, QStringLiteral("QRLbUsoEPI1"), {0, 204, 90, 5}, DesenhoAudio(CampoAudio::UsoEPIAuricular));
    QRLbUsoEPI2 = &rotuloAudio(b, QStringLiteral("QRLbUsoEPI2"), {92, 204, 98, 5},
                               DesenhoAudio(CampoAudio::UsoEPIRecomendado));
    QRLbEncaminhado = &rotuloAudio(b, QStringLiteral("QRLbEncaminhado"), {0, 209, 190, 5},
                                   DesenhoAudio(CampoAudio::Encaminhado));
    b.Add<report::Shape>(QStringLiteral("QRShapeFuncionario"), QRectF(0, 229, 80, 0.3), report::Shape::HorizontalLine);
    rotuloAudio(b, QStringLiteral("QRLbAssFuncionario"), {0, 230, 80, 5}, u("Assinatura do Funcionário")).Alignment =
        Qt::AlignHCenter;
    b.Add<report::Shape>(QStringLiteral("QRShapeExaminador"), QRectF(110, 224, 80, 0.3), report::Shape::HorizontalLine);
    // The examiner: his register as a doctor (examining or coordinating) or else as a speech therapist.
    QString nome, registro;
    // When a.SemMedico is set, both the name and the register stay empty and only the signature
    // line prints.
    if (!a.SemMedico) {
        nome = a.Fonoaudiologo;
        const auto usuario = banco.select(QStringLiteral("SELECT RCC, MedExam, MedCoord FROM Usuarios WHERE CodUsuario = ?"),
                                          {a.CodFonoaudiologo});
        if (!usuario.rows.isEmpty()) {
            const QVariantList r = usuario.rows.first();
            // A user flagged "S" as examining or coordinating doctor signs with a CRM; any other
            // user signs with a CRFa. With no Usuarios row, the name prints without a register.
            const bool medico = r.value(1).toString() == QLatin1String("S") || r.value(2).toString() == QLatin1String("S");
            registro = (medico ? QStringLiteral("CRM : ") : QStringLiteral("CRFa : ")) + r.value(0).toString();
        }
    }
    QRLbExaminador = &rotuloAudio(b, QStringLiteral("QRLbExaminador"), {110, 225, 80, 4.5}, nome);
    QRLbRegistro = &rotuloAudio(b, QStringLiteral("QRLbRegistro"), {110, 229.5, 80, 4.5}, registro);
    for (report::Label* l : {QRLbExaminador, QRLbRegistro})
        l->Alignment = Qt::AlignHCenter;
    common::AdicionaRodapeTimbrado(*this, 190);
    // Hooks the findings fill-in to run before the report prints.
    BeforePrint = [this](report::Report&) { QRListFrmAudioBeforePrint(); };
}

void TQRListFrmAudio::mostraCampo(report::Label& label, CampoAudio campo, const QString& codigo) {
    // A known code shows its text in its colour. An empty or unknown code falls back to the
    // field's blank drawing in black.
    const std::optional<TextoAudio> t = TextoCodigoAudio(campo, codigo);
    label.Caption = t ? t->texto : DesenhoAudio(campo);
    label.Color = t ? corAudio(t->cor) : QColor(Qt::black);
}

void TQRListFrmAudio::QRListFrmAudioBeforePrint() {
    for (int i = 0; i < 5; ++i)
        QRLbMarca[i]->Caption = i == QRLbFuncAudio->Tag ? QStringLiteral("(X)") : QStringLiteral("(  )");
    // Both helpers return an empty string when their query has no row, so a missing record prints
    // the blank drawings.
    const auto texto = [this](const QString& campo) {
        return audio_.IsEmpty() ? QString() : audio_[campo].AsString();
    };
    const auto nota = [this](const QString& campo) { return obs_.IsEmpty() ? QString() : obs_[campo].AsString(); };
    const bool semAnamnese = QRLbAnamnese->Tag == 1;
    for (int lado = 0; lado < 2; ++lado) {
        Orelha& o = Orelhas[lado];
        // Column names are this prefix plus the field name; for example, the right ear's first
        // field reads "ODAudio1".
        const QString p = lado == 0 ? QStringLiteral("OD") : QStringLiteral("OE");
        for (int c = 0; c < 9; ++c)
            mostraCampo(*o.Campos[c], camposOrelhaAudio[c],
                        semAnamnese ? QString() : texto(p + QString::fromLatin1(nomesCamposAudio[c])));
        // Done after the loop, so the no-anamnesis text replaces the blank drawing just set on the
        // first field.
        if (semAnamnese)
            o.Campos[0]->Caption = SemAnamneseAudio();
        mostraCampo(*o.Mascaramento, CampoAudio::Mascaramento, semAnamnese ? QString() : texto(p + "Mascaramento"));
        const QString mascara = nota(p + "Mascaramento");
        // The AudioObs masking note is shown only when the masking code is "0" and the note is not
        // empty. In every other case the slot shows the Resultado drawing.
        o.TextoMascaramento->Caption = !semAnamnese && texto(p + "Mascaramento") == QLatin1String("0") && !mascara.isEmpty()
                                           ? mascara
                                           : DesenhoAudio(CampoAudio::Resultado);
        const QString resultado = semAnamnese ? QString() : texto(p + "Resultado");
        mostraCampo(*o.Resultado, CampoAudio::Resultado, resultado);
        // The degree only for an ear with a loss; an empty or unknown code leaves its line blank.
        mostraCampo(*o.Grau, CampoAudio::GrauPerda,
                    resultado.isEmpty() || resultado == QLatin1String("0") ? QString() : texto(p + "GrauPerda"));
        // The ear's note comes from the AudioObs column "ObsOD" or "ObsOE".
        o.Obs->Lines = semAnamnese ? QString() : nota(QStringLiteral("Obs") + p);
    }
    QRMemoConclusao->Lines = semAnamnese ? QString() : nota(QStringLiteral("ObsConclusao"));
    const QString epi = semAnamnese ? QString() : texto(QStringLiteral("UsoEPI"));
    // Both EPI lines read the same UsoEPI code, each interpreting it as its own field.
    mostraCampo(*QRLbUsoEPI1, CampoAudio::UsoEPIAuricular, epi);
    mostraCampo(*QRLbUsoEPI2, CampoAudio::UsoEPIRecomendado, epi);
    mostraCampo(*QRLbEncaminhado, CampoAudio::Encaminhado, semAnamnese ? QString() : texto(QStringLiteral("Encaminhado")));
    const QString repouso = semAnamnese ? QString() : texto(QStringLiteral("Repouso"));
    // For example, "14" prints "14 hs"; an empty value leaves the line blank.
    QRLbRepouso->Caption = repouso.isEmpty() ? QString() : repouso + QStringLiteral(" hs");
}

}  // namespace reports

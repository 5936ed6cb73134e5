/*
 * Edits the periodicity rule of one exam for one agent and risk. The exam code comes from the
 * session catalogs on insert. The rule is either by age band or by exposure time, chosen in
 * ComboBTConvocacao, and only the matching group box is shown. Exit handlers copy typed limits
 * into read-only mirror edits, and the first age limit sets the middle band's start.
 * VerificaGravacao requires at least one exam kind and all fields of the chosen rule above zero.
 * It then zeroes the other rule's fields and stamps the change date and user.
 */
#include "catalogs/UExamAgR.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/os/Clock.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace catalogs {

namespace {

using common::u;

// True while the row is being inserted or edited.
bool pendenteExamAgR(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

// Age-band fields, all set to zero when the rule is by exposure time, RepAposAdmissao included.
const char* const Faixa[] = {"LimInfIdade", "RepLimInfMeses", "LimInterIdade", "RepInterMeses",
                             "LimSupIdade", "RepSupMeses",    "RepAposAdmissao"};
// Exposure-time fields, all set to zero when the rule is by age band.
const char* const Tempo[] = {"LimTempFuncao", "RepLimInfTempFuncaoM", "RepLimSupTempFuncaoM"};
// Each exam kind as field name and shown caption. The field stores "S" when the kind is requested
// and "N" when it is not.
const char* const Tipos[][2] = {{"Admissional", "Admissional"},
                                {"Periodico", "Periódico"},
                                {"MudFuncao", "Mudança de Função"},
                                {"RetTrabalho", "Retorno ao Trabalho"},
                                {"Demissional", "Demissão"}};

}  // namespace

TFrmExamAgRi::TFrmExamAgRi(ui::Context& context, common::Sessao& sessao)
    : FormCadastro(context, sessao, QStringLiteral("FrmExamAgRi"), sessao.Catalogos().TbExamAgRi,
                   u("Risco - Agente - Exame Complementar Solicitado")),
      TbUnidadesLk(&sessao.DBConecDBVesk), DtsUnidades(&TbUnidadesLk), QryTecnicas(&sessao.DBConecDBVesk),
      DtsTecnicas(&QryTecnicas) {
    // Every kind of exam asked for, at a fixed age band: 18 years then each 12 months, 19 to 45 every 12, above
    // 45 every 12.
    Padroes = {.valores = {{"Admissional", "S"}, {"Periodico", "S"}, {"MudFuncao", "S"}, {"RetTrabalho", "S"},
                           {"Demissional", "S"}, {"TConvocacao", "F"}, {"LimInfIdade", "18"}, {"RepLimInfMeses", "12"},
                           {"LimInterIdade", "19"}, {"RepInterMeses", "12"}, {"LimSupIdade", "45"}, {"RepSupMeses", "12"},
                           {"LimTempFuncao", "0"}, {"RepLimInfTempFuncaoM", "0"}, {"RepLimSupTempFuncaoM", "0"},
                           {"RepAposAdmissao", "0"}, {"ComLimite", "0"}},
               .dtaCad = true};
    // The units lookup is indexed on Descricao.
    TbUnidadesLk.Name = QStringLiteral("TbUnidadesLk");
    TbUnidadesLk.SetTableName(QStringLiteral("Unidades.DB"));
    TbUnidadesLk.SetIndexFieldNames(QStringLiteral("Descricao"));
    // The techniques of laboratory exams, as abbreviation " : " description.
    QryTecnicas.Name = QStringLiteral("QryTecnicas");
    // Only techniques whose TipoTecnica is '0' or '1' are listed, ordered by the second column,
    // the combined text.
    QryTecnicas.SQL = QStringList{QStringLiteral(
        "select CodTec,CodTecAbrev || ' : ' || Descricao as DscTecnica from Tecnicas where TipoTecnica in ('0','1') "
        "order by 2")};
}

void TFrmExamAgRi::MontaControles() {
    // Both lookup sources open before the lookup combos that read them are built.
    TbUnidadesLk.Open();
    QryTecnicas.Open();
    ui::ControlBuilder b(Painel(), &DtsTabela);
    EditRisco = b.edit(QStringLiteral("EditRisco"), QStringLiteral("Risco")).as<QLineEdit>();
    EditAgente = b.edit(QStringLiteral("EditAgente"), QStringLiteral("Agente")).as<QLineEdit>();
    b.row();
    EditExame = b.edit(QStringLiteral("EditExame"), QStringLiteral("Exame")).as<QLineEdit>();
    b.row();
    // Risk, agent and exam are display-only. FormShow fills them.
    for (QLineEdit* e : {EditRisco, EditAgente, EditExame})
        common::HabilitaDBEdit(e, false);
    b.field(QStringLiteral("VR"), QStringLiteral("DBEdVR")).label(QStringLiteral("V.R")).width(10).as<ui::DBEdit>()->DecimalComma = true;
    b.field(QStringLiteral("IBMP"), QStringLiteral("DBEdIBMP")).label(QStringLiteral("IBMP")).width(10).as<ui::DBEdit>()->DecimalComma = true;
    b.row();
    b.lookup(QStringLiteral("CodUnid"), QStringLiteral("DBLookupCBUnidade"), &DtsUnidades, QStringLiteral("CodUnid"),
             QStringLiteral("Descricao"))
        .label(QStringLiteral("Unidade"));
    b.row();
    b.lookup(QStringLiteral("CodTec"), QStringLiteral("DBLookupCBTecnica"), &DtsTecnicas, QStringLiteral("CodTec"),
             QStringLiteral("DscTecnica"))
        .label(u("Técnica Utilizada (Método Analítico)"));
    b.row();
    b.check(QStringLiteral("ComLimite"), QStringLiteral("DBCheckBComLimite"), QStringLiteral("Com Limite"),
            QStringLiteral("1"), QStringLiteral("0"));
    b.row();
    QGridLayout* grid = b.grid();
    auto* solicitado = new QGroupBox(QStringLiteral("Solicitado para"), Painel());
    solicitado->setObjectName(QStringLiteral("GroupBoxSolicitado"));
    auto* caixas = new QHBoxLayout(solicitado);
    for (const auto& t : Tipos) {
        // One check box per exam kind, bound to that kind's field with "S"/"N" values and named
        // after it, e.g. DBCheckBAdmissional.
        auto* c = new ui::DBCheckBox(u(t[1]), &DtsTabela, u(t[0]), QStringLiteral("S"), QStringLiteral("N"), solicitado);
        c->setObjectName(QStringLiteral("DBCheckB") + u(t[0]));
        caixas->addWidget(c);
        Solicitado << c;
    }
    solicitado->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    grid->addWidget(solicitado, grid->rowCount(), 0, 1, -1);
    const int linhaCombo = grid->rowCount();
    ComboBTConvocacao = new ui::DBComboBox(&DtsTabela, QStringLiteral("TConvocacao"),
                                           {u("Faixa Etária"), u("Tempo de Exposição")}, 0, Painel());
    // Item 0 stores "F" (age band) and item 1 stores "T" (exposure time).
    ComboBTConvocacao->Values = {QStringLiteral("F"), QStringLiteral("T")};
    ComboBTConvocacao->setObjectName(QStringLiteral("ComboBTConvocacao"));
    auto* rotulo = new QLabel(u("Controle de Convocação por"), Painel());
    rotulo->setBuddy(ComboBTConvocacao);
    grid->addWidget(rotulo, linhaCombo, 0);
    grid->addWidget(ComboBTConvocacao, linhaCombo, 1, 1, -1);
    // Only a user's change re-runs the group switch. FormShow calls it directly for the loaded
    // row.
    connect(ComboBTConvocacao, &ui::DBComboBox::userChanged, this, [this] { run([this] { ComboBTConvocacaoChange(); }); });

    // Age bands: up to an age, a middle band, above an age; each repeated every so many months.
    GroupBoxFaixa = new QGroupBox(u("Faixa Etária"), Painel());
    GroupBoxFaixa->setObjectName(QStringLiteral("GroupBoxFaixa"));
    ui::ControlBuilder f(GroupBoxFaixa, &DtsTabela);
    DBEdLimInfIdade = f.field(QStringLiteral("LimInfIdade"), QStringLiteral("DBEdLimInfIdade")).label(u("Idade até")).width(4).as<ui::DBEdit>();
    f.field(QStringLiteral("RepLimInfMeses"), QStringLiteral("DBEdRepLimInfMeses")).label(QStringLiteral("repetir a cada (meses)")).width(4);
    f.row();
    f.field(QStringLiteral("LimInterIdade"), QStringLiteral("DBEdLimInterIdade")).label(QStringLiteral("de")).width(4);
    // In the middle row, "a" shows LimSupIdade read-only, so the middle band reads as
    // LimInterIdade to the "Acima de" age.
    EditLimSupIdade = f.edit(QStringLiteral("EditLimSupIdade"), QStringLiteral("a")).as<QLineEdit>();
    common::HabilitaDBEdit(EditLimSupIdade, false);
    // Caps the mirror at about 8 average characters, close to the bound fields' width of 4.
    EditLimSupIdade->setMaximumWidth(EditLimSupIdade->fontMetrics().averageCharWidth() * 8);
    f.field(QStringLiteral("RepInterMeses"), QStringLiteral("DBEdRepInterMeses")).label(QStringLiteral("repetir a cada (meses)")).width(4);
    f.row();
    DBEdLimSupIdade = f.field(QStringLiteral("LimSupIdade"), QStringLiteral("DBEdLimSupIdade")).label(QStringLiteral("Acima de")).width(4).as<ui::DBEdit>();
    f.field(QStringLiteral("RepSupMeses"), QStringLiteral("DBEdRepSupMeses")).label(QStringLiteral("repetir a cada (meses)")).width(4);
    f.row();
    f.field(QStringLiteral("RepAposAdmissao"), QStringLiteral("DBEdRepAposAdmissao")).label(u("Repetição após a admissão (meses)")).width(4);
    grid->addWidget(GroupBoxFaixa, grid->rowCount(), 0, 1, -1);

    GroupBoxTempo = new QGroupBox(u("Tempo de Exposição"), Painel());
    GroupBoxTempo->setObjectName(QStringLiteral("GroupBoxTempo"));
    ui::ControlBuilder t(GroupBoxTempo, &DtsTabela);
    DBEdLimTempFuncao = t.field(QStringLiteral("LimTempFuncao"), QStringLiteral("DBEdLimTempFuncao")).label(u("Idade até")).width(4).as<ui::DBEdit>();
    t.field(QStringLiteral("RepLimInfTempFuncaoM"), QStringLiteral("DBEdRepLimInfTempFuncaoM")).label(QStringLiteral("repetir a cada (meses)")).width(4);
    t.row();
    // Shows LimTempFuncao read-only beside the second repetition field.
    EditLimTempFuncao = t.edit(QStringLiteral("EditLimTempFuncao"), QStringLiteral("Acima de")).as<QLineEdit>();
    common::HabilitaDBEdit(EditLimTempFuncao, false);
    EditLimTempFuncao->setMaximumWidth(EditLimTempFuncao->fontMetrics().averageCharWidth() * 8);
    t.field(QStringLiteral("RepLimSupTempFuncaoM"), QStringLiteral("DBEdRepLimSupTempFuncaoM")).label(QStringLiteral("repetir a cada (meses)")).width(4);
    grid->addWidget(GroupBoxTempo, grid->rowCount(), 0, 1, -1);

    // The handlers run when editing finishes, i.e. on Return or on leaving the field, not on each
    // keystroke.
    on(DBEdLimInfIdade, &QLineEdit::editingFinished, &TFrmExamAgRi::DBEdLimInfIdadeExit);
    on(DBEdLimSupIdade, &QLineEdit::editingFinished, &TFrmExamAgRi::DBEdLimSupIdadeExit);
    on(DBEdLimTempFuncao, &QLineEdit::editingFinished, &TFrmExamAgRi::DBEdLimTempFuncaoExit);
}

void TFrmExamAgRi::FormShow() {
    db::Table& t = tabela();
    if (t.State() == db::dsInsert) {
        // A new row takes the exam at the current position of the catalogs' TbExames before the
        // base show runs.
        t[QStringLiteral("CodExame")].SetAsInteger(sessao().Catalogos().TbExames[QStringLiteral("CodExame")].AsInteger());
    }
    FormCadastro::FormShow();
    // Risk and agent text come from the current rows of the session's TbRiscos and TbAgRiscos.
    EditRisco->setText(sessao().Catalogos().TbRiscos[QStringLiteral("Descricao")].AsString());
    EditAgente->setText(sessao().Catalogos().TbAgRiscos[QStringLiteral("Descricao")].AsString());
    const QString exame = t[QStringLiteral("CodExame")].AsString();
    // Shows "code - description", the description looked up in TbExames by the row's CodExame.
    EditExame->setText(exame + QStringLiteral(" - ") +
                       common::BuscaCampo(sessao(), sessao().Catalogos().TbExames, QStringLiteral("Descricao"), QString(), exame));
    EditLimSupIdade->setText(t[QStringLiteral("LimSupIdade")].AsString());
    EditLimTempFuncao->setText(t[QStringLiteral("LimTempFuncao")].AsString());
    // Called here so the visible group matches the loaded row's TConvocacao.
    ComboBTConvocacaoChange();
}

void TFrmExamAgRi::ComboBTConvocacaoChange() {
    // Any value other than "T" shows the age bands, so an empty field counts as age band.
    const bool faixa = tabela()[QStringLiteral("TConvocacao")].AsString() != QLatin1String("T");
    GroupBoxFaixa->setVisible(faixa);
    GroupBoxTempo->setVisible(!faixa);
}

void TFrmExamAgRi::DBEdLimInfIdadeExit() {
    // Ends at once unless the row is being inserted or edited.
    if (!pendenteExamAgR(tabela()))
        return;
    // Pushes the typed text into the field before reading it. Example: 18 entered makes
    // LimInterIdade 19.
    emit DtsTabela.updateData();
    // The middle band starts the year after the first one ends.
    tabela()[QStringLiteral("LimInterIdade")].SetAsInteger(tabela()[QStringLiteral("LimInfIdade")].AsInteger() + 1);
}

void TFrmExamAgRi::DBEdLimSupIdadeExit() {
    // Keeps the "a" mirror equal to the value just typed into "Acima de".
    emit DtsTabela.updateData();
    EditLimSupIdade->setText(tabela()[QStringLiteral("LimSupIdade")].AsString());
}

void TFrmExamAgRi::DBEdLimTempFuncaoExit() {
    // Keeps the "Acima de" mirror of the exposure group equal to the time limit just typed.
    emit DtsTabela.updateData();
    EditLimTempFuncao->setText(tabela()[QStringLiteral("LimTempFuncao")].AsString());
}

void TFrmExamAgRi::VerificaGravacao() {
    db::Table& t = tabela();
    // False at the first listed field that is zero or negative. The defaults 18, 45, 12, 12, 12
    // pass the age check, while the time defaults, all 0, fail the time check.
    const auto positivos = [&t](std::initializer_list<const char*> campos) {
        for (const char* c : campos)
            if (t[u(c)].AsInteger() <= 0)
                return false;
        return true;
    };
    bool algum = false;
    // At least one exam kind must be "S". If none is, focus moves to the first kind's box before
    // the message.
    for (const auto& k : Tipos)
        algum = algum || t[u(k[0])].AsString() == QLatin1String("S");
    if (!algum) {
        Solicitado.first()->setFocus();
        sessao().Msg().MsgAbortaUsuario(u("é necessário informar em que Exame Vovezedezir este Parâmetro será Usado"));
    }
    if (t[QStringLiteral("TConvocacao")].AsString() == QLatin1String("T")) {
        // All three exposure-time fields must be positive.
        if (!positivos({"LimTempFuncao", "RepLimInfTempFuncaoM", "RepLimSupTempFuncaoM"})) {
            DBEdLimTempFuncao->setFocus();
            sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento correto do Tempo de Exposição."));
        }
        // The age-band fields are zeroed only after the time fields pass.
        for (const char* c : Faixa)
            t[u(c)].SetAsInteger(0);
    } else {
        // LimInterIdade and RepAposAdmissao are not checked, so either may stay 0.
        if (!positivos({"LimInfIdade", "LimSupIdade", "RepLimInfMeses", "RepInterMeses", "RepSupMeses"})) {
            DBEdLimInfIdade->setFocus();
            sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento correto da Faixa Etária."));
        }
        for (const char* c : Tempo)
            t[u(c)].SetAsInteger(0);
    }
    // Every save stamps the change moment from the session clock and the connected user's code.
    t[QStringLiteral("DtaAlt")].SetAsDateTime(sessao().Relogio().now());
    t[QStringLiteral("CodUsuario")].SetAsInteger(sessao().TbUsuarioConect[QStringLiteral("CodUsuario")].AsInteger());
}

void TFrmExamAgRi::FormClose() {
    // The lookup sources close after the base close.
    FormCadastro::FormClose();
    TbUnidadesLk.Close();
    QryTecnicas.Close();
}

}  // namespace catalogs

/*
 * Edits the company form's current sector row together with its texts (TbSTObs through DtsSTObs),
 * its proposed control measures and its list of other names (TbSetorTNo). The sector table, its
 * texts and the measures all belong to the company form; this form only binds to them and leaves
 * them pending until the company posts. The names table is this form's own and is linked as a
 * detail of DtsSetorTra. Any insert, edit or delete of a name first puts the sector row into edit.
 * OK posts names, texts and sector in that order; closing cancels whatever is still pending.
 */
#include "planning/UPlanejSTTra.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BotoesConfirma.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/PrincDataSets.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "planning/MedidasNivel.h"
#include "planning/regras/ContextoPlanejamento.h"
#include "planning/regras/NomeDigitado.h"
#include "platform/db/Field.h"
#include "platform/os/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"

namespace planning {

namespace {

using common::u;

const QString TituloSetor = QStringLiteral("Vesk - Planejamento Vovezedezir - Setor de Trabalho");
const QString ChaveSetor = QStringLiteral("CodCli;CodPosto;CodSetor");

// True only for an open data set in edit or insert. OK and close use it to decide whether there is
// anything to post or cancel, so a sector left in browse is neither posted nor cancelled.
bool pendenteSetor(const db::DataSet& ds) { return ds.Active() && (ds.State() == db::dsEdit || ds.State() == db::dsInsert); }

}  // namespace

// The data sources point at their tables before the tables are set up. acoes_ takes the catalog's
// TbAcoesMet for the whole life of the form and hands it back in FormClose.
TFrmPlanejSTTra::TFrmPlanejSTTra(ui::Context& context, common::Sessao& sessao, ContextoPlanejamento& contexto)
    : ui::Form(context, QStringLiteral("FrmPlanejSTTra")), TbSetorTNo(&sessao.DBConecDBVesk2), DtsSetorTNo(&TbSetorTNo),
      DtsSTObs(&contexto.Empresa().PlanejamentoEmpresa().TbSTObs), sessao_(sessao), contexto_(contexto),
      acoes_(sessao.Catalogos().TbAcoesMet) {
    TbSetorTNo.Name = QStringLiteral("TbSetorTNo");
    TbSetorTNo.SetTableName(QStringLiteral("SetorTNo"));
    // As a detail of DtsSetorTra on the three key fields, the names table follows the sector row
    // that is current in the company form.
    TbSetorTNo.SetMasterSource(&contexto.Empresa().PlanejamentoEmpresa().DtsSetorTra);
    TbSetorTNo.SetMasterFields(ChaveSetor);
    // A name is a change of the sector: the sector row (and with it the company) goes into edit first.
    TbSetorTNo.BeforeInsert = TbSetorTNo.BeforeEdit = TbSetorTNo.BeforeDelete = [this](db::DataSet&) {
        db::Table& setor = contexto_.Empresa().PlanejamentoEmpresa().TbSetorTra;
        if (setor.State() == db::dsBrowse)
            setor.Edit();
    };
    // Copies the key of the current sector into each new name. A sector with CodCli 5, CodPosto 0
    // and CodSetor 12 gives a name row with those same three values, so the name stays in the
    // master filter.
    TbSetorTNo.OnNewRecord = [this](db::DataSet& ds) {
        db::Table& setor = contexto_.Empresa().PlanejamentoEmpresa().TbSetorTra;
        for (const QString& campo : ChaveSetor.split(QLatin1Char(';')))
            ds[campo].SetValue(setor[campo].Value());
    };
    TbSetorTNo.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    // Refresh reloads the names after a cancel, so a discarded insert does not stay in the grid.
    TbSetorTNo.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    // Keeps the delete button in step with whichever name row is current.
    TbSetorTNo.AfterScroll = [this](db::DataSet&) { ajustaNomes(); };
}

TFrmPlanejSTTra::~TFrmPlanejSTTra() = default;

void TFrmPlanejSTTra::FormCreate() {
    SetCaption(TituloSetor);
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    auto* coluna = new QVBoxLayout(this);
    auto* cabecalho = new QWidget(this);
    // Header controls are bound to the company's sector source, so they edit the shared row
    // directly.
    ui::ControlBuilder b(cabecalho, &pl.DtsSetorTra);
    EdCodSetor = b.display(QStringLiteral("EdCodSetor"), u("Código"));
    EdDscSetor = b.display(QStringLiteral("EdDscSetor"), u("Descrição")).span(3);
    b.row();
    DBCheckBSetorTraPPRA = b.check(QStringLiteral("PPRA"), QStringLiteral("DBCheckBSetorTraPPRA"),
                                   QStringLiteral("Faz parte do PPRA"), QStringLiteral("0"), QStringLiteral("1"));
    b.field(QStringLiteral("AnoPPRA"), QStringLiteral("DBEdAnoPPRA")).label(QStringLiteral("ano")).width(5);
    b.check(QStringLiteral("Convocacao"), QStringLiteral("DBCheckBConvocacao"), u("Faz parte da convocação"),
            QStringLiteral("0"), QStringLiteral("1"));
    b.row();
    b.check(QStringLiteral("ImprPCMSO"), QStringLiteral("DBCheckBImprPCMSO"), QStringLiteral("Imprime no PCMSO"),
            QStringLiteral("0"), QStringLiteral("1"));
    b.field(QStringLiteral("Ordem"), QStringLiteral("DBEdOrdem")).label(QStringLiteral("ordem")).width(5);
    b.check(QStringLiteral("ImprObs"), QStringLiteral("DBCheckBImprObs"), u("Imprime observação no PCMSO"),
            QStringLiteral("0"), QStringLiteral("1"));
    b.row();
    DBCheckBStatus = b.check(QStringLiteral("Status"), QStringLiteral("DBCheckBStatus"), QStringLiteral("Setor desativado"),
                             QStringLiteral("1"), QStringLiteral("0"));
    coluna->addWidget(cabecalho);
    // Only the PPRA box has a handler; it fills or clears AnoPPRA, as DBCheckBSetorTraPPRAClick
    // shows.
    on(DBCheckBSetorTraPPRA, &QAbstractButton::clicked, &TFrmPlanejSTTra::DBCheckBSetorTraPPRAClick);

    // The texts table must be open before the memo pages bind to DtsSTObs. FormClose closes it, so
    // FormShow opens it again.
    if (!pl.TbSTObs.Active())
        pl.TbSTObs.Open();
    PageCSetorTra = new ui::PageControl(this);
    PageCSetorTra->setObjectName(QStringLiteral("PageCSetorTra"));
    PageCSetorTra->setUsesScrollButtons(false);  // every page's tab in sight
    ui::ControlBuilder ambiente(PageCSetorTra->AddPage(u("Descrição do Ambiente de Trabalho")), &DtsSTObs);
    ambiente.field(QStringLiteral("ObsAmbiente"), QStringLiteral("DBMemoObsAmbiente")).label(QString()).stretch();
    NivelMedidas nivel;
    nivel.tipo = QStringLiteral("3");
    nivel.mestre = &pl.DtsSetorTra;
    nivel.campos = ChaveSetor;
    nivel.tituloBusca = QStringLiteral("Medida de Controle Proposta para o Setor");
    nivel.tituloDialogo = QStringLiteral("Vesk - Medida de Controle Proposta para o Setor (Empresa)");
    // Reads the key from the sector row at each call, not once at creation, so the measures always
    // follow the current row.
    nivel.chave = [this] {
        db::Table& setor = contexto_.Empresa().PlanejamentoEmpresa().TbSetorTra;
        return ChavePlanejamento{setor[QStringLiteral("CodCli")].AsInteger(), setor[QStringLiteral("CodPosto")].AsInteger(),
                                 setor[QStringLiteral("CodSetor")].AsInteger()};
    };
    QWidget* medidas = PageCSetorTra->AddPage(QStringLiteral("Medidas de Controle Propostas"));
    Medidas = new MedidasNivel(*this, contexto_, nivel, medidas);
    (new QVBoxLayout(medidas))->addWidget(Medidas);
    ui::ControlBuilder medica(PageCSetorTra->AddPage(u("Observações Médicas")), &DtsSTObs);
    medica.field(QStringLiteral("ObsMedica"), QStringLiteral("DBMemoObsMedica")).label(QString()).stretch();
    QWidget* nomes = PageCSetorTra->AddPage(u("Denominações"));
    auto* colunaNomes = new QVBoxLayout(nomes);
    DBGridSetorTNo = new ui::DBGrid(&DtsSetorTNo, nomes);
    DBGridSetorTNo->setObjectName(QStringLiteral("DBGridSetorTNo"));
    DBGridSetorTNo->SetColumns({{QStringLiteral("Descricao"), QStringLiteral("Nome"), 320}});
    // The grid is editable, so names are typed straight into the cells after Novo inserts a row.
    DBGridSetorTNo->SetReadOnly(false);
    colunaNomes->addWidget(DBGridSetorTNo, 1);
    auto* botoesNomes = new QHBoxLayout;
    BtnNoSetorTNo = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoSetorTNo"), nomes);
    BtnExSetorTNo = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExSetorTNo"), nomes);
    botoesNomes->addWidget(BtnNoSetorTNo);
    botoesNomes->addWidget(BtnExSetorTNo);
    botoesNomes->addStretch();
    colunaNomes->addLayout(botoesNomes);
    on(BtnNoSetorTNo, &QPushButton::clicked, &TFrmPlanejSTTra::BtnNoSetorTNoClick);
    on(BtnExSetorTNo, &QPushButton::clicked, &TFrmPlanejSTTra::BtnExSetorTNoClick);
    coluna->addWidget(PageCSetorTra, 1);
    on(PageCSetorTra, &QTabWidget::currentChanged, &TFrmPlanejSTTra::PageCSetorTraChange);

    const common::BotoesConfirma rodape = common::MontaBotoesConfirma(*this, coluna);
    BtnOk = rodape.BtnOk;
    BtnCancelar = rodape.BtnCancelar;
    on(BtnOk, &QPushButton::clicked, &TFrmPlanejSTTra::BtnOkClick);
}

void TFrmPlanejSTTra::MostraAlterandoRegistro() { SetCaption(TituloSetor + QStringLiteral(" - Alterando Registro")); }

void TFrmPlanejSTTra::FormShow() {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    if (!pl.TbSTObs.Active())
        pl.TbSTObs.Open();
    EdCodSetor->setText(pl.TbSetorTra[QStringLiteral("CodSetor")].AsString());
    EdDscSetor->setText(pl.TbSetorTra[QStringLiteral("DscSetor")].AsString());
    // Kept so that OK can tell a sector deactivated in this session from one that was already
    // deactivated when the form opened.
    statusAbertura_ = pl.TbSetorTra[QStringLiteral("Status")].AsString();
    // Workplace sectors get no other names and are not deactivated here.
    const bool daEmpresa = pl.TbSetorTra[QStringLiteral("CodPosto")].AsInteger() == 0;
    // A CodPosto of 0 marks a sector of the company itself. Any other value hides the names page
    // and locks the status box.
    PageCSetorTra->SetTabVisible(PgDenominacoes, daEmpresa);
    DBCheckBStatus->setEnabled(daEmpresa);
    // Each show starts on the first page, so the lazy loading in PageCSetorTraChange runs only
    // when the user moves to another page.
    PageCSetorTra->SetActivePageIndex(PgAmbiente);
}

void TFrmPlanejSTTra::DBCheckBSetorTraPPRAClick() {
    db::Table& setor = contexto_.Empresa().PlanejamentoEmpresa().TbSetorTra;
    // While the sector is in browse, nothing is written to AnoPPRA.
    if (!pendenteSetor(setor))
        return;
    // Checking stores the current year from the session clock as text; unchecking empties the
    // field.
    if (DBCheckBSetorTraPPRA->isChecked())
        setor[QStringLiteral("AnoPPRA")].SetAsString(QString::number(sessao_.Relogio().today().year()));
    else
        setor[QStringLiteral("AnoPPRA")].Clear();
}

void TFrmPlanejSTTra::PageCSetorTraChange() {
    switch (PageCSetorTra->ActivePageIndex()) {
    case PgMedidas:
        // The measures are shown only when their page is first selected.
        Medidas->Mostra();
        break;
    case PgDenominacoes:
        // The names table is opened lazily. BtnNoSetorTNoClick also opens it, in case a name is
        // added first.
        if (!TbSetorTNo.Active())
            TbSetorTNo.Open();
        ajustaNomes();
        break;
    default:
        break;
    }
}

void TFrmPlanejSTTra::ajustaNomes() { BtnExSetorTNo->setEnabled(TbSetorTNo.Active() && !TbSetorTNo.IsEmpty()); }

void TFrmPlanejSTTra::BtnNoSetorTNoClick() {
    if (!TbSetorTNo.Active())
        TbSetorTNo.Open();
    // Insert fires BeforeInsert, which puts the sector into edit, and then OnNewRecord, which
    // copies the key.
    TbSetorTNo.Insert();
    DBGridSetorTNo->setFocus();
}

void TFrmPlanejSTTra::BtnExSetorTNoClick() {
    if (!TbSetorTNo.Active() || TbSetorTNo.IsEmpty())
        return;
    if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
    // BeforeDelete puts the sector into edit before the row goes.
    TbSetorTNo.Delete();
    ajustaNomes();
}

void TFrmPlanejSTTra::BtnOkClick() {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    db::Table& setor = pl.TbSetorTra;
    if (pendenteSetor(setor)) {
        // The check runs only when Status moves to "1" during this session. A sector that was
        // already "1" at opening is posted without querying FUNCIONA.
        if (setor[QStringLiteral("Status")].AsString() == QLatin1String("1") && statusAbertura_ != QLatin1String("1")) {
            // Counts an employee with Status '0' anywhere in the client under this CodSetor; the
            // query does not filter by CodPosto.
            const bool ativos = common::ExisteSQL(
                sessao_,
                QStringLiteral("SELECT CodFunc FROM FUNCIONA WHERE CodCli = :CLI AND CodSetor = :SETOR AND Status = '0'"), {},
                {{QStringLiteral("CLI"), setor[QStringLiteral("CodCli")].AsInteger()},
                 {QStringLiteral("SETOR"), setor[QStringLiteral("CodSetor")].AsInteger()}});
            if (ativos) {
                DBCheckBStatus->setFocus();
                // Status goes back to "0" in the row before the message is shown, so the sector is
                // not left marked as deactivated.
                setor[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
                sessao_.Msg().MsgAbortaUsuario(
                    u("operação abortada. Ainda existe(m) Funcionário(s) ativo(s) neste Setor de Trabalho."));
            }
        }
        // Pending names and texts are closed before the sector row is posted, so their changes are
        // settled first.
        FechaNomeDigitado(TbSetorTNo);
        if (pendenteSetor(pl.TbSTObs))
            pl.TbSTObs.Post();
        setor.Post();
    }
    // Reached whether or not anything was pending, so OK on an unchanged sector simply closes.
    SetModalResult(mrOk);
}

bool TFrmPlanejSTTra::FormCloseQuery() {
    return sessao_.Msg().ConfirmaSaidaEdicao(contexto_.Empresa().PlanejamentoEmpresa().TbSetorTra);
}

void TFrmPlanejSTTra::FormClose() {
    common::FormularioEmpresa::DadosPlanejamento pl = contexto_.Empresa().PlanejamentoEmpresa();
    // The name is cancelled first. Its BeforeEdit may have put the sector into edit, and that
    // state is cancelled next.
    if (pendenteSetor(TbSetorTNo))
        TbSetorTNo.Cancel();
    if (pendenteSetor(pl.TbSetorTra)) {
        // The texts are cancelled only together with a pending sector. Texts pending on an
        // unchanged sector are simply closed below.
        if (pendenteSetor(pl.TbSTObs))
            pl.TbSTObs.Cancel();
        pl.TbSetorTra.Cancel();
    }
    pl.TbSTObs.Close();
    TbSetorTNo.Close();
    contexto_.FechaCliAcMet();
    // Hands TbAcoesMet back to the catalog once the company's measure tables are closed.
    acoes_.Restaura();
}

}  // namespace planning

/*
 * Lists the exams a company's contract covers for one exam kind, kept in CliCobEx and joined to
 * the EXAMES catalog for the description. The constructor defines the table's fields and hooks. An
 * insert is accepted only while `novo` runs (`incluindo_`), and every insert, edit or delete first
 * puts the company row into edit. `FormShow` filters rows by the kind and ranges them to the
 * current company's CodCli. Both list buttons go through `BtnNoCliCobExClick`, which posts a
 * pending row first and refreshes the delete button afterwards. `novo` and `exclui` consult the
 * PCMSO planning (PEREXAMP) before adding or removing an exam.
 */
#include "registers/UCliCobEx.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/EngineHelpers.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"
#include "registers/DialogoEmpresa.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/DetalheEmpresa.h"

namespace registers {

namespace {

using common::u;

// Entries follow the kind index 0 to 4. Each holds the row filter, the covered flag, the caption
// and the planning field for that kind.
constexpr TipoExameCoberto kTiposCobertos[] = {
    {"ExAd = '0'", "ExAdCoberto", "Admissional", "Admissional"},
    {"ExDe = '0'", "ExDeCoberto", "Demissional", "Demissional"},
    {"ExMF = '0'", "ExMFCoberto", "Mudança de Função", "MudFuncao"},
    {"ExPe = '0'", "ExPeCoberto", "Periódico", "Periodico"},
    {"ExRT = '0'", "ExRTCoberto", "Exames do Retorno ao Trabalho", "RetTrabalho"},
};

// Every kind has a pair of text flags; a new row gets all ten set to "0".
const char* const kFlags[] = {"ExAd",        "ExAdCoberto", "ExDe",        "ExDeCoberto", "ExMF",
                              "ExMFCoberto", "ExPe",        "ExPeCoberto", "ExRT",        "ExRTCoberto"};

}  // namespace

// An index outside 0..4 falls back to the admission kind.
const TipoExameCoberto& TipoExameCobertoDe(int indice) { return kTiposCobertos[indice >= 0 && indice <= 4 ? indice : 0]; }

TFrmCliCobEx::TFrmCliCobEx(ui::Context& context, common::Sessao& sessao, int tipoExame)
    : ui::Form(context, QStringLiteral("FrmCliCobEx")),
      TbCliCobEx(&sessao.DBConecDBVesk2),
      TbExamesLk(&sessao.DBConecDBVesk),
      DtsCliCobEx(&TbCliCobEx),
      sessao_(sessao),
      tipo_(TipoExameCobertoDe(tipoExame)) {
    TbExamesLk.SetTableName(QStringLiteral("EXAMES"));
    TbCliCobEx.Name = QStringLiteral("TbCliCobEx");
    TbCliCobEx.SetTableName(QStringLiteral("CliCobEx"));
    TbCliCobEx.AddField(QStringLiteral("CodCli"), db::FieldType::Integer);
    TbCliCobEx.AddField(QStringLiteral("CodExame"), db::FieldType::Integer);
    for (const char* f : kFlags)
        TbCliCobEx.AddField(QString::fromLatin1(f), db::FieldType::Text, 1);
    TbCliCobEx.AddField(QStringLiteral("VlrExame"), db::FieldType::Money);
    TbCliCobEx.AddLookupField(QStringLiteral("Exame"), db::FieldType::Text, 80, TbExamesLk, QStringLiteral("CodExame"),
                              QStringLiteral("CodExame"), QStringLiteral("Descricao"));
    // Rows come only from "Novo"; any change is a change of the company.
    TbCliCobEx.BeforeInsert = [this](db::DataSet&) {
        // Throwing `Abort` cancels any insert not started by `novo`, such as one begun from the
        // grid.
        if (!incluindo_)
            throw ui::Abort();
        EmpresaEmEdicao(sessao_.Cadastros().TbClientes);
    };
    // Edits of the price or the covered box in the grid, and deletions, all pass through the
    // company's edit state.
    TbCliCobEx.BeforeEdit = TbCliCobEx.BeforeDelete = [this](db::DataSet&) { EmpresaEmEdicao(sessao_.Cadastros().TbClientes); };
    TbCliCobEx.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
}

TFrmCliCobEx::~TFrmCliCobEx() {
    try {
        // Exceptions must not leave a destructor, so a failed cancel is only logged.
        if (EmEdicao(TbCliCobEx))
            TbCliCobEx.Cancel();
    } catch (...) {
        os::logSwallowed("cancelling the exam coverage row in the form's destructor");
    }
}

void TFrmCliCobEx::FormCreate() {
    SetCaption(QStringLiteral("Vesk - Exames Cobertos"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    LbExVovezedezir = new QLabel(u(tipo_.rotulo), this);
    LbExVovezedezir->setObjectName(QStringLiteral("LbExVovezedezir"));
    layout->addWidget(LbExVovezedezir);
    DBGridExames = new ui::DBGrid(&DtsCliCobEx, this);
    DBGridExames->setObjectName(QStringLiteral("DBGridExames"));
    // The covered column edits the kind's own flag, e.g. kind 3 shows ExPeCoberto.
    ui::GridColumn coberto{QString::fromLatin1(tipo_.coberto), QStringLiteral("Coberto"), 60, false, true};
    DBGridExames->SetColumns({{QStringLiteral("Exame"), QStringLiteral("Exame"), 260, true},
                              {QStringLiteral("VlrExame"), QStringLiteral("Valor"), 90},
                              {QStringLiteral("CodExame"), u("Código"), 60, true},
                              coberto});
    DBGridExames->SetReadOnly(false);  // the value is typed and the covered box ticked in the grid
    // A row not covered in this kind in red.
    DBGridExames->SetOnDrawDataCell([this](db::Field*) {
        // Reads the kind's covered flag through `TbCliCobEx`, not through the field passed in; new
        // rows hold "0" and so draw in the default colour.
        return TbCliCobEx[QString::fromLatin1(tipo_.coberto)].AsString() != QLatin1String("0") ? QColor(Qt::red)
                                                                                               : QColor();
    });
    layout->addWidget(DBGridExames, 1);
    auto* botoes = new QHBoxLayout;
    BtnNovo = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNovoCobEx"), this);
    BtnExcluir = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExcluirCobEx"), this);
    BtnOk = ui::namedButton(QStringLiteral("&Fechar"), QStringLiteral("BtnOk"), this);
    for (QPushButton* b : {BtnNovo, BtnExcluir}) {
        botoes->addWidget(b);
        // Both buttons share one handler, which tells them apart by pointer.
        on(b, &QPushButton::clicked, [this, b] { BtnNoCliCobExClick(b); });
    }
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    layout->addLayout(botoes);
    SetButtonModalResult(BtnOk, mrOk);
    BindEsc(BtnOk);
    resize(560, 400);
}

void TFrmCliCobEx::FormShow() {
    ui::WaitCursor ampulheta;
    TbExamesLk.Open();
    const int codCli = sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
    // Only rows whose flag for this kind is "0" are shown, e.g. "ExPe = '0'" for periodic.
    TbCliCobEx.SetFilter(QString::fromUtf8(tipo_.filtro));
    TbCliCobEx.SetFiltered(true);
    TbCliCobEx.Open();
    // The range on CodCli is set after opening, limiting the list to the company in the main
    // register.
    TbCliCobEx.SetRange({codCli}, {codCli});
    db::Table& exames = sessao_.Catalogos().TbExames;
    if (!exames.Active())
        exames.Open();
    // The shared exam catalog's filter is replaced only when it differs, so a catalog already
    // filtered this way is not refiltered.
    if (!exames.Filtered() || exames.Filter() != QLatin1String("CodExame > '0'")) {
        exames.SetFilter(QStringLiteral("CodExame > '0'"));
        exames.SetFiltered(true);
    }
    atualizaExclusao();
}

void TFrmCliCobEx::atualizaExclusao() { BtnExcluir->setEnabled(TbCliCobEx.Active() && !TbCliCobEx.IsEmpty()); }

// True when the planning has any row for this company and exam, whatever the kind.
bool TFrmCliCobEx::noPlanejamento(int codExame) const {
    return !sessao_.Banco()
                .select(QStringLiteral("SELECT 1 FROM PEREXAMP WHERE CodCli = ? AND CodExame = ? LIMIT 1"),
                        {sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].Value(), codExame})
                .rows.isEmpty();
}

void TFrmCliCobEx::BtnNoCliCobExClick(QPushButton* botao) {
    // The guard refreshes the delete button even when `novo` or `exclui` leaves by an exception.
    const auto depois = qScopeGuard([this] { atualizaExclusao(); });
    if (EmEdicao(TbCliCobEx))
        TbCliCobEx.Post();
    if (botao == BtnNovo)
        novo();
    else if (botao == BtnExcluir)
        exclui();
}

void TFrmCliCobEx::novo() {
    ui::WaitCursor ampulheta;
    db::Table& exames = sessao_.Catalogos().TbExames;
    // Any result other than 1 returns here without adding anything.
    if (common::PesquisaTabela(sessao_, exames, 13, QStringLiteral("Exames"), QStringLiteral("Descricao"),
                               QStringLiteral("CodExame")) != 1)
        return;
    const int codExame = exames[QStringLiteral("CodExame")].AsInteger();
    const int codCli = sessao_.Cadastros().TbClientes[QStringLiteral("CodCli")].AsInteger();
    // The existence check queries the database rather than the filtered view, so a row hidden by
    // the kind filter is still found.
    const bool existe =
        !sessao_.Banco()
             .select(QStringLiteral("SELECT 1 FROM CliCobEx WHERE CodCli = ? AND CodExame = ?"), {codCli, codExame})
             .rows.isEmpty();
    if (existe) {
        TbCliCobEx.Locate(QStringLiteral("CodExame"), {codExame});
        return;
    }
    // The planning decides which kinds ask the exam: one it lists with "N" for this kind (and "S" for no
    // function) is added there, not here; a flag left empty refuses nothing.
    if (noPlanejamento(codExame)) {
        const auto algum = [&](const char* valor) {
            return !sessao_.Banco()
                        .select(QStringLiteral("SELECT 1 FROM PEREXAMP WHERE CodCli = ? AND CodExame = ? AND %1 = ? LIMIT 1")
                                    .arg(QString::fromLatin1(tipo_.planejamento)),
                                {codCli, codExame, QString::fromLatin1(valor)})
                        .rows.isEmpty();
        };
        // Worked through: if the planning lists the exam only with "N" for this kind, the addition
        // is refused. If one row has "S", or the rows have only empty values, it goes ahead.
        if (!algum("S") && algum("N"))
            sessao_.Msg().MsgAbortaUsuario(
                u("operação abortada. Informamos que este Exame não foi solicitado para ") + u(tipo_.rotulo) +
                u(" dentro do Planejamento do PCMSO, a inclusão deve ser feita dentro planejamento. Caso tenha dúvidas "
                  "consulte o administrador operacional ou o suporte do sistema."));
    }
    // Opens the `BeforeInsert` gate for this one append; the guard closes it again even if
    // `Append` or `Post` throws.
    incluindo_ = true;
    const auto fim = qScopeGuard([this] { incluindo_ = false; });
    TbCliCobEx.Append();
    TbCliCobEx[QStringLiteral("CodCli")].SetAsInteger(codCli);
    TbCliCobEx[QStringLiteral("CodExame")].SetAsInteger(codExame);
    for (const char* f : kFlags)
        TbCliCobEx[QString::fromLatin1(f)].SetAsString(QStringLiteral("0"));
    // The price starts from the catalog's price for the exam and can then be changed in the grid.
    TbCliCobEx[QStringLiteral("VlrExame")].SetAsCurrency(exames[QStringLiteral("VlrExame")].AsCurrency());
    TbCliCobEx.Post();
}

void TFrmCliCobEx::exclui() {
    if (TbCliCobEx.IsEmpty())
        return;
    // Declining ends the click silently through `Abort`.
    if (!sessao_.Msg().PerguntaUsuario(u("deseja realmente excluir ( Deletar ) este registro ?")))
        throw ui::Abort();
    if (noPlanejamento(TbCliCobEx[QStringLiteral("CodExame")].AsInteger()))
        sessao_.Msg().MsgAbortaUsuario(
            u("operação abortada. Informamos que este Exame está dentro do Planejamento do PCMSO, a exclusão deve ser "
              "feita dentro planejamento. Caso tenha dúvidas consulte o administrador operacional ou o suporte do "
              "sistema."));
    TbCliCobEx.Delete();
}

// A pending value is kept (posted); one the engine refuses keeps the dialog with its message.
bool TFrmCliCobEx::FormCloseQuery() {
    if (EmEdicao(TbCliCobEx))
        TbCliCobEx.Post();
    return true;
}

void TFrmCliCobEx::FormClose() {
    // Both tables are this form's own and are closed together with it.
    TbCliCobEx.Close();
    TbExamesLk.Close();
}

void AbreCliCobEx(common::Sessao& sessao, int tipoExame) {
    // The form is built with the chosen kind and shown modally.
    auto form = ui::Form::create<TFrmCliCobEx>(sessao.Contexto(), sessao, tipoExame);
    form->ShowModal();
}

}  // namespace registers

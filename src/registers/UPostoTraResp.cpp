// The responsibles for a workplace's environmental records: the list on "Complemento" and its buttons.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVariantMap>
#include <QVBoxLayout>

#include "common/EngineHelpers.h"
#include "common/FaixaDetalhe.h"
#include "common/Mensagens.h"
#include "common/PadroesNovo.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/db/Errors.h"
#include "platform/os/Clock.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "registers/UCliEnge.h"
#include "registers/UPosResp.h"
#include "registers/UPostoTra.h"
#include "common/Utf8.h"

namespace registers {

namespace {

using common::u;

bool pendenteResp(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

const char* const kListaResponsaveis =
    "SELECT POSENGRE.CODCLI,POSENGRE.CODPOSTO,POSENGRE.CODFOR,POSENGRE.CODENGENH,POSENGRE.DTAINICIO,"
    "POSENGRE.PPRATERCEIRIZADO,POSENGRE.CODTEC1PPRA,POSENGRE.CODTEC2PPRA,POSENGRE.DTAFINAL,ENGENH.NOME,"
    "POSENGRE.NIT,POSENGRE.RCC,POSENGRE.TIPORCC,POSENGRE.TIPOENGENH,POSENGRE.DTACAD FROM POSENGRE "
    "LEFT OUTER JOIN ENGENH ON POSENGRE.CODFOR = ENGENH.CODFOR AND POSENGRE.CODENGENH = ENGENH.CODENGENH "
    "WHERE POSENGRE.CODCLI =:CODCLI AND POSENGRE.CODPOSTO =:CODPOSTO AND POSENGRE.PPRATERCEIRIZADO = '1' "
    "UNION SELECT POSENGRE.CODCLI,POSENGRE.CODPOSTO,POSENGRE.CODFOR,POSENGRE.CODENGENH,POSENGRE.DTAINICIO,"
    "POSENGRE.PPRATERCEIRIZADO,POSENGRE.CODTEC1PPRA,POSENGRE.CODTEC2PPRA,POSENGRE.DTAFINAL,POSENGRE.NOME,"
    "POSENGRE.NIT,POSENGRE.RCC,POSENGRE.TIPORCC,POSENGRE.TIPOENGENH,POSENGRE.DTACAD FROM POSENGRE "
    "WHERE POSENGRE.CODCLI =:CODCLI AND POSENGRE.CODPOSTO =:CODPOSTO AND POSENGRE.PPRATERCEIRIZADO <> '1' "
    "ORDER BY DTAINICIO";

}  // namespace

// Places the label on grid row linha, then the list across columns 0 to 4 of row linha + 1 and its
// button column in column 5 of that row. The datasets' hooks and the list's SQL are also set up
// here, so this runs before the list is first opened.
void TFrmPostoTra::montaResponsaveis(QWidget* pagina, QGridLayout* grade, int linha) {
    TbPosEngRe.SetTableName(QStringLiteral("PosEngRe"));
    // Typing into a responsible puts the workplace in edit; its posts only flush (the workplace's save commits).
    TbPosEngRe.BeforeEdit = TbPosEngRe.BeforeInsert = [this](db::DataSet&) {
        // Only a workplace that is browsing is switched to edit. One that already has an insert or
        // edit pending is left in that state.
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    TbPosEngRe.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    // A cancelled responsible refreshes the table, so it shows the stored rows again and no longer
    // the abandoned values.
    TbPosEngRe.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    // The text is set once here. CODCLI and CODPOSTO are bound on each opening in
    // AbreResponsaveis.
    QryPosEngRe.SQL = QStringList{QString::fromLatin1(kListaResponsaveis)};
    grade->addWidget(new QLabel(u("Responsável pelos registros ambientais"), pagina), linha, 0, 1, 3);
    // A change works on a saved workplace and its open list; the delete question is the handler's, after that.
    Responsaveis = std::make_unique<common::FaixaDetalhe>(
        sessao(), pagina, &DtsQryPosEngRe,
        common::Detalhe{.nome = QStringLiteral("PosEngRe"),
                        .colunas = {{QStringLiteral("NOME"), u("Engenheiro / Técnico"), 300},
                                    {QStringLiteral("DTAINICIO"), u("Inicio"), 90},
                                    {QStringLiteral("DTAFINAL"), u("Final"), 90}}},
        common::AcoesDetalhe{[this] { BtnNoPosEngReClick(RespNovo); }, [this] { BtnNoPosEngReClick(RespEditar); },
                             [this] { excluiResponsavel(); }});
    // Runs before each of the three actions. When Numerado() is false and the workplace has an
    // unposted insert or edit, GravaPostoTra runs first. The list is then opened if it is still
    // closed, so the actions always have a current list row to read.
    Responsaveis->Antes = [this] {
        if (!Numerado() && pendenteResp(tabela()))
            GravaPostoTra();
        if (!QryPosEngRe.Active())
            AbreResponsaveis();
    };
    // The grid comes from FaixaDetalhe. The member keeps it so the rest of the form can reach it.
    DBGridPosEngRe = Responsaveis->Grade;
    DBGridPosEngRe->setMinimumHeight(90);
    grade->addWidget(DBGridPosEngRe, linha + 1, 0, 1, 5);
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {Responsaveis->BtnNovo, Responsaveis->BtnEditar, Responsaveis->BtnExcluir})
        botoes->addWidget(b);
    botoes->addStretch(1);
    grade->addLayout(botoes, linha + 1, 5);
    // Only the list's row grows vertically, so the label above it keeps its height.
    grade->setRowStretch(linha + 1, 1);
}

// Close comes first so that the new parameter values take effect on Open. The query reads the
// workplace's current CodCli and CodPosto. The table is opened only once; it is where rows are
// appended and located, and the query only displays them.
void TFrmPostoTra::AbreResponsaveis() {
    QryPosEngRe.Close();
    QryPosEngRe.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(tabela()[QStringLiteral("CodCli")].AsInteger());
    QryPosEngRe.ParamByName(QStringLiteral("CODPOSTO")).SetAsInteger(tabela()[QStringLiteral("CodPosto")].AsInteger());
    QryPosEngRe.Open();
    if (!TbPosEngRe.Active())
        TbPosEngRe.Open();
}

// The chosen action may change on the way: a Novo whose latest period is still open becomes an
// edit of that period. After the dialog, the list is reopened and positioned on the row that was
// worked on.
void TFrmPostoTra::BtnNoPosEngReClick(AcaoResp acao) {
    db::Table& posto = tabela();
    if (acao == RespNovo) {
        // The query is ordered by DTAINICIO, so Last is the most recent period.
        QryPosEngRe.Last();
        if (!QryPosEngRe.IsEmpty() && QryPosEngRe[QStringLiteral("DTAFINAL")].IsNull()) {
            sessao().Msg().MsgUsuario(u("você deve informar a data final (período) da permanência deste profissional "
                                        "como responsável pelos registros ambientais."));
            // Falls through to the edit branch below, so the dialog opens on that open period and
            // the user can close it.
            acao = RespEditar;
        } else {
            TbPosEngRe.Append();
            TbPosEngRe[QStringLiteral("CodCli")].SetAsInteger(posto[QStringLiteral("CodCli")].AsInteger());
            TbPosEngRe[QStringLiteral("CodPosto")].SetAsInteger(posto[QStringLiteral("CodPosto")].AsInteger());
            TbPosEngRe[QStringLiteral("PPRATerceirizado")].SetAsString(posto[QStringLiteral("PPRATerceirizado")].AsString());
            // The start date defaults to the workplace's DtaPPRA when it has one; otherwise it is
            // left empty for the dialog.
            if (!posto[QStringLiteral("DtaPPRA")].IsNull())
                TbPosEngRe[QStringLiteral("DtaInicio")].SetAsDate(posto[QStringLiteral("DtaPPRA")].AsDate());
            TbPosEngRe[QStringLiteral("TipoRCC")].SetAsString(QStringLiteral("0"));
            TbPosEngRe[QStringLiteral("TipoEngenh")].SetAsString(QStringLiteral("1"));
            common::AplicaPadroes(sessao(), TbPosEngRe, {.dtaCad = true});
        }
    }
    if (acao == RespEditar)
        editaResponsavel();
    // Read after the append or the locate, so it is the flag of the row the dialog will show. It
    // selects both the dialog class and the key used to find the row again.
    const bool fornecedor = TbPosEngRe[QStringLiteral("PPRATerceirizado")].AsString() == QLatin1String("1");
    // Afterwards the list stands on the row as the dialog left it.
    const auto relista = qScopeGuard([&] {
        try {
            const QVariantList chave =
                fornecedor ? QVariantList{TbPosEngRe[QStringLiteral("CodFor")].Value(),
                                          TbPosEngRe[QStringLiteral("CodEngenh")].Value(),
                                          TbPosEngRe[QStringLiteral("DtaInicio")].Value()}
                           : QVariantList{TbPosEngRe[QStringLiteral("Nome")].Value(),
                                          TbPosEngRe[QStringLiteral("DtaInicio")].Value()};
            AbreResponsaveis();
            // Outsourced rows are found by supplier, engineer and start date; typed rows by name
            // and start date. These are the same columns the list query returns for each half of
            // its UNION.
            QryPosEngRe.Locate(fornecedor ? QStringLiteral("CODFOR;CODENGENH;DTAINICIO") : QStringLiteral("NOME;DTAINICIO"),
                               chave);
        } catch (...) {
            os::logSwallowed("showing the responsibles again after a change");
        }
    });
    std::unique_ptr<ui::Form> dialogo;
    // An outsourced responsible opens TFrmCliEngen, which also receives the workplace table. A
    // typed one opens TFrmPostoResp on the responsible row alone.
    if (fornecedor)
        dialogo = ui::Form::create<TFrmCliEngen>(context(), sessao(), TbPosEngRe, posto,
                                                 u("Posto de Trabalho - Responsável pelos Registros Ambientais"));
    else
        dialogo = ui::Form::create<TFrmPostoResp>(context(), sessao(), TbPosEngRe);
    dialogo->ShowModal();
}

// The table row of the selected list row, by its key; a typed row's empty supplier codes match as empty.
void TFrmPostoTra::editaResponsavel() {
    const db::Query& l = QryPosEngRe;
    // The flag comes from the list row. It decides whether the supplier codes take part in the key
    // or are matched as null.
    const bool fornecedor = l[QStringLiteral("PPRATERCEIRIZADO")].AsString() == QLatin1String("1");
    const QVariantList chave{l[QStringLiteral("CODCLI")].Value(),
                             l[QStringLiteral("CODPOSTO")].Value(),
                             fornecedor ? l[QStringLiteral("CODFOR")].Value() : QVariant(),
                             fornecedor ? l[QStringLiteral("CODENGENH")].Value() : QVariant(),
                             l[QStringLiteral("DTAINICIO")].Value()};
    // The refresh makes rows posted or deleted since the table was last read visible before the
    // search.
    TbPosEngRe.Refresh();
    if (!TbPosEngRe.Locate(QStringLiteral("CodCli;CodPosto;CodFor;CodEngenh;DtaInicio"), chave))
        throw ui::Abort();
    // Typed rows with the same client, workplace and start date differ only by name. When the
    // first match carries another name, the search is repeated with Nome added. Example: "Ana" and
    // "Rui" both start on the same day; the first Locate stops on Ana while the list shows Rui,
    // and the second moves to Rui.
    if (!fornecedor && TbPosEngRe[QStringLiteral("Nome")].AsString() != l[QStringLiteral("NOME")].AsString() &&
        !TbPosEngRe.Locate(QStringLiteral("CodCli;CodPosto;CodFor;CodEngenh;DtaInicio;Nome"),
                           chave + QVariantList{l[QStringLiteral("NOME")].Value()}))
        throw ui::Abort();
}

// Deletes the list's current row with an SQL statement bound to its key, not through TbPosEngRe,
// and then reopens the list.
void TFrmPostoTra::excluiResponsavel() {
    common::Sessao& s = sessao();
    db::Table& posto = tabela();
    // The workplace goes into edit because CodEngPPRA may be cleared below and it is handed to
    // ExecutaSQL.
    if (posto.State() == db::dsBrowse)
        posto.Edit();
    const db::Query& l = QryPosEngRe;
    // Decided before the delete, while the list row is still readable. It holds when the only row
    // is removed, or when the removed row has no end date.
    const bool limpaEngenharia = QryPosEngRe.RecordCount() == 1 || l[QStringLiteral("DTAFINAL")].IsNull();
    const bool fornecedor = l[QStringLiteral("PPRATERCEIRIZADO")].AsString() == QLatin1String("1");
    // The row by its key, every value bound (a typed name may hold quotes).
    QVariantMap valores{{QStringLiteral("CLI"), l[QStringLiteral("CODCLI")].Value()},
                        {QStringLiteral("POSTO"), l[QStringLiteral("CODPOSTO")].Value()},
                        {QStringLiteral("INICIO"), l[QStringLiteral("DTAINICIO")].IsNull()
                                                       ? QVariant()
                                                       : QVariant(l[QStringLiteral("DTAINICIO")].AsDate().toString(Qt::ISODate))}};
    // Binding null to ":INICIO" with IS still matches a row whose start date is empty. A date is
    // bound as ISO text.
    QString sql = QStringLiteral("DELETE FROM PosEngRe WHERE CodCli = :CLI AND CodPosto = :POSTO AND DtaInicio IS :INICIO");
    if (fornecedor) {
        sql += QStringLiteral(" AND CodFor = :FOR AND CodEngenh = :ENG");
        valores.insert(QStringLiteral("FOR"), l[QStringLiteral("CODFOR")].Value());
        valores.insert(QStringLiteral("ENG"), l[QStringLiteral("CODENGENH")].Value());
    } else {
        // The <> '1' keeps an outsourced row that carries the same name out of a typed row's
        // delete.
        sql += QStringLiteral(" AND Nome = :NOME AND PPRATerceirizado <> '1'");
        valores.insert(QStringLiteral("NOME"), l[QStringLiteral("NOME")].Value());
    }
    try {
        common::ExecutaSQL(s, sql, posto, valores);
    } catch (const db::EngineError&) {
        // The list is reopened before rethrowing, so it again shows the stored rows.
        AbreResponsaveis();
        throw;  // the engine's message; the row and the engineering company stay
    }
    if (limpaEngenharia)
        posto[QStringLiteral("CodEngPPRA")].Clear();
    // Reopening drops the deleted row from the list.
    AbreResponsaveis();
}

}  // namespace registers

/*
 * Edits an occupation row of the catalog together with its single notes row in CBOObs, which
 * follows the occupation through master fields on CodCBO. The notes table's event handlers bind it
 * to the occupation: editing the notes puts the occupation into edit, a new notes row takes the
 * occupation's code, and AfterPost hands the row to SalvaAlteracoes. MontaControles opens the
 * notes table and builds one memo tab for each entry of Notas. VerificaGravacao then decides
 * whether the notes row is posted, dropped or deleted, and moves the notes to a changed code.
 */
#include "catalogs/UCBO.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

#include "common/EngineHelpers.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "common/Utf8.h"

namespace catalogs {

namespace {

using common::u;

// Each row holds a notes field, the memo's control name and the tab caption. VerificaGravacao
// reads the same field names to decide whether any text is present.
const char* const Notas[][3] = {
    {"Descr_Familia", "DBMemoDescr_Familia", "Descrição das Atividades"},
    {"Form_Exp", "DBMemoForm_Exp", "Requisitos da Função"},
    {"Cond_Exerc", "DBMemoCond_Exerc", "Condições Gerais de Execício"},
};

// True while a row is being inserted or edited and has not yet been posted or cancelled.
bool pendenteCBO(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

}  // namespace

TFrmCBO::TFrmCBO(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo)
    : FormCatalogo(context, sessao, catalogo), TbCBOObs(&sessao.DBConecDBVesk), DtsCBOObs(&TbCBOObs) {
    TbCBOObs.Name = QStringLiteral("TbCBOObs");
    TbCBOObs.SetTableName(QStringLiteral("CBOObs.DB"));
    TbCBOObs.SetMasterSource(&DtsTabela);
    TbCBOObs.SetMasterFields(QStringLiteral("CodCBO"));
    // Notes are part of the occupation: its right, lock and transaction govern them.
    TbCBOObs.BeforeInsert = TbCBOObs.BeforeEdit = [this](db::DataSet&) {
        // The occupation enters edit only from browse, so further notes edits while it is already
        // in insert or edit change nothing.
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    TbCBOObs.OnNewRecord = [this](db::DataSet& ds) {
        // The link field is copied from the occupation so the new notes row belongs to it.
        ds[QStringLiteral("CodCBO")].SetAsString(tabela()[QStringLiteral("CodCBO")].AsString());
    };
    TbCBOObs.AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
    // Refresh reloads the notes row from the table after a cancel.
    TbCBOObs.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
}

void TFrmCBO::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    DBEdCodCBO = b.field(QStringLiteral("CodCBO"), QStringLiteral("DBEdCodCBO")).label(u("Código")).mask(QStringLiteral("9999-99;0; ")).width(9).as<ui::DBEdit>();
    b.row();
    b.field(QStringLiteral("Nom_Ocup"), QStringLiteral("DBEdNom_Ocup")).label(u("Descrição")).width(60);
    b.row();
    TbCBOObs.Open();  // the memos are made from its fields
    auto* paginas = new QTabWidget(Painel());
    paginas->setObjectName(QStringLiteral("PageControl1"));
    for (const auto& n : Notas) {
        auto* pagina = new QWidget(paginas);
        ui::ControlBuilder m(pagina, &DtsCBOObs);
        m.field(u(n[0]), u(n[1])).label(QString());
        paginas->addTab(pagina, u(n[2]));
    }
    // The tabs take a whole row below the fields and span all columns.
    b.grid()->addWidget(paginas, b.grid()->rowCount(), 0, 1, -1);
}

void TFrmCBO::AoIncluir() {
    // The code is taken from the new document's number only when there is one; otherwise the field
    // is left unchanged.
    if (sessao().DoctoNovo)
        tabela()[QStringLiteral("CodCBO")].SetAsString(sessao().DoctoNovo->numero);
}

void TFrmCBO::AoMostrar() {
    if (!TbCBOObs.Active())
        TbCBOObs.Open();
}

void TFrmCBO::VerificaGravacao() {
    FormCatalogo::VerificaGravacao();
    // The old code is the one the form opened with. Both codes are read before the notes are saved
    // so the update at the end can move the notes.
    const QString antigo = CodigoAbertura(), novo = tabela()[QStringLiteral("CodCBO")].AsString();
    const bool trocou = VerificaTrocaDeChave();
    // Pushes memo text that is still in the editor into the field; without this, the emptiness
    // check could miss what is being typed.
    emit DtsCBOObs.updateData();  // what is being typed in a memo
    if (pendenteCBO(TbCBOObs)) {
        // Example: for a notes row being inserted with all three texts blank, texto stays false
        // and the row is cancelled. The same row under edit is deleted. One non-blank text causes
        // the row to be posted.
        bool texto = false;
        for (const auto& n : Notas)
            texto = texto || !TbCBOObs[u(n[0])].AsString().trimmed().isEmpty();
        if (texto)
            TbCBOObs.Post();
        else if (TbCBOObs.State() == db::dsInsert)
            TbCBOObs.Cancel();
        else
            TbCBOObs.Delete();  // an empty notes row is not kept
    }
    // The notes follow a changed code.
    if (trocou)
        common::ExecutaSQL(sessao(), QStringLiteral("update CBOObs set CodCBO = :NOVO where CodCBO = :ANTIGO"), tabela(),
                           {{QStringLiteral("NOVO"), novo}, {QStringLiteral("ANTIGO"), antigo}});
}

void TFrmCBO::FormClose() {
    // Pending notes are cancelled before the base class closes the form, and the notes table is
    // closed after it.
    if (pendenteCBO(TbCBOObs))
        TbCBOObs.Cancel();
    FormCatalogo::FormClose();
    TbCBOObs.Close();
}

}  // namespace catalogs

#include "catalogs/UCNAE.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "common/BuscaCampos.h"
#include "common/CadastroAcao.h"
#include "common/EngineHelpers.h"
#include "common/FabricasFormularios.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LinkLabel.h"
#include "common/Utf8.h"

namespace catalogs {

namespace {

using common::u;

bool pendenteCNAE(const db::DataSet& ds) { return ds.State() == db::dsInsert || ds.State() == db::dsEdit; }

}  // namespace

TFrmCNAE::TFrmCNAE(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo)
    : FormCatalogo(context, sessao, catalogo), TbCNAESub(&sessao.DBConecDBVesk), DtsCNAESub(&TbCNAESub) {
    TbCNAESub.Name = QStringLiteral("TbCNAESub");
    TbCNAESub.SetTableName(QStringLiteral("CNAESub.db"));
    TbCNAESub.SetMasterSource(&DtsTabela);
    TbCNAESub.SetMasterFields(QStringLiteral("CodCNAE"));
    // A subclass change is a change of the class: its right, lock and transaction govern it.
    TbCNAESub.BeforeInsert = TbCNAESub.BeforeEdit = TbCNAESub.BeforeDelete = [this](db::DataSet&) {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
    };
    TbCNAESub.OnNewRecord = [this](db::DataSet& ds) {
        ds[QStringLiteral("CodCNAE")].SetAsString(tabela()[QStringLiteral("CodCNAE")].AsString());
    };
    // A subclass is its code: a row without one is refused before it reaches the table.
    TbCNAESub.BeforePost = [this](db::DataSet& ds) {
        if (ds[QStringLiteral("CodSubCla")].AsString().trimmed().isEmpty()) {
            if (DBGridSub)
                DBGridSub->setFocus();
            this->sessao().Msg().MsgAbortaUsuario(u("é obrigatório o preenchimento da Subclasse."));
        }
    };
    TbCNAESub.AfterPost = [this](db::DataSet& ds) {
        common::SalvaAlteracoes(ds);
        habilitaExclusao();
    };
    TbCNAESub.AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
}

void TFrmCNAE::MontaControles() {
    tabela()[QStringLiteral("PctSAT")].SetDisplayFormat(QStringLiteral("##0.00%"));
    ui::ControlBuilder b(Painel(), &DtsTabela);
    b.field(QStringLiteral("CodCNAE"), QStringLiteral("DBEdCodCNAE")).label(QStringLiteral("Classe CNAE")).mask(QStringLiteral("9999-9;0; ")).width(8);
    b.row();
    b.field(QStringLiteral("Descricao"), QStringLiteral("DBEdDescricao")).label(u("Denominação")).width(60);
    b.row();
    b.field(QStringLiteral("GrauRisco"), QStringLiteral("DBEdGrauRisco")).label(QStringLiteral("Grau Risco"));
    DBEdPctSAT = b.field(QStringLiteral("PctSAT"), QStringLiteral("DBEdPctSAT")).label(QStringLiteral("Percentual do SAT")).width(8).as<ui::DBEdit>();
    DBEdPctSAT->DecimalComma = true;
    // What "##0.00%" shows: three whole digits and two decimals. The field is a float, so without this any
    // width would be stored and shown wider than the company and workplace forms have room for.
    DBEdPctSAT->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}([.,][0-9]{0,2})?")),
                                                             DBEdPctSAT));
    DBEdPctSAT->SetShowDisplayText(true);
    b.row();
    EditUsuario = b.edit(QStringLiteral("EditUsuario"), u("Usuário")).as<QLineEdit>();
    common::HabilitaDBEdit(EditUsuario, false);
    b.row();

    QGridLayout* grid = b.grid();
    const int linha = grid->rowCount();
    auto* Label17 = new ui::LinkLabel(u("Doenças Relacionadas - NTEP"), Painel());
    Label17->setObjectName(QStringLiteral("Label17"));
    grid->addWidget(Label17, linha, 0, 1, -1);
    on(Label17, &ui::LinkLabel::clicked, &TFrmCNAE::Label17Click);
    TbCNAESub.Open();  // the grid's columns are made from its fields
    DBGridSub = new ui::DBGrid(&DtsCNAESub, Painel());
    DBGridSub->setObjectName(QStringLiteral("DBGridSub"));
    DBGridSub->SetColumns({{QStringLiteral("CodSubCla"), u("Cód")}, {QStringLiteral("Descricao"), u("Descrição")}});
    DBGridSub->SetReadOnly(false);  // the subclasses are typed in the grid
    grid->addWidget(DBGridSub, linha + 1, 1, 3, -1);
    BtnNoCNAESub = ui::namedButton(QStringLiteral("&Novo"), QStringLiteral("BtnNoCNAESub"), Painel());
    BtnExCNAESub = ui::namedButton(QStringLiteral("E&xcluir"), QStringLiteral("BtnExCNAESub"), Painel());
    grid->addWidget(BtnNoCNAESub, linha + 1, 0);
    grid->addWidget(BtnExCNAESub, linha + 2, 0);
    on(BtnNoCNAESub, &QPushButton::clicked, &TFrmCNAE::BtnNoCNAESubClick);
    on(BtnExCNAESub, &QPushButton::clicked, &TFrmCNAE::BtnExCNAESubClick);
}

void TFrmCNAE::AoIncluir() {
    if (sessao().DoctoNovo)
        tabela()[QStringLiteral("CodCNAE")].SetAsString(sessao().DoctoNovo->numero);
}

void TFrmCNAE::AoMostrar() {
    subclassesEm_ = tabela()[QStringLiteral("CodCNAE")].AsString();
    EditUsuario->setText(common::NomeUsuarioCod(sessao(), tabela()[QStringLiteral("CodUsuario")].AsInteger()));
    if (!TbCNAESub.Active())
        TbCNAESub.Open();
    habilitaExclusao();
}

void TFrmCNAE::habilitaExclusao() { BtnExCNAESub->setEnabled(TbCNAESub.Active() && !TbCNAESub.IsEmpty()); }

void TFrmCNAE::BtnNoCNAESubClick() {
    DBGridSub->setFocus();
    TbCNAESub.Append();
}

void TFrmCNAE::BtnExCNAESubClick() {
    DBGridSub->setFocus();
    ConfirmaExclusaoDetalhe("CCNAE");
    TbCNAESub.Delete();
    habilitaExclusao();
}

void TFrmCNAE::Label17Click() {
    sessao().Fabricas().Cria(QStringLiteral("FrmCIDCNAE"), sessao())->ShowModal();
}

void TFrmCNAE::VerificaGravacao() {
    FormCatalogo::VerificaGravacao();
    const QString novo = tabela()[QStringLiteral("CodCNAE")].AsString();
    // A new code is refused while another class has it, before anything moves.
    if (VerificaTrocaDeChave())
        common::ExisteSQL(sessao(), QStringLiteral("SELECT CodCNAE FROM CNAE WHERE CodCNAE = :NOVO"),
                          u("o CNAE digitado já existe no seu cadastro. Favor verificar.!"), {{QStringLiteral("NOVO"), novo}});
    emit DtsCNAESub.updateData();  // what is being typed in the grid
    if (pendenteCNAE(TbCNAESub))
        TbCNAESub.Post();
    // The subclasses follow the code, in the class's transaction: the class's post commits both, and a
    // refused post leaves them under the code tried, from which the next confirmation moves them on (or a
    // cancel rolls them back with the class).
    if (tabela().State() == db::dsEdit && subclassesEm_ != novo) {
        common::ExecutaSQL(sessao(), QStringLiteral("update CNAESub set CodCNAE = :NOVO where CodCNAE = :ANTIGO"), tabela(),
                           {{QStringLiteral("NOVO"), novo}, {QStringLiteral("ANTIGO"), subclassesEm_}});
        subclassesEm_ = novo;
    }
}

void TFrmCNAE::FormClose() {
    if (pendenteCNAE(TbCNAESub))
        TbCNAESub.Cancel();
    FormCatalogo::FormClose();
    TbCNAESub.Close();
}

}  // namespace catalogs

// The "Geral" page of the company form: name and document with its type and protection, provider, CNAE
// and subclass, the invoicing or billing address, telephones and notes.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/BuscaCampos.h"
#include "common/ConfirmaSeguranca.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "common/USearch.h"
#include "platform/ui/Abort.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "registers/CampoCNAE.h"
#include "registers/EntradaGrupo.h"
#include "registers/UCliente.h"
#include "registers/UClienteComum.h"

namespace registers {

using namespace cliente;

void TFrmClientes::montaGeral(QWidget* pagina) {
    auto* grade = new QGridLayout(pagina);
    ui::ControlBuilder b(grade, &DtsTabela);
    DBEdNome = b.field("Nome", "DBEdNome").label(u("Razão Social")).span(5).as<ui::DBEdit>();
    b.row();
    DBEdFantasia = b.field("Fantasia", "DBEdFantasia").label(u("Nome Fantasia")).as<ui::DBEdit>();
    BtDesprotegeRazao = ui::namedButton(u("Desproteger Razão"), QStringLiteral("BtDesprotegeRazao"), pagina);
    // rowCount() - 1 is the Fantasia row just filled, so the button lands beside that field in
    // column 3.
    grade->addWidget(BtDesprotegeRazao, grade->rowCount() - 1, 3);
    b.row();
    RadioGTipoDocto = new ui::DBRadioGroup(u("Tipo Documento"), pagina);
    RadioGTipoDocto->setObjectName(QStringLiteral("RadioGTipoDocto"));
    // The stored values "0", "1" and "2" equal the items' indices. RadioGTipoDoctoClick relies on
    // this when it writes QString::number(indice) into TipoDocto, so reordering items or values
    // would store the wrong type.
    RadioGTipoDocto->SetItems({QStringLiteral("CPF"), QStringLiteral("CNPJ"), QStringLiteral("CEI")},
                              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    RadioGTipoDocto->SetDataSource(&DtsTabela);
    RadioGTipoDocto->SetDataField(QStringLiteral("TipoDocto"));
    // The group spans two rows of column 0, leaving the columns to its right for the document
    // number, state registration and CCM fields that the inner builder adds.
    grade->addWidget(RadioGTipoDocto, grade->rowCount(), 0, 2, 1);
    {
        ui::ControlBuilder d(grade, &DtsTabela, grade->rowCount() - 1);
        d.row();
        auto& numero = d.field("NroDocto", "DBEdNroDocto").label(u("Nº do CNPJ"), "LbNroDocto").width(20);
        DBEdNroDocto = numero.as<ui::DBEdit>();
        // The label is kept because aplicaTipoDocto rewrites it for the chosen document type; "Nº
        // do CNPJ" is only its text until then. LbNroIE below is kept for the same reason.
        LbNroDocto = numero.labelWidget();
        auto& ie = d.field("NroIE", "DBEdNroIE").label(u("Nº  Insc. Estadual"), "LbNroIE").width(16);
        LbNroIE = ie.labelWidget();
        d.row();
        d.field("NroCCM", "DBEdNroCCM").label(u("Nº CCM"));
    }
    // This builder starts on the first row free after the document block, so the provider and CNAE
    // rows follow that block.
    ui::ControlBuilder p(grade, &DtsTabela, grade->rowCount());
    DBEdCodPrestadora = p.field("CodPrestadora", "DBEdCodPrestadora").label(u("Prestadora")).width(6).as<ui::DBEdit>();
    // This is the row the provider code was just placed on; the name display and the search button
    // share it, in columns 2–3 and column 4.
    const int linhaPrest = grade->rowCount() - 1;
    EdNomePrestadora = ui::displayEdit(QStringLiteral("EdNomePrestadora"), pagina);
    grade->addWidget(EdNomePrestadora, linhaPrest, 2, 1, 2);
    BtnBuscaPrestadora = ui::namedButton(u("Busca"), QStringLiteral("BtnBuscaPrestadora"), pagina);
    grade->addWidget(BtnBuscaPrestadora, linhaPrest, 4);
    p.row();
    DBEdCodCNAE = p.field("CodCNAE", "DBEdCodCNAE").label(u("CNAE")).mask(QStringLiteral("9999-9;0; ")).width(7)
                      .as<ui::DBEdit>();
    const int linhaCnae = grade->rowCount() - 1;
    EdDescCNAE = ui::displayEdit(QStringLiteral("EdDescCNAE"), pagina);
    grade->addWidget(EdDescCNAE, linhaCnae, 2, 1, 2);
    BtnBuscaCNAE = ui::namedButton(u("Busca"), QStringLiteral("BtnBuscaCNAE"), pagina);
    grade->addWidget(BtnBuscaCNAE, linhaCnae, 4);
    // The SAT percentage and risk grade are display-only edits. MostraTextosCNAE fills them,
    // together with EdDescCNAE, whenever mostraCNAE or SaidaCodigoCNAE is given them.
    const int linhaSat = grade->rowCount();
    grade->addWidget(new QLabel(u("% SAT"), pagina), linhaSat, 0);
    EdPctSAT = ui::displayEdit(QStringLiteral("EdPctSAT"), pagina);
    grade->addWidget(EdPctSAT, linhaSat, 1);
    grade->addWidget(new QLabel(u("Grau de Risco"), pagina), linhaSat, 2);
    EdGrauRisco = ui::displayEdit(QStringLiteral("EdGrauRisco"), pagina);
    grade->addWidget(EdGrauRisco, linhaSat, 3);
    // The subclass among those of the company's CNAE.
    const int linhaSub = grade->rowCount();
    grade->addWidget(new QLabel(u("Subclasse"), pagina), linhaSub, 0);
    DBLkCBCNAESub = new ui::DBLookupComboBox(pagina);
    DBLkCBCNAESub->setObjectName(QStringLiteral("DBLkCBCNAESub"));
    // The list shows Descricao from DtsCNAESubAux and writes the chosen row's CodSubCla into the
    // company's CodCNAESub. mostraCNAE narrows TbCNAESubAux to the current CNAE.
    DBLkCBCNAESub->SetListSource(&DtsCNAESubAux, QStringLiteral("CodSubCla"), QStringLiteral("Descricao"));
    DBLkCBCNAESub->SetDataSource(&DtsTabela);
    DBLkCBCNAESub->SetDataField(QStringLiteral("CodCNAESub"));
    DBLkCBCNAESub->ReadOnlyUntilDropDown = true;
    grade->addWidget(DBLkCBCNAESub, linhaSub, 1, 1, 3);
    BtnExCNAESub = ui::namedButton(u("Exclui"), QStringLiteral("BtnExCNAESub"), pagina);
    grade->addWidget(BtnExCNAESub, linhaSub, 4);

    // Faturamento starts checked because the builder below binds the five address edits to the
    // "_F" fields of DtsTabela. ligaEndereco rebinds them when the choice changes.
    const int linhaEnd = grade->rowCount();
    RadioBtnEndereco_F = new QRadioButton(u("Faturamento"), pagina);
    RadioBtnEndereco_F->setObjectName(QStringLiteral("RadioBtnEndereco_F"));
    RadioBtnEndereco_F->setChecked(true);
    RadioBtnEndereco_C = new QRadioButton(u("Cobrança"), pagina);
    RadioBtnEndereco_C->setObjectName(QStringLiteral("RadioBtnEndereco_C"));
    grade->addWidget(RadioBtnEndereco_F, linhaEnd, 1);
    grade->addWidget(RadioBtnEndereco_C, linhaEnd, 2);
    ui::ControlBuilder e(grade, &DtsTabela, grade->rowCount());
    DBEdEndereco = e.field("Endereco_F", "DBEdEndereco").label(u("Endereço")).span(3).as<ui::DBEdit>();
    e.row();
    DBEdBairro = e.field("Bairro_F", "DBEdBairro").label(u("Bairro")).as<ui::DBEdit>();
    DBEdCidade = e.field("Cidade_F", "DBEdCidade").label(u("Cidade")).as<ui::DBEdit>();
    e.row();
    DBEdUF = e.field("UF_F", "DBEdUF").label(u("UF")).width(3).as<ui::DBEdit>();
    DBEdCep = e.field("Cep_F", "DBEdCep").label(u("CEP")).mask(QStringLiteral("99999-999;0; ")).width(12).as<ui::DBEdit>();
    e.row();
    DBEdFone = e.phone("Fone", "DBEdFone").label(u("Telefone")).as<ui::DBEdit>();
    e.field("FoneRamal", "DBEdFoneRamal").label(u("Ramal")).width(6);
    e.row();
    DBEdFax = e.phone("Fax", "DBEdFax").label(u("Fax")).as<ui::DBEdit>();
    e.field("FaxRamal", "DBEdFaxRamal").label(u("Ramal")).width(6);
    const int linhaObs = grade->rowCount();
    grade->addWidget(new QLabel(u("Observação"), pagina), linhaObs, 0, Qt::AlignTop);
    // Notes come from the Obs field of DtsCliObs, not from the company table. Row stretch 1 gives
    // this row the page's spare height.
    DBMemoCliObs = new ui::DBMemo(&DtsCliObs, QStringLiteral("Obs"), pagina);
    DBMemoCliObs->setObjectName(QStringLiteral("DBMemoCliObs"));
    grade->addWidget(DBMemoCliObs, linhaObs, 1, 1, 4);
    grade->setRowStretch(linhaObs, 1);
    for (ui::DBEdit* codigo : {DBEdCodPrestadora, DBEdCodCNAE})
        SeguraEnter(codigo);

    on(BtDesprotegeRazao, &QPushButton::clicked, &TFrmClientes::BtDesprotegeRazaoClick);
    on(RadioGTipoDocto, &ui::DBRadioGroup::userChanged, &TFrmClientes::RadioGTipoDoctoClick);
    // Entering the group records the current type and number before any click can change them;
    // RadioGTipoDoctoClick compares against that snapshot.
    AoEntrarNoGrupo(RadioGTipoDocto, [this] { run([this] { RadioGTipoDoctoEnter(); }); });
    on(DBEdCodPrestadora, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdCodPrestadoraExit);
    on(BtnBuscaPrestadora, &QPushButton::clicked, &TFrmClientes::BtnBuscaPrestadoraClick);
    on(DBEdCodCNAE, &ui::DBEdit::editingFinished, &TFrmClientes::DBEdCodCNAEExit);
    on(BtnBuscaCNAE, &QPushButton::clicked, &TFrmClientes::BtnBuscaCNAEClick);
    // Both address radios have the page as parent, so Qt keeps them mutually exclusive and F's
    // toggled signal fires on every switch between them. That is why only RadioBtnEndereco_F is
    // connected.
    on(RadioBtnEndereco_F, &QRadioButton::toggled, &TFrmClientes::RadioBtnEndereco_FClick);
    on(BtnExCNAESub, &QPushButton::clicked, &TFrmClientes::BtnExCNAESubClick);
}

// Looks up the type's texts and mask with tipoDe and applies them to the two labels and the number
// edit. It does not touch stored data, so code that changes TipoDocto must call it to keep the
// page matching the record.
void TFrmClientes::aplicaTipoDocto(int tipo) {
    const TipoDocto& t = tipoDe(tipo);
    LbNroDocto->setText(u(t.numero));
    LbNroIE->setText(u(t.registro));
    DBEdNroDocto->SetControlMask(QString::fromLatin1(t.mascara));
}

// The snapshot holds until focus next enters the group, so several clicks in one visit keep
// restoring the same number. For example, entering on type 1 with number N, clicking 0 writes type
// 0's zeros, and clicking 1 again writes N back.
void TFrmClientes::RadioGTipoDoctoEnter() {
    // Coming back to the type typed before restores the number typed with it.
    tipoLembrado_ = tabela()[QStringLiteral("TipoDocto")].AsString().toInt();
    doctoLembrado_ = tabela()[QStringLiteral("NroDocto")].AsString();
}

void TFrmClientes::RadioGTipoDoctoClick(int indice) {
    db::Table& cli = tabela();
    // Fields are written only outside browse state; a company already being inserted or edited is
    // left in that state.
    if (cli.State() == db::dsBrowse)
        cli.Edit();
    cli[QStringLiteral("TipoDocto")].SetAsString(QString::number(indice));
    // Any type other than the remembered one gets the zeros text that tipoDe gives for it, so a
    // number typed for one type never stays under another.
    cli[QStringLiteral("NroDocto")].SetAsString(indice == tipoLembrado_ ? doctoLembrado_
                                                                        : QString::fromLatin1(tipoDe(indice).zeros));
    aplicaTipoDocto(indice);
}

// The name, trade name, document number and type group are enabled or disabled together. The
// button's text is set to the action the next click will take.
void TFrmClientes::protegeRazao(bool protege) {
    for (QLineEdit* e : {static_cast<QLineEdit*>(DBEdNome), static_cast<QLineEdit*>(DBEdFantasia),
                         static_cast<QLineEdit*>(DBEdNroDocto)})
        common::HabilitaDBEdit(e, !protege);
    RadioGTipoDocto->setEnabled(!protege);
    BtDesprotegeRazao->setText(protege ? u("Desproteger Razão") : u("Proteger Razão"));
}

void TFrmClientes::BtDesprotegeRazaoClick() {
    // The button text is the only record of the state. "Proteger Razão" means the fields are
    // currently open, so this click closes them without any check.
    if (BtDesprotegeRazao->text() == u("Proteger Razão")) {
        protegeRazao(true);
        return;
    }
    common::ConfirmDados dados;
    dados.TbClientes = &tabela();
    dados.TbCliAdAdm = &TbCliAdAdm;
    // Reopening goes through ConfirmaSeguranca with the company and admin tables. The fields are
    // unlocked and the name focused only after it returns.
    common::ConfirmaSeguranca(sessao(), 0, dados);
    protegeRazao(false);
    DBEdNome->setFocus();
}

void TFrmClientes::DBEdCodPrestadoraExit() {
    common::Sessao& s = sessao();
    // Leaving the edit runs this before the edit writes its text: it reads what the edit shows.
    const QString codigo = DBEdCodPrestadora->text().trimmed();
    // The provider table is opened on first use so that Locate has rows to search.
    if (!s.TbPrestadoras.Active())
        s.TbPrestadoras.Open();
    // An empty code only clears the name display; nothing is looked up.
    if (codigo.isEmpty()) {
        EdNomePrestadora->clear();
        return;
    }
    // The code is matched as an integer: " 12 " is trimmed to "12" and looked up as 12, and text
    // that is not a number converts to 0.
    if (!s.TbPrestadoras.Locate(QStringLiteral("CodPrestadora"), {codigo.toInt()})) {
        // Focus returns to the code edit before the message, so the user retypes there.
        DBEdCodPrestadora->setFocus();
        s.Msg().MsgAbortaUsuario(u("código não encontrado. Favor digitar novamente!"));
    }
    EdNomePrestadora->setText(s.TbPrestadoras[QStringLiteral("Nome")].AsString());
}

void TFrmClientes::BtnBuscaPrestadoraClick() {
    common::Sessao& s = sessao();
    if (!s.TbPrestadoras.Active())
        s.TbPrestadoras.Open();
    // Only a search result of 1 writes the chosen provider into the company, putting the company
    // into edit first if it was browsing.
    if (common::PesquisaTabela(s, s.TbPrestadoras, 0, u("Prestadora"), QStringLiteral("Nome"),
                               QStringLiteral("CodPrestadora")) == 1) {
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        tabela()[QStringLiteral("CodPrestadora")].SetAsInteger(s.TbPrestadoras[QStringLiteral("CodPrestadora")].AsInteger());
    }
    // This runs whatever the search returned, so the name display follows the code the edit now
    // shows.
    DBEdCodPrestadoraExit();
}

// Redisplays the CNAE stored in the company record, whereas mostraCNAE takes its code from the
// caller.
void TFrmClientes::MostraCNAE() { mostraCNAE(tabela()[QStringLiteral("CodCNAE")].AsString()); }

void TFrmClientes::mostraCNAE(const QString& codigo) {
    // The subclass list offers the subclasses of the CNAE shown.
    if (!TbCNAESubAux.Active())
        TbCNAESubAux.Open();
    // The start and end of the range are the same code, so only that CNAE's subclass rows remain.
    TbCNAESubAux.SetRange({codigo}, {codigo});
    MostraTextosCNAE(sessao(), {EdDescCNAE, EdPctSAT, EdGrauRisco}, codigo);
}

void TFrmClientes::DBEdCodCNAEExit() {
    // SaidaCodigoCNAE does the lookup and display on leaving the edit. Only a non-empty code it
    // returns also narrows the subclass list.
    const QString codigo = SaidaCodigoCNAE(sessao(), tabela(), DBEdCodCNAE, {EdDescCNAE, EdPctSAT, EdGrauRisco},
                                           cnaeAbertura_, u("código não encontrado. Favor digitar novamente."));
    if (!codigo.isEmpty())
        mostraCNAE(codigo);
}

void TFrmClientes::BtnBuscaCNAEClick() {
    // Only a successful search refreshes the texts and the subclass range from the stored code.
    if (BuscaCNAE(sessao(), tabela(), cnaeAbertura_, u("CNAE 2.0")))
        MostraCNAE();
}

void TFrmClientes::ligaEndereco(const QString& sufixo) {
    sufixoEndereco_ = sufixo;
    // Only "_C" selects the admin data source; any other suffix binds to the company table. With
    // "_C", the edits show Endereco_C through Cep_C from DtsCliAdAdm; with "_F", they show
    // Endereco_F through Cep_F from DtsTabela.
    db::DataSource* fonte = sufixo == QLatin1String("_C") ? &DtsCliAdAdm : &DtsTabela;
    const std::pair<ui::DBEdit*, const char*> edits[] = {
        {DBEdEndereco, "Endereco"}, {DBEdBairro, "Bairro"}, {DBEdCidade, "Cidade"}, {DBEdUF, "UF"}, {DBEdCep, "Cep"}};
    for (const auto& [edit, campo] : edits) {
        edit->SetDataSource(fonte);
        edit->SetDataField(QString::fromLatin1(campo) + sufixo);
    }
}

void TFrmClientes::RadioBtnEndereco_FClick() {
    ligaEndereco(RadioBtnEndereco_F->isChecked() ? QStringLiteral("_F") : QStringLiteral("_C"));
}

}  // namespace registers

/*
 * Edits a protective-equipment record, with lookups for its type and manufacturer, each backed by
 * a list table that this form opens and closes. The "< Cadastro >" buttons search the shared
 * catalogue tables and, when a row is picked, refresh the list and copy its code. The "Excluir"
 * buttons clear the link. A grid of ten bands by two rows edits attenuations and standard
 * deviations, enabled only while the type code is 1. Saving clears those values for any other
 * type.
 */
#include "catalogs/UEPI.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "catalogs/ControlesCatalogo.h"
#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/Permissoes.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"

namespace catalogs {

namespace {

using common::u;

// Ten column titles, one per band. The last title is the only one retitled later, by
// ComboBNaturezaChange.
const char* const Bandas[] = {"125", "250", "500", "1000", "2000", "3150", "4000", "6300", "8000", "NRR"};

}  // namespace

TFrmEPI::TFrmEPI(ui::Context& context, common::Sessao& sessao, const Catalogo& catalogo)
    : FormCatalogo(context, sessao, catalogo), TbTipoEPILista(&sessao.DBConecDBVesk),
      TbFabriEPILista(&sessao.DBConecDBVesk), DtsTipoEPILista(&TbTipoEPILista), DtsFabriEPILista(&TbFabriEPILista) {
    TbTipoEPILista.Name = QStringLiteral("TbTipoEPILista");
    TbTipoEPILista.SetTableName(QStringLiteral("TipoEPI.db"));
    TbFabriEPILista.Name = QStringLiteral("TbFabriEPILista");
    TbFabriEPILista.SetTableName(QStringLiteral("FabriEPI.db"));
}

void TFrmEPI::FormCreate() {
    // Both lists are opened, sorted by description, before FormCatalogo::FormCreate runs.
    for (db::Table* t : {&TbTipoEPILista, &TbFabriEPILista}) {
        t->SetIndexFieldNames(QStringLiteral("Descricao"));
        t->Open();
    }
    FormCatalogo::FormCreate();
}

void TFrmEPI::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    CodigoSomenteLeitura(b, QStringLiteral("CodEPI"), u("Código"));
    b.field(QStringLiteral("CA"), QStringLiteral("DBEdCA")).label(u("Nº do CA"));
    b.field(QStringLiteral("NroProcesso"), QStringLiteral("DBEdNroProcesso")).label(u("Nº do Processo")).mask(QStringLiteral("99999.999999/99-99;0; ")).width(20);
    b.row();
    data(b, {"DtaEmissao", "DBEdDtaEmissao", "Data Emissão", "BtnDtaEmissao", " Emissão"});
    data(b, {"DtaValidade", "DBEdDtaValidade", "Validade", "BtnDtaValidade", " Validade"});
    DBLookupCBTipoEPI = b.lookup(QStringLiteral("CodTipoEPI"), QStringLiteral("DBLookupCBTipoEPI"), &DtsTipoEPILista,
                                 QStringLiteral("CodTipoEPI"), QStringLiteral("Descricao"))
                            .label(QStringLiteral("Tipo de Equipamento"))
                            .as<ui::DBLookupComboBox>();
    // Sized for a name, not for the items there were at its first show (none on a new folder): a type
    // registered through "< Cadastro >" shows whole.
    DBLookupCBTipoEPI->setMinimumContentsLength(40);
    b.row();
    DBLookupCBFabricEPI = b.lookup(QStringLiteral("CodFabricEPI"), QStringLiteral("DBLookupCBFabricEPI"),
                                   &DtsFabriEPILista, QStringLiteral("CodFabricEPI"), QStringLiteral("Descricao"))
                              .label(QStringLiteral("Fabricante"))
                              .as<ui::DBLookupComboBox>();
    DBLookupCBFabricEPI->setMinimumContentsLength(40);
    b.row();
    b.field(QStringLiteral("Descricao"), QStringLiteral("DBMemoDescricao")).label(u("Descrição do Equipamento"));
    b.row();

    // The lookups' buttons beside them.
    BtnTipoEP = ui::namedButton(QStringLiteral("< Ca&dastro >"), QStringLiteral("BtnTipoEP"), Painel());
    BtnExTipoEPI = ui::namedButton(QStringLiteral("Excluir"), QStringLiteral("BtnExTipoEPI"), Painel());
    BtnFabricEP = ui::namedButton(QStringLiteral("< Ca&dastro >"), QStringLiteral("BtnFabricEP"), Painel());
    BtnExFabricEPI = ui::namedButton(QStringLiteral("Excluir"), QStringLiteral("BtnExFabricEPI"), Painel());
    int linhaTipo = 0, coluna = 0, linhas = 0, colunas = 0;
    // Reads the grid row of the type lookup so its buttons sit in columns 2 and 3. The
    // manufacturer's buttons go one row lower, where b.row() placed that lookup.
    b.grid()->getItemPosition(b.grid()->indexOf(DBLookupCBTipoEPI), &linhaTipo, &coluna, &linhas, &colunas);
    b.grid()->addWidget(BtnTipoEP, linhaTipo, 2);
    b.grid()->addWidget(BtnExTipoEPI, linhaTipo, 3);
    b.grid()->addWidget(BtnFabricEP, linhaTipo + 1, 2);
    b.grid()->addWidget(BtnExFabricEPI, linhaTipo + 1, 3);
    on(BtnTipoEP, &QPushButton::clicked, &TFrmEPI::BtnTipoEPClick);
    on(BtnFabricEP, &QPushButton::clicked, &TFrmEPI::BtnFabricEPClick);
    on(BtnExTipoEPI, &QPushButton::clicked, [this] {
        // Clearing the type always disables the attenuation grid.
        limpa(QStringLiteral("CodTipoEPI"));
        HabilitaAtenuacoes();
    });
    on(BtnExFabricEPI, &QPushButton::clicked, [this] { limpa(QStringLiteral("CodFabricEPI")); });
    connect(DBLookupCBTipoEPI, &ui::DBLookupComboBox::userChanged, this, [this](int) { HabilitaAtenuacoes(); });

    ComboBNatureza = combo(b, QStringLiteral("Natureza"), QStringLiteral("ComboBNatureza"), QStringLiteral("Natureza"),
                           {QStringLiteral("Nacional"), QStringLiteral("Importado")});
    connect(ComboBNatureza, &ui::DBComboBox::userChanged, this, [this](int) { ComboBNaturezaChange(); });

    // The attenuation grid: a title row, then the attenuations and the standard deviations.
    auto* bandas = new QWidget(Painel());
    bandas->setObjectName(QStringLiteral("PanelAtenuacao"));
    auto* g = new QGridLayout(bandas);
    g->addWidget(new QLabel(QStringLiteral("Atenuacao(dB):"), bandas), 1, 0);
    g->addWidget(new QLabel(u("Desvio Padrão:"), bandas), 2, 0);
    // Row 0 holds the titles over columns 1 to 10, and column 0 holds the row captions.
    for (int i = 0; i < 10; ++i) {
        auto* titulo = new QLabel(u(Bandas[i]), bandas);
        titulo->setAlignment(Qt::AlignCenter);
        g->addWidget(titulo, 0, i + 1);
        if (i == 9)
            LbNRR = titulo;
    }
    // Atenuacoes gets At_dB1 to At_dB10 first, then Desv_Pd1 to Desv_Pd10. Field i goes in column
    // i, so At_dB1 sits under "125" and At_dB10 under the NRR title.
    for (int linha = 0; linha < 2; ++linha) {
        for (int i = 1; i <= 10; ++i) {
            const QString campo = (linha == 0 ? QStringLiteral("At_dB%1") : QStringLiteral("Desv_Pd%1")).arg(i);
            auto* e = new ui::DBEdit(&DtsTabela, campo, bandas);
            e->setObjectName(QStringLiteral("DBEd") + campo);
            e->DecimalComma = true;
            e->setMaximumWidth(56);
            g->addWidget(e, linha + 1, i);
            Atenuacoes << e;
        }
    }
    b.grid()->addWidget(bandas, b.grid()->rowCount(), 0, 1, -1);
}

void TFrmEPI::AoMostrar() {
    ComboBNaturezaChange();
    HabilitaAtenuacoes();
}

void TFrmEPI::ComboBNaturezaChange() {
    // Reads the stored field, not the combo, so it also works at show before any user change.
    LbNRR->setText(tabela()[QStringLiteral("Natureza")].AsString() == QLatin1String("1") ? QStringLiteral("NRRsf")
                                                                                          : QStringLiteral("NRR"));
}

void TFrmEPI::HabilitaAtenuacoes() {
    // Enabled only when the lookup has a selected item and the field holds 1. A null type or, for
    // example, type 2 disables all twenty edits.
    const bool protetorAuricular = DBLookupCBTipoEPI->currentIndex() >= 0 &&
                                   !tabela()[QStringLiteral("CodTipoEPI")].IsNull() &&
                                   tabela()[QStringLiteral("CodTipoEPI")].AsInteger() == 1;
    for (ui::DBEdit* e : Atenuacoes)
        common::HabilitaDBEdit(e, protetorAuricular);
}

void TFrmEPI::limpa(const QString& campo) {
    // Puts the record into editing when browsing, so the clear can be stored.
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    tabela()[campo].Clear();
}

void TFrmEPI::BtnTipoEPClick() {
    DBLookupCBTipoEPI->setFocus();
    common::VerificaPermissao(sessao().Msg(), sessao().TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              sessao().TbUsuarioConect[QStringLiteral("CTipoEPI")], common::SomenteLer, true, true);
    // A result of 1 means a row was picked. The list is then refreshed so the new or changed type
    // appears, and its code is copied into the record.
    if (common::PesquisaTabela(sessao(), sessao().Catalogos().TbTipoEPI, 51, QStringLiteral("Tipo de Equipamento"),
                               QStringLiteral("Descricao"), QStringLiteral("CodTipoEPI")) == 1) {
        TbTipoEPILista.Refresh();
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        tabela()[QStringLiteral("CodTipoEPI")].SetAsInteger(sessao().Catalogos().TbTipoEPI[QStringLiteral("CodTipoEPI")].AsInteger());
    }
    // Runs whether or not a row was picked, since a newly linked type may enable or disable the
    // grid.
    HabilitaAtenuacoes();
}

void TFrmEPI::BtnFabricEPClick() {
    DBLookupCBFabricEPI->setFocus();
    common::VerificaPermissao(sessao().Msg(), sessao().TbUsuarioConect[QStringLiteral("TipoUsuario")],
                              sessao().TbUsuarioConect[QStringLiteral("CFabriEPI")], common::SomenteLer, true, true);
    // Same flow as the type button, but the attenuation grid is not rechecked because the
    // manufacturer does not affect it.
    if (common::PesquisaTabela(sessao(), sessao().Catalogos().TbFabriEPI, 50, QStringLiteral("Fabricantes EPI"),
                               QStringLiteral("Descricao"), QStringLiteral("CodFabricEPI")) == 1) {
        TbFabriEPILista.Refresh();
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        tabela()[QStringLiteral("CodFabricEPI")].SetAsInteger(
            sessao().Catalogos().TbFabriEPI[QStringLiteral("CodFabricEPI")].AsInteger());
    }
}

void TFrmEPI::VerificaGravacao() {
    FormCatalogo::VerificaGravacao();
    // Only hearing protectors keep attenuation values.
    const db::Field& tipo = tabela()[QStringLiteral("CodTipoEPI")];
    // Applies when the type is null or not 1. For example, a record of type 2 with At_dB3 set has
    // all twenty values cleared.
    if (tipo.IsNull() || tipo.AsInteger() != 1) {
        for (int i = 1; i <= 10; ++i) {
            tabela()[QStringLiteral("At_dB%1").arg(i)].Clear();
            tabela()[QStringLiteral("Desv_Pd%1").arg(i)].Clear();
        }
    }
}

void TFrmEPI::FormClose() {
    // The lists are closed only after the base class has finished closing.
    FormCatalogo::FormClose();
    TbTipoEPILista.Close();
    TbFabriEPILista.Close();
}

}  // namespace catalogs

/*
 * Edits one extra charge of a company as a modal dialog over the row it is handed, which the
 * caller has already put into insert or edit. When the dialog is shown, a new row takes its
 * company, the head office and the service and price selected in the catalogue's TbExames. The
 * list of places is rebuilt from the company's workplaces plus a head-office entry with code 0.
 * The charge type decides which instalment fields show, and the checks before saving refuse a
 * charge that repeats an existing company, place and service.
 */
#include "registers/UCobrAd.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogs/regras/BlocoCatalogos.h"
#include "common/BuscaCampos.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/SqlHelpers.h"
#include "common/Utf8.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "registers/regras/DetalheEmpresa.h"

namespace registers {

namespace {

using common::u;

}  // namespace

TFrmCobrAd::TFrmCobrAd(ui::Context& context, common::Sessao& sessao, db::Table& TbCobrAd)
    : DialogoEmpresa(context, sessao, QStringLiteral("FrmCobrAd"), TbCobrAd, u("Cobranças Adicionais")),
      QryLocal(&sessao.DBConecDBVesk),
      DtsLocal(&QryLocal) {
    // A new charge starts as "Parcela única" (TipoCobrAd "0", the first combo entry) with Calcula
    // "0"; the registration date and user flags are also requested.
    Padroes = {.valores = {{"TipoCobrAd", "0"}, {"Calcula", "0"}}, .dtaCad = true, .usuario = true};
    QryLocal.Name = QStringLiteral("QryLocal");
}

void TFrmCobrAd::MontaControles() {
    ui::ControlBuilder b(Painel(), &DtsTabela);
    // Display only: AoMostrar fills it from EXAMES, so it is not bound to the charge's row.
    EdDscCobranca = b.edit(QStringLiteral("EdDscCobranca"), u("Descrição")).width(40).as<QLineEdit>();
    common::HabilitaDBEdit(EdDscCobranca, false);
    b.row();
    // Stores the chosen CODPOSTO in the row's CodPosto and shows NOME; the list is QryLocal,
    // rebuilt on every show.
    DBLkCBLocal = b.lookup(QStringLiteral("CodPosto"), QStringLiteral("DBLkCBLocal"), &DtsLocal,
                           QStringLiteral("CODPOSTO"), QStringLiteral("NOME"))
                      .label(QStringLiteral("Local"))
                      .width(40)
                      .as<ui::DBLookupComboBox>();
    b.row();
    DBEdVlrUnitario = b.field(QStringLiteral("VlrUnitario"), QStringLiteral("DBEdVlrUnitario"))
                          .label(u("Valor Unitário"))
                          .as<ui::DBEdit>();
    DBEdQtde = b.field(QStringLiteral("Qtde"), QStringLiteral("DBEdQtde"))
                   .label(QStringLiteral("Quantidade"))
                   .as<ui::DBEdit>();
    b.row();
    b.check(QStringLiteral("Calcula"), QStringLiteral("DBCheckBCalcula"), u("Não Calcula Valor"), QStringLiteral("1"),
            QStringLiteral("0"));
    b.row();
    // Entries map by position to TipoCobrAd "0", "1" and "2", the values that ComboBCobrAdChange
    // and VerificaGravacao compare ("1" Parcelado, "2" Mensal).
    ComboBCobrAd = combo(b, QStringLiteral("TipoCobrAd"), QStringLiteral("ComboBCobrAd"), QStringLiteral("Como cobrar"),
                         {u("Parcela única"), QStringLiteral("Parcelado"), QStringLiteral("Mensal")});
    auto& parcelas = b.field(QStringLiteral("QtdeParcelas"), QStringLiteral("DBEdQtdeParcelas"))
                         .label(QStringLiteral("Qtde. Parcelas"));
    DBEdQtdeParcelas = parcelas.as<ui::DBEdit>();
    LbQtdeParcelas = parcelas.labelWidget();
    auto& fatura =
        b.field(QStringLiteral("QtdeFatura"), QStringLiteral("DBEdQtdeFatura")).label(QStringLiteral("Faturado"));
    DBEdQtdeFatura = fatura.as<ui::DBEdit>();
    LbQtdeFatura = fatura.labelWidget();
    // The count already billed is never typed here; only "Zera" changes it.
    DBEdQtdeFatura->setReadOnly(true);
    DBEdQtdeFatura->setFocusPolicy(Qt::NoFocus);
    BtnZeraFatura = b.button(QStringLiteral("Zera"), QStringLiteral("BtnZeraFatura")).beside();
    b.row();
    EdUsuario = b.edit(QStringLiteral("EdUsuario"), u("Usuário")).as<QLineEdit>();
    common::HabilitaDBEdit(EdUsuario, false);
    // Set when the charge is added, never typed: billing tells a charge added again under the same key from the
    // same charge's later instalment by this day.
    b.field(QStringLiteral("DtaCad"), QStringLiteral("DBEdDtaCad")).label(QStringLiteral("Cadastro")).readOnly();
    on(ComboBCobrAd, &ui::DBComboBox::userChanged, &TFrmCobrAd::ComboBCobrAdChange);
    on(BtnZeraFatura, &QPushButton::clicked, &TFrmCobrAd::BtnZeraFaturaClick);
}

void TFrmCobrAd::AoMostrar() {
    db::Table& t = tabela();
    const int codCli = empresa()[QStringLiteral("CodCli")].AsInteger();
    // Only a row in insert is seeded; an edited charge keeps its place, service and value.
    // CodPosto 0 is the head-office entry QryLocal adds.
    if (Novo()) {
        const db::DataSet& exame = sessao().Catalogos().TbExames;
        t[QStringLiteral("CodCli")].SetAsInteger(codCli);
        t[QStringLiteral("CodPosto")].SetAsInteger(0);
        t[QStringLiteral("CodExame")].SetAsInteger(exame[QStringLiteral("CodExame")].AsInteger());
        t[QStringLiteral("VlrUnitario")].SetAsCurrency(exame[QStringLiteral("VlrExame")].AsCurrency());
    }
    // Read on every show; a service with no EXAMES row leaves the description empty.
    const auto descricao = sessao().Banco().select(QStringLiteral("SELECT Descricao FROM EXAMES WHERE CodExame = ?"),
                                                   {t[QStringLiteral("CodExame")].Value()});
    EdDscCobranca->setText(descricao.rows.isEmpty() ? QString() : descricao.rows.first().first().toString());
    // The head office's row is made here with the trade name (without quotes, as every list shows it) bound
    // as a value: nothing in a name becomes part of the statement.
    QryLocal.Close();
    QryLocal.SQL = QStringList{
        QStringLiteral(
            "SELECT POSTOTRA.CODCLI, POSTOTRA.CODPOSTO, POSTOTRA.NOME FROM POSTOTRA WHERE POSTOTRA.CODCLI = :CODCLI"),
        QStringLiteral("UNION SELECT CLIENTES.CODCLI, 0 AS CODPOSTO, :MATRIZ AS NOME FROM CLIENTES WHERE "
                       "CLIENTES.CODCLI = :CODCLI"),
        QStringLiteral("ORDER BY NOME")};
    // CODCLI is used in both halves of the UNION; setting it once binds both.
    QryLocal.ParamByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
    QryLocal.ParamByName(QStringLiteral("MATRIZ"))
        .SetAsString(QStringLiteral("Matriz (") +
                     common::RetiraAspas(empresa()[QStringLiteral("Fantasia")].AsString().trimmed()) +
                     QStringLiteral(")"));
    QryLocal.Open();
    // The place as loaded, so VerificaGravacao repeats the duplicate check only when the place
    // changes.
    localCarregado_ = t[QStringLiteral("CodPosto")].AsInteger();
    // Applies the field visibility for the type as loaded, since userChanged fires only on the
    // clerk's choice.
    ComboBCobrAdChange();
    EdUsuario->setText(common::NomeUsuarioCod(sessao(), t[QStringLiteral("CodUsuario")].AsInteger()));
    DBEdVlrUnitario->setFocus();
}

// The instalment count only for "Parcelado"; what was billed, and its reset, for "Parcelado" and "Mensal".
void TFrmCobrAd::ComboBCobrAdChange() {
    const QString tipo = tabela()[QStringLiteral("TipoCobrAd")].AsString();
    const bool parcelado = tipo == QLatin1String("1");
    LbQtdeParcelas->setVisible(parcelado);
    DBEdQtdeParcelas->setVisible(parcelado);
    const bool faturado = parcelado || tipo == QLatin1String("2");
    for (QWidget* w : std::initializer_list<QWidget*>{LbQtdeFatura, DBEdQtdeFatura, BtnZeraFatura})
        w->setVisible(faturado);
}

void TFrmCobrAd::BtnZeraFaturaClick() {
    // Puts a browsing row into edit first, so the clearing lands in the charge's pending edit.
    if (tabela().State() == db::dsBrowse)
        tabela().Edit();
    // Cleared to null rather than written as 0.
    tabela()[QStringLiteral("QtdeFatura")].Clear();
}

void TFrmCobrAd::VerificaGravacao() {
    const db::Table& t = tabela();
    // Each failed check focuses its control and reports through MsgAbortaUsuario.
    const auto aborta = [this](QWidget* controle, const char* mensagem) {
        controle->setFocus();
        sessao().Msg().MsgAbortaUsuario(u(mensagem));
    };
    if (t[QStringLiteral("CodPosto")].IsNull())
        aborta(DBLkCBLocal, "é obrigatório o preenchimento do Local");
    // The value must be above zero; an empty value counts as zero here.
    if (t[QStringLiteral("VlrUnitario")].AsCurrency() <= db::Currency(0))
        aborta(DBEdVlrUnitario, "é obrigatório o preenchimento do Valor");
    if (t[QStringLiteral("Qtde")].AsInteger() < 1)
        aborta(DBEdQtde, "é obrigatório o preenchimento da Quantidade.");
    if (t[QStringLiteral("TipoCobrAd")].AsString() == QLatin1String("1")) {
        if (t[QStringLiteral("QtdeParcelas")].AsInteger() < 1)
            aborta(DBEdQtdeParcelas, "é obrigatório o preenchimento da Quantidade de Parcelas");
        // For example, 3 instalments with 5 already billed is refused until "Zera" clears the
        // billed count.
        if (t[QStringLiteral("QtdeParcelas")].AsInteger() < t[QStringLiteral("QtdeFatura")].AsInteger())
            aborta(DBEdQtdeParcelas,
                   "operação abortada. A quantidade de parcelas é menor que o já faturado, para zerar o "
                   "já faturado utilize o botão Zera.");
    }
    // Key is company, place and service. An edited charge whose place is unchanged skips the
    // check; otherwise it would find its own row.
    if (Novo() || t[QStringLiteral("CodPosto")].AsInteger() != localCarregado_) {
        const bool existe =
            !sessao()
                 .Banco()
                 .select(QStringLiteral("SELECT 1 FROM CobrAd WHERE CodCli = ? AND CodPosto = ? AND CodExame = ?"),
                         {t[QStringLiteral("CodCli")].Value(), t[QStringLiteral("CodPosto")].Value(),
                          t[QStringLiteral("CodExame")].Value()})
                 .rows.isEmpty();
        if (existe)
            aborta(DBLkCBLocal, "operação abortada. Esse Registro já existe na sua Cobrança Adicional.");
    }
}

// The base close runs first; then the places query is closed.
void TFrmCobrAd::FormClose() {
    DialogoEmpresa::FormClose();
    QryLocal.Close();
}

int AbreCobrAd(common::Sessao& sessao, db::Table& TbCobrAd) {
    // The dialog's result comes back through sessao.RetornoDialogo once the modal loop ends.
    auto form = ui::Form::create<TFrmCobrAd>(sessao.Contexto(), sessao, TbCobrAd);
    form->ShowModal();
    return sessao.RetornoDialogo;
}

}  // namespace registers

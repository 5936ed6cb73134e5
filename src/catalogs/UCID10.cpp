/*
 * Lets the user look up a CID-10 disease over the session's shared CID-10 table, either for
 * reference or to choose one. The grid normally shows that table, ordered by the combo and
 * positioned by typing ("Inicial"). When the list is ordered by description, "Parcial" switches
 * the grid to a private query that matches the typed text anywhere in the description, run only on
 * Enter. FormShow sets the table's Tag to 1, and only a confirmed choice sets it back to 0, so
 * callers can tell a confirmation from a cancel. On confirm in "Parcial" mode, the table is moved
 * onto the row picked in the query.
 */
#include "catalogs/UCID10.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/ControlesBusca.h"
#include "common/Mensagens.h"
#include "common/OrdemBusca.h"
#include "common/PrincCalculos.h"
#include "common/Sessao.h"
#include "common/TextHelpers.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Image.h"
#include "platform/ui/WaitCursor.h"

namespace catalogs {

namespace {

const QString Codigo = QStringLiteral("Código");
// Also used to recognise the description ordering, by comparing it with the combo's current text.
const QString RotuloDescricao = QStringLiteral("Descrição");
constexpr qint64 LaranjaClaro = 9228799;  // the colour of the column the search follows

// Paints the first column's background, where the search works.
class ColunaOrdem : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Column 0 is always the leading column, because Colunas swaps the first two columns, so the
    // painted column follows the ordering.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = ui::Colors::fromVcl(LaranjaClaro);
    }
};

// Codes are stored without the point; the mask "999.9" only places it ("A000" -> "A00.0").
void MascaraCodigo(db::Field& campo, QString& texto, bool /*exibicao*/) { texto = common::CID10Mostrado(campo.AsString()); }

// Labels, hidden fields and the code's point, the same on the table and on the query.
void PreparaCampos(db::DataSet& ds) {
    // Eight entries, each giving a field name, its label and whether it is shown. An empty label
    // keeps the field's current label. CAT, SUBCAT and RESTRSEXO are hidden, and RESTRSEXO reaches
    // the user only through DscSexo.
    const struct {
        const char* campo;
        QString rotulo;
        bool visivel;
    } campos[] = {
        {"CID10", Codigo, true},           {"OPC", QStringLiteral("OPC"), true},
        {"CAP", QStringLiteral("Capítulo"), true}, {"CAT", {}, false},
        {"SUBCAT", {}, false},             {"DESCR", RotuloDescricao, true},
        {"RESTRSEXO", {}, false},          {"DscSexo", QStringLiteral("Sexo"), true},
    };
    for (const auto& c : campos) {
        // A field missing from this data set is skipped, so one list serves both the table and the
        // query.
        db::Field* f = ds.FindField(QString::fromLatin1(c.campo));
        if (!f)
            continue;
        if (!c.rotulo.isEmpty())
            f->SetDisplayLabel(c.rotulo);
        f->SetVisible(c.visivel);
    }
    // Only the code gets the display hook, for both the table and the query.
    ds.FieldByName(QStringLiteral("CID10")).OnGetText = MascaraCodigo;
}

// Builds the grid columns in a fixed order, with their widths.
QList<ui::GridColumn> Colunas(bool codigoPrimeiro) {
    QList<ui::GridColumn> colunas{{QStringLiteral("CID10"), Codigo, 70},
                                  {QStringLiteral("DESCR"), RotuloDescricao, 380},
                                  {QStringLiteral("CAP"), QStringLiteral("Capítulo"), 70},
                                  {QStringLiteral("OPC"), QStringLiteral("OPC"), 40},
                                  {QStringLiteral("DscSexo"), QStringLiteral("Sexo"), 80}};
    // With the description ordering, DESCR becomes column 0 and CID10 becomes column 1. For
    // example, Colunas(false) gives DESCR, CID10, CAP, OPC, DscSexo.
    if (!codigoPrimeiro)
        colunas.swapItemsAt(0, 1);
    return colunas;
}

}  // namespace

// The partial-search query runs on the session's DBVesk connection, and the form keeps a reference
// to the session for the shared table and messages.
TFrmCID10::TFrmCID10(ui::Context& context, common::Sessao& sessao)
    : ui::Form(context, QStringLiteral("FrmCID10")), QryCID10(&sessao.DBConecDBVesk), sessao_(sessao) {}

void TFrmCID10::FormCreate() {
    SetKeyPreview(true);
    resize(720, 520);

    Image1 = new ui::Image(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(70);

    auto* LbOrdem = new QLabel(QStringLiteral("Ordem"), this);
    ComboBoxOrdem = new common::ComboOrdem(this);
    ComboBoxOrdem->setObjectName(QStringLiteral("ComboBoxOrdem"));
    ComboBoxOrdem->setToolTip(QStringLiteral("Troca a Ordem de Presquisa"));
    ComboBoxOrdem->setMinimumWidth(130);
    auto* LbBusca = new QLabel(QStringLiteral("Pesquisa"), this);
    EditBusca = new common::EditMaiusculo(this);
    EditBusca->setObjectName(QStringLiteral("EditBusca"));
    EditBusca->setToolTip(QStringLiteral("Digite o que você gostaria de pesquisa"));
    EditBusca->setMaxLength(50);

    RadioGroupOpcao = new QGroupBox(QStringLiteral("Opção"), this);
    RadioGroupOpcao->setObjectName(QStringLiteral("RadioGroupOpcao"));
    RbInicial = new QRadioButton(QStringLiteral("Inicial"), RadioGroupOpcao);
    RbInicial->setObjectName(QStringLiteral("RbInicial"));
    RbParcial = new QRadioButton(QStringLiteral("Parcial"), RadioGroupOpcao);
    RbParcial->setObjectName(QStringLiteral("RbParcial"));
    RbInicial->setChecked(true);
    auto* opcoes = new QHBoxLayout(RadioGroupOpcao);
    opcoes->addWidget(RbInicial);
    opcoes->addWidget(RbParcial);
    // The option group stays disabled until the description ordering is chosen in the combo,
    // because only that ordering allows a partial search.
    RadioGroupOpcao->setEnabled(false);

    DBGridCID10 = new ui::DBGrid(this);
    DBGridCID10->setObjectName(QStringLiteral("DBGridCID10"));
    DBGridCID10->setItemDelegateForColumn(0, new ColunaOrdem(DBGridCID10));

    BtnConfirma = ui::namedButton(QStringLiteral("&Confirma"), QStringLiteral("BtnConfirma"), this);
    BtnCancelar = ui::namedButton(QStringLiteral("C&ancelar"), QStringLiteral("BtnCancelar"), this);

    auto* busca = new QHBoxLayout;
    auto* colOrdem = new QVBoxLayout;
    colOrdem->addWidget(LbOrdem);
    colOrdem->addWidget(ComboBoxOrdem);
    auto* colBusca = new QVBoxLayout;
    colBusca->addWidget(LbBusca);
    colBusca->addWidget(EditBusca);
    busca->addLayout(colOrdem);
    busca->addLayout(colBusca, 1);
    busca->addWidget(RadioGroupOpcao);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnConfirma);
    botoes->addWidget(BtnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1);
    layout->addLayout(busca);
    layout->addWidget(DBGridCID10, 1);
    layout->addLayout(botoes);

    setTabOrder(ComboBoxOrdem, EditBusca);
    setTabOrder(EditBusca, RbInicial);
    setTabOrder(RbInicial, RbParcial);
    setTabOrder(RbParcial, DBGridCID10);
    setTabOrder(DBGridCID10, BtnConfirma);
    setTabOrder(BtnConfirma, BtnCancelar);

    // Matches case-insensitively through UPPER on both sides, with the search text parameter
    // supplied by PesquisaParcial with its wildcards. Results come in description order using the
    // PTBR collation.
    QryCID10.SQL << QStringLiteral(
        "SELECT CID10, OPC, CAP, CAT, SUBCAT, DESCR, RESTRSEXO FROM CID10 WHERE UPPER(DESCR) like UPPER(:TEXTO) "
        "ORDER BY DESCR COLLATE PTBR");
    // A calculated text field of length 10, filled on each row from RESTRSEXO by OnCalcFields.
    QryCID10.AddCalcField(QStringLiteral("DscSexo"), db::FieldType::Text, 10);
    QryCID10.OnCalcFields = [](db::DataSet& ds) {
        ds[QStringLiteral("DscSexo")].SetAsString(common::DescricaoSexoCID(ds[QStringLiteral("RESTRSEXO")].AsString()));
    };
    // Labels and the code mask are applied on every open of the query, because each partial search
    // reopens it.
    QryCID10.AfterOpen = [](db::DataSet& ds) { PreparaCampos(ds); };
    DtsQryCID10.SetDataSet(&QryCID10);

    on(ComboBoxOrdem, &QComboBox::activated, &TFrmCID10::ComboBoxOrdemChange);
    on(EditBusca, &common::EditMaiusculo::textoDigitado, &TFrmCID10::EditBuscaChange);
    on(RbInicial, &QRadioButton::clicked, &TFrmCID10::RadioGroupOpcaoClick);
    on(RbParcial, &QRadioButton::clicked, &TFrmCID10::RadioGroupOpcaoClick);
    on(BtnConfirma, &QPushButton::clicked, &TFrmCID10::BtnConfirmaClick);
    SetButtonModalResult(BtnCancelar, mrCancel);
    BindEsc(BtnCancelar);
}

void TFrmCID10::FormShow() {
    ui::WaitCursor espera;
    db::Table& tabela = sessao_.TbCID10;
    // Marks the table as being in a choice. Only BtnConfirmaClick resets it to 0, so closing by
    // Cancel, Esc or OK leaves it at 1.
    tabela.Tag = 1;
    // The picture is optional: without it the grid takes its room.
    Image1->setVisible(
        Image1->LoadFromFile(QDir(sessao_.DiretorioPrograma).filePath(QStringLiteral("img/img_cid10.jpg"))));
    // The form's own Tag chooses the mode: 1 is a choice, with Confirma bound to Enter. Any other
    // value is a consultation, where the cancel button becomes "OK" and Enter closes the form.
    if (Tag == 1) {
        SetCaption(QStringLiteral("Vesk - Caracterizar Doença - CID-10 Código Internacional de Doenças"));
        BtnConfirma->setVisible(true);
        BindEnter(BtnConfirma);
    } else {
        SetCaption(QStringLiteral("Vesk - Consulta - CID-10 Código Internacional de Doenças"));
        BtnConfirma->setVisible(false);
        BtnCancelar->setText(QStringLiteral("OK"));
        BindEnter(BtnCancelar);
    }
    if (!tabela.Active())
        tabela.Open();
    // Applied to the table as well as the query, even when the table was already open, because the
    // query's AfterOpen hook does not cover the table.
    PreparaCampos(tabela);
    DBGridCID10->SetDataSource(&sessao_.DtsCID10);
    DBGridCID10->SetColumns(Colunas(true));
    common::MontaComboOrdem(tabela, *ComboBoxOrdem, QStringLiteral("CID10"));
    EditBusca->setFocus();
}

void TFrmCID10::FormClose() {
    // Drops the last partial result. The next partial search reopens the query with new text.
    QryCID10.Close();
    // The table serves other forms after this one: its cursor and order are left, its events are not.
    DBGridCID10->SetDataSource(nullptr);
}

void TFrmCID10::FormKeyDown(int& key, Qt::KeyboardModifiers /*shift*/) {
    // In "Parcial" Enter in the search edit runs the search instead of confirming.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Parcial() && focusWidget() == EditBusca) {
        // Zeroing the by-reference key consumes the Enter, so the search runs in its place.
        key = 0;
        run([this] { PesquisaParcial(); });
    }
}

bool TFrmCID10::Parcial() const { return RbParcial->isChecked(); }

void TFrmCID10::ComboBoxOrdemChange() {
    const QString rotulo = ComboBoxOrdem->currentText();
    // Reorders the shared table by the chosen label. The order stays after the form closes.
    common::OrdenaPorRotulo(sessao_.Msg(), sessao_.TbCID10, rotulo);
    DBGridCID10->SetColumns(Colunas(rotulo != RotuloDescricao));
    EditBusca->clear();
    const bool descricao = rotulo == RotuloDescricao;
    RadioGroupOpcao->setEnabled(descricao);
    // Leaving the description ordering while "Parcial" is checked returns to "Inicial". The
    // handler is called directly because setChecked does not emit clicked, and the call puts the
    // grid back on the table.
    if (!descricao && Parcial()) {
        RbInicial->setChecked(true);
        RadioGroupOpcaoClick();
    }
}

void TFrmCID10::EditBuscaChange() {
    if (Parcial())
        return;  // the list follows Enter, not every keystroke
    // Positions the table on each keystroke, following its current ordering.
    common::BuscaIncremental(sessao_.TbCID10, QString(), EditBusca->text());
}

void TFrmCID10::RadioGroupOpcaoClick() {
    if (Parcial()) {
        // While "Parcial" is checked, the grid shows the query and the ordering combo is locked,
        // because the query has its own fixed description order.
        DBGridCID10->SetDataSource(&DtsQryCID10);
        ComboBoxOrdem->setEnabled(false);
    } else {
        DBGridCID10->SetDataSource(&sessao_.DtsCID10);
        ComboBoxOrdem->setEnabled(true);
    }
    DBGridCID10->SetColumns(Colunas(ComboBoxOrdem->currentText() != RotuloDescricao));
}

void TFrmCID10::PesquisaParcial() {
    // Blank or whitespace-only text leaves the current list as it is. Otherwise "FEBRE" becomes
    // the parameter "%FEBRE%".
    const QString texto = EditBusca->text().trimmed();
    if (texto.isEmpty())
        return;
    ui::WaitCursor espera;
    QryCID10.Close();
    QryCID10.ParamByName(QStringLiteral("TEXTO")).SetAsString(u'%' + texto + u'%');
    QryCID10.Open();
    // The query is ordered by description, so DESCR leads and gets the painted column.
    DBGridCID10->SetColumns(Colunas(false));
}

void TFrmCID10::BtnConfirmaClick() {
    db::Table& tabela = sessao_.TbCID10;
    const auto nenhum = [this] {
        EditBusca->setFocus();
        sessao_.Msg().MsgAbortaUsuario(QStringLiteral("operação abortada. Não foi selecionado nenhum Registro."));
    };
    if (Parcial()) {
        // The callers read the table's row: it must stand on the disease chosen in the list.
        if (!QryCID10.Active() || QryCID10.IsEmpty())
            nenhum();
        // The chosen code is looked up in the shared table, and a code not found there takes the
        // same "nothing selected" path as an empty list.
        if (!tabela.Locate(QStringLiteral("CID10"), {QryCID10.FieldByName(QStringLiteral("CID10")).AsString()}))
            nenhum();
    } else if (tabela.IsEmpty()) {
        nenhum();
    }
    // Only a confirmed choice reaches this reset of the table's marker, which callers read as a
    // confirmation.
    tabela.Tag = 0;
    SetModalResult(mrOk);
}

}  // namespace catalogs

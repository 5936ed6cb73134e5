/*
 * Runs the check made before a new company, workplace, supplier, employee, CBO or CNAE record is
 * added. The constructor turns the caption into a Tipo. FormCreate builds the widgets and shapes
 * the edit for that Tipo, with a document-kind radio group only for the three document registers.
 * BtnOkClick reads Numero once and runs the checks for the Tipo. A refusal goes through recusa,
 * and a declined question throws ui::Abort. mrOk is set only when every check returns without an
 * exception. ChecaDocumento runs the dialog modally and reads the number and kind after it closes.
 */
#include "common/UChecdoc.h"

#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Mensagens.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Image.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WaitCursor.h"

namespace common {

namespace {

// Per document kind: the label text, the edit mask, and the filler text put into the edit when the
// kind is chosen.
struct Mascara {
    const char* prompt;
    const char* mascara;
    const char* vazio;
};
// CPF, CNPJ, CEI.
constexpr Mascara kDocumentos[] = {
    {"Informe Nº CPF", "999.999.999-99;0; ", "00000000000"},
    {"Informe Nº CNPJ", "99.999.999/9999-99;0; ", "00000000000000"},
    {"Informe Nº CEI", "99.999.99999/9-9;0; ", "000000000000"},
};
// Indexed by TipoDocto in the same order as kDocumentos: 0 CPF, 1 CNPJ, 2 CEI.
const char* const kNomesTipo[] = {"CPF", "CNPJ", "CEI"};

// A stored document compared by its digits, however it was typed in.
QString soDigitosSql(const QString& coluna) {
    // Strips dots, slashes, hyphens and spaces from the stored column inside the query, so a row
    // stored as "12.345.678/0001-90" matches the typed "12345678000190". The column name goes in
    // as text, so only literal column names are passed.
    return QStringLiteral("replace(replace(replace(replace(%1,'.',''),'/',''),'-',''),' ','')").arg(coluna);
}

}  // namespace

TFrmChecdoc::TFrmChecdoc(ui::Context& context, Sessao& sessao, const QString& caption)
    : ui::Form(context, QStringLiteral("FrmChecdoc")), sessao_(sessao), caption_(caption) {
    const QString c = caption;
    // Captions are compared exactly; any other caption leaves tipo_ at Outro.
    if (c == QStringLiteral("Vesk - Empresa - Novo"))
        tipo_ = Tipo::Empresa;
    else if (c == QStringLiteral("Vesk - Posto de Trabalho - Novo"))
        tipo_ = Tipo::Posto;
    else if (c == QStringLiteral("Vesk - Fornecedor - Novo"))
        tipo_ = Tipo::Fornecedor;
    else if (c == QString::fromUtf8("Vesk - Funcionário - Novo"))
        tipo_ = Tipo::Funcionario;
    else if (c == QStringLiteral("Vesk - CBO - Novo"))
        tipo_ = Tipo::CBO;
    else if (c == QStringLiteral("Vesk - CNAE - Novo"))
        tipo_ = Tipo::CNAE;
}

void TFrmChecdoc::FormCreate() {
    SetCaption(caption_);
    SetBorderStyle(BorderStyle::Dialog);
    SetKeyPreview(true);
    auto* layout = new QHBoxLayout(this);
    ImageAtend1 = new ui::Image(this);
    ImageAtend1->setObjectName(QStringLiteral("ImageAtend1"));
    const QString imagem = sessao_.Pastas().programFolder + QStringLiteral("img/img_atend_01.jpg");
    // The picture is optional; the widget is hidden when the file is missing.
    if (QFile::exists(imagem))
        ImageAtend1->LoadFromFile(imagem);
    else
        ImageAtend1->hide();
    layout->addWidget(ImageAtend1);

    auto* coluna = new QVBoxLayout;
    LbTitulo = new QLabel(QString::fromUtf8("Novo funcionário"), this);
    LbTitulo->setObjectName(QStringLiteral("LbTitulo"));
    LbTitulo->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    coluna->addWidget(LbTitulo);

    RadioTipoDocto = new QGroupBox(QStringLiteral("Tipo de documento"), this);
    RadioTipoDocto->setObjectName(QStringLiteral("RadioTipoDocto"));
    auto* radios = new QHBoxLayout(RadioTipoDocto);
    tipos = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(kNomesTipo[i]), RadioTipoDocto);
        r->setObjectName(QStringLiteral("RadioTipoDocto%1").arg(i));
        tipos->addButton(r, i);
        radios->addWidget(r);
    }
    // CNPJ starts checked, and TipoDocto falls back to it as well.
    tipos->button(1)->setChecked(true);
    coluna->addWidget(RadioTipoDocto);

    LbDocto = new QLabel(QString::fromUtf8("Informe Nº CNPJ"), this);
    LbDocto->setObjectName(QStringLiteral("LbDocto"));
    coluna->addWidget(LbDocto);
    MaskEdNroDocto = new ui::MaskEdit(this);
    MaskEdNroDocto->setObjectName(QStringLiteral("MaskEdNroDocto"));
    // Eighteen characters fit the longest mask, the CNPJ one "99.999.999/9999-99".
    MaskEdNroDocto->setMaxLength(18);
    coluna->addWidget(MaskEdNroDocto);

    auto* botoes = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("&Confirma"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    coluna->addLayout(botoes);
    layout->addLayout(coluna);

    // The document registers take the CNPJ mask through RadioTipoDoctoClick. CBO and CNAE get
    // fixed masks and no kind choice. The employee and Outro registers keep an unmasked RG edit.
    switch (tipo_) {
    case Tipo::Empresa:
    case Tipo::Posto:
    case Tipo::Fornecedor:
        LbTitulo->hide();
        RadioTipoDoctoClick();
        break;
    case Tipo::CBO:
        LbTitulo->setText(QStringLiteral("Novo CBO"));
        LbDocto->setText(QString::fromUtf8("Código CBO"));
        MaskEdNroDocto->SetEditMask(QStringLiteral("9999-99;0; "));
        MaskEdNroDocto->setFixedWidth(80);
        RadioTipoDocto->hide();
        break;
    case Tipo::CNAE:
        LbTitulo->setText(QStringLiteral("Novo CNAE"));
        LbDocto->setText(QString::fromUtf8("Código CNAE"));
        MaskEdNroDocto->SetEditMask(QStringLiteral("9999-9;0; "));
        MaskEdNroDocto->setFixedWidth(80);
        RadioTipoDocto->hide();
        break;
    case Tipo::Funcionario:
    case Tipo::Outro:
        LbDocto->setText(QString::fromUtf8("Informe Nº do RG"));
        RadioTipoDocto->hide();
        break;
    }

    BindEnter(BtnOk);
    BindEsc(BtnCancelar);
    // Cancel closes with mrCancel directly. Confirm closes only through BtnOkClick, after the
    // checks.
    SetButtonModalResult(BtnCancelar, mrCancel);
    on(tipos, &QButtonGroup::idClicked, &TFrmChecdoc::RadioTipoDoctoClick);
    on(BtnOk, &QPushButton::clicked, &TFrmChecdoc::BtnOkClick);
    MaskEdNroDocto->setFocus();
}

// An unchecked group (-1) counts as CNPJ, so indexing kDocumentos and kNomesTipo stays within 0 to
// 2.
int TFrmChecdoc::TipoDocto() const { return tipos->checkedId() < 0 ? 1 : tipos->checkedId(); }

void TFrmChecdoc::RadioTipoDoctoClick() {
    // Switching kind refills the edit with the new kind's filler, which discards any digits
    // already typed.
    const Mascara& m = kDocumentos[TipoDocto()];
    LbDocto->setText(QString::fromUtf8(m.prompt));
    MaskEdNroDocto->SetEditMask(QString::fromLatin1(m.mascara));
    MaskEdNroDocto->SetText(QString::fromLatin1(m.vazio));
}

QString TFrmChecdoc::Numero() const {
    const QString texto = MaskEdNroDocto->Text().trimmed();
    if (tipo_ == Tipo::Funcionario || tipo_ == Tipo::Outro)
        return texto.toUpper();
    return SoNumeros(texto);
}

void TFrmChecdoc::FormKeyPress(QChar& key) {
    // Only digits, letters and the backspace reach the number.
    if (key.isLetterOrNumber() || key == QChar(8) || key == QChar(13) || key == QChar(27))
        return;
    key = QChar();
}

bool TFrmChecdoc::zeros(const QString& numero) const {
    // True when the number is exactly the kind's filler, meaning the edit was left as it started.
    // confirmaDocumento then accepts it without any lookup.
    return numero == QString::fromLatin1(kDocumentos[TipoDocto()].vazio);
}

void TFrmChecdoc::recusa(const QString& mensagem) {
    // The refused number selected: typing the right one replaces it.
    MaskEdNroDocto->setFocus();
    // The edit is focused and selected before the message, so the user sees which text was
    // refused.
    MaskEdNroDocto->selectAll();
    sessao_.Msg().MsgAbortaUsuario(mensagem);
}

void TFrmChecdoc::confirmaFuncionario(const QString& rg) {
    if (rg.isEmpty())
        recusa(QString::fromUtf8("é obrigatório o preenchimento do Nº do R.G."));
    db::Table& clientes = sessao_.Compartilhada(QStringLiteral("TbClientes"));
    // The company is the shared TbClientes row, or 0 when that table is closed or empty.
    const int empresa = clientes.Active() && !clientes.IsEmpty() ? clientes[QStringLiteral("CodCli")].AsInteger() : 0;
    db::Database& banco = sessao_.Banco();
    // The three lookups run in order: the same RG in this company, an active holder in any
    // company, then any holder at all, which only asks. ORDER BY CodCli makes each message name
    // the lowest company code.
    if (!banco.select(QStringLiteral("SELECT CodFunc FROM FUNCIONA WHERE CodCli = ? AND NroRG = ?"), {empresa, rg})
             .rows.isEmpty())
        recusa(QString::fromUtf8(
            "operação abortada. Informamos que este R.G já foi cadastrado nesta empresa. Favor verificar"));
    // An active holder anywhere refuses, whichever company comes first; a dismissed one only asks.
    const db::ResultSet ativo = banco.select(
        QStringLiteral("SELECT CodCli FROM FUNCIONA WHERE NroRG = ? AND Status = '0' ORDER BY CodCli"), {rg});
    // Rows with Status '0' are the ones the message calls active.
    if (!ativo.rows.isEmpty())
        recusa(QString::fromUtf8("operação abortada. Informamos que este R.G já foi cadastrado na empresa ( ") +
               ativo.rows.first().first().toString() +
               QString::fromUtf8(") e o funcionário está Em Atividade. Favor verificar"));
    const db::ResultSet demitido =
        banco.select(QStringLiteral("SELECT CodCli FROM FUNCIONA WHERE NroRG = ? ORDER BY CodCli"), {rg});
    if (!demitido.rows.isEmpty() &&
        !sessao_.Msg().PerguntaUsuario(QString::fromUtf8("Informamos que este R.G já foi cadastrado na empresa ( ") +
                                       demitido.rows.first().first().toString() +
                                       QString::fromUtf8(") e o funcionário foi demitido. Deseja prosseguir ?")))
        throw ui::Abort();
}

void TFrmChecdoc::confirmaDocumento(const QString& numero) {
    const int tipo = TipoDocto();
    const QString nome = QString::fromLatin1(kNomesTipo[tipo]);
    db::Database& banco = sessao_.Banco();
    // Supplier path: an empty number is refused and the untouched filler is accepted. CPF and CNPJ
    // check digits are validated, and an existing supplier with the same digits is refused.
    if (tipo_ == Tipo::Fornecedor) {
        if (numero.isEmpty())
            recusa(QString::fromUtf8("Operação Abortada. Por favor, informe o Nº do C.N.P.J"));
        if (zeros(numero))
            return;
        // CEI (kind 2) gets no check-digit validation.
        if (tipo == 0)
            sessao_.Msg().ValidaCPF(numero);
        else if (tipo == 1)
            sessao_.Msg().ValidaCNPJ(numero);
        if (!banco.select(QStringLiteral("SELECT CodFor FROM FORNECED WHERE %1 = ?").arg(soDigitosSql("NroDocto")),
                          {numero})
                 .rows.isEmpty())
            recusa(QStringLiteral("o ") + nome + QString::fromUtf8(" digitado já existe no seu cadastro. Favor verificar.!"));
        return;
    }
    if (numero.isEmpty())
        recusa(QString::fromUtf8("é obrigatório o preenchimento do Número do Documento"));
    if (zeros(numero))
        return;
    if (tipo == 0)
        sessao_.Msg().ValidaCPF(numero);
    else if (tipo == 1)
        sessao_.Msg().ValidaCNPJ(numero);
    // Only a new company looks for duplicates, and a duplicate asks rather than refuses. A
    // workplace passes with validation alone.
    if (tipo_ == Tipo::Empresa &&
        !banco.select(QStringLiteral("SELECT CodCli FROM CLIENTES WHERE %1 = ?").arg(soDigitosSql("NroDocto")), {numero})
             .rows.isEmpty() &&
        !sessao_.Msg().PerguntaUsuario(QStringLiteral("Informamos que este ") + nome + QStringLiteral(" : ") + numero +
                                       QString::fromUtf8(" já consta no Sistema. Deseja realmente cadastrar outra "
                                                         "Empresa com mesmo ") +
                                       nome + QStringLiteral(" ?")))
        throw ui::Abort();
}

void TFrmChecdoc::BtnOkClick() {
    // The wait cursor stays up through the lookups and any message or question they raise.
    ui::WaitCursor espera;
    const QString numero = Numero();
    switch (tipo_) {
    case Tipo::Funcionario:
        confirmaFuncionario(numero);
        break;
    case Tipo::Empresa:
    case Tipo::Posto:
    case Tipo::Fornecedor:
        confirmaDocumento(numero);
        break;
    case Tipo::CBO:
        if (numero.isEmpty())
            recusa(QString::fromUtf8("é obrigatório o preenchimento do novo CBO"));
        // The CBO digits are compared directly with CodCBO: mask "9999-99" gives six digits after
        // SoNumeros.
        if (!sessao_.Banco().select(QStringLiteral("SELECT CodCBO FROM CBO WHERE CodCBO = ?"), {numero}).rows.isEmpty())
            recusa(QString::fromUtf8("o CBO digitado já existe no seu cadastro. Favor verificar.!"));
        break;
    case Tipo::CNAE:
        if (numero.isEmpty())
            recusa(QString::fromUtf8("é obrigatório o preenchimento do novo CNAE"));
        if (!sessao_.Banco().select(QStringLiteral("SELECT CodCNAE FROM CNAE WHERE CodCNAE = ?"), {numero}).rows.isEmpty())
            recusa(QString::fromUtf8("o CNAE digitado já existe no seu cadastro. Favor verificar.!"));
        break;
    case Tipo::Outro:
        // Outro accepts any number without a check.
        break;
    }
    // Reached only when no check threw.
    SetModalResult(mrOk);
}

std::optional<Sessao::DocumentoNovo> ChecaDocumento(Sessao& sessao, const QString& caption) {
    auto dialogo = ui::Form::create<TFrmChecdoc>(sessao.Contexto(), sessao, caption);
    if (dialogo->ShowModal() != ui::Form::mrOk)
        return std::nullopt;
    // For CBO, CNAE and employee registers the radio group is hidden, so the kind returned is the
    // default 1.
    return Sessao::DocumentoNovo{dialogo->Numero(), dialogo->TipoDocto()};
}

}  // namespace common

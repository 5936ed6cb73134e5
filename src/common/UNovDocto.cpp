/*
 * Asks who owes a new financial document in two steps: a dialog with a two-item list (provider at
 * index 0, client company at index 1), then a search over the matching table. EscolheTipoDevedor
 * shows the dialog and returns the chosen index. EscolheDevedor stores that index in the session's
 * TipoClienteDocto before the search runs. For providers it narrows the table only while the
 * search is open.
 */
#include "common/UNovDocto.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/Sessao.h"
#include "common/USearch.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace common {

namespace {

// A list chosen by mouse or arrows only: typed characters and Delete change nothing.
class ListaSemDigitacao : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // Only navigation keys and F4 reach the combo's own handling. Every other key is ignored so it
    // propagates to the form, where Enter and Esc act, and typed letters cannot jump to an item.
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_F4:
            QComboBox::keyPressEvent(e);
            return;
        default:
            e->ignore();  // Enter and Esc go on to the form
        }
    }
};

}  // namespace

TFrmNovDocto::TFrmNovDocto(ui::Context& context) : ui::Form(context, QStringLiteral("FrmNovDocto")) {}

void TFrmNovDocto::FormCreate() {
    SetCaption(u("Vesk - Conta Receber - Novo Registro"));
    SetBorderStyle(BorderStyle::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(u("Tipo do Cliente"), this));
    ComboBTipoCliente = new ListaSemDigitacao(this);
    ComboBTipoCliente->setObjectName(QStringLiteral("ComboBTipoCliente"));
    // The item order is the returned value: index 0 is a provider and index 1 a client company, as
    // EscolheDevedor reads it.
    ComboBTipoCliente->addItems({u("Prestadoras"), u("Empresas")});
    linha->addWidget(ComboBTipoCliente, 1);
    layout->addLayout(linha);
    const BotoesConfirma botoes = MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    // Only this sets mrOk; any other close makes EscolheTipoDevedor return nullopt.
    on(BtnOk, &QPushButton::clicked, [this] { SetModalResult(mrOk); });
}

// Reset on every show, so a reopened dialog starts on "Empresas" whatever was picked last time.
void TFrmNovDocto::FormShow() { ComboBTipoCliente->setCurrentIndex(1); }

std::optional<int> EscolheTipoDevedor(Sessao& sessao) {
    auto dialogo = ui::Form::create<TFrmNovDocto>(sessao.Contexto());
    if (dialogo->ShowModal() != ui::Form::mrOk)
        return std::nullopt;
    return dialogo->ComboBTipoCliente->currentIndex();
}

bool EscolheDevedor(Sessao& sessao) {
    const std::optional<int> tipo = EscolheTipoDevedor(sessao);
    if (!tipo)
        return false;
    sessao.TipoClienteDocto = *tipo;
    // Kind 1 searches the shared company table under entry 22, which offers maintenance; kind 0
    // goes to the providers.
    if (*tipo == 1)
        return PesquisaTabela(sessao, sessao.Compartilhada(QStringLiteral("TbClientes")), 22, u("Empresa"),
                              QStringLiteral("Nome"), QStringLiteral("CodCli")) == 1;
    // The installation's own provider (code 1) never owes: hidden for the search, the filter put back after.
    db::Table& prestadoras = sessao.TbPrestadoras;
    const QString filtro = prestadoras.Filter();
    const bool filtrada = prestadoras.Filtered();
    // The guard runs on every exit from here, including an exception out of PesquisaTabela. It
    // reads the current provider before putting the filter back, because changing the filter can
    // move the cursor; Locate then returns to that provider.
    const auto restaura = qScopeGuard([&] {
        // The provider the search stood on stays current for the form that opens next.
        const QVariant escolhida =
            prestadoras.Active() && !prestadoras.IsEmpty() ? prestadoras[QStringLiteral("CodPrestadora")].Value() : QVariant();
        prestadoras.SetFilter(filtro);
        prestadoras.SetFiltered(filtrada);
        if (escolhida.isValid())
            prestadoras.Locate(QStringLiteral("CodPrestadora"), {escolhida});
    });
    // Opened if needed so the filter and search work on loaded rows; the table is left open
    // afterwards.
    if (!prestadoras.Active())
        prestadoras.Open();
    prestadoras.SetFilter(QStringLiteral("CodPrestadora > 1"));
    prestadoras.SetFiltered(true);
    return PesquisaTabela(sessao, prestadoras, 2, u("Prestadora"), QStringLiteral("Nome"),
                          QStringLiteral("CodPrestadora")) == 1;
}

}  // namespace common

/*
 * Shared behaviour of the company's one-row dialogs. Construction builds a DetalheDaEmpresa over
 * the dialog's table and the company table. FormCreate routes the OK button to Confirma, which
 * pushes pending input, runs VerificaGravacao, then calls the virtual Grava, so subclasses replace
 * the save step while the checks still come first. FormShow sets Tag from the table's state before
 * the base show and the AoMostrar hook. The combo and calendario helpers lay controls into a
 * ControlBuilder grid.
 */
#include "registers/DialogoEmpresa.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/Sessao.h"
#include "common/UCalend.h"
#include "platform/db/Table.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/WaitCursor.h"
#include "registers/regras/BlocoCadastros.h"
#include "registers/regras/DetalheEmpresa.h"

namespace registers {

DialogoEmpresa::DialogoEmpresa(ui::Context& context, common::Sessao& sessao, const QString& nomeFormulario,
                               db::Table& tabela, const QString& nomeRegistro)
    : FormCadastro(context, sessao, nomeFormulario, tabela, nomeRegistro),
      detalhe_(std::make_unique<DetalheDaEmpresa>(tabela, sessao.Cadastros().TbClientes)) {}

DialogoEmpresa::~DialogoEmpresa() = default;

db::DataSet& DialogoEmpresa::empresa() const { return sessao().Cadastros().TbClientes; }

void DialogoEmpresa::FormCreate() {
    FormCadastro::FormCreate();
    // The dialogs save more than the row: "&Confirma" runs this class's save instead of the plain post.
    QObject::disconnect(BtnOk, &QPushButton::clicked, this, nullptr);
    on(BtnOk, &QPushButton::clicked, &DialogoEmpresa::Confirma);
}

void DialogoEmpresa::FormShow() {
    ui::WaitCursor ampulheta;
    // Tag is set before FormCadastro::FormShow so the base show and AoMostrar can already read
    // Novo(): the insert state gives 0, any other state 1.
    Tag = tabela().State() == db::dsInsert ? 0 : 1;
    FormCadastro::FormShow();
    AoMostrar();
}

void DialogoEmpresa::Confirma() {
    if (EmEdicao(tabela())) {
        // Text still in the edits goes into the fields first, so VerificaGravacao checks what was
        // typed.
        emit DtsTabela.updateData();
        VerificaGravacao();
        Grava();
    }
    // A row that is not being edited closes the dialog with mrOk, with no checks and no save.
    SetModalResult(mrOk);
}

void DialogoEmpresa::Grava() { tabela().Post(); }

ui::DBComboBox* DialogoEmpresa::combo(ui::ControlBuilder& b, const QString& campo, const QString& controle,
                                      const QString& rotulo, const QStringList& itens) {
    QGridLayout* grid = b.grid();
    // The control takes the grid's next free row: the label in column 0, the combo across columns
    // 1 and 2. b.row() is then called so the builder moves past it.
    const int linha = grid->rowCount();
    auto* c = new ui::DBComboBox(&DtsTabela, campo, itens, 0, Painel());
    c->setObjectName(controle);
    auto* l = new QLabel(rotulo, Painel());
    l->setBuddy(c);
    grid->addWidget(l, linha, 0);
    grid->addWidget(c, linha, 1, 1, 2);
    b.row();
    return c;
}

QPushButton* DialogoEmpresa::calendario(ui::ControlBuilder& b, const QString& campo, const QString& nome,
                                        const QString& sufixo) {
    QPushButton* calend = b.button(QStringLiteral("Calend"), nome).beside().align(Qt::AlignLeft);
    calend->setFocusPolicy(Qt::NoFocus);
    on(calend, &QPushButton::clicked, [this, campo, sufixo] {
        // A browsed row is put into edit first, so the chosen date can be written into the field.
        if (tabela().State() == db::dsBrowse)
            tabela().Edit();
        common::PedeDataCampo(sessao().Contexto(), sessao().Relogio(), tabela()[campo], sufixo);
    });
    return calend;
}

}  // namespace registers

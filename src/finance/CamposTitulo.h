#pragma once

#include <QString>

#include <initializer_list>
#include <memory>

class QGridLayout;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace common {
class CampoBusca;
class FormCadastro;
class Sessao;
}  // namespace common
namespace db {
class DataSource;
class Table;
}  // namespace db
namespace ui {
class ControlBuilder;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
}  // namespace ui

namespace finance {

class BlocoFinanceiro;

// The rows the title forms (payables, receivables, movements, invoices) lay alike on their builders.

// The tables the form's controls are laid over or list from, opened where they are closed.
void AbreFechadas(std::initializer_list<db::Table*> tabelas);

// The grid of the form's own controls on its panel, edge to edge.
QGridLayout* GradeTitulo(QWidget* painel);

// The debtor's code (`campoCodigo`, read-only, "Cliente") with its name, then its document and phone, shown by
// the form.
struct DevedorTitulo {
    QLineEdit* EdRazaoSocial = nullptr;
    QLineEdit* EdNroDocto = nullptr;
    QLineEdit* EdFone = nullptr;
};
DevedorTitulo MontaDevedorTitulo(ui::ControlBuilder& b, const QString& campoCodigo);

// A date of the title ("DBEd" + `campo`, masked) with its "Calend" button ("Btn" + `campo`), which puts the title
// in edit and asks the date (`sufixo` of the calendar's caption).
struct DataTitulo {
    ui::DBEdit* Edit = nullptr;
    QPushButton* Calend = nullptr;
};
DataTitulo MontaDataTitulo(common::FormCadastro& form, ui::ControlBuilder& b, const QString& campo,
                           const QString& rotulo, const QString& sufixo);

// "Conta Bancária": the title's bank account from the session's accounts, across `colunas` grid columns.
ui::DBLookupComboBox* MontaContaBancaria(ui::ControlBuilder& b, BlocoFinanceiro& financeiro, QObject* dono,
                                         int colunas);

// "Centro de Custo": the title's cost centre, typed or searched.
std::unique_ptr<common::CampoBusca> MontaCentroCusto(common::Sessao& sessao, ui::ControlBuilder& b);

// The slip's instruction and the note (also printed on the invoice), both of the title's note table (`nota`).
ui::DBMemo* MontaNotaBoleto(ui::ControlBuilder& b, db::DataSource* nota, QWidget* pai);

// The output button's caption for the output chosen in "O que deseja fazer" (`indice` of the `opcoes` first ones:
// invoice, slip, receipt, cancellation).
void LegendaSaida(QPushButton* botao, int indice, int opcoes);

// "Usuário" (the form shows the name of the row's `CodUsuario`) and the read-only "Cadastro".
QLineEdit* MontaCadastro(ui::ControlBuilder& b);

}  // namespace finance

#pragma once

#include <QDate>
#include <QString>

#include <functional>

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {
class Credenciais;
class Mensagens;
class PassoDesfazivel;
}  // namespace common
namespace db {
class Connection;
class DataSet;
}  // namespace db
namespace ui {
class Image;
}

namespace common {

// The rows an operation reads and changes: the current company and workplace, and the company form's
// administrative row; what no form offers stays null (an operation that needs it then fails with an
// error instead of guessing).
struct ConfirmDados {
    db::DataSet* TbClientes = nullptr;  // the current company (CodCli, PPRA of the contract)
    db::DataSet* TbCliAdAdm = nullptr;  // its administrative row: planning kind and PPRA/PCMSO dates
    db::DataSet* TbPostoTra = nullptr;  // the current workplace
    // The workplace form is open: a new PPRA or PCMSO is the workplace's, not the company's.
    bool PostoTraAberto = false;
    // Steps that belong to the forms' own lists, called with the date being removed when the form set them:
    // the company's last engineer period (or the workplace's engineer list) and its last responsible-doctor
    // period lose their start and end dates when they start on that date.
    std::function<void(const QDate&)> LiberaEngenheiroPPRA;
    std::function<void(const QDate&)> LiberaMedicoPCMSO;
};

// What the confirmation needs of the program; the main window fills it.
struct ConfirmEnv {
    ui::Context& context;
    const common::Mensagens& mensagens;
    // The one check of a user name and password (hashes, deactivated users, growing delay).
    common::Credenciais& credenciais;
    db::DataSet& usuarios;  // an open view of the users table, free to move
    // The company table's connection: the planning statements join its transaction.
    db::Connection& conexao;
    QString NomeUsuarioLogado;
    QString DiretorioPrograma;  // base of the picture "img/img_entr.jpg"
    int& ResultadoSeguranca;    // 1 from the show, 0 once confirmed
    ConfirmDados dados;
};

// What a confirmation gives the caller, read right after the dialog closes.
struct ResultadoConfirm {
    bool Confirmado = false;
    int UsuarioConfirmado = 0;  // CodUsuario of the user who confirmed (new dates are recorded as theirs)
    // 1 a new PPRA/PCMSO: the caller archives the planning and clears its dates; 2 the dates were removed.
    int AcaoDatasPlanej = 0;
    bool AcaoDatasNoPosto = false;  // AcaoDatasPlanej belongs to the workplace form, else to the company form
    int RazaoLiberada = 0;          // 1: the company's name may be edited
    int ConfirmaBloqueio = 0;       // 1: locking, unlocking or closing confirmed
};

// The security confirmation: a user name and password asked again before an operation that changes what a
// company's documents say or erases history. The operation number is the form's Tag; it decides the
// caption, the right checked on the user typed (who may be another than the one logged in) and the work
// done on confirmation.
class TFrmConfirm : public ui::Form {
    Q_OBJECT
public:
    TFrmConfirm(ui::Context& context, ConfirmEnv& env, QWidget* parent = nullptr);

    static QString Legenda(int operacao);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* EditUsuario;
    QLineEdit* EditSenha;
    ui::Image* Image1;
    QPushButton* BtnConfirma;
    QPushButton* BtnCancelar;

    const ResultadoConfirm& Resultado() const { return resultado_; }

protected:
    void FormShow() override;

private:
    void BtnConfirmaClick();
    void BtnCancelarClick();
    void executa(int operacao, ResultadoConfirm& r);
    void excluiDatasPPRA(bool posto, ResultadoConfirm& r);
    void excluiDatasPCMSO(bool posto, ResultadoConfirm& r);
    void novoPCMSO(ResultadoConfirm& r);
    void liberaAgentes(int codCli, int codPosto, const QDate& data, const QString& aviso);
    void emEdicao(db::DataSet& ds);
    void chama(const std::function<void(const QDate&)>& passoDoChamador, const QDate& data);

    ConfirmEnv& env_;
    ResultadoConfirm resultado_;
    PassoDesfazivel* passo_ = nullptr;  // the attempt's step while it runs
};

}  // namespace common

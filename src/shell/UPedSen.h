#pragma once

#include <QDate>
#include <QString>

#include <functional>

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QObject;
class QPushButton;

namespace common {
class Credenciais;
class Mensagens;
}  // namespace common
namespace db {
class DataSet;
}
namespace os {
class Clock;
}
namespace ui {
class Image;
class MaskEdit;
}  // namespace ui

// What the login needs from the main window, which owns every piece of it for the whole run.
struct LoginEnv {
    ui::Context& context;
    common::Mensagens& mensagens;
    // The logged user's row: a successful login leaves this dataset on it.
    db::DataSet& TbUsuarioConect;
    common::Credenciais& credenciais;
    // The typed date becomes its working date; the computer's clock is never touched.
    os::Clock& clock;
    // Folder of the program, base of "img/img_entr.jpg".
    QString DiretorioPrograma;
    // 1 confirmed, 2 cancelled (the main window's shared dialog result).
    int& RetornoDialogo;
    // Writes the main window's LbUsuario caption (" " + user + ": ").
    std::function<void(const QString&)> SetLbUsuario;
    // The date prompt of the "Calend" button: (date text, caption suffix) -> chosen date text.
    std::function<QString(const QString& dataTexto, const QString& sufixo)> PedeData;
    // Asks the application to end; empty: QCoreApplication::exit(0), queued for the event loop.
    std::function<void()> Termina;
};

// The login dialog: user name, password and the working date.
class TFrmPedSenha : public ui::Form {
    Q_OBJECT
public:
    TFrmPedSenha(ui::Context& context, LoginEnv& env, QWidget* parent = nullptr);
    ~TFrmPedSenha() override;

    static QString Titulo();  // "Vesk® 2008 - Usuário"

    QLineEdit* EditUsuario;
    QLineEdit* EditSenha;
    ui::MaskEdit* MaskEdData;
    QPushButton* BtnCalend;
    QPushButton* BtnOk;
    QPushButton* BtnCancelar;
    QLabel* LbUsuario;
    QLabel* Label2;
    QLabel* LbDtaSistema;
    QLabel* Label6;
    ui::Image* Image_Login;
    ui::Image* ImageImg_Entr;

    QDate DataAoMostrar() const { return dataAoMostrar_; }

protected:
    void FormShow() override;
    void FormClose() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void EditUsuarioEnter(QLineEdit* edit);
    void EditUsuarioExit(QLineEdit* edit);
    void BtnCalendClick();
    void BtnOkClick(QObject* sender);
    void watchFocus(QLineEdit* edit);

    LoginEnv& env_;
    QDate dataAoMostrar_;
    QDate dataDigitada_;
};

// Shows the login modally. Cancelled (RetornoDialogo still 2): asks the application to end and throws
// ui::Abort, so the caller (start-up or F10) stops here.
int PedeSenhaLogin(LoginEnv& env);

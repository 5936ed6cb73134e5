#pragma once

// Small control makers shared by the company form's page files.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/db/DataSet.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "registers/EdicaoPendente.h"
#include "common/Utf8.h"
#include "registers/TiposDocto.h"

namespace registers::cliente {

using common::u;


// A combo storing its item index as one-character text.
inline ui::DBComboBox* combo(const char* nome, db::DataSource* fonte, const char* campo,
                             std::initializer_list<const char*> itens, QWidget* pai) {
    QStringList textos;
    for (const char* i : itens)
        textos << u(i);
    auto* c = new ui::DBComboBox(fonte, QString::fromLatin1(campo), textos, 0, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// A check box over a one-character flag; "0" is ticked unless the field says otherwise.
inline ui::DBCheckBox* caixa(const char* nome, const char* texto, db::DataSource* fonte, const char* campo,
                             QWidget* pai, const char* marcado = "0", const char* desmarcado = "1") {
    auto* c = new ui::DBCheckBox(u(texto), fonte, QString::fromLatin1(campo), QString::fromLatin1(marcado),
                                 QString::fromLatin1(desmarcado), pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Enter in a code edit keeps the focus there (and confirms nothing): the code is checked on leaving.
class FiltroEnter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(alvo, evento);
    }
};

inline void SeguraEnter(QWidget* edit) { edit->installEventFilter(new FiltroEnter(edit)); }

// Esc in the control runs `trata` first; when it took the key (answered true) the form's own Esc is not
// pressed.
class FiltroEsc : public QObject {
public:
    FiltroEsc(QWidget* controle, std::function<bool()> trata) : QObject(controle), trata_(std::move(trata)) {}
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
            trata_())
            return true;
        return QObject::eventFilter(alvo, evento);
    }

private:
    std::function<bool()> trata_;
};

// Runs `entra` when the control takes the focus and `sai` when it loses it.
class FiltroFoco : public QObject {
public:
    FiltroFoco(QWidget* controle, std::function<void()> entra, std::function<void()> sai)
        : QObject(controle), entra_(std::move(entra)), sai_(std::move(sai)) {}
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn && entra_)
            entra_();
        else if (evento->type() == QEvent::FocusOut && sai_)
            sai_();
        return QObject::eventFilter(alvo, evento);
    }

private:
    std::function<void()> entra_, sai_;
};

}  // namespace registers::cliente

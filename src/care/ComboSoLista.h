#pragma once

#include <QComboBox>
#include <QKeyEvent>

namespace care {

// A list chosen from its items only: a typed letter or Delete changes nothing; Enter and Esc reach the form.
class ComboSoLista : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Delete || (!e->text().isEmpty() && e->text().at(0).isPrint())) {
            e->accept();
            return;
        }
        QComboBox::keyPressEvent(e);
    }
};

}  // namespace care

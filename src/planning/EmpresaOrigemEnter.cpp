#include "planning/EmpresaOrigemEnter.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace planning {

namespace {

class EmpresaOrigemEnterFiltro : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* observado, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        // The field handles the key itself (its editing finished: the search); accepted, it goes no further up
        // to the form.
        static_cast<QLineEdit*>(observado)->event(evento);
        evento->accept();
        return true;
    }
};

}  // namespace

void EnterBuscaEmpresa(QLineEdit* codigo) { codigo->installEventFilter(new EmpresaOrigemEnterFiltro(codigo)); }

}  // namespace planning

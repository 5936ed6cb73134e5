#pragma once

#include <QComboBox>
#include <QLineEdit>

// The two controls of a search strip: the order combo and the search edit.
namespace common {

// The order combo: only a choice from the list changes it. Typed characters and the Delete key are
// swallowed, so a stray key never re-orders a large table behind the user's back. `activated` is the
// user's choice; filling it from code emits nothing the handlers listen to.
class ComboOrdem : public QComboBox {
    Q_OBJECT
public:
    explicit ComboOrdem(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The search edit: whatever is typed or pasted reads in upper case. `textoDigitado` follows every change the
// user makes (never a change made from code), with the upper-case text.
class EditMaiusculo : public QLineEdit {
    Q_OBJECT
public:
    explicit EditMaiusculo(QWidget* parent = nullptr);

signals:
    void textoDigitado(const QString& texto);
};

}  // namespace common

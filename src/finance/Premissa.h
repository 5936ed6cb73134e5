#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace common {
class Sessao;
}
namespace db {
class DataSet;
class Table;
}  // namespace db

namespace finance {

// What a button decided from the record its form showed: that it is there, and the values it read (a cheque's
// status, a title's account, an invoice not cancelled). Taken before anything reads the row again; checked once the
// row is held (its edit reads it again, inside the button's unit), before the button writes. A form left open while
// another workstation settled, cancelled or issued the same record then refuses instead of acting on what it last
// showed: the record gone, it says so and `aoSumir` ends the form (it has nothing left to show); a value changed,
// the refusal names the record as it is now and the form shows it so.
class Premissa {
public:
    struct Textos {
        // The refusal for the record as it is now (`agora`), a value of the decision changed.
        std::function<QString(const db::DataSet& agora)> alterado;
        // The refusal when the record is no longer there.
        QString sumiu;
    };

    // `chave`: the field naming the record; `campos`: those the decision read, as `linha` shows them now.
    Premissa(const db::DataSet& linha, const QString& chave, const QStringList& campos, Textos textos,
             std::function<void()> aoSumir);

    // What the form showed of `campo` when its row has been read again since (an edit reads it): the decision
    // expects that value, not the row's.
    Premissa& Mostrado(const QString& campo, const QVariant& valor);
    // The form's own re-read at rest (before its questions): the row read again, then checked. A row gone is
    // refused before the table is read again, so the form never moves onto a neighbour row.
    void ReleEConfere(common::Sessao& sessao, db::Table& linha) const;
    // Refuses (the message, then ui::Abort) unless `agora` is the same record with the decision's values.
    void Confere(common::Sessao& sessao, const db::DataSet& agora) const;
    // The record is gone: says so, ends the form, ends the button.
    [[noreturn]] void Sumiu(common::Sessao& sessao) const;

private:
    QString chave_;
    QVariant valorChave_;
    QStringList campos_;
    QVariantList valores_;
    Textos textos_;
    std::function<void()> aoSumir_;
};

// The decisions of the finance forms' buttons, each naming its record as the clerk knows it.
// A payable, receivable or settled title (`CodDoctoInt`), by its number.
Premissa PremissaTitulo(const db::DataSet& titulo, const QStringList& campos, std::function<void()> aoSumir);
// A cheque (`CodChequeInt`), by its number; refused, it says its status and value now.
Premissa PremissaCheque(const db::DataSet& cheque, const QStringList& campos, std::function<void()> aoSumir);
// An invoice (`CodNFInt`) not cancelled, by its number.
Premissa PremissaNota(const db::DataSet& nota, std::function<void()> aoSumir);

}  // namespace finance

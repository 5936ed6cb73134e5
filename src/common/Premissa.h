#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

namespace db {
class DataSet;
}

namespace common {

class Sessao;

// What a button decided from the record its form showed: that it is there, and the values it read (a cheque's
// status, an attendance not released, a workplace's final date). Taken before anything reads the row again;
// checked once the row is held (its edit reads it again, inside the button's unit), before the button writes. A
// form left open while another workstation changed or removed the same record then refuses instead of acting on
// what it last showed: the record gone, it says so and `aoSumir` ends the form (it has nothing left to show); a
// value changed, the refusal names the record as it is now and the form shows it so.
class Premissa {
public:
    struct Textos {
        // The refusal for the record as it is now (`agora`); `alterados`: the fields of the decision that changed.
        std::function<QString(const db::DataSet& agora, const QStringList& alterados)> alterado;
        // The refusal when the record is no longer there.
        QString sumiu;
    };

    // `chave`: the fields naming the record ("CodCli;CodPosto"); `campos`: those the decision read, as `linha`
    // shows them now.
    Premissa(const db::DataSet& linha, const QString& chave, const QStringList& campos, Textos textos,
             std::function<void()> aoSumir);

    // What the form showed of `campo` when its row has been read again since (an edit reads it): the decision
    // expects that value, not the row's.
    Premissa& Mostrado(const QString& campo, const QVariant& valor);
    // The form's own re-read at rest (before its questions): the row read again, then checked. A row gone is
    // refused without the table moving, so the form never shows, nor acts on, a neighbour row.
    void ReleEConfere(Sessao& sessao, db::DataSet& linha) const;
    // The row held, then checked: put into edit unless already pending (its lock; the edit reads it again). A row
    // gone by then is refused as one gone at rest. Whatever its edit put into edit stays for the caller's undo.
    void SeguraEConfere(Sessao& sessao, db::DataSet& linha) const;
    // Inside the row's own before-edit handler, for a window that lets any of its changes put the row into edit:
    // `regra` (the row's edit rule, which holds `titular`, the row every writer of this one holds first) runs, then
    // the row is read again and checked. Refused, the edit of `titular` that the rule began is given up.
    void ConfereNaEdicao(Sessao& sessao, db::DataSet& linha, db::DataSet& titular,
                         const std::function<void(db::DataSet&)>& regra) const;
    // Refuses (the message, then ui::Abort) unless `agora` is the same record with the decision's values.
    void Confere(Sessao& sessao, const db::DataSet& agora) const;
    // The record is gone: says so, ends the form, ends the button.
    [[noreturn]] void Sumiu(Sessao& sessao) const;

private:
    QStringList chave_;
    QVariantList valoresChave_;
    QStringList campos_;
    QVariantList valores_;
    Textos textos_;
    std::function<void()> aoSumir_;
};

// The refusals for a record named `registro` as the clerk knows it ("O Atendimento 12", "A CAT 2026000111"; `feminino`
// for the article's gender): changed, to be looked at as it is now and pressed again; gone.
Premissa::Textos TextosDoRegistro(const QString& registro, bool feminino = false);

}  // namespace common

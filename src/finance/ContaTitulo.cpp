/*
 * Binds a title's group and sub-account to two queries on the second connection: groups filtered
 * by account type, and sub-accounts by the title's current group. Edit exits and lookup changes
 * both go to the two Exit handlers. Each handler pushes the editor's value into the row, compares
 * it with the last value it saw and acts only on a change. Abre must run first, since it opens the
 * queries and records the starting values; Fecha closes them. verificando_ keeps one handler from
 * running inside another.
 */
#include "finance/ContaTitulo.h"

#include <QScopeGuard>

#include "common/CampoBusca.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/EnterMovesOn.h"

namespace finance {

namespace {

const QString kGrupo = QStringLiteral("CodContaGrupo");
const QString kSub = QStringLiteral("CodContaSub");

}  // namespace

// Both queries use DBConecDBVesk2, not the connection the forms' tables use.
ContaTitulo::ContaTitulo(common::Sessao& sessao, ui::ControlBuilder& b, db::DataSource* titulo,
                         const QString& tipoConta, common::CampoBusca* centroCusto, ui::EnterRule enter)
    : QryContaGru(&sessao.DBConecDBVesk2), QryContaSub(&sessao.DBConecDBVesk2), DtsContaGru(&QryContaGru),
      DtsContaSub(&QryContaSub), sessao_(sessao), fonte_(titulo), centroCusto_(centroCusto) {
    QryContaGru.Name = QStringLiteral("QryContaGru");
    QryContaGru.SQL << QStringLiteral(
        "select CODCONTAGRUPO, DESCRICAO from CONTAGRU where TIPOCONTA = :TIPOCONTA order by DESCRICAO");
    // The account type is bound once here; every later reopen in Abre keeps the same filter.
    QryContaGru.ParamByName(QStringLiteral("TIPOCONTA")).SetAsString(tipoConta);
    QryContaSub.Name = QStringLiteral("QryContaSub");
    QryContaSub.SQL << QStringLiteral(
        "select CODCONTAGRUPO, CODCONTASUB, DESCRICAO, CODCENTROCUSTO from CONTASUB "
        "where CODCONTAGRUPO = :CODCONTAGRUPO order by DESCRICAO");
    DBEdCodContaGrupo = b.field(kGrupo, QStringLiteral("DBEdCodContaGrupo")).label(common::u("Plano de Conta")).width(4)
                            .as<ui::DBEdit>();
    DBLookupCBContaGrupo = b.lookup(kGrupo, QStringLiteral("DBLookupCBContaGrupo"), &DtsContaGru,
                                    QStringLiteral("CODCONTAGRUPO"), QStringLiteral("DESCRICAO"))
                               .label(QString()).beside().span(2).as<ui::DBLookupComboBox>();
    b.row();
    DBEdCodContaSub = b.field(kSub, QStringLiteral("DBEdCodContaSub")).label(common::u("Subconta")).width(6)
                          .as<ui::DBEdit>();
    DBLookupCBContaSub = b.lookup(kSub, QStringLiteral("DBLookupCBContaSub"), &DtsContaSub,
                                  QStringLiteral("CODCONTASUB"), QStringLiteral("DESCRICAO"))
                             .label(QString()).beside().span(2).as<ui::DBLookupComboBox>();
    ui::enterRule(enter, {DBEdCodContaGrupo, DBEdCodContaSub});
    DBLookupCBContaGrupo->ReadOnlyUntilDropDown = DBLookupCBContaSub->ReadOnlyUntilDropDown = true;
    // Typing a code and picking from a list both run the same check, so they follow one rule.
    connect(DBEdCodContaGrupo, &ui::DBEdit::editingFinished, this, [this] { DBEdCodContaGrupoExit(); });
    connect(DBEdCodContaSub, &ui::DBEdit::editingFinished, this, [this] { DBEdCodContaSubExit(); });
    connect(DBLookupCBContaGrupo, &ui::DBLookupComboBox::userChanged, this, [this] { DBEdCodContaGrupoExit(); });
    connect(DBLookupCBContaSub, &ui::DBLookupComboBox::userChanged, this, [this] { DBEdCodContaSubExit(); });
}

db::DataSet* ContaTitulo::titulo() const { return fonte_->DataSet(); }

bool ContaTitulo::emEdicao() const {
    const db::DataSet* t = titulo();
    return t && (t->State() == db::dsEdit || t->State() == db::dsInsert);
}

void ContaTitulo::Abre() {
    QryContaGru.Close();
    QryContaGru.Open();
    abreSubcontas();
    // Recording the opening values means an exit without a change does nothing.
    grupoAnterior_ = (*titulo())[kGrupo].AsString();
    subAnterior_ = (*titulo())[kSub].AsString();
}

void ContaTitulo::Fecha() {
    QryContaSub.Close();
    QryContaGru.Close();
}

void ContaTitulo::abreSubcontas() {
    QryContaSub.Close();
    // The sub-account list follows the group currently in the row, and an empty group is bound as
    // an empty string.
    QryContaSub.ParamByName(QStringLiteral("CODCONTAGRUPO")).SetAsString((*titulo())[kGrupo].AsString());
    QryContaSub.Open();
}

void ContaTitulo::DBEdCodContaGrupoExit() {
    // Exits outside edit or insert are ignored, as are exits that arrive while a check is already
    // running.
    if (!emEdicao() || verificando_)
        return;
    // The refusal puts the focus back, which is another edit's exit: that one waits for this one.
    verificando_ = true;
    // The guard clears the flag on every way out, including an abort raised by the message.
    const auto fim = qScopeGuard([this] { verificando_ = false; });
    // Pushes the editor's text into the field, so the value read next is what the user typed.
    emit fonte_->updateData();
    db::DataSet& t = *titulo();
    const QString grupo = t[kGrupo].AsString();
    if (grupo == grupoAnterior_)
        return;
    // An empty group is accepted without a lookup; a non-empty code that the list lacks is
    // refused.
    if (!grupo.isEmpty() && !QryContaGru.Locate(QStringLiteral("CODCONTAGRUPO"), {grupo})) {
        DBEdCodContaGrupo->setFocus();
        sessao_.Msg().MsgAbortaUsuario(common::u("código não encontrato. Favor digitar novamente!"));
    }
    // Any accepted change clears the sub-account and reloads its list; for example, changing group
    // 10 to 12 empties the sub-account and lists group 12's sub-accounts.
    t[kSub].Clear();
    subAnterior_.clear();
    grupoAnterior_ = grupo;
    abreSubcontas();
}

void ContaTitulo::DBEdCodContaSubExit() {
    if (!emEdicao() || verificando_)
        return;
    verificando_ = true;
    const auto fim = qScopeGuard([this] { verificando_ = false; });
    emit fonte_->updateData();
    db::DataSet& t = *titulo();
    const QString sub = t[kSub].AsString();
    // A blank sub-account is accepted and recorded without a lookup.
    if (sub == subAnterior_ || sub.isEmpty()) {
        subAnterior_ = sub;
        return;
    }
    // A successful Locate also moves QryContaSub to the found row, so CODCENTROCUSTO below is that
    // sub-account's.
    if (!QryContaSub.Locate(QStringLiteral("CODCONTASUB"), {sub})) {
        DBEdCodContaSub->setFocus();
        sessao_.Msg().MsgAbortaUsuario(common::u("código não encontrato. Favor digitar novamente!"));
    }
    subAnterior_ = sub;
    const db::Field& centro = QryContaSub[QStringLiteral("CODCENTROCUSTO")];
    // A null or blank cost centre leaves the title's own cost centre as it was.
    if (!centro.IsNull() && !centro.AsString().trimmed().isEmpty()) {
        t[QStringLiteral("CodCentroCusto")].SetAsInteger(centro.AsInteger());
        // The display is refreshed only when a search field was given, whether in the constructor
        // or through SetCentroCusto.
        if (centroCusto_)
            centroCusto_->Mostra();
    }
}

}  // namespace finance

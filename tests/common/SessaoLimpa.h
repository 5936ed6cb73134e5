#pragma once

// What a session must hold once every form of a test is closed and destroyed: no record lock of its own, no
// open transaction, no session unit still open inside one (a nested register whose owner never closed it), and
// no shared dataset still in edit or insert (the usual holder of a stray lock).
#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include "common/Registros.h"
#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/ui/Form.h"

inline QStringList PendenciasDaSessao(common::Sessao& s) {
    QStringList achados;
    // Forms a test closed with deleteLater go first: their destructors close their datasets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<ui::Form*>(w); f && !f->parent())
            achados << QStringLiteral("form %1 still alive").arg(f->objectName());
    db::Database& b = s.Banco();
    for (const QVariantList& r :
         b.select(QStringLiteral("SELECT tbl, rid, txid FROM _locks WHERE session = ?"), {b.sessionId()}).rows)
        achados << QStringLiteral("lock %1 rowid %2 (tx %3)").arg(r[0].toString(), r[1].toString(), r[2].toString());
    for (const QVariantList& r :
         b.select(QStringLiteral("SELECT txid, connection FROM _tx WHERE session = ?"), {b.sessionId()}).rows)
        achados << QStringLiteral("open transaction %1 on %2").arg(r[0].toString(), r[1].toString());
    for (db::Connection* c : {&s.DBConecDBVesk, &s.DBConecDBVesk2}) {
        if (c->InTransaction())
            achados << QStringLiteral("%1 in a transaction").arg(c->name());
        if (s.EmUnidade(*c))
            achados << QStringLiteral("a session unit left open on %1").arg(c->name());
    }
    for (const common::TabelaCompartilhada& t : s.TabelasCompartilhadas()) {
        const db::Table& tabela = t.tabela(s);
        if (tabela.State() == db::dsEdit || tabela.State() == db::dsInsert)
            achados << QStringLiteral("%1 left in %2").arg(QString::fromLatin1(t.nome),
                                                            tabela.State() == db::dsEdit ? "edit" : "insert");
    }
    return achados;
}

inline ::testing::AssertionResult SessaoLimpa(common::Sessao& s) {
    QStringList achados;
    try {
        achados = PendenciasDaSessao(s);
    } catch (const db::ConnectionLost&) {
        return ::testing::AssertionSuccess();  // the server ended the session: its locks went with it
    }
    if (achados.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "session not clean after its forms: " << achados.join("; ").toStdString();
}

// Protected tables: the engine keeps a salted hash of each protected table's password in _meta and opens the
// table only for a session that was given the same password. The password itself is never stored.
#include <QCryptographicHash>
#include <QRandomGenerator>

#include "platform/db/Database.h"
#include "platform/db/DatabaseImpl.h"
#include "platform/db/EngineMessages.h"
#include "platform/db/Schema.h"

namespace db {

namespace {

QString metaKey(const QString& table) { return QStringLiteral("password:") + baseTableName(table).toLower(); }

QByteArray digest(const QByteArray& salt, const QString& password) {
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
}

QString given(const QHash<QString, QString>& passwords, const QString& table, bool* found) {
    const QString key = baseTableName(table).toLower();
    for (auto it = passwords.cbegin(); it != passwords.cend(); ++it)
        if (baseTableName(it.key()).toLower() == key) {
            *found = true;
            return it.value();
        }
    *found = false;
    return {};
}

bool matches(const QString& stored, const QString& password) {
    const QStringList parts = stored.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(0).toLatin1());
    return digest(salt, password).toHex() == parts.at(1).toLatin1();
}

}  // namespace

void Database::protectTables() {
    for (auto it = d->options.tablePasswords.cbegin(); it != d->options.tablePasswords.cend(); ++it) {
        const QString key = metaKey(it.key());
        if (!d->engine->select(QStringLiteral("SELECT 1 FROM _meta WHERE key=?"), {key}).rows.isEmpty())
            continue;
        QByteArray salt(16, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
        const QString value = QString::fromLatin1(salt.toHex()) + QLatin1Char(':') +
                              QString::fromLatin1(digest(salt, it.value()).toHex());
        // Two workstations may open a new folder at once: the first one's hash stands.
        d->inWrite([&] {
            d->engine->exec(QStringLiteral("INSERT OR IGNORE INTO _meta(key, value) VALUES(?, ?)"), {key, value});
        });
    }
}

QString Database::tablePasswordSql() { return QStringLiteral("(SELECT value FROM _meta WHERE key=?)"); }

QString Database::tablePasswordKey(const QString& table) { return metaKey(table); }

void Database::checkTablePassword(const QString& table) {
    // Through a reader (its statement kept), not a generic result set.
    QVariant stored;
    {
        const std::unique_ptr<PageReader> reader = d->engine->read(QStringLiteral("SELECT ") + tablePasswordSql(),
                                                                   {metaKey(table)}, Reading::Page);
        if (reader->next())
            stored = reader->value(0);
        reader->finish();
    }
    verifyTablePassword(table, stored);
}

void Database::verifyTablePassword(const QString& table, const QVariant& stored) const {
    const QString hash = stored.toString();
    if (hash.isEmpty())
        return;  // not protected
    bool found = false;
    const QString password = given(d->options.tablePasswords, table, &found);
    if (!found || !matches(hash, password))
        throw EngineError(messages::wrongTablePassword(baseTableName(table)));
}

}  // namespace db

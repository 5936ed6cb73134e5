#pragma once

#include <QByteArray>
#include <QHash>

// While it lives a new data folder starts empty, as outside a test run: test runs start new folders as copies of
// this program's schema (VESK_TEST_SQLITETEMPLATE, VESK_TEST_PGTEMPLATE), which an older program's cannot open.
class SemModeloDeEsquema {
public:
    SemModeloDeEsquema() {
        for (const char* v : {"VESK_TEST_SQLITETEMPLATE", "VESK_TEST_PGTEMPLATE"}) {
            if (qEnvironmentVariableIsSet(v))
                antes_.insert(QByteArray(v), qgetenv(v));
            qunsetenv(v);
        }
    }
    ~SemModeloDeEsquema() {
        for (auto it = antes_.cbegin(); it != antes_.cend(); ++it)
            qputenv(it.key().constData(), it.value());
    }
    SemModeloDeEsquema(const SemModeloDeEsquema&) = delete;
    SemModeloDeEsquema& operator=(const SemModeloDeEsquema&) = delete;

private:
    QHash<QByteArray, QByteArray> antes_;
};

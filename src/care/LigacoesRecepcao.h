#pragma once

#include <QList>
#include <QString>

namespace db {
class DataSource;
class Table;
}  // namespace db

namespace care {

// The main window's tables the reception desk re-links while it is open (master, link fields, order): each
// put back as it was when the desk ends, by any way, errors included. Rows left pending are cancelled; the
// current row of a table that was open stays where the desk left it (the company register's grid then shows
// the company chosen at the desk).
class LigacoesRecepcao {
public:
    explicit LigacoesRecepcao(const QList<db::Table*>& tabelas);
    ~LigacoesRecepcao();
    LigacoesRecepcao(const LigacoesRecepcao&) = delete;
    LigacoesRecepcao& operator=(const LigacoesRecepcao&) = delete;

    // Back as they were (once; later calls do nothing). Details first, so no master closes under them.
    void Restaura();

private:
    struct Estado {
        db::Table* tabela;
        db::DataSource* mestre;
        QString campos, indice;
        bool ativa;
    };
    QList<Estado> estados_;
    bool restaurada_ = false;
};

}  // namespace care

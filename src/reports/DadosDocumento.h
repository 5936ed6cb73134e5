#pragma once

#include <QByteArray>
#include <QString>

namespace common {
class Sessao;
}
namespace db {
class DataSet;
}

namespace reports {

// The employee block of an attendance's documents: the main window's current company, employee and
// attendance rows, the sector and function texts of the forms beneath, and the provider's logo.
struct DadosDocumento {
    QString Empresa, Nome, NroRG, DtaNasc, Setor, Funcao;
    QByteArray Logo2;
};
DadosDocumento LeDadosDocumento(common::Sessao& sessao);

// The attendance the documents print: the care block's current row.
db::DataSet& AtendimentoAtual(common::Sessao& sessao);

}  // namespace reports

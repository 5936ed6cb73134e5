#pragma once

#include <QByteArray>
#include <QString>

#include "common/PreencheCabecalhoRel.h"

namespace common {
class Sessao;
}

namespace reports {

// The provider a letter of the planning documents is written by: the current company's provider, else the
// first provider by code; empty when there is none.
struct PrestadoraCarta {
    QString Nome, Cidade;
    QByteArray Logo, Logo2;
    common::CabecalhoRel Atestado;  // the certificate letterhead's two lines
};
PrestadoraCarta LePrestadoraCarta(common::Sessao& sessao);

// A company's taxpayer number as the company form shows it: a CNPJ's fourteen digits or a CPF's eleven with
// their punctuation, anything else as stored.
QString DocumentoEmpresaCarta(const QString& numero);

}  // namespace reports

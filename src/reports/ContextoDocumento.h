#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace common {
class Sessao;
struct OpcoesRelatorio;
}  // namespace common

namespace reports {

// Where a planning document (the PPRA, the PCMSO and their annexes) is printed from: a workplace while the
// workplace form is open, else the company's head office (place 0). The rows are read as the open forms
// show them (unsaved edits included): the main window's company, the workplace form's row and the company
// form's administrative row; a row no form holds is read from the data folder by its key.
struct ContextoDocumento {
    bool Posto = false;
    int CodCli = 0;
    int CodPosto = 0;
    // Field names in lower case.
    QVariantMap Empresa;  // Clientes
    QVariantMap Local;    // PostoTra in workplace mode, else empty
    QVariantMap AdAdm;    // CliAdAdm

    // A field of the company, workplace or administrative row ("" / null when absent).
    QString TextoEmpresa(const char* campo) const { return Empresa.value(QString::fromLatin1(campo).toLower()).toString(); }
    QString TextoLocal(const char* campo) const { return Local.value(QString::fromLatin1(campo).toLower()).toString(); }
    // A date of the mode's record: the workplace's in workplace mode, else the administrative row's.
    QDate DataDoModo(const char* campo) const;
    QVariant ValorDoModo(const char* campo) const;
};

ContextoDocumento LeContextoDocumento(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);

}  // namespace reports

#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

#include "banking/Enumeracoes.h"
#include "banking/Titulo.h"

namespace banking {

// The títulos of a collection, owned: clearing or freeing the list frees them.
class TcbTituloList {
public:
    TcbTituloList() = default;
    TcbTituloList(const TcbTituloList&) = delete;
    TcbTituloList& operator=(const TcbTituloList&) = delete;

    int Count() const { return int(itens_.size()); }
    void Clear() { itens_.clear(); }
    // 0-based; an index outside the list raises the list's index error.
    TcbTitulo& GetItem(int indice) const;
    // Appends a copy of the título (Assign); the given one stays the caller's.
    TcbTitulo& Adicionar(const TcbTitulo& titulo);
    void Trocar(TcbTituloList& outra) noexcept { itens_.swap(outra.itens_); }

private:
    std::vector<std::unique_ptr<TcbTitulo>> itens_;
};

// One remittance or return file and its títulos.
class TcbCobranca {
public:
    TcbCobranca() = default;
    TcbCobranca(const TcbCobranca&) = delete;
    TcbCobranca& operator=(const TcbCobranca&) = delete;

    // Writes the remittance of the títulos to NomeArquivo through the bank of the first título; true when
    // the bank's handler asked for the file. Nothing is written on failure, and an older file is kept.
    bool GerarRemessa();
    // Reads the return file NomeArquivo; false (no título, layout and movement unchanged) for the bank's empty
    // return, its header and trailer alone. A file without its trailer (cut short), or of one line or none, is
    // refused as incomplete (ErroRetorno, naming the file).
    bool LerRetorno();
    // The same over the file's bytes. All or nothing: Titulos, NumeroArquivo and DataArquivo take the file's
    // values only when every line read well; else the list is empty, the others keep theirs and every bad
    // field is named in one error (ErroRetorno). CodigoBanco and CedenteRetorno are cleared by every reading
    // and take the header's values when it reads well, an empty return's too.
    bool LerRetornoDeBytes(QByteArrayView bytes);

    QString Name;
    QString NomeArquivo;
    qint32 NumeroArquivo = 0;
    QDateTime DataArquivo;  // not valid: not set
    // The bank code of the last return read (its header's), empty until one was read: the caller checks the
    // file belongs to the account it settles.
    QString CodigoBanco;
    // The payee's account as the last return's header names it, where the bank's header carries it (its bank
    // code always; empty fields elsewhere): a return with no título is checked against the account by it.
    TcbCedente CedenteRetorno;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TcbTituloList Titulos;
};

}  // namespace banking

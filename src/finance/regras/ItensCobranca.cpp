/*
 * Builds a billing document's lines in memory and keeps their running total beside them. Grava and
 * SomaExame merge a new amount into a line already there for the same company, workplace and code,
 * or else append it. Both add the new amount to the total before any merge, so the total always
 * equals the sum of the line totals. Limpa empties both together.
 */
#include "finance/regras/ItensCobranca.h"

namespace finance {

// Example: 3 units at 10 with "0" give 30; with "1" the same line gives 10, the unit value being
// the whole amount.
db::Currency ValorItem(int qtde, db::Currency vlrUnitario, const QString& calcula) {
    return calcula == QLatin1String("0") ? vlrUnitario * qtde : vlrUnitario;
}

db::Currency LinhaCobranca::Total() const { return ValorItem(Qtde, VlrUnitario, Calcula); }

LinhaCobranca* ItensDocumento::procura(int codCli, int codPosto, int codExame) {
    for (LinhaCobranca& l : linhas_)
        if (l.CodCli == codCli && l.CodPosto == codPosto && l.CodExame == codExame)
            return &l;
    return nullptr;
}

void ItensDocumento::Grava(const LinhaCobranca& linha, bool junta) {
    LinhaCobranca* existente = junta ? procura(linha.CodCli, linha.CodPosto, linha.CodExame) : nullptr;
    // The total is added before the lookup, so it is right whichever branch follows.
    total_ += linha.Total();
    if (!existente) {
        linhas_.push_back(linha);
        return;
    }
    // Example: an existing 2 x 10 and a new 1 x 15 differ in price, so the line becomes a whole
    // amount of 35, with Qtde 3 and Calcula "1".
    const bool unidades = existente->Calcula == QLatin1String("0") && linha.Calcula == QLatin1String("0") &&
                          existente->VlrUnitario == linha.VlrUnitario;
    if (unidades) {
        existente->Qtde += linha.Qtde;
    } else {
        // Quantity times a price no longer describes both parts: the line keeps their amounts whole.
        existente->VlrUnitario = existente->Total() + linha.Total();
        existente->Qtde += linha.Qtde;
        existente->Calcula = QStringLiteral("1");
    }
    existente->TipoOrigem = linha.TipoOrigem;
    if (linha.PgtoPPRA == QLatin1String("1")) {
        existente->PgtoPPRA = linha.PgtoPPRA;
        existente->DtaCortePPRA = linha.DtaCortePPRA;
        existente->ParcelasPPRA = linha.ParcelasPPRA;
    }
    if (linha.Adicional)
        existente->Adicional = linha.Adicional;
    // The instalment is always the new line's, even when it carries no PPRA mark.
    existente->Parcela = linha.Parcela;
}

void ItensDocumento::SomaExame(int codCli, int codExame, db::Currency valor) {
    total_ += valor;
    // Only workplace 0 lines are searched, so a line with a workplace never absorbs the exam.
    LinhaCobranca* l = procura(codCli, 0, codExame);
    if (!l) {
        LinhaCobranca nova;
        nova.CodCli = codCli;
        nova.CodExame = codExame;
        nova.Qtde = 1;
        nova.VlrUnitario = valor;
        linhas_.push_back(nova);
        return;
    }
    // Example: a 1 x 20 line plus 20 becomes 2 x 20; plus 25 it becomes a whole amount of 45 with
    // Qtde 2.
    if (l->Calcula == QLatin1String("0") && l->VlrUnitario == valor) {
        ++l->Qtde;
        return;
    }
    l->VlrUnitario = l->Total() + valor;
    ++l->Qtde;
    l->Calcula = QStringLiteral("1");
}

void ItensDocumento::Limpa() {
    linhas_.clear();
    total_ = db::Currency();
}

}  // namespace finance

#pragma once

// The lines of a PPP's items 13, 14 and 15 as its sheets print them, read back from the page model: each line its
// cells (the texts inside one cell frame, a cell of several lines joined by '\n') joined by " | ".
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

#include "common/FabricasFormularios.h"
#include "common/Sessao.h"
#include "platform/db/Table.h"
#include "platform/report/PageModel.h"
#include "platform/report/Pages.h"
#include "reports/UPPPP.h"

struct LinhasPPPImpressas {
    QStringList lotacao;          // 13 - LOTAÇÃO E ATRIBUIÇÃO
    QStringList profissiografia;  // 14 - PROFISSIOGRAFIA
    QStringList exposicao;        // 15 - EXPOSIÇÃO A FATORES DE RISCOS
};

inline LinhasPPPImpressas linhasPPPImpressas(const report::Pages& pages) {
    LinhasPPPImpressas r;
    QStringList* item = nullptr;
    const QRegularExpression titulo(QStringLiteral("^\\d\\d - |^SEÇÃO "));
    const QRegularExpression colunas(QStringLiteral("^\\d\\d\\.1 - "));
    for (int i = 0; i < pages.count(); ++i) {
        const report::Page pg = pages.page(i);
        std::vector<const report::Item*> textos;
        for (const report::Item& it : pg.items)
            if (it.kind == report::ItemKind::Text)
                textos.push_back(&it);
        QStringList linha;
        float yLinha = -1;
        const auto fechaLinha = [&] {
            if (linha.isEmpty())
                return;
            const QString primeira = linha.first();
            if (titulo.match(primeira).hasMatch()) {
                item = primeira.startsWith(QStringLiteral("13 - "))   ? &r.lotacao
                       : primeira.startsWith(QStringLiteral("14 - ")) ? &r.profissiografia
                       : primeira.startsWith(QStringLiteral("15 - ")) ? &r.exposicao
                                                                       : nullptr;
            } else if (item && !colunas.match(primeira).hasMatch()) {
                *item << linha.join(QStringLiteral(" | "));
            }
            linha.clear();
        };
        // A band's cells share their frames' top; a text belongs to the frame around it.
        for (const report::Item& moldura : pg.items) {
            if (moldura.kind != report::ItemKind::Frame)
                continue;
            if (std::abs(moldura.y - yLinha) > 0.01f)
                fechaLinha();
            yLinha = moldura.y;
            QStringList celula;
            for (const report::Item* t : textos)
                if (t->x >= moldura.x - 0.01f && t->x < moldura.x + moldura.w && t->y >= moldura.y - 0.01f &&
                    t->y < moldura.y + moldura.h)
                    celula << pg.text(*t);
            linha << celula.join(QLatin1Char('\n'));
        }
        fechaLinha();
    }
    return r;
}

// Some cells of each line, in the order given.
inline QStringList celulasPPP(const QStringList& linhas, std::initializer_list<int> quais) {
    QStringList r;
    for (const QString& l : linhas) {
        const QStringList c = l.split(QStringLiteral(" | "));
        QStringList escolhidas;
        for (int q : quais)
            escolhidas << c.value(q);
        r << escolhidas.join(QStringLiteral(" | "));
    }
    return r;
}

// The PPP of employee `codFunc` of company 1 as his form prints it (`funcionarios` the shared employees' table): an
// active employee's up to `fimAtivo`, the date typed in its box; a dismissed one's, with no date, to his dismissal.
inline LinhasPPPImpressas pppDoFormulario(common::Sessao& sessao, db::Table& funcionarios, int codFunc,
                                          const QDate& fimAtivo) {
    funcionarios.Refresh();
    EXPECT_TRUE(funcionarios.Locate(QStringLiteral("CodFunc"), {codFunc})) << codFunc;
    common::OpcoesRelatorio o;
    o.CodCli = 1;
    if (funcionarios[QStringLiteral("Status")].AsString() == QLatin1String("0"))
        o.DtaFinalPPP = fimAtivo;
    reports::TQRListFrmPPP f(sessao, o);
    return linhasPPPImpressas(f.Prepare());
}

#pragma once

// Where texts land on printed pages, and what prints over what: for tests that check a report on paper.
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/report/Outputs.h"
#include "platform/report/PageModel.h"
#include "platform/report/Pages.h"
#include "platform/report/TextWrap.h"

// Where an item is: its sheet, then its height on it.
struct LugarImpresso {
    int pagina = -1;
    double y = 0;
    bool operator<(const LugarImpresso& o) const { return pagina != o.pagina ? pagina < o.pagina : y < o.y; }
};

// The text items of one sheet.
inline QStringList textosDaFolha(const report::Page& p) {
    QStringList r;
    for (const report::Item& item : p.items)
        if (item.kind == report::ItemKind::Text)
            r << p.text(item);
    return r;
}

// Where a text prints (the first time), or pagina -1.
inline LugarImpresso lugarDe(const report::Pages& p, const QString& texto) {
    for (int i = 0; i < p.count(); ++i) {
        const report::Page pg = p.page(i);
        for (const report::Item& item : pg.items)
            if (item.kind == report::ItemKind::Text && pg.text(item) == texto)
                return {i, item.y};
    }
    return {};
}

// What a sheet prints over something else: texts, lines and pictures whose inked areas cross (a text's is
// its line within its box, placed by its alignment; a line inside a text's height counts).
inline QStringList sobrepostos(const report::Pages& p) {
    QStringList achados;
    for (int i = 0; i < p.count(); ++i) {
        const report::Page pg = p.page(i);
        std::vector<report::Item> itens;
        for (report::Item item : pg.items) {
            if (item.kind == report::ItemKind::Text) {
                const auto largura = static_cast<float>(report::textWidthMm(pg.text(item), p.font(item.font)));
                if (largura < item.w) {
                    const int alinhamento = item.flags & report::ItemFlag::AlignMask;
                    if (alinhamento == report::ItemFlag::AlignCenter)
                        item.x += (item.w - largura) / 2;
                    else if (alinhamento == report::ItemFlag::AlignRight)
                        item.x += item.w - largura;
                    item.w = largura;
                }
            }
            if (item.kind == report::ItemKind::Text || item.kind == report::ItemKind::Line
                || item.kind == report::ItemKind::Picture)
                itens.push_back(item);
        }
        const auto nome = [&](const report::Item& item) {
            return item.kind == report::ItemKind::Text ? pg.text(item) : QStringLiteral("(traço)");
        };
        for (size_t a = 0; a < itens.size(); ++a)
            for (size_t b = a + 1; b < itens.size(); ++b) {
                const report::Item& x = itens[a];
                const report::Item& y = itens[b];
                const double largura = std::min(x.x + x.w, y.x + y.w) - std::max(x.x, y.x);
                const double altura = std::min(x.y + std::max(x.h, 0.02f), y.y + std::max(y.h, 0.02f))
                                      - std::max(x.y, y.y);
                if (largura > 0.01 && altura > 0.01)
                    achados << QStringLiteral("folha %1: %2 / %3").arg(i + 1).arg(nome(x), nome(y));
            }
    }
    return achados;
}


// A text a control wrapped over lines, read back: the first line that starts with `inicio` and the lines printed
// right under it from the same left edge, joined by spaces; empty when no line starts so.
inline QString textoQuebrado(const report::Pages& p, const QString& inicio) {
    for (int i = 0; i < p.count(); ++i) {
        const report::Page pg = p.page(i);
        for (const report::Item& primeira : pg.items) {
            if (primeira.kind != report::ItemKind::Text || !pg.text(primeira).startsWith(inicio))
                continue;
            QString texto = pg.text(primeira);
            for (double y = primeira.y;;) {
                const auto seguinte = std::find_if(pg.items.begin(), pg.items.end(), [&](const report::Item& item) {
                    return item.kind == report::ItemKind::Text && std::abs(item.x - primeira.x) < 0.01
                           && std::abs(item.y - (y + primeira.h)) < 0.01;
                });
                if (seguinte == pg.items.end())
                    return texto;
                texto += QLatin1Char(' ') + pg.text(*seguinte);
                y = seguinte->y;
            }
        }
    }
    return {};
}

// The texts a sheet prints cut at their box's edge (too wide even at the smallest size a label may take).
inline QStringList cortados(const report::Pages& p) {
    QStringList achados;
    for (int i = 0; i < p.count(); ++i) {
        const report::Page pg = p.page(i);
        for (const report::Item& item : pg.items)
            if (item.kind == report::ItemKind::Text && (item.flags & report::ItemFlag::Clip))
                achados << QStringLiteral("folha %1: %2").arg(i + 1).arg(pg.text(item));
    }
    return achados;
}

// The smallest size, in points, any text of the sheets prints in.
inline double menorTamanho(const report::Pages& p) {
    double menor = 1000;
    for (int i = 0; i < p.count(); ++i)
        for (const report::Item& item : p.page(i).items)
            if (item.kind == report::ItemKind::Text)
                menor = std::min(menor, p.font(item.font).pointSize);
    return menor;
}

// The words of a PDF made of `p`, as pdftotext reads them back from the file.
inline QStringList palavrasDoPdf(const report::Pages& p) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("folhas.pdf"));
    report::savePdf(p, pdf);
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!leitor.waitForFinished(60000) || leitor.exitStatus() != QProcess::NormalExit || leitor.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext: " << leitor.readAllStandardError().toStdString();
        return {};
    }
    // A caption written against its value ("Setor:PRODUCAO") counts as two words.
    return QString::fromUtf8(leitor.readAllStandardOutput())
        .split(QRegularExpression(QStringLiteral("\\s+|(?<=:)")), Qt::SkipEmptyParts);
}

// The words of `textos` missing from the PDF of `p`: each word as many times as the texts hold it.
inline QStringList palavrasQueFaltam(const report::Pages& p, const QStringList& textos) {
    QMap<QString, int> noPdf;
    for (const QString& w : palavrasDoPdf(p))
        ++noPdf[w];
    QStringList faltam;
    for (const QString& texto : textos)
        for (const QString& w : texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (noPdf[w]-- <= 0)
                faltam << w;
    return faltam;
}

// Every word of `textos` is in the PDF of `p`, no text is cut at its box's edge, none prints over another.
inline void impressoInteiro(const report::Pages& p, const QStringList& textos) {
    EXPECT_EQ(palavrasQueFaltam(p, textos), QStringList());
    EXPECT_EQ(cortados(p), QStringList());
    EXPECT_EQ(sobrepostos(p), QStringList());
}

// Each of `valores` a print shows (its first word is on a sheet) prints whole: every word of it in the PDF.
// No text is cut at its box's edge.
inline void valoresInteiros(const report::Pages& p, const QStringList& valores) {
    QStringList naFolha;
    for (int i = 0; i < p.count(); ++i)
        naFolha << textosDaFolha(p.page(i));
    const QString folhas = naFolha.join(QLatin1Char('\n'));
    QStringList mostrados;
    for (const QString& v : valores)
        if (folhas.contains(v.section(QLatin1Char(' '), 0, 0)))
            mostrados << v;
    EXPECT_EQ(palavrasQueFaltam(p, mostrados), QStringList());
    EXPECT_EQ(cortados(p), QStringList());
}

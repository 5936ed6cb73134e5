#pragma once
// The benches' plain way of printing a banded document: each band's texts, fills and lines drawn straight into
// a QPdfWriter (600 dpi) at millimetre offsets from the band's top; a band that does not fit in the page's body
// starts the next page; every page gets its header and footer. A memo is a column of lines one line spacing
// apart (no wrapping: the benches' texts are short), and a band grows to its tallest memo.
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/report/Fonts.h"
#include "platform/report/TextWrap.h"

class PlainBands {
public:
    struct Fonte {
        QFont font;
        double linhaMm = 0;
    };

    PlainBands(const QString& file, bool paisagem, double margemMm, double rodapeMm)
        : writer(file), margem(margemMm) {
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(600);
        dpmm = writer.resolution() / 25.4;
        alturaPagina = paisagem ? 210 : 297;
        fimCorpo = alturaPagina - margemMm - rodapeMm;
    }

    Fonte fonte(double pontos, bool negrito) const {
        Fonte f;
        f.font = QFont(report::printedFamily(QStringLiteral("Arial")));
        f.font.setPixelSize(qRound(pontos * 25.4 / 72.0 * dpmm));
        f.font.setBold(negrito);
        report::TextFont declarada;
        declarada.pointSize = pontos;
        declarada.bold = negrito;
        f.linhaMm = report::lineHeightMm(declarada);
        return f;
    }

    // Items of the band being built; x from the left margin, y from the band's top. An empty text draws nothing.
    void texto(double x, double y, double w, const Fonte& f, const QString& s, Qt::Alignment a = Qt::AlignLeft) {
        if (!s.isEmpty())
            itens_.push_back({Tipo::Texto, x, y, w, f.linhaMm, &f.font, s, a, QColor(Qt::black)});
    }
    void preenche(double x, double y, double w, double h, const QColor& cor) {
        itens_.push_back({Tipo::Preenche, x, y, w, h, nullptr, {}, {}, cor});
    }
    void linha(double x, double y, double w, double h) {
        itens_.push_back({Tipo::Linha, x, y, w, h, nullptr, {}, {}, QColor(Qt::black)});
    }
    // A vertical line, and a box, as tall as the band once placed.
    void linhaDaBanda(double x) { itens_.push_back({Tipo::LinhaBanda, x, 0, 0, 0, nullptr, {}, {}, QColor(Qt::black)}); }
    void caixaDaBanda(double x, double w) {
        itens_.push_back({Tipo::CaixaBanda, x, 0, w, 0, nullptr, {}, {}, QColor(Qt::black)});
    }
    // A memo's lines; returns where they end, so the band grows to hold them.
    double memo(double x, double y, double w, const Fonte& f, const QStringList& linhas) {
        for (int i = 0; i < linhas.size(); ++i)
            texto(x, y + i * f.linhaMm, w, f, linhas.at(i));
        const double fim = y + std::max<qsizetype>(1, linhas.size()) * f.linhaMm;
        cresce_ = std::max(cresce_, fim);
        return fim;
    }

    // Places the band built since the last one: on this page if it fits, else on the next.
    void banda(double altura) {
        altura = std::max(altura, cresce_);
        if (!aberta_)
            abrePagina();
        else if (y_ + altura > fimCorpo + 1e-6 && y_ > inicioCorpo_ + 1e-6) {
            fechaPagina();
            abrePagina();
        }
        desenha(y_, altura);
        y_ += altura;
    }
    // Items drawn at a fixed place of the page (headers, footers, titles), not moving the body's cursor.
    void fixo(double y) {
        desenha(y, cresce_);
    }
    // The next band starts a page (the next report of one job).
    void fechaParte() {
        if (aberta_)
            fechaPagina();
    }
    void termina() {
        if (aberta_)
            fechaPagina();
        painter.end();
    }

    // What the page's header draws (through `fixo`); returns where the body starts. The footer likewise.
    std::function<double(PlainBands&, int pagina)> cabecalho;
    std::function<void(PlainBands&, int pagina)> rodape;

    QPdfWriter writer;
    QPainter painter;
    double dpmm = 0, margem = 0, alturaPagina = 0, fimCorpo = 0;
    int paginas = 0, textos = 0;

private:
    enum class Tipo { Texto, Preenche, Linha, LinhaBanda, CaixaBanda };
    struct ItemPlano {
        Tipo tipo;
        double x, y, w, h;
        const QFont* font;
        QString s;
        Qt::Alignment a;
        QColor cor;
    };

    QRectF r(double x, double y, double w, double h) const {
        return QRectF((margem + x) * dpmm, y * dpmm, w * dpmm, h * dpmm);
    }

    void desenha(double topo, double altura) {
        for (const ItemPlano& i : itens_) {
            switch (i.tipo) {
            case Tipo::Texto:
                painter.setFont(*i.font);
                painter.setPen(i.cor);
                painter.drawText(r(i.x, topo + i.y, i.w, i.h), int(i.a) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, i.s);
                ++textos;
                break;
            case Tipo::Preenche: painter.fillRect(r(i.x, topo + i.y, i.w, i.h), i.cor); break;
            case Tipo::Linha: {
                const QRectF l = r(i.x, topo + i.y, i.w, i.h);
                painter.setPen(QPen(i.cor, 0.2 * dpmm));
                painter.drawLine(l.topLeft(), l.topLeft() + QPointF(l.width(), l.height()));
                break;
            }
            case Tipo::LinhaBanda: {
                const QRectF l = r(i.x, topo, 0, altura);
                painter.setPen(QPen(i.cor, 0.2 * dpmm));
                painter.drawLine(l.topLeft(), l.bottomLeft());
                break;
            }
            case Tipo::CaixaBanda: {
                const QRectF l = r(i.x, topo, i.w, altura);
                painter.setPen(QPen(i.cor, 0.2 * dpmm));
                painter.drawLine(l.topLeft(), l.bottomLeft());
                painter.drawLine(l.topLeft(), l.topRight());
                painter.drawLine(l.topRight(), l.bottomRight());
                painter.drawLine(l.bottomLeft(), l.bottomRight());
                break;
            }
            }
        }
        itens_.clear();
        cresce_ = 0;
    }

    void abrePagina() {
        // The band being built waits while the header draws.
        std::vector<ItemPlano> pendentes;
        pendentes.swap(itens_);
        const double pendenteCresce = cresce_;
        cresce_ = 0;
        if (paginas == 0)
            painter.begin(&writer);
        else
            writer.newPage();
        ++paginas;
        aberta_ = true;
        y_ = inicioCorpo_ = cabecalho ? cabecalho(*this, paginas) : margem;
        itens_.swap(pendentes);
        cresce_ = pendenteCresce;
    }

    void fechaPagina() {
        std::vector<ItemPlano> pendentes;
        pendentes.swap(itens_);
        const double pendenteCresce = cresce_;
        cresce_ = 0;
        if (rodape)
            rodape(*this, paginas);
        itens_.swap(pendentes);
        cresce_ = pendenteCresce;
        aberta_ = false;
    }

    std::vector<ItemPlano> itens_;
    double cresce_ = 0, y_ = 0, inicioCorpo_ = 0;
    bool aberta_ = false;
};

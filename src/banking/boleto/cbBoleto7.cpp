/*
 * Builds the slip's layout on a single band: three copies of the same form, plus the texts that
 * appear on one copy only. Each copy is drawn from the tables of rules, captions and fields here,
 * moved down by its Descida. Each Campo entry carries a pointer to a Via member, so the
 * constructor stores every label it creates in that copy's Via, and PrepararBoleto later writes
 * through those pointers. Coordinates and font heights are design pixels: PixelsEmMm turns them
 * into millimetres and arial into points. The band is then cut to fit the A4 sheet.
 */
#include "banking/boleto/cbBoleto7.h"

#include <QRectF>

#include <algorithm>

#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace banking {

namespace {

// The form's boxes in design pixels, relative to the band (the first copy; the others lie lower).
struct Caixa {
    int x, y, w, h;
};

// Only y takes the copy's offset. For example, {8, 46, 502, 15} in the second copy (descida 359)
// sits at 405 px, and 405 × 25.4 / 96 gives 107.16 mm down the band.
QRectF mm(const Caixa& c, int descida) {
    return QRectF(PixelsEmMm(c.x), PixelsEmMm(c.y + descida), PixelsEmMm(c.w), PixelsEmMm(c.h));
}

// A font height in pixels prints at three quarters of it in points.
report::TextFont arial(int pixels, bool negrito = false) {
    report::TextFont f;
    f.family = QStringLiteral("Arial");
    // The bank code's 24 px gives 18 pt and the instructions' 9 px give 6.75 pt.
    f.pointSize = pixels * 0.75;
    f.bold = negrito;
    return f;
}

constexpr Qt::Alignment Esquerda = Qt::AlignLeft;
constexpr Qt::Alignment Centro = Qt::AlignHCenter;
constexpr Qt::Alignment Direita = Qt::AlignRight;

// One field of a copy. membro names the Via pointer that receives the label, nome is the base name
// (a per-copy suffix is added), and fonte is the font height in pixels. preencher writes every
// label member of Via, so each one needs an entry here or it stays null.
struct Campo {
    report::Label* TBoleto::Via::*membro;
    const char* nome;
    Caixa caixa;
    Qt::Alignment alinhamento;
    int fonte;
    bool negrito;
};

using V = TBoleto::Via;
// Boxes are relative to the first copy; the constructor adds each copy's Descida.
const Campo Campos[] = {
    {&V::txtNomeBanco, "txtNomeBanco", {0, 16, 136, 19}, Centro, 11, true},
    {&V::txtCodigoBanco, "txtCodigoBanco", {136, 5, 84, 30}, Centro, 24, true},
    {&V::txtLocalPagamento, "txtLocalPagamento", {8, 46, 502, 15}, Esquerda, 11, false},
    {&V::txtDataVencimento, "txtDataVencimento", {512, 46, 177, 17}, Direita, 12, true},
    {&V::txtNomeCedente, "txtNomeCedente", {8, 71, 502, 15}, Esquerda, 11, false},
    {&V::txtAgenciaCodigoCedente, "txtAgenciaCodigoCedente", {510, 71, 179, 15}, Direita, 11, false},
    {&V::txtDataDocumento, "txtDataDocumento", {8, 96, 117, 15}, Centro, 11, false},
    {&V::txtNumeroDocumento, "txtNumeroDocumento", {128, 96, 103, 15}, Centro, 11, false},
    {&V::txtEspecieDocumento, "txtEspecieDocumento", {230, 96, 79, 15}, Centro, 11, false},
    {&V::txtAceite, "txtAceite", {310, 96, 71, 15}, Centro, 11, false},
    {&V::txtDataProcessamento, "txtDataProcessamento", {381, 96, 128, 15}, Centro, 11, false},
    {&V::txtNossoNumero, "txtNossoNumero", {510, 96, 179, 15}, Direita, 11, false},
    {&V::txtUsoBanco, "txtUsoBanco", {8, 120, 117, 15}, Centro, 11, false},
    {&V::txtCarteira, "txtCarteira", {128, 120, 53, 15}, Centro, 11, false},
    {&V::txtEspecieMoeda, "txtEspecieMoeda", {179, 120, 52, 15}, Centro, 11, false},
    {&V::txtQuantidadeMoeda, "txtQuantidadeMoeda", {230, 120, 153, 15}, Centro, 11, false},
    {&V::txtValorMoeda, "txtValorMoeda", {381, 120, 128, 15}, Centro, 11, false},
    {&V::txtValorDocumento, "txtValorDocumento", {512, 118, 177, 23}, Direita, 12, true},
    {&V::txtValorDescontoAbatimento, "txtValorDescontoAbatimento", {510, 144, 179, 15}, Direita, 11, false},
    {&V::txtValorDescontoAbatimentoB, "txtValorDescontoAbatimentoB", {510, 168, 179, 15}, Direita, 11, false},
    {&V::txtValorMoraMulta, "txtValorMoraMulta", {510, 192, 179, 15}, Direita, 11, false},
    {&V::txtValorMoraMultaB, "txtValorMoraMultaB", {510, 216, 179, 16}, Direita, 11, false},
    {&V::txtValorCobrado, "txtValorCobrado", {510, 240, 179, 15}, Direita, 11, false},
    {&V::txtSacadoNome, "txtSacadoNome", {8, 264, 502, 15}, Esquerda, 11, false},
    {&V::txtSacadoCPFCGC, "txtSacadoCPFCGC", {528, 264, 181, 25}, Esquerda, 11, false},
    {&V::txtSacadoRuaNumeroComplemento, "txtSacadoRuaNumeroComplemento", {8, 279, 502, 15}, Esquerda, 11, false},
    {&V::txtSacadoCEPBairroCidadeEstado, "txtSacadoCEPBairroCidadeEstado", {8, 294, 502, 16}, Esquerda, 11, false},
    {&V::txtCodigoBaixa, "txtCodigoBaixa", {528, 294, 181, 16}, Esquerda, 11, false},
};
// The instruction memo is 105 px high from y 144, between the caption rule at 132 and the payer
// rule at 252. It ends at 510, left of the right column's divider at 512.
constexpr Caixa CaixaInstrucoes{8, 144, 502, 105};

// Captions: left-aligned, 8 px high, just above their boxes, as wide as the band allows.
struct Legenda {
    const char* nome;
    const char* texto;
    int x, y;
};
// Each caption box runs from its x to LarguraBanda, so "Vencimento" at 516 is 202 px wide.
const Legenda Legendas[] = {
    {"lblLocalPagamento", "Local de Pagamento", 0, 36},
    {"lblVencimento", "Vencimento", 516, 36},
    {"lblCedente", "Cedente", 0, 61},
    {"lblAgenciaCodigoCedente", "Agência/Código Cedente", 516, 61},
    {"lblDataDocumento", "Data do Documento", 0, 84},
    {"lblNumeroDocumento", "Número do Documento", 132, 84},
    {"lblEspecieDocumento", "Espécie Doc.", 234, 84},
    {"lblAceite", "Aceite", 314, 84},
    {"lblDataProcessamento", "Data do Processamento", 386, 84},
    {"lblNossoNumero", "Nosso Número", 516, 84},
    {"lblUsoBanco", "Uso do Banco", 0, 109},
    {"lblCarteira", "Carteira", 132, 109},
    {"lblEspecieMoeda", "Espécie", 184, 109},
    {"lblQuantidadeMoeda", "Quantidade", 234, 109},
    {"lblValorMoeda", "Valor", 386, 109},
    {"lblValorDocumento", "(=) Valor do Documento", 516, 109},
    {"lblInstrucoes", "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)", 0, 132},
    {"lblValorDescontoAbatimento", "(-) Desconto/Abatimento", 516, 133},
    {"lblValorMoraMulta", "(+) Mora/Multa", 516, 181},
    {"lblValorCobrado", "(=) Valor Cobrado", 516, 229},
    {"lblSacado", "Sacado", 0, 253},
    {"lblSacadoCPFCGC", "CPF/CNPJ do Sacado", 516, 253},
    {"lblCodigoBaixa", "Código de Baixa", 516, 283},
};
constexpr int AlturaLegenda = 10;
constexpr int LarguraBanda = 718;

// Rules: horizontal ones from (x, y) w wide, vertical ones from (x, y) h high.
struct Linha {
    int x, y, comprimento;
    bool vertical;
};
// Seven full-width rules, four short ones down the right column from x 512, then six vertical
// dividers, 17 in all. Each entry is drawn once per copy at that copy's offset.
const Linha Linhas[] = {
    {0, 35, 721, false},  {0, 59, 721, false},  {0, 83, 721, false},  {0, 108, 721, false},
    {0, 132, 721, false}, {0, 252, 721, false}, {0, 309, 721, false},
    {512, 156, 209, false}, {512, 180, 209, false}, {512, 204, 209, false}, {512, 228, 209, false},
    {512, 36, 216, true},  {125, 84, 48, true},  {229, 84, 48, true},  {381, 84, 48, true},
    {309, 84, 24, true},   {180, 109, 24, true},
};

// Where each copy lies below the first, and the cut line that ends it (none after the last).
constexpr int Descida[3] = {0, 359, 718};
// Cut lines sit at absolute heights, one px below where the next copy starts (359 + 1, 718 + 1).
// They are drawn with offset 0 and a 2 px pen.
constexpr int Corte[2] = {360, 719};

// The band is 1125 px in the design, which would run 3.6 mm past an A4 sheet below its last item (the
// barcode ends at 1083 px): cut to the sheet so the slip stays one page.
constexpr int AlturaBanda = 1125;
// 38 px is 10.05 mm and 11 px is 2.91 mm. The right and bottom margins are zero, so only the band
// bounds the form.
constexpr int MargemEsquerda = 38;
constexpr int MargemSuperior = 11;

// A rule is a box of zero height or zero width from its start. The pen width arrives in pixels, so
// 1 px is 0.26 mm and the 2 px cut line is 0.53 mm.
report::Shape& regua(report::Band& banda, const QString& nome, const Linha& l, int descida, double espessura) {
    const QRectF caixa = l.vertical ? QRectF(PixelsEmMm(l.x), PixelsEmMm(l.y + descida), 0, PixelsEmMm(l.comprimento))
                                    : QRectF(PixelsEmMm(l.x), PixelsEmMm(l.y + descida), PixelsEmMm(l.comprimento), 0);
    auto& s = banda.Add<report::Shape>(nome, caixa,
                                       l.vertical ? report::Shape::VerticalLine : report::Shape::HorizontalLine);
    s.PenWidthMm = PixelsEmMm(espessura);
    return s;
}

// Every text on the form goes through here. texto stays empty for the fields PrepararBoleto fills
// later.
report::Label& rotulo(report::Band& banda, const QString& nome, const Caixa& c, int descida, Qt::Alignment a,
                      int fonte, bool negrito, const QString& texto = {}) {
    auto& l = banda.AddLabel(nome, mm(c, descida), texto);
    l.Alignment = a;
    l.Font = arial(fonte, negrito);
    return l;
}

}  // namespace

TBoleto::TBoleto(const os::Clock& clock) : Report(clock) {
    Page.PaperSize = report::Paper::A4;
    Page.Orientation = QPageLayout::Portrait;
    Page.LeftMargin = PixelsEmMm(MargemEsquerda);
    Page.TopMargin = PixelsEmMm(MargemSuperior);
    Page.RightMargin = 0;
    Page.BottomMargin = 0;
    // A4 portrait is 297 mm high, so the band gets min(297.66, 297 − 2.91), which is 294.09 mm.
    const double altura = std::min(PixelsEmMm(AlturaBanda), Page.sizeMm().height() - Page.TopMargin);
    // One band printed once, with no data behind it: the layer prints a detail band once per row, a title
    // band once on the first page, so the slip's band is declared as the latter.
    DetailBand1 = &AddBand(report::BandType::Title, QStringLiteral("DetailBand1"), altura);
    report::Band& banda = *DetailBand1;

    // Copy 1 takes no suffix and copies 2 and 3 take "2" and "3", so names stay unique on the one
    // band.
    for (int v = 0; v < 3; ++v) {
        const int d = Descida[v];
        const QString sufixo = v == 0 ? QString() : QString::number(v + 1);
        Via& via = Vias[static_cast<size_t>(v)];
        // Rules first, so texts print over them.
        int n = 0;
        for (const Linha& l : Linhas)
            regua(banda, QStringLiteral("Linha%1_%2").arg(++n).arg(v + 1), l, d, 1);
        // Only copies 1 and 2 get a cut line below them.
        if (v < 2)
            regua(banda, QStringLiteral("LinhaCorte%1").arg(v + 1), {0, Corte[v], 721, false}, 0, 2);
        for (const Legenda& g : Legendas)
            rotulo(banda, QString::fromLatin1(g.nome) + sufixo, {g.x, g.y, LarguraBanda - g.x, AlturaLegenda}, d,
                   Esquerda, 8, false, QString::fromUtf8(g.texto));
        for (const Campo& c : Campos) {
            report::Label& l = rotulo(banda, QString::fromLatin1(c.nome) + sufixo, c.caixa, d, c.alinhamento,
                                      c.fonte, c.negrito);
            // Stores the label's address in this copy's Via through the table's member pointer.
            via.*c.membro = &l;
        }
        // Only the bank code box gets frame lines, left and right, 1 px wide.
        via.txtCodigoBanco->Frame.Left = via.txtCodigoBanco->Frame.Right = true;
        via.txtCodigoBanco->Frame.WidthMm = PixelsEmMm(1);
        // The memo is created outside the Campos table, so it is set on the Via separately.
        auto& instrucoes = banda.Add<report::Memo>(QStringLiteral("txtInstrucoes") + sufixo, mm(CaixaInstrucoes, d));
        instrucoes.AutoStretch = false;  // a fixed box: lines past its foot are not printed
        instrucoes.Font = arial(9);
        via.txtInstrucoes = &instrucoes;
    }

    // The texts from here on appear once and take absolute y with offset 0. The receipt heading is
    // in the first copy, and "Ficha de Caixa" at 376 = 17 + 359 is in the second. The typeable
    // line at 735 = 17 + 718 and the barcode are in the third.
    rotulo(banda, QStringLiteral("lblReciboSacado"), {224, 14, 481, 19}, 0, Direita, 16, false,
           QStringLiteral("Recibo do Sacado"));
    rotulo(banda, QStringLiteral("lblAutenticacao"), {516, 311, LarguraBanda - 516, AlturaLegenda}, 0, Esquerda, 8,
           false, QStringLiteral("Autenticação mecânica"));
    const char* cheque[] = {"Recebimento através do cheque núm.                             do banco",
                            "Esta quitação só terá validade após o pagamento do cheque pelo", "banco sacado."};
    for (int i = 0; i < 3; ++i)
        rotulo(banda, QStringLiteral("lblCheque%1").arg(i + 1), {0, 310 + 8 * i, 510, AlturaLegenda}, 0, Esquerda, 8,
               false, QString::fromUtf8(cheque[i]));

    rotulo(banda, QStringLiteral("lblFichaCaixa2"), {224, 376, 481, 19}, 0, Direita, 16, false,
           QStringLiteral("Ficha de Caixa"));
    rotulo(banda, QStringLiteral("lblAutenticacao2"), {516, 311 + 359, LarguraBanda - 516, AlturaLegenda}, 0,
           Esquerda, 8, false, QStringLiteral("Autenticação mecânica"));

    txtLinhaDigitavel3 = &rotulo(banda, QStringLiteral("txtLinhaDigitavel3"), {224, 735, 481, 19}, 0, Centro, 16, false);
    rotulo(banda, QStringLiteral("lblAutenticacao3"), {516, 1029, LarguraBanda - 516, AlturaLegenda}, 0, Esquerda, 8,
           false, QStringLiteral("Autenticação mecânica - Ficha de Compensação"));
    // The barcode box is 389 × 49 px, about 102.9 × 13.0 mm. Its Barras stay empty, and so print
    // nothing, until PrepararBoleto sets them.
    imgCodigoBarras3 = &banda.Add<BarrasImpressas>(QStringLiteral("imgCodigoBarras3"), mm({0, 1034, 389, 49}, 0));
}

}  // namespace banking

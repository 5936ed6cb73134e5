// The A4 slip: its page against golden files, its texts (pt_BR whatever the locale, the working date), its
// preview and its printing, and failures that stop it before anything is shown or printed.
#include <QDir>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "BancosDeTeste.h"
#include "BoletosDosBancos.h"
#include "banking/CodigoBarra.h"
#include "banking/boleto/BoletoTitulo.h"
#include "banking/boleto/cbBoleto7.h"
#include "platform/report/Outputs.h"
#include "platform/report/PageView.h"
#include "platform/report/Pages.h"
#include "platform/report/PreviewForm.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "platform/ui/Context.h"
#include "platform/ui/ModalDriver.h"
#include "platform/ui/ScriptedMessages.h"

using namespace banking;

namespace {

// Boxes, modal forms and printer setups that fail the running test when nobody expected them.
struct InterfaceRoteirizada {
    // ADD_FAILURE records a non-fatal failure with the text the scripted object gives, such as an
    // unexpected box or form. The test goes on.
    static void falha(const QString& o_que) { ADD_FAILURE() << o_que.toStdString(); }
    ui::ScriptedMessages mensagens{&InterfaceRoteirizada::falha};
    ui::ScriptedModal modal{&InterfaceRoteirizada::falha};
    // The context refers to the message box and modal objects declared above it. Members are built
    // in declaration order, so both exist by the time it is built.
    ui::Context contexto{mensagens, &modal};
    report::ScriptedPrintSetup configuracao{&InterfaceRoteirizada::falha};
};

// A golden page dump of tests/banking/golden. A missing file fails; VESK_UPDATE_GOLDEN=1 rewrites it (review
// the difference before committing it).
void ConferirDourado(const QString& nome, const QString& atual) {
    // BOLETO_GOLDEN_DIR is a string literal, so it joins "/" at compile time.
    const QString caminho = QStringLiteral(BOLETO_GOLDEN_DIR "/") + nome;
    // With VESK_UPDATE_GOLDEN=1 the file is rewritten and nothing is compared, so these checks
    // pass on that run whatever the page holds.
    if (qEnvironmentVariableIntValue("VESK_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QStringLiteral(BOLETO_GOLDEN_DIR));
        QFile saida(caminho);
        // A failed ASSERT here returns only from this helper, and the calling test goes on.
        ASSERT_TRUE(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
        saida.write(atual.toUtf8());
        return;
    }
    QFile entrada(caminho);
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly))
        << "arquivo dourado ausente: " << caminho.toStdString() << " (VESK_UPDATE_GOLDEN=1 o escreve)";
    // The comparison is made as std::string, so gtest prints both texts when they differ.
    EXPECT_EQ(QString::fromUtf8(entrada.readAll()).toStdString(), atual.toStdString());
}

// Only text items are collected, in the order they appear on the first page. Fills and other kinds
// are skipped.
QStringList TextosDaPagina(const report::Pages& paginas) {
    const report::Page p = paginas.page(0);
    QStringList textos;
    for (const report::Item& item : p.items)
        if (item.kind == report::ItemKind::Text)
            textos << p.text(item);
    return textos;
}

report::Pages Paginas(const TcbTitulo& t, const os::Clock& relogio) {
    TBoleto boleto(relogio);
    PrepararBoleto(t, boleto);
    return boleto.Prepare();
}

class BoletoDosBancos : public testing::TestWithParam<boletos::Caso> {};

TEST_P(BoletoDosBancos, PaginaIgualAoArquivoDouradoEPdfComOsTextos) {
    const boletos::Caso& c = GetParam();
    TcbTitulo t;
    boletos::Preencher(t, c);
    const auto relogio = boletos::RelogioFixo();
    const report::Pages paginas = Paginas(t, *relogio);
    ASSERT_EQ(paginas.count(), 1);
    // The single page must be A4, 210 by 297 mm, within a tenth of a millimetre.
    EXPECT_NEAR(paginas.page(0).sizeMm.width(), 210, 0.1);
    EXPECT_NEAR(paginas.page(0).sizeMm.height(), 297, 0.1);
    ConferirDourado(QString::fromLatin1(c.nome) + QStringLiteral(".txt"), report::dumpPages(paginas));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("boleto.pdf");
    report::savePdf(paginas, pdf);
    bool ok = false;
    // pdfinfo and pdftotext are run by name. Unlike the barcode reading test, a missing tool fails
    // through ok rather than skipping the test.
    const QString info = boletos::Executar("pdfinfo", {pdf}, ok);
    ASSERT_TRUE(ok) << "pdfinfo";
    // The pattern needs a newline after the count, so "Pages: 10" cannot pass for one page.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Sacado: José da Conceição"))) << info.toStdString();
    const QString texto = boletos::Executar("pdftotext", {"-layout", pdf, "-"}, ok);
    ASSERT_TRUE(ok) << "pdftotext";
    std::unique_ptr<TcbCobCodBar> codigo = t.GetCodigoBarra();
    EXPECT_EQ(codigo->CodigoBarra, c.codigoBarra);
    QStringList esperados{QStringLiteral("Recibo do Sacado"), QStringLiteral("Ficha de Caixa"),
                          QStringLiteral("Autenticação mecânica - Ficha de Compensação"),
                          QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("CPF: 123.456.789-09"),
                          codigo->GetLinhaDigitavel()};
    // The bank's own texts: agency/code, nosso número and carteira, on each of the three copies.
    for (const char* textoDoBanco : c.textos)
        esperados << QString::fromLatin1(textoDoBanco);
    for (const QString& esperado : esperados)
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
    const QStringList daPagina = TextosDaPagina(paginas);
    // Each bank text must appear at least three times as a whole text item, surrounded by nothing
    // but blanks, once on each copy. It is escaped first so that characters like "." or "/" are
    // matched literally.
    for (const char* textoDoBanco : c.textos)
        EXPECT_GE(daPagina
                      .filter(QRegularExpression(QStringLiteral("^\\s*%1\\s*$")
                                                     .arg(QRegularExpression::escape(QString::fromLatin1(textoDoBanco)))))
                      .size(),
                  3)
            << textoDoBanco;
}

INSTANTIATE_TEST_SUITE_P(Bancos, BoletoDosBancos, testing::ValuesIn(boletos::Casos),
                         [](const auto& info) { return std::string(info.param.nome); });

// The three copies carry the same texts; the compensation copy adds the typeable line and the bars of the code.
TEST(Boleto, TresViasIguaisEAFichaDeCompensacaoComLinhaEBarras) {
    TcbTitulo t;
    exemplos::Titulo1(t, exemplos::Itau, "12345678");
    t.ValorDocumento = db::Currency::fromString("1234,50");
    const auto relogio = boletos::RelogioFixo();
    TBoleto boleto(*relogio);
    PrepararBoleto(t, boleto);
    for (const TBoleto::Via& via : boleto.Vias) {
        EXPECT_EQ(via.txtCodigoBanco->Caption, "341-7");
        EXPECT_EQ(via.txtNomeBanco->Caption, QStringLiteral("Banco Itaú S.A."));
        EXPECT_EQ(via.txtValorDocumento->Caption, "1.234,50");
        // The nosso número and the write-off code show the same caption on each copy.
        EXPECT_EQ(via.txtNossoNumero->Caption, via.txtCodigoBaixa->Caption);
    }
    // The cedente name is looked up by control name on the third copy, and it is printed in upper
    // case.
    EXPECT_EQ(boleto.control<report::Label>("txtNomeCedente3").Caption, QStringLiteral("CLÍNICA SAÚDE OCUPACIONAL LTDA"));
    const auto codigo = t.GetCodigoBarra();
    EXPECT_EQ(boleto.txtLinhaDigitavel3->Caption, codigo->GetLinhaDigitavel());
    EXPECT_EQ(boleto.imgCodigoBarras3->Barras, codigo->GetBarras());
    // There are 227 elements: 4 for the start, 5 for each of the 44 digits and 3 for the stop.
    EXPECT_EQ(boleto.imgCodigoBarras3->Barras.size(), 227);
    const QStringList textos = TextosDaPagina(boleto.Prepare());
    // The texts printed once per copy appear three times. "Autenticação mecânica" stands alone on
    // only two copies, and "banco sacado." appears on one.
    EXPECT_EQ(textos.count("341-7"), 3);
    EXPECT_EQ(textos.count("1.234,50"), 3);
    EXPECT_EQ(textos.count(QStringLiteral("Autenticação mecânica")), 2);
    EXPECT_EQ(textos.count(QStringLiteral("banco sacado.")), 1);
}

// The barcode box draws one filled rectangle per bar, narrow and wide 1:3, spanning the 389 x 49 px box
// (102.9 x 13 mm); a pattern that is not bars prints "Erro".
TEST(Boleto, BarrasExatasNaCaixaDoCodigo) {
    TcbTitulo t;
    exemplos::Titulo1(t, exemplos::Itau, "12345678");
    const auto relogio = boletos::RelogioFixo();
    TBoleto boleto(*relogio);
    PrepararBoleto(t, boleto);
    const QRectF caixa = boleto.imgCodigoBarras3->Box;
    EXPECT_NEAR(caixa.width(), 102.923, 0.001);
    EXPECT_NEAR(caixa.height(), 12.965, 0.001);
    const QString barras = boleto.imgCodigoBarras3->Barras;
    const report::Pages paginas = boleto.Prepare();
    const report::Page pagina = paginas.page(0);
    std::vector<report::Item> preenchidas;
    for (const report::Item& item : pagina.items)
        if (item.kind == report::ItemKind::Fill)
            preenchidas.push_back(item);
    ASSERT_EQ(preenchidas.size(), 114u);  // 227 elements from a bar: 114 bars, 113 spaces
    // The box holds 405 modules. Each digit has three narrow and two wide elements, 3×1 + 2×3 = 9
    // modules, so the 44 digits take 396. The start takes 4 and the stop 3 + 1 + 1 = 5.
    const double modulo = caixa.width() / 405;
    for (size_t i = 0; i < preenchidas.size(); ++i) {
        // Bars sit at the even indices of Barras. A '0' there is one module wide, and anything
        // else is three.
        const double esperado = (barras[qsizetype(2 * i)] == u'0' ? 1 : 3) * modulo;
        EXPECT_NEAR(preenchidas[i].w, esperado, 1e-4) << i;
        EXPECT_NEAR(preenchidas[i].h, caixa.height(), 1e-4) << i;
    }
    // The first bar starts at the band's left edge of 38 px, and the last ends at the box's right
    // edge. The bars therefore fill the width exactly.
    EXPECT_NEAR(preenchidas.front().x, PixelsEmMm(38), 1e-4);  // the band's left edge
    EXPECT_NEAR(preenchidas.back().x + preenchidas.back().w, PixelsEmMm(38) + caixa.width(), 1e-3);

    // A pattern that is not bars prints "Erro" once, and no bar is drawn at all.
    boleto.imgCodigoBarras3->Barras = QStringLiteral("Erro");
    const report::Pages comErro = boleto.Prepare();
    const QStringList textos = TextosDaPagina(comErro);
    EXPECT_EQ(textos.count("Erro"), 1);
    for (const report::Item& item : comErro.page(0).items)
        EXPECT_NE(item.kind, report::ItemKind::Fill);
}

struct CasoInstrucoes {
    const char* nome;
    std::function<void(TcbTitulo&)> ajuste;
    QStringList linhas;
};

TEST(Boleto, InstrucoesNaOrdemECadaUmaSoQuandoHaValor) {
    const QStringList proprias = {QStringLiteral("Não receber após 30 dias"), QStringLiteral("Multa de 2%")};
    const CasoInstrucoes casos[] = {
        {"so_as_do_titulo", [](TcbTitulo&) {}, proprias},
        {"protesto", [](TcbTitulo& t) { t.DataProtesto = QDate(2026, 3, 20); },
         QStringList{"Protestar em 20/03/2026"} + proprias},
        {"abatimento_ate_a_data",
         [](TcbTitulo& t) {
             t.ValorAbatimento = db::Currency::fromString("1234,5");
             t.DataAbatimento = QDate(2026, 3, 1);
         },
         QStringList{QStringLiteral("Conceder abatimento de R$ 1.234,50 para pagamento até 01/03/2026")} + proprias},
        {"abatimento_sem_data_ate_o_vencimento",
         [](TcbTitulo& t) { t.ValorAbatimento = db::Currency::fromString("5"); },
         QStringList{QStringLiteral("Conceder abatimento de R$ 5,00 para pagamento até 10/03/2026")} + proprias},
        {"desconto_ate_a_data",
         [](TcbTitulo& t) {
             t.ValorDesconto = db::Currency::fromString("0,75");
             t.DataDesconto = QDate(2026, 3, 8);
         },
         QStringList{QStringLiteral("Conceder desconto de R$ 0,75 por dia de antecipação para pagamento até 08/03/2026")} +
             proprias},
        {"desconto_sem_data", [](TcbTitulo& t) { t.ValorDesconto = db::Currency::fromString("0,75"); },
         QStringList{QStringLiteral("Conceder desconto de R$ 0,75 por dia de antecipação")} + proprias},
        {"juros_a_partir_da_data",
         [](TcbTitulo& t) {
             t.ValorMoraJuros = db::Currency::fromString("0,5");
             t.DataMoraJuros = QDate(2026, 3, 11);
         },
         QStringList{QStringLiteral("Cobrar juros de R$ 0,50 por dia de atraso para pagamento a partir de 11/03/2026")} +
             proprias},
        {"juros_sem_data", [](TcbTitulo& t) { t.ValorMoraJuros = db::Currency::fromString("0,5"); },
         QStringList{QStringLiteral("Cobrar juros de R$ 0,50 por dia de atraso")} + proprias},
        {"abatimento_no_topo_da_moeda",  // rounded without wrapping past 64 bits into a negative amount
         [](TcbTitulo& t) { t.ValorAbatimento = db::Currency::fromUnits(std::numeric_limits<qint64>::max()); },
         QStringList{QStringLiteral("Conceder abatimento de R$ 922.337.203.685.477,58 para pagamento até 10/03/2026")} +
             proprias},
        {"todas_na_ordem",
         [](TcbTitulo& t) {
             t.ValorMoraJuros = db::Currency::fromString("1");
             t.ValorDesconto = db::Currency::fromString("2");
             t.ValorAbatimento = db::Currency::fromString("3");
             t.DataProtesto = QDate(2026, 4, 1);
         },
         QStringList{QStringLiteral("Protestar em 01/04/2026"),
                     QStringLiteral("Conceder abatimento de R$ 3,00 para pagamento até 10/03/2026"),
                     QStringLiteral("Conceder desconto de R$ 2,00 por dia de antecipação"),
                     QStringLiteral("Cobrar juros de R$ 1,00 por dia de atraso")} +
             proprias},
    };
    const auto relogio = boletos::RelogioFixo();
    for (const CasoInstrucoes& c : casos) {
        TcbTitulo t;
        exemplos::Titulo1(t, exemplos::Itau, "12345678");
        // The título's own lines are set before the adjustment, and they must come after every
        // generated instruction.
        t.Instrucoes = proprias;
        c.ajuste(t);
        EXPECT_EQ(InstrucoesDoBoleto(t), c.linhas) << c.nome;
        // The memo of every copy holds exactly these lines, replacing whatever it held.
        TBoleto boleto(*relogio);
        // Stale text in the second copy's memo shows that PrepararBoleto replaces the memo rather
        // than appending to it.
        boleto.Vias[1].txtInstrucoes->Lines = QStringLiteral("linha antiga");
        PrepararBoleto(t, boleto);
        for (const TBoleto::Via& via : boleto.Vias)
            EXPECT_EQ(via.txtInstrucoes->Lines, c.linhas.join('\n')) << c.nome;
    }
}

struct CasoSacado {
    const char* nome;
    banking::TTipoInscricao tipo;
    const char* numero;
    const char* impresso;
};

TEST(Boleto, InscricaoDoSacadoPeloTipo) {
    const CasoSacado casos[] = {
        {"pessoa_fisica", tiPessoaFisica, "12345678909", "CPF: 123.456.789-09"},
        {"pessoa_juridica", tiPessoaJuridica, "98765432000110", "CNPJ: 98.765.432/0001-10"},
        {"outro_sem_prefixo_nem_mascara", tiOutro, "ABC-123/9", "ABC-123/9"},
    };
    for (const CasoSacado& c : casos) {
        TcbTitulo t;
        exemplos::Titulo1(t, exemplos::Itau, "12345678");
        t.Sacado.TipoInscricao = c.tipo;
        t.Sacado.NumeroCPFCGC = c.numero;
        // The date passed is the working date printed as the processing date. It has no bearing on
        // the inscription.
        EXPECT_EQ(ConteudoDoBoleto(t, QDate(2026, 3, 5)).SacadoCPFCGC, c.impresso) << c.nome;
    }
}

TEST(Boleto, TextosDoTituloNoBoleto) {
    TcbTitulo t;
    exemplos::Titulo1(t, exemplos::Itau, "12345678");
    t.DataProcessamento = QDate(2020, 1, 2);  // not printed: the slip shows the working date
    const ConteudoBoleto c = ConteudoDoBoleto(t, QDate(2026, 3, 5));
    EXPECT_EQ(c.Titulo, QStringLiteral("Cobrança - Banco Itaú S.A. - Sacado: José da Conceição"));
    EXPECT_EQ(c.DataProcessamento, "05/03/2026");
    EXPECT_EQ(c.Aceite, "N");  // the título's default
    EXPECT_EQ(c.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(c.DataVencimento, "10/03/2026");
    EXPECT_EQ(c.DataDocumento, "10/02/2026");
    EXPECT_EQ(c.NumeroDocumento, "NF1001");
    EXPECT_EQ(c.AgenciaCodigoCedente, "0057/12345-7");
    // The nosso número prints as carteira/number-digit.
    EXPECT_EQ(c.NossoNumero, "109/12345678-0");
    EXPECT_EQ(c.Carteira, "109");
    EXPECT_EQ(c.EspecieDocumento, "");
    EXPECT_EQ(c.EspecieMoeda, "R$");
    EXPECT_EQ(c.ValorDocumento, "1.234,56");
    EXPECT_EQ(c.SacadoNome, QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(c.SacadoRuaNumeroComplemento, "RUA DAS FLORES, 100   APTO 2");
    EXPECT_EQ(c.SacadoCEPBairroCidadeEstado, QStringLiteral("01310-100    CENTRO    SÃO PAULO    SP"));
    t.AceiteDocumento = adSim;
    // adSim prints "S".
    EXPECT_EQ(ConteudoDoBoleto(t, QDate(2026, 3, 5)).Aceite, "S");
}

// The face value is the amount the barcode carries, half a cent rounding up in both.
TEST(Boleto, ValorImpressoIgualAoDoCodigo) {
    const std::pair<const char*, const char*> casos[] = {
        {"10,125", "10,13"}, {"10,115", "10,12"}, {"10,1249", "10,12"}, {"1234567,005", "1.234.567,01"}, {"0,005", "0,01"}};
    for (const auto& [valor, impresso] : casos) {
        TcbTitulo t;
        exemplos::Titulo1(t, exemplos::Itau, "12345678");
        t.ValorDocumento = db::Currency::fromString(valor);
        // The discount equals the face value, so the instruction's amount must show the same
        // rounding as the value printed.
        t.ValorDesconto = t.ValorDocumento;
        const ConteudoBoleto c = ConteudoDoBoleto(t, QDate(2026, 3, 5));
        EXPECT_EQ(c.ValorDocumento, impresso) << valor;
        EXPECT_EQ(c.Instrucoes.value(0), QStringLiteral("Conceder desconto de R$ %1 por dia de antecipação").arg(impresso));
        QString centavos = QString::fromLatin1(impresso).remove('.').remove(',');
        // The barcode carries the amount in cents as ten digits from position 9. For example,
        // "1.234.567,01" becomes "0123456701".
        EXPECT_EQ(c.CodigoBarra.mid(9, 10), centavos.rightJustified(10, '0')) << valor;
    }
}

// Amounts and dates keep the Brazilian form when the program runs under another locale.
TEST(Boleto, ValoresEDatasEmPtBrEmQualquerLocale) {
    TcbTitulo t;
    exemplos::Titulo1(t, exemplos::Itau, "12345678");
    t.ValorDesconto = db::Currency::fromString("1234,5");
    // The default locale is saved and restored afterwards. The loop uses EXPECT only, so the
    // restore always runs and later tests see the original default.
    const QLocale antes;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        const ConteudoBoleto c = ConteudoDoBoleto(t, QDate(2026, 12, 31));
        EXPECT_EQ(c.ValorDocumento, "1.234,56") << locale.name().toStdString();
        EXPECT_EQ(c.DataProcessamento, "31/12/2026") << locale.name().toStdString();
        EXPECT_EQ(c.Instrucoes.value(0), QStringLiteral("Conceder desconto de R$ 1.234,50 por dia de antecipação"));
    }
    QLocale::setDefault(antes);
}

// The processing date is the working date the user logged in with, not the machine's.
TEST(Boleto, DataDoProcessamentoEADataDeTrabalho) {
    TcbTitulo t;
    exemplos::Titulo1(t, exemplos::Itau, "12345678");
    // The clock's own time is 2031, but the working date set on it is what the slip prints.
    os::Clock relogio([] { return QDateTime(QDate(2031, 7, 9), QTime(23, 0)); });
    relogio.setWorkingDate(QDate(2026, 2, 27));
    TBoleto boleto(relogio);
    PrepararBoleto(t, boleto);
    for (const TBoleto::Via& via : boleto.Vias)
        EXPECT_EQ(via.txtDataProcessamento->Caption, "27/02/2026");
}

class SaidaDoBoleto : public testing::Test {
protected:
    SaidaDoBoleto() { exemplos::Titulo1(titulo, exemplos::Itau, "12345678"); }
    // The folder is declared before the printers that write into its path. The printing object is
    // declared after the printers and the scripted setup it refers to.
    QTemporaryDir pasta;
    std::unique_ptr<os::Clock> relogio = boletos::RelogioFixo();
    InterfaceRoteirizada ui;
    // There are two fake printers, "Laser" and "Jato", with "Laser" as the default.
    report::FakePrinters impressoras{pasta.path(), {"Laser", "Jato"}, "Laser"};
    report::Printing impressao{impressoras, ui.configuracao};
    TcbTitulo titulo;
};

TEST_F(SaidaDoBoleto, VisualizacaoMaximizadaAjustadaAPaginaComOTitulo) {
    titulo.Tag = 7;  // the preview ignores the printer index
    bool mostrado = false;
    // The expectation is registered before VisualizarBoleto. Its callback runs when the preview is
    // shown modally, checks it and closes it with BtnClose.
    ui.modal.expect("FrmPreview", [&](ui::Form& form) {
        mostrado = true;
        auto& f = static_cast<report::PreviewForm&>(form);
        EXPECT_EQ(f.Caption(), QStringLiteral("Cobrança - Banco Itaú S.A. - Sacado: José da Conceição"));
        EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(f.LbStatus->text(), QStringLiteral("Página 1 de 1"));
        // At 1280×800 the page fits the viewport on both sides. On at least one side it comes
        // within 2 px of filling it, so the page is scaled to fit the window.
        f.resize(1280, 800);
        const QSize visivel = f.ScrollBox->maximumViewportSize();
        const QSize pagina = f.View->sizeHint();
        EXPECT_TRUE(pagina.height() <= visivel.height() && pagina.width() <= visivel.width());
        EXPECT_TRUE(pagina.height() >= visivel.height() - 2 || pagina.width() >= visivel.width() - 2);
        EXPECT_TRUE(f.BtnPrint->isEnabled());
        ui::press(f.BtnClose);
    });
    VisualizarBoleto(titulo, *relogio, ui.contexto, &impressao, pasta.path());
    EXPECT_TRUE(mostrado);
    // Previewing sends no print job.
    EXPECT_TRUE(impressoras.jobs().empty());
}

TEST_F(SaidaDoBoleto, ImpressaNaImpressoraDoIndiceDoTag) {
    // The Tag is the printer's index in the list. Index 1 goes to "Jato" and index 0 to "Laser",
    // and the jobs come out in call order.
    for (int indice : {1, 0}) {
        titulo.Tag = indice;
        ImprimirBoleto(titulo, *relogio, impressao);
    }
    ASSERT_EQ(impressoras.jobs().size(), 2u);
    EXPECT_EQ(impressoras.jobs()[0].printer, "Jato");
    EXPECT_EQ(impressoras.jobs()[1].printer, "Laser");
    EXPECT_EQ(impressoras.jobs()[0].jobName, QStringLiteral("Cobrança - Banco Itaú S.A. - Sacado: José da Conceição"));
    EXPECT_EQ(impressoras.jobs()[0].copies, 1);
    // Each job leaves its output file in the folder.
    EXPECT_TRUE(QFile::exists(impressoras.jobs()[0].file));
}

TEST_F(SaidaDoBoleto, IndiceForaDaListaDeImpressorasERecusado) {
    const std::pair<int, const char*> casos[] = {
        {2, "Não foi possível imprimir o boleto: a impressora nº 2 não existe (há 2 impressora(s) instalada(s), de nº 0 a 1)."},
        {-1, "Não foi possível imprimir o boleto: a impressora nº -1 não existe (há 2 impressora(s) instalada(s), de nº 0 a 1)."},
    };
    // The indices 2 and -1 are both outside 0 to 1, and the message gives the installed count and
    // the valid range.
    for (const auto& [indice, mensagem] : casos) {
        titulo.Tag = indice;
        EXPECT_EQ(exemplos::MensagemDe([&] { ImprimirBoleto(titulo, *relogio, impressao); }), QString::fromUtf8(mensagem));
    }
    // With no printer installed, even index 0 is refused, with a message of its own.
    report::FakePrinters nenhuma(pasta.path(), {});
    report::Printing semImpressora(nenhuma, ui.configuracao);
    titulo.Tag = 0;
    EXPECT_EQ(exemplos::MensagemDe([&] { ImprimirBoleto(titulo, *relogio, semImpressora); }),
              QStringLiteral("Não foi possível imprimir o boleto: a impressora nº 0 não existe, não há impressora instalada."));
    EXPECT_TRUE(impressoras.jobs().empty());
    EXPECT_TRUE(nenhuma.jobs().empty());
}

struct CasoFalha {
    const char* nome;
    std::function<void(TcbTitulo&)> ajuste;
    QString mensagem;  // its beginning
};

// A failure of the bank's handler or of the barcode ends the operation before the preview opens or a job is
// sent, and the handlers made for it are gone (997 counts its live instances).
TEST_F(SaidaDoBoleto, FalhaAntesDeMostrarOuImprimir) {
    const CasoFalha casos[] = {
        {"banco_sem_manipulador", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("555"); },
         QStringLiteral("Os boletos para o banco 555 não estão disponíveis")},
        {"manipulador_que_falha", [](TcbTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("997"); },
         bancos_de_teste::Falha997},
        {"nosso_numero_que_nao_cabe", [](TcbTitulo& t) { t.NossoNumero = "123456789"; },
         QStringLiteral("Título recusado (Nosso número: 123456789 / Seu número: 1001): o campo nosso número")},
        // Bank 151 has no rule for the free field: its slip is refused, never shown half made.
        {"banco_151_sem_campo_livre", [](TcbTitulo& t) { exemplos::Titulo1(t, exemplos::NossaCaixa, "123"); },
         QStringLiteral("Geração de boleto bancário não está disponível para o banco 151 - Nossa Caixa")},
        {"valor_negativo", [](TcbTitulo& t) { t.ValorDocumento = db::Currency::fromString("-1"); },
         QStringLiteral("Valor inválido em ValorDocumento: R$ -1,00 é negativo")},
        {"valor_que_passa_dos_10_digitos", [](TcbTitulo& t) { t.ValorDocumento = db::Currency::fromString("100000000"); },
         QStringLiteral("Valor inválido em ValorDocumento: R$ 100.000.000,00 passa do limite de 10 dígitos")},
    };
    for (const CasoFalha& c : casos) {
        TcbTitulo t;
        // Each case works on a copy made with Assign, so the fixture's título stays valid for the
        // next case.
        t.Assign(titulo);
        c.ajuste(t);
        const QString aoVisualizar =
            exemplos::MensagemDe([&] { VisualizarBoleto(t, *relogio, ui.contexto, &impressao, pasta.path()); });
        const QString aoImprimir = exemplos::MensagemDe([&] { ImprimirBoleto(t, *relogio, impressao); });
        // This rules out a case in which nothing was thrown.
        EXPECT_NE(aoVisualizar, "(nenhum erro)") << c.nome;
        EXPECT_TRUE(aoVisualizar.startsWith(c.mensagem)) << c.nome << ": " << aoVisualizar.toStdString();
        // Preview and printing must fail with the same message.
        EXPECT_EQ(aoImprimir, aoVisualizar) << c.nome;
        // After each case no 997 handler is left alive, so every handler made for the failure has
        // been destroyed.
        EXPECT_EQ(bancos_de_teste::InstanciasVivasDo997(), 0) << c.nome;
    }
    EXPECT_TRUE(impressoras.jobs().empty());
    // No form was expected, so a preview that reached the screen would have been reported by
    // falha. pending() at zero shows no expectation is left over.
    EXPECT_EQ(ui.modal.pending(), 0);
}

}  // namespace

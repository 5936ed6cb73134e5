// Every form and report the program asks for by name is registered by one of the subsystems the shell starts: an
// unregistered name is a programming error, so none may reach a user.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "TempFolders.h"
#include "care/RegistraFormularios.h"
#include "catalogs/RegistraFormularios.h"
#include "catalogs/regras/Registros.h"
#include "common/FabricasFormularios.h"
#include "finance/RegistraFormularios.h"
#include "finance/regras/Registros.h"
#include "planning/RegistraFormularios.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printers.h"
#include "platform/report/Printing.h"
#include "registers/RegistraFormularios.h"
#include "registers/regras/Registros.h"
#include "registers/RelatoriosPosto.h"
#include "registers/UCliente.h"
#include "reports/EntradasImpressao.h"
#include "reports/RegistraFormularios.h"

namespace {

struct NomesRegistrados : ::testing::Test {
    static void fail(const QString& what) { ADD_FAILURE() << what.toStdString(); }
    void SetUp() override {
        catalogs::RegistraFormularios(fabricas);
        registers::RegistraFormularios(fabricas);
        reports::RegistraFormularios(fabricas, printing);
        planning::RegistraFormularios(fabricas);
        care::RegistraFormularios(fabricas, printing);
        finance::RegistraFormularios(fabricas, printing);
    }
    TempFolders temp;
    report::FakePrinters printers{temp.documents(), {QStringLiteral("Laser")}, QStringLiteral("Laser")};
    report::ScriptedPrintSetup setup{&NomesRegistrados::fail};
    report::Printing printing{printers, setup};
    common::FabricasFormularios fabricas;
};

// The report menus' entries: the company form's, the workplace page's and the report chooser's.
TEST_F(NomesRegistrados, EveryReportEntryHasItsReport) {
    QStringList pedidos;
    for (const auto& e : registers::TFrmClientes::EntradasRelatorio())
        pedidos << e.relatorio;
    for (const auto& e : registers::RelatoriosDoPosto::Entradas())
        pedidos << e.relatorio;
    for (const QString& nome : pedidos) {
        // The convocation entries open the convocation window (FrmConvoca, below), not a report.
        if (nome == QLatin1String("TFrmConvoca"))
            continue;
        SCOPED_TRACE(nome.toStdString());
        EXPECT_TRUE(fabricas.ExisteRelatorio(nome));
    }
    for (const auto& e : reports::EntradasImpressao()) {
        SCOPED_TRACE(e.titulo.toStdString());
        EXPECT_TRUE(e.faz || e.executa);
    }
}

// The names the code passes to the by-name openers, read from the sources themselves, so a name added at a call
// without its factory fails here: the literals inside a call of the factories (`Fabricas().Cria`, `Existe`,
// `ExecutaRelatorio`, `PreparaRelatorio`, `ExisteRelatorio`, `CriaFormulario`, `NaoRegistrado`), the literals a
// `relatorio` variable is given before it reaches them, the shared dialogs' name constants (`Formulario...`) and
// the layouts the report-choosing functions return.
struct NomesPedidos {
    QSet<QString> formularios, relatorios, quaisquer;
};

// The text between the parenthesis at `abre` and its match.
QString argumentos(const QString& texto, qsizetype abre) {
    int nivel = 0;
    for (qsizetype i = abre; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('('))
            ++nivel;
        else if (texto[i] == QLatin1Char(')') && --nivel == 0)
            return texto.mid(abre + 1, i - abre - 1);
    }
    return texto.mid(abre + 1);
}

QStringList literais(const QString& texto) {
    static const QRegularExpression literal(QStringLiteral("\"([A-Za-z_][A-Za-z0-9_.]*)\""));
    QStringList out;
    for (auto it = literal.globalMatch(texto); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

NomesPedidos nomesNasFontes() {
    static const QRegularExpression chamada(QStringLiteral(
        "(?:Fabricas\\(\\)\\s*\\.\\s*(Cria|Existe|ExecutaRelatorio|PreparaRelatorio|ExisteRelatorio)|"
        "\\b(CriaFormulario|NaoRegistrado))\\s*\\("));
    static const QRegularExpression variavel(QStringLiteral("\\brelatorio\\s*=\\s*QStringLiteral\\(\"([A-Za-z0-9_.]+)\"\\)"));
    static const QRegularExpression constante(QStringLiteral("constexpr auto Formulario\\w*\\s*=\\s*\"([A-Za-z0-9_.]+)\""));
    static const QRegularExpression retorno(QStringLiteral("return [^;]*QStringLiteral\\(\"((?:TQR|TFrm|GeraDoc)[A-Za-z0-9_]*)\"\\)[^;]*;"));
    NomesPedidos n;
    QDirIterator arquivos(QStringLiteral(VESK_SOURCE_ROOT), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        QFile f(arquivos.next());
        if (f.fileName().endsWith(QLatin1String("RegistraFormularios.cpp")) || !f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto it = chamada.globalMatch(texto); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString metodo = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            const QStringList nomes = literais(argumentos(texto, m.capturedEnd() - 1));
            QSet<QString>& destino = metodo.contains(QLatin1String("Relatorio")) ? n.relatorios
                                     : metodo == QLatin1String("NaoRegistrado") ? n.quaisquer
                                                                                 : n.formularios;
            for (const QString& nome : nomes)
                destino.insert(nome);
        }
        for (auto it = variavel.globalMatch(texto); it.hasNext();)
            n.relatorios.insert(it.next().captured(1));
        for (auto it = constante.globalMatch(texto); it.hasNext();)
            n.formularios.insert(it.next().captured(1));
        for (auto it = retorno.globalMatch(texto); it.hasNext();)
            n.relatorios.insert(it.next().captured(1));
    }
    return n;
}

TEST_F(NomesRegistrados, EveryNameTheCodeOpensByIsRegistered) {
    const NomesPedidos n = nomesNasFontes();
    // The reading itself is checked on names each way reaches, so a source the patterns stop matching fails here.
    for (const char* nome : {"FrmGerCnab", "FrmAtend", "FrmNovDtaPlanej", "FrmCID10"})
        EXPECT_TRUE(n.formularios.contains(QLatin1String(nome))) << nome;
    for (const char* nome : {"TQRListFrmPPP", "TFrmPAso_Pers", "GeraDocPCMSO"})
        EXPECT_TRUE(n.relatorios.contains(QLatin1String(nome))) << nome;
    EXPECT_TRUE(n.quaisquer.contains(QStringLiteral("FrmReaj_Contrato")));
    for (const QString& nome : n.formularios)
        EXPECT_TRUE(fabricas.Existe(nome)) << "form " << nome.toStdString();
    for (const QString& nome : n.relatorios)
        EXPECT_TRUE(fabricas.ExisteRelatorio(nome)) << "report " << nome.toStdString();
    for (const QString& nome : n.quaisquer)
        EXPECT_TRUE(fabricas.Existe(nome) || fabricas.ExisteRelatorio(nome)) << nome.toStdString();
}

// Every register's forms: the register procedure opens the first (a payable movement the second) by its factory;
// a further name is a form's own name while open, as a factory's name or as the name a form made for the
// register's Tag goes by ("FrmCadastro" of "FrmCadastro.11").
TEST_F(NomesRegistrados, EveryRegisterDeclarationNamesRegisteredForms) {
    std::vector<common::Registro> todos = catalogs::registros();
    for (auto* r : {&registers::registros, &finance::registros}) {
        const std::vector<common::Registro> deles = (*r)();
        todos.insert(todos.end(), deles.begin(), deles.end());
    }
    ASSERT_FALSE(todos.empty());
    for (const common::Registro& r : todos) {
        ASSERT_FALSE(r.formularios.isEmpty()) << "entry " << r.entrada;
        EXPECT_TRUE(fabricas.Existe(r.formularios.first())) << "entry " << r.entrada << ": " << r.formularios.first().toStdString();
        for (const QString& nome : r.formularios.mid(1))
            EXPECT_TRUE(fabricas.Existe(nome) || fabricas.Existe(nome + QLatin1Char('.') + QString::number(r.tagFormulario)))
                << "entry " << r.entrada << ": " << nome.toStdString();
    }
}

}  // namespace

// A second workstation taking bank-account numbers from the same data folder:
//   contadores_worker <folder> <count> <out> <locked> <yyyy-mm-dd>
// takes <count> times the next remittance number and the next our-number of account 3 on the working date
// given, writing "<remittance> <our-number>" per line in <out>; an account locked by the other process is
// tried again after a short pause, and the first time leaves the file <locked> behind.
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstdio>

#include "finance/regras/ContadoresBanco.h"
#include "common/Mensagens.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/os/Clock.h"
#include "platform/ui/Messages.h"
#include "programa/ProgramSchema.h"

namespace {

class SemCaixas : public ui::Messages {
public:
    void info(const QString&, const QString& text) override { std::fprintf(stderr, "info: %s\n", qPrintable(text)); }
    void error(const QString&, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    bool question(const QString&, const QString&) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6)
        return 2;
    try {
        const db::Schema schema = programa::ProgramSchema();
        auto database = db::Database::open({args.at(1), &schema, "worker"});
        db::Table conta(&database->connection(QStringLiteral("DBVesk2008")));
        conta.SetTableName(QStringLiteral("CtaBanco.DB"));
        conta.Open();
        if (!conta.Locate(QStringLiteral("CodCtaInt"), {3}))
            return 3;
        const QDate dia = QDate::fromString(args.at(5), Qt::ISODate);
        const os::Clock relogio([dia] { return QDateTime(dia, QTime(9, 0)); });
        SemCaixas caixas;
        const common::Mensagens msg(caixas, [] { return QStringLiteral("OUTRA"); });
        const QString travado = args.at(4);
        // The next number, trying again while the other workstation holds the account.
        const auto toma = [&](const QString& contador) {
            for (;;) {
                try {
                    return finance::ProximoNroBanco(conta, contador, relogio, msg);
                } catch (const db::EngineError& e) {
                    if (e.kind() != db::EngineError::Kind::RecordLocked)
                        throw;
                    if (!QFile::exists(travado)) {
                        QFile f(travado);
                        f.open(QIODevice::WriteOnly);
                    }
                    QThread::msleep(1);
                }
            }
        };
        QFile out(args.at(3));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
            return 4;
        QTextStream s(&out);
        const int count = args.at(2).toInt();
        for (int i = 0; i < count; ++i) {
            const QString remessa = toma(QStringLiteral("RemessaNumero"));
            toma(QStringLiteral("NossoNumero"));
            s << remessa << ' ' << qint64(conta[QStringLiteral("NossoNumero")].AsFloat()) << '\n';
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "worker: %s\n", e.what());
        return 1;
    }
}

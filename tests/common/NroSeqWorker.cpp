// A second workstation drawing record numbers from the same data folder:
//   nroseq_worker <folder> <count> <out> <asked>
// draws <count> numbers of the counter "CodCli", one per line in <out>; every retry question is answered
// Yes after a short pause, and the first one leaves the file <asked> behind.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstdio>

#include "common/CommonTables.h"
#include "common/Mensagens.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"
#include "platform/ui/Messages.h"
#include "common/NroSeq.h"
#include "programa/ProgramSchema.h"

namespace {

class SempreSim : public ui::Messages {
public:
    explicit SempreSim(QString asked) : asked_(std::move(asked)) {}
    void info(const QString&, const QString& text) override { std::fprintf(stderr, "info: %s\n", qPrintable(text)); }
    void error(const QString&, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    bool question(const QString&, const QString&) override {
        if (!QFile::exists(asked_)) {
            QFile f(asked_);
            f.open(QIODevice::WriteOnly);
        }
        QThread::msleep(5);
        return true;
    }

private:
    QString asked_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    try {
        db::Schema schema;
        schema.setVersion(programa::VersaoEsquema);
        schema.add(common::tables());
        schema.addRows(common::firstRows());
        auto database = db::Database::open({args.at(1), &schema, "worker"});
        db::Table TbNroSeq(&database->connection(QStringLiteral("DBVesk2008")));
        TbNroSeq.SetTableName(QStringLiteral("NroSeq.db"));
        SempreSim respostas(args.at(4));
        common::Mensagens msg(respostas, [] { return QStringLiteral("OUTRA"); });
        const common::Contadores contadores{TbNroSeq, msg};
        QFile out(args.at(3));
        out.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream s(&out);
        const int count = args.at(2).toInt();
        for (int i = 0; i < count; ++i)
            s << common::NroSeqAtual(contadores, QStringLiteral("CodCli"), true) << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "worker: %s\n", e.what());
        return 1;
    }
}

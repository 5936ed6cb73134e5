#include "common/OrdemBusca.h"

#include <QComboBox>
#include <QLocale>
#include <QStringList>
#include <QtGlobal>

#include <exception>
#include <optional>

#include "common/Mensagens.h"
#include "platform/db/Collation.h"
#include "platform/db/DataSet.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"

namespace common {

namespace {

QString ultimoCampo(const db::IndexDef& indice) { return indice.fields.isEmpty() ? QString() : indice.fields.last(); }

bool composto(const db::IndexDef& indice) { return indice.fields.size() > 1; }

// The fields of the order in use: the named fields, the named index, or the primary key.
QStringList camposDaOrdem(const db::DataSet& tabela) {
    if (!tabela.IndexFieldNames().isEmpty())
        return tabela.IndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QList<db::IndexDef> indices = tabela.IndexDefs();
    for (const db::IndexDef& i : indices)
        if (tabela.IndexName().isEmpty() ? i.primary
                                         : (!i.primary && i.name.compare(tabela.IndexName(), Qt::CaseInsensitive) == 0))
            return i.fields;
    return {};
}

// The typed text as a value of the key field; nothing when it cannot be one.
std::optional<QVariant> valorDaChave(const db::Field* campo, const QString& texto) {
    if (!campo)
        return QVariant(texto);
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    bool ok = false;
    switch (campo->DataType()) {
    case db::FieldType::Integer:
    case db::FieldType::SmallInt:
    case db::FieldType::AutoInc: {
        const qlonglong n = texto.trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(n)) : std::nullopt;
    }
    case db::FieldType::Money:
    case db::FieldType::Float: {
        const double d = ptBR.toDouble(texto.trimmed(), &ok);
        return ok ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    case db::FieldType::Date:
    case db::FieldType::DateTime: {
        const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? std::optional<QVariant>(QVariant(d)) : std::nullopt;
    }
    default:
        return QVariant(texto);
    }
}

// Sorted the way the users read: case and accents folded.
void insereOrdenado(QComboBox& combo, const QString& rotulo) {
    int pos = 0;
    while (pos < combo.count() && db::comparePtBr(combo.itemText(pos), rotulo) <= 0)
        ++pos;
    combo.insertItem(pos, rotulo);
}

}  // namespace

bool CampoExibivel(const db::Field& campo) {
    // The password column holds a hash; no grid or search shows it, whatever its Visible says.
    return campo.Visible() && campo.FieldName().compare(QLatin1String("Senha"), Qt::CaseInsensitive) != 0;
}

void MontaColunasGrid(db::DataSet& tabela, ui::DBGrid& grid, QComboBox& combo, const QString& campoOrdem) {
    QList<ui::GridColumn> colunas;
    for (db::Field* f : tabela.Fields()) {
        if (!CampoExibivel(*f))
            continue;
        ui::GridColumn c;
        c.field = f->FieldName();
        c.title = f->DisplayLabel();
        colunas << c;
    }
    // The order first: the grid then reads its first page once, in the order it shows.
    MontaComboOrdem(tabela, combo, campoOrdem);
    grid.SetColumns(colunas);
}

void MontaComboOrdem(db::DataSet& tabela, QComboBox& combo, const QString& campoOrdem) {
    combo.clear();
    QString texto;
    for (const db::IndexDef& indice : tabela.IndexDefs()) {
        const db::Field* ultimo = tabela.FindField(ultimoCampo(indice));
        if (!ultimo || !CampoExibivel(*ultimo))
            continue;
        if (tabela.Tag == TagChaveComposta && !composto(indice))
            continue;
        const QString rotulo = ultimo->DisplayLabel();
        if (combo.findText(rotulo, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
            continue;
        if (ultimoCampo(indice) == campoOrdem) {
            // A register opened again keeps its order: the First below reads its first page anyway.
            if (const QString campos = indice.fields.join(QLatin1Char(';')); tabela.IndexFieldNames() != campos)
                tabela.SetIndexFieldNames(campos);
            texto = rotulo;
        }
        insereOrdenado(combo, rotulo);
    }
    combo.setCurrentIndex(texto.isEmpty() ? -1 : combo.findText(texto, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    if (tabela.Active())
        tabela.First();
}

void OrdenaPorRotulo(const common::Mensagens& msg, db::DataSet& tabela, const QString& rotulo) {
    QString campo;
    for (const db::Field* f : tabela.Fields())
        if (f->DisplayLabel() == rotulo) {
            campo = f->FieldName();
            break;
        }
    bool trocou = false;
    if (!campo.isEmpty()) {
        for (const db::IndexDef& indice : tabela.IndexDefs()) {
            if (tabela.Tag == TagChaveComposta && !composto(indice))
                continue;
            if (ultimoCampo(indice).compare(campo, Qt::CaseInsensitive) != 0)
                continue;
            try {
                tabela.SetIndexFieldNames(indice.fields.join(QLatin1Char(';')));
                trocou = true;
                break;
            } catch (const std::exception&) {
                // An index the engine refuses: the next one with that last field may serve.
            }
        }
    }
    if (!trocou)
        msg.MsgAbortaUsuario(QString::fromUtf8("operação abortada. Não foi possível ordenar por este campo. Verifique !"));
}

void BuscaIncremental(db::DataSet& tabela, const QString& primeiraParte, const QString& texto) {
    try {
        const QStringList campos = camposDaOrdem(tabela);
        const bool duasPartes = tabela.Tag == TagChaveComposta;
        const int parte = duasPartes ? 1 : 0;
        const db::Field* campo = parte < campos.size() ? tabela.FindField(campos[parte]) : nullptr;
        const std::optional<QVariant> valor = valorDaChave(campo, texto);
        if (!valor)
            return;
        if (duasPartes)
            tabela.FindNearest({primeiraParte, *valor});
        else
            tabela.FindNearest({*valor});
    } catch (const db::EngineError& e) {
        // Typing goes on and the row simply stays; the fault still reaches the error log. A lost server
        // connection is no such fault: it goes on to the handler's guard, which ends the session.
        qWarning("the incremental search of the browse: %s %s", qPrintable(e.message()), qPrintable(e.detail()));
    } catch (const std::exception& e) {
        qWarning("the incremental search of the browse: %s", e.what());
    }
}

}  // namespace common

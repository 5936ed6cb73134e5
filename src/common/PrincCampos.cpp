// Fields of the session's tables: the CID-10's calculated field and the text setters of every shared table's
// date fields (the subsystems' blocks add their calculated fields, new-row defaults and time setters).
#include "common/DateFields.h"
#include "common/PreencheCabecalhoRel.h"
#include "common/PrincCalculos.h"
#include "common/PrincDataSets.h"
#include "platform/db/Field.h"

namespace common {

void PrincDataSets::preparaCampos() {
    TbCID10.AddCalcField(QStringLiteral("DscSexo"), db::FieldType::Text, 10);
}

void PrincDataSets::ligaCampos() {
    TbCID10.OnCalcFields = [this](db::DataSet& ds) { TbCID10CalcFields(ds); };

    // Typed dates: the empty mask clears the field, an invalid text ends with the system's message. The fields
    // are made when a table opens, so the setters are given to them there; a setter a form put on a field stays.
    for (db::Table* t : Tabelas()) {
        if (t == &TbAux)  // re-pointed at any table by the lookup helpers
            continue;
        t->AfterOpen = [this](db::DataSet& ds) {
            for (db::Field* f : ds.Fields()) {
                if (f->OnSetText || f->FieldKind() != db::fkData)
                    continue;
                if (f->DataType() == db::FieldType::Date)
                    f->OnSetText = [this](db::Field& campo, const QString& texto) {
                        common::DataCampo(msg_, campo, texto);
                    };
            }
        };
    }
    auto datasPrestadora = TbPrestadoraP.AfterOpen;
    TbPrestadoraP.AfterOpen = [datasPrestadora](db::DataSet& ds) {
        datasPrestadora(ds);
        MascarasPrestadora(ds);
    };
}

void PrincDataSets::TbCID10CalcFields(db::DataSet& ds) {
    ds[QStringLiteral("DscSexo")].SetAsString(common::DescricaoSexoCID(ds[QStringLiteral("RESTRSEXO")].AsString()));
}

void HorasCampos(const Mensagens& msg, db::Table& tabela, std::initializer_list<const char*> campos) {
    auto datas = tabela.AfterOpen;
    tabela.AfterOpen = [&msg, datas, campos = QList<const char*>(campos)](db::DataSet& ds) {
        if (datas)
            datas(ds);
        for (const char* nome : campos) {
            db::Field& f = ds[QString::fromLatin1(nome)];
            if (!f.OnSetText)
                f.OnSetText = [&msg](db::Field& campo, const QString& texto) { common::HoraCampo(msg, campo, texto); };
        }
    };
}

}  // namespace common

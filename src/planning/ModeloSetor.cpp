#include "planning/ModeloSetor.h"

#include "common/EngineHelpers.h"
#include "platform/db/Field.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"

namespace planning {

namespace {

void nomeiaTabelaModelo(db::Table& t, const char* nome, const char* arquivo) {
    t.Name = QString::fromLatin1(nome);
    t.SetTableName(QString::fromLatin1(arquivo));
}

void lookupRisco(db::Table& t, db::Table& riscos, db::Table& agentes) {
    t.AddLookupField(QStringLiteral("DscRisco"), db::FieldType::Text, 15, riscos, QStringLiteral("CodRisco"),
                     QStringLiteral("CodRisco"), QStringLiteral("Descricao"));
    t.AddLookupField(QStringLiteral("CorRisco"), db::FieldType::Text, 10, riscos, QStringLiteral("CodRisco"),
                     QStringLiteral("CodRisco"), QStringLiteral("Cor"));
    // The agent code is unique over every risk: the agent is found by it alone.
    t.AddLookupField(QStringLiteral("DscAgRisco"), db::FieldType::Text, 50, agentes, QStringLiteral("CodAgRisco"),
                     QStringLiteral("CodAgRisco"), QStringLiteral("Descricao"));
}

void lookupMedida(db::Table& t, db::Table& acoes) {
    t.AddLookupField(QStringLiteral("DscAcoesMet"), db::FieldType::Text, 100, acoes, QStringLiteral("CodAcoesMet"),
                     QStringLiteral("CodAcoesMet"), QStringLiteral("Descricao"));
}

}  // namespace

ModeloSetor::ModeloSetor(db::Connection* conexao, db::DataSource* setor, std::function<void()> mestreEmEdicao)
    : TbSetorObs(conexao), TbSetorSet(conexao), TbSetorRi(conexao), TbSetMedCo(conexao), TbFuncoSet(conexao),
      TbFunMedCo(conexao), DtsSetorObs(&TbSetorObs), DtsSetorSet(&TbSetorSet), DtsSetorRi(&TbSetorRi),
      DtsSetMedCo(&TbSetMedCo), DtsFuncoSet(&TbFuncoSet), DtsFunMedCo(&TbFunMedCo), TbFuncoesLk(conexao),
      TbRiscosLk(conexao), TbAgRiscosLk(conexao), TbAcoesMetLk(conexao) {
    nomeiaTabelaModelo(TbSetorObs, "TbSetorObs", "SetorObs.DB");
    nomeiaTabelaModelo(TbSetorSet, "TbSetorSet", "SetorSet.db");
    nomeiaTabelaModelo(TbSetorRi, "TbSetorRi", "SetorRi.DB");
    nomeiaTabelaModelo(TbSetMedCo, "TbSetMedCo", "SETMEDCO.DB");
    nomeiaTabelaModelo(TbFuncoSet, "TbFuncoSet", "FuncoSet.DB");
    nomeiaTabelaModelo(TbFunMedCo, "TbFunMedCo", "FUNMEDCO.DB");
    nomeiaTabelaModelo(TbFuncoesLk, "TbFuncoesLk", "FUNCOES.DB");
    nomeiaTabelaModelo(TbRiscosLk, "TbRiscosLk", "RISCOS.DB");
    nomeiaTabelaModelo(TbAgRiscosLk, "TbAgRiscosLk", "AGRISCOS.DB");
    nomeiaTabelaModelo(TbAcoesMetLk, "TbAcoesMetLk", "AcoesMet.DB");

    for (db::Table* t : {&TbSetorObs, &TbSetorSet, &TbSetorRi, &TbSetMedCo}) {
        t->SetMasterSource(setor);
        t->SetMasterFields(QStringLiteral("CodSetor"));
    }
    for (db::Table* t : {&TbFuncoSet, &TbFunMedCo}) {
        t->SetMasterSource(&DtsSetorSet);
        t->SetMasterFields(QStringLiteral("CodSetor;CodFuncao"));
    }
    TbSetorSet.AddLookupField(QStringLiteral("DscFuncao"), db::FieldType::Text, 60, TbFuncoesLk,
                              QStringLiteral("CodFuncao"), QStringLiteral("CodFuncao"), QStringLiteral("Descricao"));
    lookupRisco(TbSetorRi, TbRiscosLk, TbAgRiscosLk);
    lookupRisco(TbFuncoSet, TbRiscosLk, TbAgRiscosLk);
    lookupMedida(TbSetMedCo, TbAcoesMetLk);
    lookupMedida(TbFunMedCo, TbAcoesMetLk);

    for (db::Table* t : {&TbSetorObs, &TbSetorSet, &TbSetorRi, &TbSetMedCo, &TbFuncoSet, &TbFunMedCo}) {
        t->BeforeInsert = t->BeforeEdit = t->BeforeDelete = [mestreEmEdicao](db::DataSet&) { mestreEmEdicao(); };
        t->AfterPost = [](db::DataSet& ds) { common::SalvaAlteracoes(ds); };
        t->AfterCancel = [](db::DataSet& ds) { ds.Refresh(); };
    }
}

void ModeloSetor::Abre(db::Table& tabela) {
    for (db::Table* lk : {&TbFuncoesLk, &TbRiscosLk, &TbAgRiscosLk, &TbAcoesMetLk})
        if (!lk->Active())
            lk->Open();
    if (!tabela.Active())
        tabela.Open();
}

void ModeloSetor::Fecha() {
    for (db::Table* t : {&TbFuncoSet, &TbFunMedCo, &TbSetorSet, &TbSetorRi, &TbSetMedCo, &TbSetorObs, &TbFuncoesLk,
                         &TbRiscosLk, &TbAgRiscosLk, &TbAcoesMetLk})
        t->Close();
}

void PintaRiscosModelo(ui::DBGrid* grade, db::Table& riscos) {
    grade->SetOnDrawDataCell([&riscos](db::Field*) {
        const QString cor = riscos[QStringLiteral("CorRisco")].AsString();
        return cor.trimmed().isEmpty() ? QColor() : ui::Colors::fromText(cor);
    });
}

}  // namespace planning

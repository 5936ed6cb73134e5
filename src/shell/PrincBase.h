#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <utility>

#include "common/Mensagens.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

// What the main window's datasets are built on: the program schema, the data folder opened with it and the
// message voice. A base of TFrmPrinc, so it is made before the datasets and outlives them.
struct PrincBase {
    using AbreBanco = std::function<std::unique_ptr<db::Database>(const db::Schema&)>;

    PrincBase(db::Schema schema, const AbreBanco& abre, ui::Messages& messages,
              std::function<QString()> nomeUsuarioLogado)
        : schema_(std::move(schema)), database_(abre(schema_)), mensagens_(messages, std::move(nomeUsuarioLogado)) {}

    db::Schema schema_;
    std::unique_ptr<db::Database> database_;
    common::Mensagens mensagens_;
};

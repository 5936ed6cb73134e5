#pragma once

// Steps the supplier, workplace and provider form tests share: entering the document-type group and the
// telephone edits.
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace teste {

// With `numero` typed as the document, the focus comes into the document-type group from the name edit
// (the group's enter).
inline void EntraNoTipoDocto(QWidget& form, db::DataSet& tabela, const QString& numero) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.findChild<QWidget*>(QStringLiteral("DBEdNome"))->setFocus();
    if (tabela.State() == db::dsBrowse)
        tabela.Edit();
    tabela[QStringLiteral("NroDocto")].SetAsString(numero);
    form.findChild<QWidget*>(QStringLiteral("RadioGTipoDocto"))->findChildren<QRadioButton*>().first()->setFocus();
}

// The stored ten-digit telephone "1932320000" shows as before; the fax takes a mobile's eleven digits.
inline void DigitaCelularNoFax(QWidget& form) {
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("DBEdFone"))->text(), "(19)3232-0000");
    auto* fax = form.findChild<QLineEdit*>(QStringLiteral("DBEdFax"));
    fax->setFocus();
    QTest::keyClicks(fax, QStringLiteral("19987654321"));
    EXPECT_EQ(fax->text(), "(19)98765-4321");
}

}  // namespace teste

#pragma once
// The cheque payment on the shown payment screen by keys, as a cashier takes it: cash, store credit and
// vouchers passed with 0, Enter on the cheque field (which takes the whole amount due) opens its panel;
// the customer, the bank, the agency and the number typed, Enter through the rest (the customer's
// holder, CPF, city and phone, the proposed due date and interval), one cheque, Enter on OK. Customer
// "JOAO DA SILVA" and bank "BANCO X" are the caller's to register.

#include "platform/testkit/Usuario.h"
#include "pos/screens/T_PDV3.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace postest {

inline void chequePorTeclas(T_PDV3& f)
{
    for (const char* campo : {"dinheiro", "crediario", "ticket"}) {
        ASSERT_EQ(testkit::nomeFocado(), QString::fromLatin1(campo));
        testkit::digitarEnter(QStringLiteral("0"));
    }
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("cheque"));
    ASSERT_EQ(f.cheque->text(), f.lblTotal->text());
    testkit::tecla(Qt::Key_Return);
    ASSERT_TRUE(f.pnlCh->isVisible());
    testkit::digitarEnter(QStringLiteral("JOAO DA SILVA"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("TxtBanco"));
    testkit::digitarEnter(QStringLiteral("BANCO X"));
    testkit::digitarEnter(QStringLiteral("0012"));
    testkit::digitarEnter(QStringLiteral("500"));
    testkit::tecla(Qt::Key_Tab);    // not cashed today
    testkit::tecla(Qt::Key_Return); // the holder: the customer
    testkit::tecla(Qt::Key_Return); // CPF
    testkit::tecla(Qt::Key_Return); // city
    testkit::tecla(Qt::Key_Return); // phone
    testkit::tecla(Qt::Key_Return); // first due date
    testkit::tecla(Qt::Key_Return); // interval
    testkit::digitarEnter(QStringLiteral("1"));
    ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("btokcheque"));
    testkit::tecla(Qt::Key_Return);
}

} // namespace postest

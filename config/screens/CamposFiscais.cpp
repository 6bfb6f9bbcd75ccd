/*
 * Makes the boxes the fiscal registers share and gives them one way to be read and written,
 * whether they are line edits or combo boxes. Both rate and decimal boxes pass through
 * somenteNumeros, so they accept the same keys. Code lists are matched by the start of their
 * entries.
 */
#include "config/screens/CamposFiscais.h"

#include "core/TabelasFiscais.h"

#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace campos {

namespace {
// The pattern limits the characters, not the shape of the number, and accepts an empty box.
void somenteNumeros(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
    ui::Form::makeAmountField(e);
}
} // namespace

QComboBox* caixaAliquota(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    // Without this, Enter on a typed rate would add it to the entries.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems({QStringLiteral("17.00"), QStringLiteral("7.00"), QStringLiteral("12.00"), QStringLiteral("25.00"),
                 QStringLiteral("27.00"), QStringLiteral("00.00")});
    somenteNumeros(c->lineEdit());
    return c;
}

QLineEdit* caixaDecimal(QWidget* parent)
{
    auto* e = new QLineEdit(QStringLiteral("0"), parent);
    somenteNumeros(e);
    return e;
}

const QStringList& situacoesIcms()
{
    static const QStringList l =
        tabelasFiscais::cstIcmsNormal() + QStringList{QStringLiteral("NN - Sem classificação Fiscal")};
    return l;
}

void selecionarCodigo(QComboBox* c, const QString& codigo, int n)
{
    // With n = 2, the code "00" finds "00 - Tributada Integralmente". An empty combo box ends with
    // index -1.
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).left(n).trimmed() == codigo.trimmed()) {
            c->setCurrentIndex(i);
            return;
        }
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

QString texto(const QWidget* caixa)
{
    if (auto* e = qobject_cast<const QLineEdit*>(caixa))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(caixa))
        return c->currentText();
    return {};
}

void definirTexto(QWidget* caixa, const QString& t)
{
    if (auto* e = qobject_cast<QLineEdit*>(caixa))
        e->setText(t);
    else if (auto* c = qobject_cast<QComboBox*>(caixa))
        c->setCurrentText(t);
}

} // namespace campos
